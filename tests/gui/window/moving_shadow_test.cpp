// Command 109 on the real main window (offscreen): with no eclipse yet it
// runs the solar eclipse command first, then the dialog "Lauf des
// Mondschattens"; its choices go into the settings; one window at a time;
// a new eclipse computed while the animation runs pauses it and hands the
// new list over; closing the main window during the run closes the
// animation at its next step first.
#include <QtTest>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "gui/dialogs/search_dialog.h"
#include "gui/dialogs/shadow_run_dialog.h"
#include "gui/views/moon_shadow_window.h"
#include "gui/window/commands/moving_shadow.h"
#include "gui/window/eclipse_window.h"
#include "platform/message_box.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/status_window.h"
#include "tests/gui/window/window_test_support.h"

using window_test::ProgramFolder;
using window_test::WhenShown;
namespace cmd = app::cmd;

namespace {

void SetField(QWidget* dialog, int id, const QString& text) {
  static_cast<app::Dialog*>(dialog)->ControlAs<QLineEdit>(id)->setText(text);
}

void AnswerSearch(QWidget* d, int start, int years) {
  SetField(d, eclipse::kIdSearchStartYear, QString::number(start));
  SetField(d, eclipse::kIdSearchYears, QString::number(years));
  static_cast<QDialog*>(d)->accept();
}

}  // namespace

class MovingShadowTest : public QObject {
  Q_OBJECT

 private slots:
  void command109();
};

void MovingShadowTest::command109() {
  ProgramFolder folder;
  auto w = folder.Start();
  QVERIFY(w->Started());
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  QVERIFY(w->CommandEnabled(cmd::kBewegterMondschatten));
  platform::MessageRecorder messages;

  // No eclipse yet: 103 first (the search and the eclipse dialog), then the
  // run's dialog: the map off (its borders follow), 50 ms, step 0.6 min.
  w->SetClock({1, 4, 2024}, 12.0);
  WhenShown(QStringLiteral("Dialog_3"), [](QWidget* d) { AnswerSearch(d, 2024, 5); });
  WhenShown(QStringLiteral("DIALOG_2"), [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
  bool bordersFollowed = false;
  WhenShown(QStringLiteral("Dialog_9"), [&](QWidget* d) {
    auto* dialog = static_cast<app::Dialog*>(d);
    if (const QString dir = qEnvironmentVariable("SELNARA_RENDER_DIR"); !dir.isEmpty())
      d->grab().save(dir + QStringLiteral("/dialog_9.png"));
    auto* map = dialog->ControlAs<QCheckBox>(views::kIdShowMap);
    auto* borders = dialog->ControlAs<QCheckBox>(views::kIdShowBorders);
    const bool enabledBefore = borders->isEnabled();
    map->click();
    bordersFollowed = enabledBefore && !borders->isEnabled() && borders->isChecked();
    QVERIFY(dialog->ControlAs<QWidget>(views::kIdRealisticPenumbra)->isHidden());
    SetField(d, views::kIdUpdateTime, QStringLiteral("50"));
    SetField(d, views::kIdStep, QStringLiteral("0.6"));
    dialog->accept();
  });
  QVERIFY(w->Execute(cmd::kBewegterMondschatten));
  QVERIFY(bordersFollowed);
  QVERIFY(!w->CentralLine().points.empty());
  QCOMPARE(w->AppSettings().SHOW_ERDE, std::uint16_t{0});
  QCOMPARE(w->AppSettings().AKTZ_SHDW, std::uint16_t{50});
  QCOMPARE(w->AppSettings().STEP_SHDW, 0.6);
  QPointer<views::MoonShadowWindow> shadow = app::MovingShadowWindow(*w);
  QVERIFY(shadow);
  QVERIFY(shadow->isVisible());
  QCOMPARE(shadow->windowTitle(), QStringLiteral("Sonnenfinsternis: Bewegung des Mondschattens"));
  QCOMPARE(shadow->Stride(), 3);
  QCOMPARE(shadow->State(), views::RunState::Running);
  QTRY_VERIFY(shadow->Index() >= 6);
  if (const QString dir = qEnvironmentVariable("SELNARA_RENDER_DIR"); !dir.isEmpty())
    shadow->grab().save(dir + QStringLiteral("/moving_shadow_window.png"));

  // A second 109 runs the dialog again but keeps the open window and its
  // settings.
  WhenShown(QStringLiteral("Dialog_9"), [](QWidget* d) {
    SetField(d, views::kIdStep, QStringLiteral("3.0"));
    static_cast<QDialog*>(d)->accept();
  });
  QVERIFY(w->Execute(cmd::kBewegterMondschatten));
  QCOMPARE(app::MovingShadowWindow(*w), shadow.data());
  QCOMPARE(shadow->RunSettings().stepMinutes, 0.6);

  // A new eclipse (11 August 1999) computed while the animation runs: the
  // window takes the new list from its start and goes on running.
  w->SetClock({1, 8, 1999}, w->CurrentTime());
  w->SetSolarEclipses(eclipse::EclipseList());
  WhenShown(QStringLiteral("Dialog_3"), [](QWidget* d) { AnswerSearch(d, 1999, 5); });
  WhenShown(QStringLiteral("DIALOG_2"), [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
  QVERIFY(w->Execute(cmd::kSonnenfinsternis));
  QCOMPARE(w->CentralLine().points.front().date.year, 1999);
  QCOMPARE(shadow->State(), views::RunState::Running);
  QVERIFY(shadow->Index() < 6);
  QTRY_VERIFY(shadow->Index() >= 3);
  QVERIFY(shadow->TimeStatus()->Text().startsWith(QStringLiteral("Zeit (UT): 0")));

  // Closing the main window: refused once, the animation closes at its next
  // step, then the main window closes.
  QVERIFY(!w->close());
  QCOMPARE(shadow->State(), views::RunState::CloseRequested);
  QTRY_VERIFY(shadow.isNull());
  QVERIFY(app::MovingShadowWindow(*w) == nullptr);
  QVERIFY(w->close());
  QVERIFY(messages.Records().empty());
}

QTEST_MAIN(MovingShadowTest)
#include "moving_shadow_test.moc"
