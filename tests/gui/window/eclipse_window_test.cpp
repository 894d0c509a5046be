// The main window driven offscreen: start-up with and without selnara.ini,
// a missing lunar library, the title rule, the menu's enabling rules, the
// search dialog, the display of the eclipse of 11 August 1999, stopping it,
// closing while busy, and selnara.ini written at the end.
#include <QtTest>

#include <functional>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include "core/astro/text_forms.h"
#include "gui/dialogs/progress_dialog.h"
#include "gui/dialogs/search_dialog.h"
#include "gui/window/commands/solar_eclipse.h"
#include "gui/window/data_window.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/status_window.h"
#include "tests/gui/window/window_test_support.h"

using app::EclipseWindow;
using window_test::ProgramFolder;
using window_test::WhenShown;
namespace cmd = app::cmd;

namespace {

// Fills the search dialog and presses "Ok".
void AnswerSearch(QWidget* dialog, const QString& start, const QString& years) {
  // The cast is unchecked, so this helper fits only the dialog shown as "Dialog_3". Both fields
  // are filled before the click, because "Ok" is what makes the dialog judge them.
  auto* d = static_cast<eclipse::SearchDialog*>(dialog);
  d->ControlAs<QLineEdit>(eclipse::kIdSearchStartYear)->setText(start);
  d->ControlAs<QLineEdit>(eclipse::kIdSearchYears)->setText(years);
  d->ControlAs<QPushButton>(app::kIdOk)->click();
}

// Reads the number that follows a label in a status line: the rest of the text is trimmed and cut
// at the next space, so "max.Dauer: 2.23" with the prefix "max.Dauer:" gives 2.23. A missing label
// gives -1, which falls outside the ranges the tests accept; a word that is no number gives 0.
double FieldAfter(const QString& text, const QString& prefix) {
  const int at = text.indexOf(prefix);
  return at < 0 ? -1 : text.mid(at + prefix.size()).trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
}

// Packed hh.mm to decimal hours.
double PackedHours(double packed) {
  // The digits after the point are minutes, not a fraction of an hour: 13.40 splits into 13 and
  // 0.40, and 0.40 * 100 / 60 is 0.667, so the result is 13.667 hours.
  const double h = std::trunc(packed);
  return h + (packed - h) * 100.0 / 60.0;
}

}  // namespace

// Each private slot is a test of its own, with its own program folder and window, so that no
// settings file or window state passes from one to the next. Dialogs are answered by callbacks
// registered with WhenShown before the call that opens them, because that call returns only after
// the dialog has ended. Message boxes are caught by a MessageRecorder, which must likewise exist
// before the action that raises the message.
class EclipseWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function, and again before each data row, so the platform
  // hooks are in place when a window is started.
  void init() { platform::InstallPlatformHooks(); }

  void startWithoutSettingsFile() {
    ProgramFolder folder;
    auto w = folder.Start();
    QVERIFY(w->Started());
    const platform::SystemMetrics m = platform::SystemMetrics::Current();
    // The main window takes the width that the data window leaves free, and three quarters of it
    // as height. With a screen of 1000 and a data window of 200 this is 800 by 600. Multiplying by
    // 3 before dividing by 4 matters in integers, since 3 / 4 alone would be 0.
    const int xSize = m.screenWidth - w->Data()->sizeHint().width();
    QCOMPARE(w->size(), QSize(xSize, xSize * 3 / 4));
    QCOMPARE(w->pos(), QPoint(0, 0));
    QCOMPARE(w->windowTitle(), QStringLiteral("Selnara"));
    QCOMPARE(w->TopStatus()->Text(), app::AttributionText());
    QVERIFY(!w->windowIcon().isNull());
    QCOMPARE(w->SettingsFileName(), folder.Path(QStringLiteral("selnara.ini")).toStdString());
    QCOMPARE(w->HelpContext(), 1009u);
    QCOMPARE(w->ViewMode(), app::kViewSolar);
    QVERIFY(!w->Data()->isVisible());
    // The data window's top right corner is the screen's.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->Data()->pos().y(), QGuiApplication::primaryScreen()->availableGeometry().top());
    // The clock starts at the computer's date.
    QCOMPARE(int(w->CurrentDate().year), QDate::currentDate().year());
    QCOMPARE(w->CentralLine().step, 0.3);
    QVERIFY(w->CentralLine().partialPhases);
    // The map is drawn in the settings' projection (globe), filling the client.
    QTRY_VERIFY(w->MapPictureCount() > 0);
    QCOMPARE(w->MapPicture().size(), w->ClientArea()->size());
  }

  void missingMoonLibraryEndsTheStart() {
    ProgramFolder folder;
    folder.WriteSettings({QStringLiteral("SUCH_JAHRE=50"), QStringLiteral("MoonDLL=fehlt.dll")});
    // Taken before the start, so that the comparison at the end is byte for byte and also notices
    // a rewrite with equal values but another layout.
    const QByteArray before = folder.ReadSettings();
    platform::MessageRecorder recorder;
    {
      // The inner block destroys the window before the file is read again; a write made during
      // destruction would therefore be caught too.
      auto w = folder.Start();
      QVERIFY(!w->Started());
      QVERIFY(w->AppSettings().moonLibrary.entry == nullptr);
    }
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    const platform::MessageRecord& r = recorder.Records()[0];
    QVERIFY(r.owner == nullptr);
    QCOMPARE(r.caption, QStringLiteral("Error Loading DLL !"));
    QVERIFY2(r.text.startsWith(QStringLiteral("Error Code: 2")), qPrintable(r.text));
    QVERIFY2(r.text.endsWith(folder.Path(QStringLiteral("fehlt.dll"))), qPrintable(r.text));
    // The settings the start never took over are not overwritten.
    QCOMPARE(folder.ReadSettings(), before);
  }

  // The column names must match the QFETCH names in titleRule. An empty copyAs means that no
  // library file is prepared for the row: the name in capitals must count as the default one and
  // leave the title bare, while another name is appended to it.
  void titleRule_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("copyAs");
    QTest::addColumn<QString>("title");
    QTest::newRow("default name in capitals") << "MoonDLL=LUNOR.DLL" << "" << "Selnara";
    QTest::newRow("own library") << "MoonDLL=Lunor2.so" << "Lunor2.so" << "Selnara Lunor2.so";
  }
  void titleRule() {
    QFETCH(QString, line);
    QFETCH(QString, copyAs);
    QFETCH(QString, title);
    ProgramFolder folder;
    if (!copyAs.isEmpty()) QVERIFY(folder.CopyLibraryAs(copyAs));
    folder.WriteSettings({line});
    {
      // The window has to be gone before the file is read and the second window starts, so that
      // both see what the first run left behind.
      auto w = folder.Start();
      QVERIFY(w->Started());
      QCOMPARE(w->windowTitle(), title);
    }
    // The stored name keeps its case, so that the next start finds the file.
    if (!copyAs.isEmpty()) QVERIFY(folder.ReadSettings().contains(("MoonDLL=" + copyAs).toLatin1()));
    auto again = folder.Start();
    QVERIFY(again->Started());
  }

  void menuHoldsEveryCommand() {
    ProgramFolder folder;
    auto w = folder.Start();
    QStringList titles;
    for (QAction* a : w->menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "E&xtras", "&?"}));
    // The table is the menu: every entry with a menu is in that menu, in the
    // table's order, and every id has one routine.
    const QList<QAction*> menus = w->menuBar()->actions();
    // One list of ids per menu, indexed by the entry's menu number, which is therefore also the
    // menu's position in the menu bar. The lists grow in table order and are compared with the
    // real menus below.
    std::vector<QList<int>> expected(menus.size());
    QSet<int> ids;
    for (const app::CommandEntry& c : app::CommandTable()) {
      QVERIFY2(c.handler != nullptr, qPrintable(QString::number(c.id)));
      QVERIFY2(!ids.contains(c.id), qPrintable(QString::number(c.id)));
      ids.insert(c.id);
      if (c.menu == app::kNoMenu) {
        // An entry without a menu gets no action, yet it still needs a routine and a unique id,
        // which were checked above; the commands for the previous and next eclipse are run by id
        // in this way.
        QVERIFY(w->Action(c.id) == nullptr);
        continue;
      }
      QAction* a = w->Action(c.id);
      QVERIFY(a != nullptr);
      QCOMPARE(a->data().toInt(), c.id);
      QCOMPARE(a->text(), QString::fromUtf8(c.text));
      expected[static_cast<std::size_t>(c.menu)].append(c.id);
    }
    // Whole lists are compared, so a missing, surplus or reordered entry fails. An action without
    // stored data, such as a separator, would appear here as id 0.
    for (qsizetype m = 0; m < menus.size(); ++m) {
      QList<int> shown;
      for (QAction* a : menus[m]->menu()->actions()) shown.append(a->data().toInt());
      QCOMPARE(shown, expected[static_cast<std::size_t>(m)]);
    }
    QVERIFY(ids.contains(app::kIdPreviousEclipse) && ids.contains(app::kIdNextEclipse));
    QCOMPARE(w->Action(cmd::kUeber)->text(), QStringLiteral("Über &Selnara..."));
  }

  // The standing rules in view mode 0 with an empty central-line list and no
  // lists, then with a path, in mode 3, and while busy.
  void menuEnabling() {
    ProgramFolder folder;
    auto w = folder.Start();
    // 128 (the zone export) follows 117.
    const QList<int> greyWithoutPath = {102, 119, 123, 106, 120, 117, 128, 122, 115, 116, 127};
    // Checks both directions: the listed commands must be refused and the rest of the table must
    // be allowed, so a new command that is grey at the start has to be added to the list.
    for (const app::CommandEntry& c : app::CommandTable()) {
      QCOMPARE(w->StandingRuleAllows(c.id), !greyWithoutPath.contains(c.id));
    }
    // StandingRuleAllows is asked directly, whereas the actions are read only after this call. The
    // test repeats it after a change of state before it looks at isEnabled again.
    w->UpdateMenuEnabling();
    for (int id : {103, 111, 113, 114, 126}) QVERIFY2(w->Action(id)->isEnabled(), qPrintable(QString::number(id)));
    for (int id : greyWithoutPath) QVERIFY(!w->Action(id)->isEnabled());

    // A path with an umbral point and a solar list.
    eclipse::CentralLinePoint p;
    p.shadowType = 7;
    window_test::ChangeCentralLine(*w,
                                   [&p](eclipse::CentralLineList& l) { l.points.push_back(p); });
    // One path point and one solar entry free eight of the eleven grey commands; the three left
    // over depend on data that is still absent.
    window_test::ChangeSolarEclipses(*w, [](eclipse::EclipseList& l) {
      l.Append({1999, 8, 11, 1104, 7, 0, 0, 0});
    });
    for (int id : {102, 119, 123, 106, 120, 117, 128, 115}) QVERIFY(w->StandingRuleAllows(id));
    for (int id : {116, 122, 127}) QVERIFY(!w->StandingRuleAllows(id));  // no lunar list, no cities

    w->show();
    // Shown first, so that the check after the change of view mode proves the mode hides the data
    // window and does not merely find it hidden.
    w->Data()->show();
    w->SetViewMode(app::kViewSeveral);
    for (int id : {101, 124, 126}) QVERIFY(!w->StandingRuleAllows(id));
    QVERIFY(!w->Data()->isVisible());
    w->SetViewMode(app::kViewSolar);

    // Busy is counted, not switched: after two calls of SetBusy one ClearBusy leaves the count at
    // 1 and the window still busy, and only the second one releases it. Nested operations rely on
    // this, as an inner one must not free the menu while the outer one is running.
    w->SetBusy();
    w->SetBusy();
    w->ClearBusy();
    QVERIFY(w->IsBusy());
    w->UpdateMenuEnabling();
    QVERIFY(!w->Action(cmd::kSonnenfinsternis)->isEnabled());
    QVERIFY(!w->Execute(cmd::kSonnenfinsternis));
    for (int id : {102, 119, 123}) QVERIFY(!w->StandingRuleAllows(id));
    // These commands stay usable during a computation, in contrast to the ones just checked.
    for (int id : {111, 113, 114, 126}) QVERIFY(w->Action(id)->isEnabled());
    w->ClearBusy();
    QVERIFY(!w->IsBusy());
    w->UpdateMenuEnabling();
    QVERIFY(w->Action(cmd::kSonnenfinsternis)->isEnabled());
  }

  // Rows for searchDialogRefusesOutOfRange, which stands further down. The numeric rows lie one
  // step outside a limit: -4001 and 10000 for the start year, 4 and 2001 for the number of years.
  // The last column is only a fragment that the message must contain, so the wording around it may
  // change.
  void searchDialogRefusesOutOfRange_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("message");
    QTest::newRow("start year below") << "-4001" << "20" << "-4000";
    QTest::newRow("start year above") << "10000" << "20" << "9999";
    QTest::newRow("too few years") << "2000" << "4" << "2000";
    QTest::newRow("too many years") << "2000" << "2001" << "2000";
    QTest::newRow("not a number") << "20x0" << "20" << "9999";
  }
  // A new central line comes with its greatest eclipse and drops the
  // finished picture (a saved or copied picture would show the old zone);
  // a lunar eclipse empties the zone and keeps its instant. Both tell the
  // other windows once.
  void centralLineOperationsKeepTheirParts() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->resize(640, 480);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // A finished picture is needed first, otherwise the later check that it was dropped would hold
    // without proving anything.
    QTRY_VERIFY(w->MapPictureCurrent());
    QSignalSpy changed(w.get(), &app::EclipseWindow::CentralLineChanged);

    eclipse::CentralLineList list = w->CentralLine();
    eclipse::CentralLinePoint p;
    p.shadowType = 7;
    list.points = {p, p};
    list.greatestT = 0.995;
    // The address is kept, not a copy, to show that SetCentralLine replaces the contents of the
    // same object. Handing out a new object would leave earlier references dangling.
    const eclipse::CentralLineList* const kept = &w->CentralLine();
    w->SetCentralLine(list, 47.5, 12.25);
    QCOMPARE(changed.count(), 1);
    // Checked at once, before the event loop runs again, because the redraw that QTRY_VERIFY waits
    // for below makes the picture current once more.
    QVERIFY(!w->MapPictureCurrent());
    QCOMPARE(&w->CentralLine(), kept);  // the moving shadow keeps a reference to it
    QCOMPARE(w->CentralLine().points.size(), std::size_t{2});
    QCOMPARE(w->GreatestLat(), 47.5);
    QCOMPARE(w->GreatestLon(), 12.25);
    QTRY_VERIFY(w->MapPictureCurrent());

    // The arguments are the instant, the latitude and the longitude of the greatest eclipse, as
    // the checks below read them back. The two points set before must vanish, so that no solar
    // path stays beside a lunar eclipse.
    w->SetGreatestWithoutZone(1.25, -3.5, 101.0);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!w->MapPictureCurrent());
    QVERIFY(w->CentralLine().points.empty());
    QCOMPARE(w->CentralLine().greatestT, 1.25);
    QCOMPARE(w->GreatestLat(), -3.5);
    QCOMPARE(w->GreatestLon(), 101.0);
  }

  // Every named operation on the window's state tells the views through its
  // signal, and the state reads back as it was set.
  void stateOperationsTellTheViews() {
    ProgramFolder folder;
    auto w = folder.Start();
    using Window = app::EclipseWindow;
    // A row pairs a signal with the operation that must raise it and a test that the new state can
    // be read back. The signal is a pointer to a member without parameters, so signals with
    // arguments do not fit this table.
    struct Case {
      const char* name;
      void (Window::*signal)();
      std::function<void(Window&)> operation;
      std::function<bool(const Window&)> holds;
    };
    // The rows run in order on one window, so changes add up; a new row should set a value that
    // differs from what the start and the earlier rows leave.
    const Case cases[] = {
        {"settings", &Window::SettingsChanged,
         [](Window& x) {
           app::Settings s = x.AppSettings();
           s.STEP_CALC = 0.75;
           x.SetSettings(s);
         },
         [](const Window& x) { return x.AppSettings().STEP_CALC == 0.75; }},
        {"solar list", &Window::EclipseListsChanged,
         [](Window& x) {
           eclipse::EclipseList list;
           list.Append({});
           list.Append({});
           x.SetSolarEclipses(list);
         },
         [](const Window& x) { return x.SolarEclipses().size() == 2; }},
        {"lunar list", &Window::EclipseListsChanged,
         [](Window& x) {
           eclipse::EclipseList list;
           for (int i = 0; i < 3; ++i) list.Append({});
           x.SetLunarEclipses(list);
         },
         [](const Window& x) { return x.LunarEclipses().size() == 3; }},
        {"clock", &Window::ClockChanged, [](Window& x) { x.SetClock({12, 8, 2026}, 17.75); },
         [](const Window& x) {
           return x.CurrentDate().day == 12 && x.CurrentDate().month == 8 &&
                  x.CurrentDate().year == 2026 && x.CurrentTime() == 17.75;
         }},
        {"Delta-T", &Window::ClockChanged, [](Window& x) { x.SetDeltaTHours(69.0 / 3600.0); },
         [](const Window& x) { return x.DeltaTHours() == 69.0 / 3600.0; }},
        {"map view", &Window::MapViewChanged,
         [](Window& x) {
           worldmap::MapView view = x.MapView();
           view.interval = 7;
           x.SetMapView(view);
         },
         [](const Window& x) { return x.MapView().interval == 7; }},
        {"centre", &Window::MapViewChanged, [](Window& x) { x.CenterMapOn(30.0, -20.0); },
         [](const Window& x) { return x.MapView().centerLat == 30.0 && x.MapView().centerLon == -20.0; }},
        {"view mode", &Window::ViewModeChanged, [](Window& x) { x.SetViewMode(app::kViewLunar); },
         [](const Window& x) { return x.ViewMode() == app::kViewLunar; }},
    };
    for (const Case& c : cases) {
      // A new spy per row counts only that row's signals. At least one is asked for, not exactly
      // one, so an operation may notify more than once.
      QSignalSpy spy(w.get(), c.signal);
      c.operation(*w);
      QVERIFY2(spy.count() >= 1, c.name);
      QVERIFY2(c.holds(*w), c.name);
    }
  }

  void searchDialogRefusesOutOfRange() {
    QFETCH(QString, start);
    QFETCH(QString, years);
    QFETCH(QString, message);
    ProgramFolder folder;
    auto w = folder.Start();
    const std::int16_t searchYears = w->AppSettings().SUCH_JAHRE;
    platform::MessageRecorder recorder;
    bool stayedOpen = false;
    // The callback runs while RunSearchDialog is still waiting. It presses "Ok", notes whether the
    // dialog stayed open, and then rejects it, because a refused input leaves it open and the
    // outer call would otherwise not return.
    WhenShown(QStringLiteral("Dialog_3"), [&](QWidget* d) {
      AnswerSearch(d, start, years);
      stayedOpen = d->isVisible();
      static_cast<QDialog*>(d)->reject();
    });
    QVERIFY(!app::RunSearchDialog(*w, false));
    QVERIFY(stayedOpen);
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QVERIFY2(recorder.Records()[0].text.contains(message), qPrintable(recorder.Records()[0].text));
    // A refused input must leave no trace: the list stays empty and the stored number of years
    // keeps its value.
    QVERIFY(w->SolarEclipses().empty());
    QCOMPARE(w->AppSettings().SUCH_JAHRE, searchYears);
  }

  // Command 103 with an empty list: the search dialog, then the solar
  // eclipse dialog, confirmed with the eclipse it proposes: the one nearest
  // to the current date, 11 August 1999.
  void searchThenShowEclipseOf1999() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->SetClock({1, 8, 1999}, 12.0);
    int proposedYear = 0;
    WhenShown(QStringLiteral("Dialog_3"), [&](QWidget* d) {
      // The proposed start year must be read before AnswerSearch overwrites the field. It follows
      // the window's clock, set to August 1999 above.
      proposedYear = static_cast<eclipse::SearchDialog*>(d)
                         ->ControlAs<QLineEdit>(eclipse::kIdSearchStartYear)
                         ->text()
                         .trimmed()
                         .toInt();
      AnswerSearch(d, QStringLiteral("1999"), QStringLiteral("5"));
    });
    WhenShown(QStringLiteral("DIALOG_2"), [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
    bool progressSeen = false;
    bool busyMeanwhile = false;
    WhenShown(QStringLiteral("Dialog_5"), [&](QWidget*) {
      progressSeen = true;
      busyMeanwhile = w->IsBusy();
    });
    platform::MessageRecorder recorder;
    // This one call runs through the search, the choice and the computation, so the callbacks for
    // all three dialogs have to be registered by now.
    QVERIFY(w->Execute(cmd::kSonnenfinsternis));
    QCOMPARE(proposedYear, 1999);
    QCOMPARE(w->AppSettings().SUCH_JAHRE, std::int16_t{5});
    // The search covers the start year from its beginning, so the first entry is the eclipse of
    // February although the clock stood in August. The choice nearest to the clock is made later,
    // in the second dialog.
    QCOMPARE(w->SolarEclipses()[0], (eclipse::EclipseEntry{1999, 2, 16, 635, 3}));
    QVERIFY(progressSeen);
    QVERIFY(busyMeanwhile);
    QVERIFY(!w->IsBusy());
    QVERIFY(recorder.Records().empty());

    // Longest duration 2 min 23 s, partial phase on the Earth 8:26 to 13:40 UT
    // (F. Espenak, NASA eclipse bulletin RP 1398, 1997).
    const QString top = w->TopStatus()->Text();
    QVERIFY2(QRegularExpression(QStringLiteral("^Sonnenfinsternis:11\\.08\\.1999 max\\.Dauer: [ 0-9]\\.\\d\\d$"))
                 .match(top)
                 .hasMatch(),
             qPrintable(top));
    const double longest = FieldAfter(top, QStringLiteral("max.Dauer:"));
    // The duration is packed as minutes and seconds: 2.23 means 2 min 23 s, and the range from
    // 2.21 to 2.25 allows two seconds either way.
    QVERIFY2(longest >= 2.21 && longest <= 2.25, qPrintable(top));
    const QString bottom = w->BottomStatus()->Text();
    QVERIFY2(QRegularExpression(QStringLiteral("^UT: [ 0-9]\\d\\.\\d\\d - [ 0-9]\\d\\.\\d\\d$")).match(bottom).hasMatch(),
             qPrintable(bottom));
    // Fixed columns, which the pattern above has confirmed: "UT: " takes 4 characters, the first
    // time 5 and " - " 3, so the second time begins at 4 + 5 + 3 = 12. Trimming removes the blank
    // in front of an hour with one digit.
    const double first = PackedHours(bottom.mid(4, 5).trimmed().toDouble());
    const double last = PackedHours(bottom.mid(12, 5).trimmed().toDouble());
    QVERIFY2(std::abs(first - (8 + 26 / 60.0)) < 3 / 60.0, qPrintable(bottom));
    QVERIFY2(std::abs(last - (13 + 40 / 60.0)) < 3 / 60.0, qPrintable(bottom));

    QCOMPARE(w->HelpContext(), 1010u);
    QVERIFY(!w->CentralLine().points.empty());
    QVERIFY(!w->Data()->isVisible());
    QVERIFY(std::abs(w->GreatestLat() - 45.1) < 0.2);
    QVERIFY(std::abs(w->GreatestLon() - 24.3) < 0.3);
    QCOMPARE(w->Data()->Point().date, (astro::CalendarDate{11, 8, 1999}));
    QVERIFY(std::abs(w->Data()->FirstContact() - (w->Data()->Point().timeUt - 0.1)) < 1e-6);
    // The scroll bars hold tenths of a degree, and the one for longitude runs with reversed sign:
    // a longitude of 24.3 gives -243, a latitude of 45.1 gives 451.
    QCOMPARE(w->ScrollBar(501)->value(), -static_cast<int>(std::lround(10 * w->GreatestLon())));
    QCOMPARE(w->ScrollBar(502)->value(), static_cast<int>(std::lround(10 * w->GreatestLat())));
    QVERIFY(std::abs(w->MapView().centerLon - w->GreatestLon()) < 0.1);

    QCOMPARE(w->CurrentDate(), (astro::CalendarDate{11, 8, 1999}));

    // The next eclipse from there is that of 5 February 2000 (partial).
    w->Execute(app::kIdNextEclipse);
    QVERIFY(recorder.Records().empty());
    QCOMPARE(w->Data()->Point().date, (astro::CalendarDate{5, 2, 2000}));
    w->Execute(app::kIdPreviousEclipse);
    QCOMPARE(w->Data()->Point().date, (astro::CalendarDate{11, 8, 1999}));
  }

  // A path that runs past 0h UT: the status line names the day of greatest
  // eclipse, 13 November 2012 (greatest 22:12 UT, 4 min 2 s; Espenak, NASA
  // eclipse web site), not the day the computation ended on.
  void eclipseAcrossMidnight() {
    ProgramFolder folder;
    auto w = folder.Start();
    // The clock wants decimal hours, so the packed 22.11 is converted to 22 + 11/60, about 22.18.
    // That is a minute before the greatest eclipse, and the computation must move the clock on to
    // the exact instant, as checked below.
    w->SetClock({13, 11, 2012}, astro::FromPacked(22.11));
    w->SetDeltaTHours(67.0 / 3600);
    platform::MessageRecorder recorder;
    // Called directly, without the command, so neither the search nor the choice dialog appears;
    // the window's clock alone tells which eclipse is meant.
    app::ShowSolarEclipse(*w);
    QVERIFY(recorder.Records().empty());
    const QString top = w->TopStatus()->Text();
    QVERIFY2(top.startsWith(QStringLiteral("Sonnenfinsternis:13.11.2012 max.Dauer:")), qPrintable(top));
    const double longest = FieldAfter(top, QStringLiteral("max.Dauer:"));
    QVERIFY2(longest >= 4.00 && longest <= 4.04, qPrintable(top));
    QCOMPARE(w->CurrentDate(), (astro::CalendarDate{13, 11, 2012}));
    QVERIFY(std::abs(w->CurrentTime() - (22 + 12 / 60.0)) < 2 / 60.0);
    // The last point of the path lies on the next day.
    QCOMPARE(w->CentralLine().points.back().date, (astro::CalendarDate{14, 11, 2012}));
  }

  // "Abbrechen" during the computation; meanwhile closing is refused and the
  // commands that change the lists are greyed.
  void stopDuringComputation() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->SetClock({11, 8, 1999}, 11.07);
    w->SetDeltaTHours(63.0 / 3600);
    // The flags start with the values that fail the test, so a callback that was never run cannot
    // pass unnoticed.
    bool closed = true;
    bool searchRefused = false;
    bool buttonIgnored = false;
    WhenShown(QStringLiteral("Dialog_5"), [&](QWidget* d) {
      // Closing and both commands are tried before the stop button is pressed, since they must be
      // refused while the computation is running.
      closed = w->close();
      searchRefused = !w->Execute(cmd::kSonnenfinsternis);
      buttonIgnored = !w->Execute(app::kIdNextEclipse);
      static_cast<eclipse::PathProgressDialog*>(d)->ControlAs<QPushButton>(eclipse::kIdProgressStop)->click();
    });
    platform::MessageRecorder recorder;
    app::ShowSolarEclipse(*w);
    QVERIFY(!closed);
    QVERIFY(w->isVisible());
    QVERIFY(searchRefused);
    QVERIFY(buttonIgnored);
    // A stopped computation ends with the same single message as one that finds no eclipse, and
    // both status lines return to their resting texts.
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QCOMPARE(recorder.Records()[0].text, QStringLiteral("Keine Finsternis gefunden !"));
    QVERIFY(!recorder.Records()[0].captionGiven);
    QCOMPARE(recorder.Records()[0].flags, platform::MB_OK);
    QCOMPARE(w->BottomStatus()->Text(), QString());
    QCOMPARE(w->TopStatus()->Text(), app::AttributionText());
    QVERIFY(w->CentralLine().points.empty());
    QVERIFY(!w->IsBusy());
    // The same call that was refused above succeeds now, which shows that stopping has released
    // the busy state.
    QVERIFY(w->close());
  }

  void settingsWrittenAtTheEnd() {
    ProgramFolder folder;
    folder.WriteSettings({QStringLiteral("SHOW_UMBRA=1"), QStringLiteral("Projektion=2")});
    {
      auto w = folder.Start();
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      w->move(30, 40);
      w->resize(700, 500);
      QTRY_COMPARE(w->size(), QSize(700, 500));
      // This switch is changed at run time, while SHOW_UMBRA and Projektion come from the file.
      // The written settings must therefore combine the loaded values with later changes.
      window_test::ChangeView(*w, [&](worldmap::MapView& v) { v.showCentralLine = 1; });
      QVERIFY(w->close());
    }
    const QByteArray ini = folder.ReadSettings();
    // The layout is compared exactly, not just the values: positions and sizes are padded to four
    // characters, the switches to three, Projektion is not padded, and lines end in CR LF.
    for (const char* line : {"Window_XPOS=  30\r\n", "Window_YPOS=  40\r\n", "Window_XSize= 700\r\n",
                             "Window_YSize= 500\r\n", "SHOW_UMBRA=  1\r\n", "SHOW_CENTER=  1\r\n",
                             "SHOW_PUMBR=  0\r\n", "Projektion=2\r\n"}) {
      QVERIFY2(ini.contains(line), line);
    }
    // The next start takes the geometry over.
    auto again = folder.Start();
    QCOMPARE(again->size(), QSize(700, 500));
    QCOMPARE(again->pos(), QPoint(30, 40));
  }

  void unsavedCitiesAskOnce() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    w->SetCitiesChanged(true);
    platform::MessageRecorder recorder;
    // The answer has to be queued before close(), because the question is asked and answered
    // inside that call.
    recorder.QueueAnswer(platform::IDNO);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QCOMPARE(recorder.Records()[0].text, QStringLiteral("Städte-Daten wurden geändert. Trotzdem schließen ?"));
    QCOMPARE(recorder.Records()[0].caption, QStringLiteral("Warnung"));
    QCOMPARE(recorder.Records()[0].flags, platform::MB_YESNO | platform::MB_ICONEXCLAMATION);
    recorder.QueueAnswer(platform::IDYES);
    QVERIFY(w->close());
    // One question per attempt to close, so two in total: the refusal does not switch off the
    // warning, and the confirmed attempt does not ask twice.
    QCOMPARE(recorder.Records().size(), std::size_t{2});
  }

  void temporaryStatus() {
    ProgramFolder folder;
    folder.WriteSettings({QStringLiteral("WaitNewText=800")});
    auto w = folder.Start();
    QVERIFY(w->StatusLineFree());
    QElapsedTimer clock;
    // Started just before the first message, so the time measured covers the whole life of the
    // temporary text.
    clock.start();
    w->ShowTemporaryStatus(QStringLiteral("12 Städte"));
    QCOMPARE(w->BottomStatus()->Text(), QStringLiteral("12 Städte"));
    QVERIFY(!w->StatusLineFree());
    QTest::qWait(400);
    w->ShowTemporaryStatus(QStringLiteral("1234.5 km"));
    QCOMPARE(w->BottomStatus()->Text(), QStringLiteral("1234.5 km"));
    // The second message did not restart the timer: the line is free 800 ms
    // after the first one, well before 800 ms after the second.
    QTRY_VERIFY_WITH_TIMEOUT(w->StatusLineFree(), 3000);
    // The two cases lie far enough apart to tell them from each other: an undisturbed timer ends
    // at about 800 ms, one restarted by the second message not before 400 + 800 = 1200 ms.
    QVERIFY2(clock.elapsed() < 1200, qPrintable(QString::number(clock.elapsed())));
  }

  void idleListFilling() {
    // A minimal source with three fixed names. "Görlitz" is among them to show that the umlaut
    // survives the way from std::string to the list. It is declared before the window, so it
    // outlives the window that is given its address.
    class ThreeCities : public worldmap::CitySource {
     public:
      int CityCount() const override { return 3; }
      std::string CityName(int i) const override { return std::vector<std::string>{"Berlin", "Görlitz", "Wien"}[i]; }
      double CityLatitude(int) const override { return 0; }
      double CityLongitude(int) const override { return 0; }
    } cities;
    ProgramFolder folder;
    auto w = folder.Start();
    w->SetCitySource(&cities);
    QComboBox list;
    w->SetIdleListFiller(&list);
    QCOMPARE(w->IdleListFiller(), &list);
    // The list is filled from the event loop, not by the call that registers it, so the test has
    // to wait. Once the last city is in, the window drops the pointer by itself.
    QTRY_COMPARE(list.count(), 3);
    QCOMPARE(list.itemText(1), QStringLiteral("Görlitz"));
    QTRY_VERIFY(w->IdleListFiller() == nullptr);
    // A list that goes away while it is registered ends the filling.
    auto* shortLived = new QComboBox();
    w->SetIdleListFiller(shortLived);
    delete shortLived;
    QTRY_VERIFY(w->IdleListFiller() == nullptr);
    // Withdraws the pointer to the local object when the test no longer needs it.
    w->SetCitySource(nullptr);
  }

  void dataWindowToggleAndHelp() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    QVERIFY(w->Execute(cmd::kDatenfenster));
    QVERIFY(w->Data()->isVisible());
    w->UpdateMenuEnabling();
    QVERIFY(w->Action(cmd::kDatenfenster)->isChecked());
    w->Data()->close();  // the close box hides it
    QVERIFY(!w->Data()->isVisible());
    // Closing must hide the window without deleting it: it remains a child of the main window, and
    // the lines below go on using its buttons.
    QVERIFY(w->Data()->parent() == w.get());
    w->UpdateMenuEnabling();
    QVERIFY(!w->Action(cmd::kDatenfenster)->isChecked());
    // "Ansicht" takes the path of command 106, refused while nothing is
    // computed: no view opens.
    QVERIFY(!w->CommandEnabled(cmd::kAnsichtFinsternis));
    w->Data()->ControlAs<QPushButton>(eclipse::data_window::kViewButton)->click();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      QVERIFY(!top->objectName().endsWith(QStringLiteral("EclipseViewWindow")));
    }

    QVERIFY(w->Execute(cmd::kHilfe));
    // The help command opens the topic of the main window, the same number as HelpContext() after
    // the start, while the contents command uses 0 and the data window's own button its own topic.
    QCOMPARE(platform::ActiveHelpWindow()->Context(), 1009u);
    QVERIFY(w->Execute(cmd::kHilfeInhalt));
    QCOMPARE(platform::ActiveHelpWindow()->Context(), 0u);
    w->Data()->ControlAs<QPushButton>(app::kIdHelp)->click();
    QCOMPARE(platform::ActiveHelpWindow()->Context(), 1012u);
    platform::CloseHelp();
  }

  void aboutBox() {
    ProgramFolder folder;
    auto w = folder.Start();
    QStringList texts;
    std::uint32_t helpContext = 0;
    // The texts are only collected here and checked after the dialog has closed. A failing QVERIFY
    // leaves just the function it stands in, which would be this callback, and the dialog would
    // stay open. "Ok" is pressed last because it ends the dialog.
    WhenShown(QStringLiteral("Dialog_11"), [&](QWidget* d) {
      texts << d->windowTitle();
      for (QLabel* l : d->findChildren<QLabel*>()) {
        if (!l->text().isEmpty()) texts << l->text();
      }
      for (QPushButton* b : d->findChildren<QPushButton*>()) texts << b->text();
      static_cast<app::HelpDialog*>(d)->ControlAs<QPushButton>(app::kIdHelp)->click();
      helpContext = platform::ActiveHelpWindow()->Context();
      platform::CloseHelp();
      static_cast<app::HelpDialog*>(d)->ControlAs<QPushButton>(app::kIdOk)->click();
    });
    QVERIFY(w->Execute(cmd::kUeber));
    QVERIFY2(texts.contains(QStringLiteral("Über Selnara")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("Version 3.6")));
    QVERIFY(texts.contains(QStringLiteral("OK")));
    QVERIFY(texts.contains(QStringLiteral("Hilfe")));
    QCOMPARE(helpContext, 1017u);
  }
};

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EclipseWindowTest)
#include "eclipse_window_test.moc"
