// The moving-shadow window on the total eclipses of 8 April 2024 and
// 11 August 1999 (paths through the lunar library): the run in timer and
// loop mode, stop and start, backwards, closing during a run, a timer that
// cannot be started, a list handed over while the run goes on, an empty list
// and pictures too small to draw. With SELNARA_RENDER_DIR set, every 10th
// frame of both eclipses on each view is written there as PNG.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/astro/delta_t.h"
#include "core/eclipse/solar_path.h"
#include "core/map/step_table.h"
#include "gui/map/map_painting.h"
#include "gui/views/moon_shadow_window.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/message_box.h"
#include "platform/widgets/status_window.h"

using namespace views;

namespace {

eclipse::CentralLineList PathOf(const astro::CalendarDate& date, double etHours,
                                const eclipse::EphemerisRoutines& routines) {
  eclipse::CentralLineList list;
  list.step = 0.2;
  list.partialPhases = true;
  eclipse::SolarPathSetup setup;
  setup.routines = routines;
  astro::CalendarDate d = date;
  double t = etHours;
  eclipse::SilentProgress progress;
  const double deltaTHours = astro::BuiltInDeltaT(astro::CenturiesFromDate(date, etHours)) / 3600.0;
  eclipse::ComputeSolarPath(setup, d, t, deltaTHours, list, progress);
  return list;
}

// A window whose timer may be refused.
class TestShadowWindow : public MoonShadowWindow {
 public:
  using MoonShadowWindow::MoonShadowWindow;
  bool refuseTimer = false;
  int lastTimer = 0;
  // One tick of timer 1, as the event loop would deliver it.
  void Tick() {
    QTimerEvent tick(lastTimer);
    QCoreApplication::sendEvent(this, &tick);
  }

 protected:
  int StartFrameTimer(int ms) override {
    lastTimer = refuseTimer ? 0 : MoonShadowWindow::StartFrameTimer(ms);
    return lastTimer;
  }
};

}  // namespace

class MoonShadowWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void timerRunShowsEveryStride();
  void stopStartAndBackwards();
  void closingDuringTheRun();
  void timerRefusedLeavesTheWindowStopped();
  void loopRunsAndHandlesEvents();
  void listHandedOverWhileRunning();
  void emptyListAndTinyPictures();
  void framesOfEachView();

 private:
  std::unique_ptr<TestShadowWindow> Make(const eclipse::CentralLineList& list, int updateMs,
                                         int view = kViewMiddle, int showTrace = 0);

  lunar::LibraryHandle library_;
  worldmap::StepTable coarseSteps_;
  worldmap::MapLayer coast_;
  app::Settings settings_;
  eclipse::EphemerisRoutines routines_;
  eclipse::CentralLineList list2024_;
  eclipse::CentralLineList list1999_;
};

void MoonShadowWindowTest::initTestCase() {
  lunar::BindLunarLibrary(std::string(SELNARA_BIN_DIR) + "/lunor.dll", library_,
                          [](const std::string& text, const std::string&) { QFAIL(text.c_str()); });
  QVERIFY(library_.entry != nullptr);
  routines_.moon = eclipse::FromLibraryEntry(library_.entry);
  coarseSteps_ = worldmap::BuildStepTable(worldmap::kCoarseStepDeg);
  coast_ = worldmap::LoadMapLayer(QStringLiteral("erde_s1"), coarseSteps_);
  QVERIFY(coast_.size > 0);
  list2024_ = PathOf({8, 4, 2024}, 18.35, routines_);
  list1999_ = PathOf({11, 8, 1999}, 11.07, routines_);
  QVERIFY(list2024_.points.size() > 1000);
  QVERIFY(list1999_.points.size() > 1000);
}

std::unique_ptr<TestShadowWindow> MoonShadowWindowTest::Make(const eclipse::CentralLineList& list,
                                                             int updateMs, int view,
                                                             int showTrace) {
  ShadowRunSettings run;
  run.updateMs = updateMs;
  run.view = view;
  run.showTrace = showTrace;
  run.stepMinutes = 1.2;
  auto w = std::make_unique<TestShadowWindow>(
      nullptr, QStringLiteral("Sonnenfinsternis: Bewegung des Mondschattens"), list, run, coast_,
      settings_, [this](const app::Settings& changed) { settings_ = changed; }, routines_);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->resize(640, 520);
  return w;
}

