// Command 106 and the data window's button "Ansicht" on the real main
// window (offscreen): the solar eclipse of 11 August 1999 at Stuttgart
// through the dialog "Ansicht einer Finsternis", the lunar display without
// it, and the rules that grey the command.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "core/eclipse/data_window_content.h"
#include "core/eclipse/lunar_eclipse.h"
#include "gui/dialogs/course_dialog.h"
#include "gui/views/eclipse_view_window.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "tests/gui/window/window_test_support.h"

using window_test::ProgramFolder;
using window_test::WhenShown;
namespace cmd = app::cmd;
namespace cd = eclipse::course_dialog;

namespace {

// First contact at Stuttgart, 09:13:07 UT.
constexpr double kFirstContact = 9.0 + 13.0 / 60.0 + 7.0 / 3600.0;

// The time is in decimal hours: 10.566 is about 10:33:58 UT.
eclipse::CentralLinePoint StuttgartPoint(std::int16_t shadowType) {
  eclipse::CentralLinePoint p;
  p.centerLat = 48.7833;
  p.centerLon = 9.1833;
  p.date = {11, 8, 1999};
  p.timeUt = 10.566f;
  p.shadowType = shadowType;
  return p;
}

// Searches the top-level widgets of the whole application, so a view left open by another test
// would be counted too. Hidden views are skipped.
QList<views::EclipseViewWindow*> OpenViews() {
  QList<views::EclipseViewWindow*> views;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<views::EclipseViewWindow*>(w); v != nullptr && v->isVisible()) {
      views.append(v);
    }
  }
  return views;
}

// The cast is unchecked, so dialog must really be an app::Dialog. Padding around the field's text
// is trimmed before the comparison.
QString FieldText(QWidget* dialog, int id) {
  return static_cast<app::Dialog*>(dialog)->ControlAs<QLineEdit>(id)->text().trimmed();
}

}  // namespace

class CourseCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void solarViewThroughTheDialog() {
    ProgramFolder folder;
    auto w = folder.Start();
    QVERIFY(w->Started());
    w->show();
    // Greyed without a computed eclipse.
    QVERIFY(!w->CommandEnabled(cmd::kAnsichtFinsternis));

    // The eclipse is entered by hand instead of computed: a central line of one point, a Delta-T
    // of 64 s stored in hours, and a local result in the data window. The dialog's fields are
    // checked against these values below.
    window_test::ChangeCentralLine(
        *w, [](eclipse::CentralLineList& l) { l.points.push_back(StuttgartPoint(0)); });
    w->SetDeltaTHours(64.0 / 3600.0);
    eclipse::LocalResult partial;
    partial.phase = eclipse::LocalPhase::kPartial;
    partial.latitude = 48.7833;
    partial.longitude = 9.1833;
    partial.date = {11, 8, 1999};
    partial.timeUt = 10.566f;
    // About 9.2186 in decimal hours. The dialog and the view start from this contact, not from the
    // maximum at 10.566.
    partial.first.hoursUt = kFirstContact;
    partial.fourth.hoursUt = 11.946;
    w->Data()->Show(eclipse::DataWindowContentOf(partial));
    QVERIFY(w->CommandEnabled(cmd::kAnsichtFinsternis));

    // Set in the handler and checked after the click. Without it the test would skip the
    // comparisons in the handler unnoticed if the dialog never came up.
    bool seen = false;
    WhenShown(QStringLiteral("DIALOG_8"), [&seen](QWidget* d) {
      seen = true;
      QCOMPARE(d->windowTitle(), QStringLiteral("Ansicht einer Finsternis"));
      QCOMPARE(FieldText(d, cd::kDate), QStringLiteral("11.08.1999"));
      // The first contact in the zone time of 9.18 deg east (UT + 1 h).
      QCOMPARE(FieldText(d, cd::kLocalTime), QStringLiteral("10.13.07"));
      QCOMPARE(FieldText(d, cd::kDeltaT), QStringLiteral("64"));
      QVERIFY(static_cast<app::Dialog*>(d)->ControlAs<QAbstractButton>(cd::kHorizontal)->isChecked());
      // The step is in minutes, the refresh in milliseconds. Both are read back below from the
      // settings. One step after 09:13:07 the view stands at 09:14:07 UT, about 9.2353 h, although
      // the dialog shows zone time.
      static_cast<app::Dialog*>(d)->ControlAs<QLineEdit>(cd::kStep)->setText(QStringLiteral("1.00"));
      static_cast<app::Dialog*>(d)->ControlAs<QLineEdit>(cd::kRefresh)->setText(QStringLiteral("200"));
      static_cast<QDialog*>(d)->accept();
    });
    // The handler above has to be in place before the click, which returns once the dialog has
    // been answered.
    auto* button = w->Data()->ControlAs<QPushButton>(eclipse::data_window::kViewButton);
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(seen);
    QCOMPARE(w->AppSettings().STEP_ANSICHT, 1.0);
    QCOMPARE(int{w->AppSettings().AKTZ_ANSICHT}, 200);

    // No events are processed between the click and these checks, so the running view is still at
    // its first picture and its time can be compared exactly.
    const auto views = OpenViews();
    QCOMPARE(views.size(), 1);
    views::EclipseViewWindow* view = views.first();
    QCOMPARE(view->windowTitle(), QStringLiteral("Verlauf einer Sonnenfinsternis"));
    QVERIFY(view->Solar());
    QVERIFY(view->Running());
    QCOMPARE(view->RefreshMs(), 200);
    // The first picture: first contact plus one step.
    QVERIFY(std::fabs(view->State().time - (kFirstContact + 1.0 / 60.0)) < 1e-6);
    QVERIFY(view->State().horizontal);

    // Cancel opens no view; a second OK opens a second one.
    WhenShown(QStringLiteral("DIALOG_8"), [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    // Execute returns true even though the dialog is cancelled: it tells that the command was
    // accepted, not that a view opened. That is why the views are counted.
    QVERIFY(w->Execute(cmd::kAnsichtFinsternis));
    QCOMPARE(OpenViews().size(), 1);
    WhenShown(QStringLiteral("DIALOG_8"), [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
    QVERIFY(w->Execute(cmd::kAnsichtFinsternis));
    QCOMPARE(OpenViews().size(), 2);

    // Refused while a long command runs.
    {
      // The mark lasts until the end of this block, so the window is no longer busy when the views
      // are stopped.
      app::BusyScope busy(*w);
      QVERIFY(!w->CommandEnabled(cmd::kAnsichtFinsternis));
    }
    // ToggleRun flips the state, so one call stops a view that is still running.
    for (views::EclipseViewWindow* v : OpenViews()) v->ToggleRun();
  }

  // The view mode makes the difference here: no central line is set, and the command takes place,
  // date and time from the data window.
  void lunarViewWithoutTheDialog() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    w->SetViewMode(app::kViewLunar);
    w->SetDeltaTHours(69.2 / 3600.0);
    // 20.26 is decimal hours, 20:15:36 UT, not hours and minutes as in the dialogs' fields.
    w->Data()->Show(
        eclipse::DataWindowContentOf(eclipse::PlaceAndTime(48.7833, 9.1833, {27, 7, 2018}, 20.26)));
    bool dialog = false;
    // The dialog is not expected. If it did appear, rejecting it keeps the test from hanging, and
    // the flag makes it fail.
    WhenShown(QStringLiteral("DIALOG_8"), [&dialog](QWidget* d) {
      dialog = true;
      static_cast<QDialog*>(d)->reject();
    });
    QVERIFY(w->Execute(cmd::kAnsichtFinsternis));
    QVERIFY(!dialog);
    const auto views = OpenViews();
    QCOMPARE(views.size(), 1);
    views::EclipseViewWindow* view = views.first();
    QCOMPARE(view->windowTitle(), QStringLiteral("Verlauf einer Mondfinsternis"));
    QVERIFY(!view->Solar());
    QVERIFY(!view->State().horizontal);
    // The step comes from this window's own settings, as no dialog has set one. The first picture
    // is again one step after the start.
    QVERIFY(std::fabs(view->State().time - (20.26 + w->AppSettings().STEP_ANSICHT / 60.0)) < 1e-6);
    view->ToggleRun();
  }
};

QTEST_MAIN(CourseCommandsTest)
#include "course_commands_test.moc"
