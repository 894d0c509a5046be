// One frame of the moving shadow at 1024 x 768: the coarse layers on the
// globe (drawn for every frame in view 1, copied from the background in
// views 2 and 3), the trace up to the frame, the outlines and the night side
// of 8 April 2024 at 18:19 UT.
#ifdef SELNARA_HAS_MAIN_WINDOW

#include <benchmark/benchmark.h>

#include "core/astro/delta_t.h"
#include "core/astro/text_utils.h"
#include "bench/gui_support.h"
#include "core/eclipse/solar_path.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/map/map_layer_resources.h"
#include "core/map/step_table.h"
#include "gui/views/moon_shadow_window.h"

namespace {

// Computes the path of one eclipse, hands it to a shadow window and times redrawing a single point
// of it, once for each of three views. The path, the coast layer and the window size are settled
// before the loop, with events processed after showing and after resizing so that the layout has
// taken effect. The picture size is checked at the end, and a wrong one marks the run as failed.
void BM_MoonShadowFrame(benchmark::State& state) {
  bench::EnsureGuiApplication();
  // Static, so that repeated calls by the benchmark library bind it only once; the null test below
  // skips a binding that already succeeded.
  static lunar::LibraryHandle library;
  if (library.entry == nullptr)
    lunar::BindLunarLibrary(astro::ProgramDirectory() + "lunor.dll", library,
                            [](const std::string&, const std::string&) {});
  if (library.entry == nullptr) {
    state.SkipWithError("the lunar library was not bound");
    return;
  }
  eclipse::EphemerisRoutines routines;
  routines.moon = eclipse::FromLibraryEntry(library.entry);
  eclipse::CentralLineList list;
  list.partialPhases = true;
  eclipse::SolarPathSetup setup;
  setup.routines = routines;
  astro::CalendarDate date{8, 4, 2024};
  double time = 18.35;
  eclipse::SilentProgress progress;
  eclipse::ComputeSolarPath(setup, date, time,
                            astro::BuiltInDeltaT(astro::CenturiesFromDate(date, time)) / 3600.0,
                            list, progress);
  const worldmap::StepTable coarse = worldmap::BuildStepTable(worldmap::kCoarseStepDeg);
  const worldmap::MapLayer coast = worldmap::LoadMapLayer(QStringLiteral("erde_s1"), coarse);
  app::Settings settings;
  views::ShadowRunSettings run;
  run.view = static_cast<int>(state.range(0));
  run.showTrace = 1;
  run.updateMs = 50000;
  views::MoonShadowWindow window(nullptr, QStringLiteral("bench"), list, run, coast, settings,
                                 [&settings](const app::Settings& s) { settings = s; }, routines);
  window.SetupWindow();
  window.ToggleRun();  // stopped: no timer
  window.show();
  QCoreApplication::processEvents();
  const QSize client(1024 + 2, 768 + window.TopOffset());
  // Adds the difference between wanted and present client area to the outer size, which keeps the
  // space around the client area. A window 900 wide with a client area of 880 becomes 900 + 1026 -
  // 880 = 1046 wide.
  window.resize(window.size() + client - window.ClientArea()->size());
  QCoreApplication::processEvents();
  // The middle entry of the path: with 301 points this is index 150.
  const int index = static_cast<int>(list.points.size() / 2);
  for (auto _ : state) window.ShowPoint(index);
  if (window.PictureWidth() != 1024 || window.PictureHeight() != 768)
    state.SkipWithError("wrong picture size");
}
BENCHMARK(BM_MoonShadowFrame)
    ->Arg(views::kViewCurrentMaximum)
    ->Arg(views::kViewMiddle)
    ->Arg(views::kViewLambert)
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif
