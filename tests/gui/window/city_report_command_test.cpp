// Command 122, the city report, driven offscreen: the save dialog with its
// options, the lines of the report in the file, the data window left at the
// last city, and the progress dialog: "Abbrechen" and Escape stop the report
// and keep the lines so far; meanwhile the window is busy, the commands that
// change the lists are refused, and a nested busy mark does not end it.
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>

#include "core/astro/text_file.h"
#include "core/eclipse/search.h"
#include "core/program/city_report.h"
#include "gui/dialogs/city_report_dialog.h"
#include "gui/window/commands/city_report_command.h"
#include "gui/window/data_window.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/read_dialog.h"
#include "tests/gui/window/result_window_support.h"
#include "tests/gui/window/window_test_support.h"
#include "tests/platform/widgets/render_check.h"

using app::EclipseWindow;
using window_test::FileBytes;
using window_test::ProgramFolder;
namespace cmd = app::cmd;

namespace {

// Answers the report's save dialog: ticks the boxes of the options, then
// the name.
void AnswerReportDialog(int options, const QString& name) {
  // The lambda gets the open dialog to set the option boxes; the name is handed over separately as
  // the first argument.
  window_test::AnswerFileDialog(name, [options](QFileDialog& d) {
    // Each option bit is paired with the id of its check box. click() toggles, so the boxes end up
    // matching options only if they start unticked.
    const std::pair<int, int> boxes[] = {{app::kReportHtml, app::kIdReportHtml},
                                         {app::kReportOnlyEclipse, app::kIdReportOnlyEclipse},
                                         {app::kReportOnlyCentral, app::kIdReportOnlyCentral}};
    for (const auto& [bit, id] : boxes) {
      if (options & bit) d.findChild<QCheckBox*>(QStringLiteral("control%1").arg(id))->click();
    }
  });
}

// Calls action once the report's progress dialog is shown.
void WhenProgressShown(std::function<void(app::ReadDialog*)> action) {
  // The report blocks its caller while the dialog is up, so this must be called before
  // RunCityReport. The timer then fires inside the running report and looks for a visible
  // ReadDialog every 2 ms.
  auto* timer = new QTimer();
  timer->setInterval(2);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    for (QWidget* w : QApplication::allWidgets()) {
      auto* d = qobject_cast<app::ReadDialog*>(w);
      if (d == nullptr || !d->isVisible()) continue;
      // Stopped before action runs, because action may process events itself and another timeout
      // would call it a second time. deleteLater is used because this code runs inside the timer's
      // own signal.
      timer->stop();
      timer->deleteLater();
      action(d);
      return;
    }
  });
  timer->start();
}

// Places across the central line of the window's eclipse.
app::CityCollection Places(const eclipse::CentralLineList& list, int count) {
  // Points with shadowType 0 or below are left out. At least one point must remain, since the loop
  // below indexes into this list even for the first city.
  std::vector<const eclipse::CentralLinePoint*> central;
  for (const eclipse::CentralLinePoint& p : list.points) {
    if (p.shadowType > 0) central.push_back(&p);
  }
  app::CityCollection cities;
  for (int i = 0; i < count; ++i) {
    // Spreads the cities evenly along the line: with 200 points and 50 cities, city 3 takes point
    // 12 and city 49 point 196. With more cities than points, neighbouring cities share a point.
    const eclipse::CentralLinePoint& p = *central[central.size() * i / count];
    app::City c;
    c.name = "Ort " + std::to_string(i);
    // The offset runs from -2.5 to +2.5 degrees in steps of 0.5: city 0 gets -2.5, city 1 +1.0,
    // city 2 -1.0. Any 11 cities in a row get 11 different offsets, so places near the line and
    // farther off are mixed.
    c.latitude = p.centerLat + 0.5 * ((i * 7) % 11 - 5);
    c.longitude = p.centerLon;
    cities.Insert(c);
  }
  return cities;
}

// The path must be computed before Places or LibraryLines is called, as both read the window's
// central line.
std::unique_ptr<EclipseWindow> WindowWithPath(const ProgramFolder& folder) {
  auto w = folder.Start();
  w->show();
  window_test::ComputeWindowPath2024(*w);
  return w;
}

// The expected report: the same cities and central line run straight through app::CityReport, with
// no dialog or file, so the command's output can be compared line by line.
std::vector<std::string> LibraryLines(EclipseWindow& w, const app::CityCollection& cities,
                                      int options) {
  const eclipse::SolarPathSetup setup = w.PathSetup();
  eclipse::LocalState state;
  state.routines = setup.routines;
  state.model = setup.model;
  // The default settings: the distance method, no precise contacts.
  app::CityReport report(cities, w.CentralLine(), state, eclipse::LocalMethod{}, options, 1);
  // Step() does the work and returns false at the end, so the body stays empty.
  while (report.Step()) {
  }
  return report.Lines();
}

}  // namespace

class CityReportCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { platform::InstallPlatformHooks(); }

  void reportOfAllCitiesWithOptions() {
    // Declared before the window, so that the window is destroyed first and its folder outlives
    // it.
    ProgramFolder folder;
    auto w = WindowWithPath(folder);
    const app::CityCollection cities = Places(w->CentralLine(), 50);
    // One run without options and one with two of them combined. The option value is part of the
    // file name, so the second run cannot pass on the first one's file.
    for (const int options : {0, app::kReportHtml | app::kReportOnlyCentral}) {
      const QString file = folder.Path(QStringLiteral("bericht%1").arg(options));
      AnswerReportDialog(options, file);
      QString caption;
      QString what;
      // Texts are copied out while the dialog exists and compared after the report. A failing
      // check in here would leave just the lambda, not the test.
      WhenProgressShown([&](app::ReadDialog* d) {
        caption = d->windowTitle();
        QTRY_VERIFY(d->Text(app::kIdReadCount).contains(QStringLiteral(" / 50")));
        what = d->Text(app::kIdReadWhat);
        render_check::CheckNothingCutOff(d);
        render_check::Save(d->grab().toImage(), QStringLiteral("city_report_progress.png"));
      });
      app::RunCityReport(*w, cities);
      QCOMPARE(caption, QStringLiteral("Finsternisdaten für Städte"));
      QCOMPARE(what, QStringLiteral("Aktuelle Stadt:"));
      // The name was given without an extension; in both runs, with the HTML option too, the lines
      // are read back from the .txt file.
      QCOMPARE(
          FileBytes(file + QStringLiteral(".txt")),
          QByteArray::fromStdString(astro::EncodeTextLines(LibraryLines(*w, cities, options))));
      QVERIFY(!w->IsBusy());
      // The data window shows the last city.
      QCOMPARE(w->Data()->Point().centerLat, cities.At(cities.Count() - 1).latitude);
    }
  }

  void abbrechenAndEscapeStopTheReport() {
    ProgramFolder folder;
    // Written before the window starts. A slow method and 3000 cities leave time to stop the
    // report halfway.
    folder.WriteSettings({QStringLiteral("NewCalcMethod=1")});  // the slow method
    auto w = WindowWithPath(folder);
    QVERIFY(window_test::SearchEclipsesInto(*w, 2024, 2025, false));
    const app::CityCollection cities = Places(w->CentralLine(), 3000);
    for (const bool escape : {false, true}) {
      const QString file = folder.Path(escape ? QStringLiteral("esc") : QStringLiteral("stop"));
      AnswerReportDialog(0, file);
      bool busy = false;
      bool refused = false;
      bool closeRefused = false;
      bool stillBusyAfterNested = false;
      WhenProgressShown([&](app::ReadDialog* d) {
        // Matches 8, 18, 28 and so on, but no count below 8. A missed 8 is therefore caught ten
        // cities later, and some cities are done before the stop.
        QTRY_VERIFY(d->Text(app::kIdReadCount).contains(QStringLiteral("8 / ")));
        busy = w->IsBusy();
        refused = !w->Execute(cmd::kSonnenfinsternisseSpeichern) &&
                  !w->CommandEnabled(cmd::kStadtspezifischeDaten);
        closeRefused = !w->close();
        // An inner pair of marks, as a nested command would set it. The report's own mark must
        // survive the inner ClearBusy.
        w->SetBusy();
        w->ClearBusy();
        stillBusyAfterNested = w->IsBusy();
        if (escape) {
          QTest::keyPress(d, Qt::Key_Escape);
        } else {
          d->ControlAs<QPushButton>(app::kIdReadCancel)->click();
        }
      });
      platform::MessageRecorder recorder;
      app::RunCityReport(*w, cities);
      // The dialog got the press without a release; after the report the release goes to the main
      // window, so the key does not stay down for later input.
      if (escape) QTest::keyRelease(w.get(), Qt::Key_Escape);
      QVERIFY(busy);
      QVERIFY(refused);
      QVERIFY(closeRefused);
      QVERIFY(stillBusyAfterNested);
      QVERIFY(!w->IsBusy());
      QVERIFY(recorder.Records().empty());
      // More than 8 pieces show that the lines so far were kept, fewer than 3000 that the report
      // ended early.
      const QList<QByteArray> lines = FileBytes(file + QStringLiteral(".txt")).split('\n');
      QVERIFY2(lines.size() > 8 && lines.size() < cities.Count(),
               qPrintable(QString::number(lines.size())));
    }
  }
};

QTEST_MAIN(CityReportCommandTest)
#include "city_report_command_test.moc"