// Timer mode: point 0 at set-up, then 6, 12, ... up to the last multiple of
// the stride, then the end; a new start begins at 6 again.
void MoonShadowWindowTest::timerRunShowsEveryStride() {
  auto w = Make(list2024_, 50000);
  w->SetupWindow();
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  QCOMPARE(w->State(), RunState::Running);
  QVERIFY(w->TimerRunning());
  QCOMPARE(w->Index(), 0);
  QCOMPARE(w->Stride(), 6);
  QCOMPARE(w->Button()->text(), QStringLiteral("STOP"));
  const int n = static_cast<int>(list2024_.points.size());
  int expected = 0;
  while (w->State() == RunState::Running) {
    w->Tick();
    expected += 6;
    if (expected >= n) break;
    QCOMPARE(w->Index(), expected);
    QCOMPARE(w->TimeStatus()->Text().toStdString(),
             ShadowTimeText(list2024_.points[expected].timeUt));
    QCOMPARE(w->PhaseStatus()->Text().toStdString(),
             ShadowPhaseText(list2024_.points[expected].shadowType));
  }
  QCOMPARE(w->State(), RunState::Stopped);
  QCOMPARE(w->Index(), 0);
  QVERIFY(!w->TimerRunning());
  QCOMPARE(w->Button()->text(), QStringLiteral("Neuer Anfang"));
  QTest::mouseClick(w->Button(), Qt::LeftButton);
  QCOMPARE(w->Button()->text(), QStringLiteral("STOP"));
  QCOMPARE(w->State(), RunState::Running);
  w->Tick();
  QCOMPARE(w->Index(), 6);
}

void MoonShadowWindowTest::stopStartAndBackwards() {
  auto w = Make(list2024_, 50000);
  w->SetupWindow();
  w->show();
  w->Tick();
  w->Tick();
  QCOMPARE(w->Index(), 12);
  QTest::mouseClick(w->Button(), Qt::LeftButton);
  QCOMPARE(w->State(), RunState::Stopped);
  QCOMPARE(w->Button()->text(), QStringLiteral("Kontinuierlich"));
  QVERIFY(!w->TimerRunning());
  QVERIFY(!w->Ready());
  w->Tick();  // a late tick of the stopped timer does nothing
  QCOMPARE(w->Index(), 12);
  QTest::mouseClick(w->Button(), Qt::LeftButton);
  QCOMPARE(w->State(), RunState::Running);
  QVERIFY(w->TimerRunning());
  // Backwards: 12 -> 6 -> 0, then the start of the list ends the run.
  w->Backwards()->setChecked(true);
  w->Tick();
  QCOMPARE(w->Index(), 6);
  w->Tick();
  QCOMPARE(w->Index(), 0);
  w->Tick();
  QCOMPARE(w->State(), RunState::Stopped);
  QCOMPARE(w->Index(), 0);
  QVERIFY(!w->Backwards()->isChecked());
  QCOMPARE(w->Button()->text(), QStringLiteral("Neuer Anfang"));
}

// A running window refuses to close and closes at its next step, which draws
// no frame; a stopped one closes at once.
void MoonShadowWindowTest::closingDuringTheRun() {
  auto w = Make(list2024_, 50000);
  w->SetupWindow();
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  w->Tick();
  QVERIFY(!w->close());
  QCOMPARE(w->State(), RunState::CloseRequested);
  QVERIFY(w->isVisible());
  const int frames = w->FrameCount();
  const int index = w->Index();
  w->Tick();
  QVERIFY(!w->isVisible());
  QCOMPARE(w->FrameCount(), frames);
  QCOMPARE(w->Index(), index);
  QVERIFY(!w->TimerRunning());
  // The size is kept for the next window.
  QCOMPARE(settings_.ShdwWnd_XSize, static_cast<std::int16_t>(w->width()));

  auto stopped = Make(list2024_, 50000);
  stopped->SetupWindow();
  stopped->show();
  QTest::mouseClick(stopped->Button(), Qt::LeftButton);
  QVERIFY(stopped->close());

  // Requested close, then started again with the button: running again.
  auto again = Make(list2024_, 50000);
  again->SetupWindow();
  again->show();
  QVERIFY(!again->close());
  QTest::mouseClick(again->Button(), Qt::LeftButton);
  QCOMPARE(again->State(), RunState::Running);
}

void MoonShadowWindowTest::timerRefusedLeavesTheWindowStopped() {
  platform::MessageRecorder messages;
  auto w = Make(list2024_, 50);
  w->refuseTimer = true;
  w->SetupWindow();
  QCOMPARE(messages.Records().size(), std::size_t{1});
  QVERIFY(
      messages.Records()[0].text.startsWith(QStringLiteral("Kein Timer verfügbar !\nBeenden Sie")));
  QVERIFY(!messages.Records()[0].captionGiven);
  QCOMPARE(w->State(), RunState::Stopped);
  QCOMPARE(w->Button()->text(), QStringLiteral("Kontinuierlich"));
  // A start with the button that finds no timer either stays stopped, so
  // the window can still be closed.
  QTest::mouseClick(w->Button(), Qt::LeftButton);
  QCOMPARE(w->State(), RunState::Stopped);
  w->show();
  QVERIFY(w->close());
  // 50 ms is the timer's least interval; 49 runs the loop.
  auto timer = Make(list2024_, 50);
  timer->SetupWindow();
  QVERIFY(timer->TimerRunning());
  QVERIFY(!timer->LoopRunning());
  auto loop = Make(list2024_, 49);
  loop->SetupWindow();
  QVERIFY(!loop->TimerRunning());
  QVERIFY(loop->LoopRunning());
}

// Loop mode: no frame at set-up, then frames back to back while other events
// are still handled; the run ends by itself.
void MoonShadowWindowTest::loopRunsAndHandlesEvents() {
  auto w = Make(list2024_, 0);
  w->SetupWindow();
  QCOMPARE(w->FrameCount(), 0);
  QVERIFY(w->LoopRunning());
  w->show();
  bool otherEventHandled = false;
  QTimer::singleShot(1, [&] { otherEventHandled = true; });
  QTRY_VERIFY_WITH_TIMEOUT(otherEventHandled, 5000);
  QVERIFY(w->State() == RunState::Running);
  QVERIFY(w->Index() > 0);
  QTRY_COMPARE_WITH_TIMEOUT(w->State(), RunState::Stopped, 60000);
  QCOMPARE(w->Button()->text(), QStringLiteral("Neuer Anfang"));
  QVERIFY(!w->LoopRunning());
  QVERIFY(w->FrameCount() >= static_cast<int>(list2024_.points.size() / 6) - 1);
}

// The main window pauses the run while it computes and hands the new list
// over at the end; the run goes on from the new list's start.
void MoonShadowWindowTest::listHandedOverWhileRunning() {
  eclipse::CentralLineList shared = list2024_;
  auto w = Make(shared, 0);
  w->SetupWindow();
  w->show();
  QTRY_VERIFY_WITH_TIMEOUT(w->Index() > 60, 10000);
  w->PauseForNewList();
  QTRY_VERIFY(!w->LoopRunning());
  // While the list is rebuilt (emptied, then refilled) nothing is drawn.
  shared = eclipse::CentralLineList();
  const int frames = w->FrameCount();
  w->resize(600, 500);
  QTest::qWait(20);
  QCOMPARE(w->FrameCount(), frames);
  shared = list1999_;
  w->SetShadowList(shared);
  QCOMPARE(w->Index(), 0);
  QCOMPARE(w->State(), RunState::Running);
  QCOMPARE(w->TimeStatus()->Text().toStdString(), ShadowTimeText(list1999_.points[0].timeUt));
  QVERIFY(w->LoopRunning());
  QTRY_VERIFY_WITH_TIMEOUT(w->Index() >= 6, 5000);
  QCOMPARE(list1999_.points[static_cast<std::size_t>(w->Index())].date.year, 1999);
  QTRY_COMPARE_WITH_TIMEOUT(w->State(), RunState::Stopped, 60000);
}

