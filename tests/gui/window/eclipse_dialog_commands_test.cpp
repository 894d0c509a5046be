// Commands 103, 110, 112 and 120 on the real main window (offscreen): the
// Dallas eclipse of 8 April 2024 through the solar eclipse dialog and the
// typed-in place, the Delta-T fit with CONTROL, the lunar mode, the place
// search stopped with "Abbrechen", and the busy rule.
//
// Dallas: F. Espenak's predictions for the city, partial phase 17:23-20:02
// UT, totality 18:40:43 to 18:44:34 UT (3 min 51 s); tolerances as in the
// local circumstances tests (90 s for the outer contacts, 30 s for the inner
// ones and 20 s for the duration at 49 km from the central line).
#include <QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include <cstdio>

#include "core/astro/text_forms.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_circumstances.h"
#include "core/eclipse/lunar_eclipse.h"
#include "gui/dialogs/location_search_dialog.h"
#include "gui/dialogs/place_dialog.h"
#include "gui/dialogs/progress_dialog.h"
#include "gui/dialogs/search_dialog.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "platform/message_box.h"
#include "platform/widgets/status_window.h"
#include "tests/gui/window/window_test_support.h"
#include "tests/platform/widgets/render_check.h"

using window_test::ProgramFolder;
using window_test::WhenShown;
namespace cmd = app::cmd;
namespace dw = eclipse::data_window;
namespace pd = eclipse::place_dialog;

namespace {

double HoursOf(const QString& text) {
  int h = 0;
  int m = 0;
  int s = 0;
  if (std::sscanf(text.toLatin1().constData(), "%d.%d.%d", &h, &m, &s) != 3) return -100;
  return h + m / 60.0 + s / 3600.0;
}

double Hms(int h, int m, int s) {
  return h + m / 60.0 + s / 3600.0;
}

void SetField(QWidget* dialog, int id, const QString& text) {
  static_cast<app::Dialog*>(dialog)->ControlAs<QLineEdit>(id)->setText(text);
}

QLineEdit* MinimumField(QWidget* dialog) {
  return static_cast<app::Dialog*>(dialog)->ControlAs<QLineEdit>(
      eclipse::location_dialog::kMinObscuration);
}

void Confirm(QWidget* dialog) {
  static_cast<QDialog*>(dialog)->accept();
}

// The search dialog's years, confirmed.
void AnswerSearch(QWidget* d, int start, int years) {
  SetField(d, eclipse::kIdSearchStartYear, QString::number(start));
  SetField(d, eclipse::kIdSearchYears, QString::number(years));
  Confirm(d);
}

// The window after command 103 for the eclipse nearest to 1 April 2024.
void ShowDallasEclipse(app::EclipseWindow& w) {
  w.SetClock({1, 4, 2024}, 12.0);
  WhenShown(QStringLiteral("Dialog_3"), [](QWidget* d) { AnswerSearch(d, 2024, 5); });
  WhenShown(QStringLiteral("DIALOG_2"), [](QWidget* d) { Confirm(d); });
  QVERIFY(w.Execute(cmd::kSonnenfinsternis));
  QVERIFY(!w.CentralLine().points.empty());
}

}  // namespace

class EclipseDialogCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void dallasThrough103And120_data() {
    QTest::addColumn<int>("method");
    QTest::newRow("distance from the central line") << 0;
    QTest::newRow("umbra outline") << 1;
  }

  void dallasThrough103And120() {
    QFETCH(int, method);
    ProgramFolder folder;
    auto w = folder.Start();
    window_test::ChangeSettings(
        *w, [&](app::Settings& s) { s.NewCalcMethod = static_cast<std::uint16_t>(method); });
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    platform::MessageRecorder recorder;
    ShowDallasEclipse(*w);
    QVERIFY(recorder.Records().empty());
    QVERIFY(w->TopStatus()->Text().startsWith(
        QStringLiteral("Sonnenfinsternis:08.04.2024 max.Dauer:")));

    WhenShown(QStringLiteral("DIALOG_15"), [](QWidget* d) {
      SetField(d, pd::kLatitude, QStringLiteral("32.46.36"));
      SetField(d, pd::kLongitude, QStringLiteral("-96.47.49"));
      Confirm(d);
    });
    QVERIFY(w->Execute(cmd::kOrtsspezifischeDaten));
    const app::DataWindow& data = *w->Data();
    QVERIFY(data.isVisible());
    QCOMPARE(data.Text(dw::kDate), QStringLiteral("08.04.2024"));
    QCOMPARE(data.Text(dw::kPhase), QStringLiteral("total"));
    QCOMPARE(data.PhaseLevel(), eclipse::kPhaseLevelDeep);
    QCOMPARE(data.Text(dw::kLatitude).trimmed(), QStringLiteral("32.46"));
    QVERIFY2(std::abs(HoursOf(data.Text(dw::kBegin)) - Hms(17, 23, 30)) * 3600 < 90,
             qPrintable(data.Text(dw::kBegin)));
    QVERIFY2(std::abs(HoursOf(data.Text(dw::kEnd)) - Hms(20, 2, 30)) * 3600 < 90,
             qPrintable(data.Text(dw::kEnd)));
    QVERIFY2(std::abs(HoursOf(data.Text(dw::kSecondContact)) - Hms(18, 40, 43)) * 3600 < 30,
             qPrintable(data.Text(dw::kSecondContact)));
    QVERIFY2(std::abs(HoursOf(data.Text(dw::kThirdContact)) - Hms(18, 44, 34)) * 3600 < 30,
             qPrintable(data.Text(dw::kThirdContact)));
    // Duration m.ss: 3 min 51 s, within 20 s.
    const double duration = data.Text(dw::kDurationOrObscuration).trimmed().toDouble();
    const double minutes = std::floor(duration);
    const double seconds = minutes * 60 + std::round(100 * (duration - minutes));
    QVERIFY2(std::abs(seconds - 231) < 20, qPrintable(data.Text(dw::kDurationOrObscuration)));
    QVERIFY(w->BottomStatus()->Text().startsWith(QStringLiteral("UT:")));
  }

  // CONTROL held while confirming: the Delta-T for which the eclipse is
  // greatest at the place, in the status line for a while.
  void controlFitsDeltaT() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    ShowDallasEclipse(*w);
    WhenShown(QStringLiteral("DIALOG_15"), [](QWidget* d) {
      SetField(d, pd::kLatitude, QStringLiteral("32.46.36"));
      SetField(d, pd::kLongitude, QStringLiteral("-96.47.49"));
      QTest::keyClick(static_cast<app::Dialog*>(d)->Control(pd::kLatitude), Qt::Key_Return,
                      Qt::ControlModifier);
    });
    QVERIFY(w->Execute(cmd::kOrtsspezifischeDaten));
    const QString status = w->BottomStatus()->Text();
    // Seconds, width 9 with 2 decimals.
    const QRegularExpression form(QStringLiteral("^Delta-T: [ -]*\\d+\\.\\d\\d$"));
    QVERIFY2(form.match(status).hasMatch() && status.size() == 18, qPrintable(status));
    const double seconds = status.mid(9).trimmed().toDouble();
    // The eclipse is greatest at Dallas with that Delta-T: there it is
    // total. Dallas lies inside the path for a wide range of Delta-T (the
    // fit gives the middle of the range it brackets), so its distance from
    // the Delta-T of the path is only bounded by the 12 hours the fit may go.
    eclipse::LocalState state;
    state.routines = w->PathSetup().routines;
    state.model = w->PathSetup().model;
    astro::InitObserverPlace(32.7767, -96.7970, state.place);
    const eclipse::CentralLinePoint& middle =
        w->CentralLine().points[w->CentralLine().points.size() / 2];
    QCOMPARE(eclipse::MaxObscurationFor(state, middle.date, middle.timeUt, seconds / 3600.0),
             100.0);
    QVERIFY2(std::abs(seconds - w->DeltaTHours() * 3600) < 12 * 3600, qPrintable(status));
    QVERIFY(!w->StatusLineFree());
  }

  // Command 110: the eclipse of 14 March 2025 at its greatest (06:58:43 UT):
  // the sub-lunar point, the status texts, view mode 1 and the data window's
  // point; command 120 then shows a place with the time only.
  void lunarMode_data() {
    QTest::addColumn<int>("projection");
    QTest::newRow("world map") << 0;
    QTest::newRow("globe") << 1;
  }

  void lunarMode() {
    QFETCH(int, projection);
    ProgramFolder folder;
    folder.WriteSettings({QStringLiteral("Projektion=%1").arg(projection)});
    auto w = folder.Start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->SetClock({1, 3, 2025}, 12.0);
    WhenShown(QStringLiteral("Dialog_3"), [](QWidget* d) { AnswerSearch(d, 2025, 5); });
    WhenShown(QStringLiteral("DIALOG_6"), [](QWidget* d) {
      auto* dialog = static_cast<app::Dialog*>(d);
      QCOMPARE(dialog->ControlAs<QListWidget>(eclipse::lunar_dialog::kList)->currentItem()->text(),
               QStringLiteral("14.03.2025, ET: 7.02, total"));
      SetField(d, 212, QStringLiteral("6.58.43"));
      Confirm(d);
    });
    QVERIFY(w->Execute(cmd::kMondfinsternis));
    QCOMPARE(w->ViewMode(), app::kViewLunar);
    QCOMPARE(w->HelpContext(), 1002u);
    QCOMPARE(w->CurrentDate(), (astro::CalendarDate{14, 3, 2025}));
    QVERIFY(std::abs(w->CurrentTime() - Hms(6, 58, 43)) < 1e-6);
    // The Moon in the zenith at greatest eclipse, as the lunar dialog test
    // derives it from the antisolar point.
    const QString subLunar = QStringLiteral("%1 %2").arg(w->GreatestLat()).arg(w->GreatestLon());
    QVERIFY2(std::abs(w->GreatestLat() - 2.7) < 0.5, qPrintable(subLunar));
    QVERIFY2(std::abs(w->GreatestLon() + 102.3) < 0.5, qPrintable(subLunar));
    QCOMPARE(w->TopStatus()->Text(), QStringLiteral("Sichtbarkeit Mondfinsternis: 14.03.2025"));
    QCOMPARE(w->BottomStatus()->Text(), QStringLiteral("UT:06.58.43"));
    QCOMPARE(w->Data()->Point().shadowType, eclipse::kPlaceAndTimeOnly);
    QVERIFY(std::abs(w->Data()->FirstContact() - (Hms(6, 58, 43) - 0.1)) < 1e-6);
    QCOMPARE(w->ScrollBar(501)->value(), -static_cast<int>(std::lround(10 * w->GreatestLon())));
    QCOMPARE(w->ScrollBar(502)->value(), static_cast<int>(std::lround(10 * w->GreatestLat())));
    QVERIFY(std::abs(w->MapView().centerLat - w->GreatestLat()) < 0.1);
    QVERIFY(w->CentralLine().points.empty());
    // The map of the lunar mode: the night side around the antipode of the
    // sub-lunar point (world map), the hemisphere that sees the Moon (globe).
    QTRY_VERIFY(!w->MapPicture().isNull());
    render_check::Save(w->grab().toImage(),
                       QStringLiteral("main_window_lunar_%1.png").arg(projection));

    // 120 is enabled in the lunar mode without a path.
    WhenShown(QStringLiteral("DIALOG_15"), [](QWidget* d) {
      SetField(d, pd::kLatitude, QStringLiteral("52.31"));
      SetField(d, pd::kLongitude, QStringLiteral("13.24"));
      Confirm(d);
    });
    QVERIFY(w->Execute(cmd::kOrtsspezifischeDaten));
    QCOMPARE(w->Data()->windowTitle(), QStringLiteral("Mondfinsternis"));
    QCOMPARE(w->Data()->Text(dw::kTime), QStringLiteral("06.58.43"));
    QCOMPARE(w->Data()->Point().shadowType, eclipse::kPlaceAndTimeOnly);
    QVERIFY(w->Data()->isVisible());
  }

  // Command 112 stopped with "Abbrechen": meanwhile the window is busy, the
  // four commands are greyed and refused and closing is refused; afterwards
  // nothing was shown and the minimum obscuration is kept for the next run.
  void placeSearchStopped() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->SetClock({1, 1, 2025}, w->CurrentTime());
    QString proposedMinimum;
    WhenShown(QStringLiteral("DIALOG_13"), [&](QWidget* d) {
      proposedMinimum = MinimumField(d)->text();
      SetField(d, pd::kLatitude, QStringLiteral("-89.59"));  // near the South Pole
      SetField(d, pd::kLongitude, QStringLiteral("0.00"));
      SetField(d, eclipse::location_dialog::kMinObscuration, QStringLiteral("100.0"));
      Confirm(d);
    });
    bool busy = false;
    bool refused = true;
    bool greyed = true;
    bool closed = true;
    WhenShown(QStringLiteral("Dialog_5"), [&](QWidget* d) {
      busy = w->IsBusy();
      w->UpdateMenuEnabling();
      for (int id : {cmd::kSonnenfinsternis, cmd::kMondfinsternis, cmd::kOrtsspezifischeSuche,
                     cmd::kOrtsspezifischeDaten}) {
        refused = refused && !w->Execute(id);
        greyed = greyed && !w->Action(id)->isEnabled();
      }
      closed = w->close();
      static_cast<eclipse::PathProgressDialog*>(d)
          ->ControlAs<QPushButton>(eclipse::kIdProgressStop)
          ->click();
    });
    platform::MessageRecorder recorder;
    for (int i = 0; i < 100; ++i) recorder.QueueAnswer(platform::IDNO);
    QVERIFY(w->Execute(cmd::kOrtsspezifischeSuche));
    QCOMPARE(proposedMinimum, QStringLiteral("98.0"));
    QVERIFY(busy);
    QVERIFY(refused);
    QVERIFY(greyed);
    QVERIFY(!closed);
    QVERIFY(!w->IsBusy());
    QVERIFY(w->CentralLine().points.empty());
    QVERIFY(window_test::FindShown(QStringLiteral("Dialog_5")) == nullptr);
    QVERIFY(!w->SolarEclipses().empty());  // the last searched block
    w->UpdateMenuEnabling();
    QVERIFY(w->Action(cmd::kOrtsspezifischeSuche)->isEnabled());

    // The next run proposes the minimum of this one and the place.
    WhenShown(QStringLiteral("DIALOG_13"), [&](QWidget* d) {
      auto* dialog = static_cast<app::Dialog*>(d);
      proposedMinimum = MinimumField(d)->text();
      QCOMPARE(dialog->ControlAs<QLineEdit>(pd::kLatitude)->text(), QStringLiteral("-89.59.00"));
      static_cast<QDialog*>(d)->reject();
    });
    QVERIFY(w->Execute(cmd::kOrtsspezifischeSuche));
    QCOMPARE(proposedMinimum, QStringLiteral("100.0"));
  }

  // Yes on the question computes and shows the eclipse found.
  void placeSearchShowsTheEclipseFound() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->SetClock({1, 1, 2020}, w->CurrentTime());
    WhenShown(QStringLiteral("DIALOG_13"), [](QWidget* d) {
      SetField(d, pd::kLatitude, QStringLiteral("32.46.36"));
      SetField(d, pd::kLongitude, QStringLiteral("-96.47.49"));
      Confirm(d);
    });
    platform::MessageRecorder recorder;
    recorder.QueueAnswer(platform::IDYES);
    QVERIFY(w->Execute(cmd::kOrtsspezifischeSuche));
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QCOMPARE(recorder.Records()[0].text,
             QStringLiteral("Sonnenfinsternis gefunden:08.04.2024\nFinsternisgebiet anzeigen ?"));
    QCOMPARE(recorder.Records()[0].owner, static_cast<QWidget*>(w.get()));
    QVERIFY(!w->CentralLine().points.empty());
    QCOMPARE(w->CentralLine().step, 0.2);
    QVERIFY(w->TopStatus()->Text().startsWith(QStringLiteral("Sonnenfinsternis:08.04.2024")));
    QVERIFY(!w->IsBusy());
  }
};

QTEST_MAIN(EclipseDialogCommandsTest)
#include "eclipse_dialog_commands_test.moc"