// An empty list (a stopped computation) stops the run, shows an empty frame
// and disables the button; pictures below 2 x 2 pixels draw nothing.
void MoonShadowWindowTest::emptyListAndTinyPictures() {
  eclipse::CentralLineList shared = list2024_;
  auto w = Make(shared, 50000);
  w->SetupWindow();
  w->show();
  w->Tick();
  w->PauseForNewList();
  shared = eclipse::CentralLineList();
  w->SetShadowList(shared);
  QCOMPARE(w->State(), RunState::Stopped);
  QVERIFY(!w->Button()->isEnabled());
  QVERIFY(w->TimeStatus()->Text().isEmpty());
  w->Tick();
  QTest::mouseClick(w->Button(), Qt::LeftButton);
  QCOMPARE(w->State(), RunState::Stopped);
  // A list of two points: the stride comes from them, the run ends after one step.
  shared.points.assign(list2024_.points.begin(), list2024_.points.begin() + 2);
  w->SetShadowList(shared);
  QVERIFY(w->Button()->isEnabled());
  QCOMPARE(w->Stride(), 6);
  QTest::mouseClick(w->Button(), Qt::LeftButton);
  w->Tick();
  QCOMPARE(w->State(), RunState::Stopped);

  auto tiny = Make(list2024_, 50000);
  tiny->SetupWindow();
  tiny->show();
  tiny->resize(tiny->width(),
               tiny->height() - tiny->ClientArea()->height() + tiny->TopOffset() + 1);
  QTest::qWait(20);
  tiny->Tick();
  tiny->Tick();
  QCOMPARE(tiny->State(), RunState::Running);
}

// Frames of both eclipses on every view: in views 1 to 3 the frame's central
// point lies under the grey umbra (the shadow moves along the path); written
// out as pictures when SELNARA_RENDER_DIR is set.
void MoonShadowWindowTest::framesOfEachView() {
  const QString dir = qEnvironmentVariable("SELNARA_RENDER_DIR");
  struct Eclipse {
    const eclipse::CentralLineList* list;
    const char* name;
  };
  for (const Eclipse& e : {Eclipse{&list2024_, "2024"}, Eclipse{&list1999_, "1999"}}) {
    for (int view = 0; view < kViewCount; ++view) {
      auto w = Make(*e.list, 50000, view, 1);
      w->SetupWindow();
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      int umbraChecked = 0;
      // Every 10th frame of the run.
      const int n = static_cast<int>(e.list->points.size());
      for (int frame = 0; frame * 10 * w->Stride() < n; ++frame) {
        w->ShowPoint(frame * 10 * w->Stride());
        const auto& p = e.list->points[static_cast<std::size_t>(w->Index())];
        // Within 70 degrees of the view's centre: nearer the limb the
        // umbra is foreshortened to a sliver.
        const auto& proj = w->Projection();
        const double phi = p.centerLat * M_PI / 180.0;
        const double cosC =
            proj.sinLat0 * std::sin(phi) +
            proj.cosLat0 * std::cos(phi) * std::cos(p.centerLon * M_PI / 180.0 - proj.lon0);
        if (p.shadowType == eclipse::shadow::kTotal && cosC > std::cos(70.0 * M_PI / 180.0)) {
          if (const auto px = worldmap::Project(w->Projection(), p.centerLat, p.centerLon)) {
            // The umbra's outline or fill within 2 pixels (a shadow a few
            // pixels wide is mostly outline).
            bool dark = false;
            for (int dy = -2; dy <= 2; ++dy)
              for (int dx = -2; dx <= 2; ++dx) {
                const QRgb c =
                    w->Picture().pixel(std::clamp(px->x + dx, 0, w->Picture().width() - 1),
                                       std::clamp(px->y + dy, 0, w->Picture().height() - 1));
                dark = dark || (qRed(c) <= 128 && qGreen(c) <= 128 && qBlue(c) <= 128);
              }
            QVERIFY2(dark, qPrintable(QStringLiteral("%1 view %2 at point %3")
                                          .arg(e.name)
                                          .arg(view)
                                          .arg(w->Index())));
            ++umbraChecked;
          }
        }
        if (!dir.isEmpty()) {
          w->grab().save(QDir(dir).filePath(QStringLiteral("shadow-%1-view%2-%3.png")
                                                .arg(e.name)
                                                .arg(view)
                                                .arg(frame, 3, 10, QLatin1Char('0'))));
        }
      }
      QVERIFY2(umbraChecked > 2, qPrintable(QString::number(umbraChecked)));
    }
  }
}

QTEST_MAIN(MoonShadowWindowTest)
#include "moon_shadow_window_test.moc"
