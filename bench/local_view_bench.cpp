// One step of the local eclipse view (the clock, the Sun, the Moon through
// the lunar library, the topocentric places, the offsets, radii, coverage
// and status texts): the solar view at Stuttgart, 11 August 1999, and the
// lunar view of 27 July 2018, one-minute steps; and where the windows are
// built, the whole step of the solar view window offscreen (the step, the
// status texts and the frame of 690 x 485 pixels drawn).

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "core/eclipse/local_view_step.h"
#ifdef SELNARA_HAS_MAIN_WINDOW
#include "bench/gui_support.h"
#include "gui/views/eclipse_view_window.h"
#endif

namespace {

eclipse::ViewStartRecord StartRecord(bool solar) {
  eclipse::ViewStartRecord start;
  start.date = solar ? astro::CalendarDate{11, 8, 1999} : astro::CalendarDate{27, 7, 2018};
  start.time = solar ? 9.0 : 18.5;
  start.latitude = 48.7833;
  start.longitude = 9.1833;
  start.step = 1.0;
  start.deltaT = 64.0 / 3600.0;
  start.horizontal = 1;
  start.refresh = 1000;
  return start;
}

void ViewSteps(benchmark::State& state, bool solar) {
  if (!bench::BindLunor()) {
    state.SkipWithError("lunar library not found");
    return;
  }
  eclipse::EphemerisRoutines routines;
  routines.moon = eclipse::FromLibraryEntry(bench::LunorEntry());
  astro::AstroContext context;
  const eclipse::ViewState first = eclipse::ViewStateFrom(StartRecord(solar), solar);
  eclipse::ViewState view = first;
  int steps = 0;
  for (auto _ : state) {
    if (++steps == 200) {
      view = first;  // stay within the eclipse
      steps = 0;
    }
    benchmark::DoNotOptimize(eclipse::ViewStep(view, false, routines, context));
  }
}

void BM_LocalViewStepSolar(benchmark::State& state) {
  ViewSteps(state, true);
}
void BM_LocalViewStepLunar(benchmark::State& state) {
  ViewSteps(state, false);
}
BENCHMARK(BM_LocalViewStepSolar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalViewStepLunar)->Unit(benchmark::kMicrosecond);

#ifdef SELNARA_HAS_MAIN_WINDOW
void BM_LocalViewWindowStep(benchmark::State& state) {
  if (!bench::BindLunor()) {
    state.SkipWithError("lunar library not found");
    return;
  }
  bench::EnsureGuiApplication();
  eclipse::EphemerisRoutines routines;
  routines.moon = eclipse::FromLibraryEntry(bench::LunorEntry());
  views::EclipseViewWindow view(nullptr, QStringLiteral("Verlauf einer Sonnenfinsternis"),
                                StartRecord(true), true, routines, views::ViewDisplay{});
  view.resize(690, 520);
  view.show();
  view.ToggleRun();  // stopped: the steps below are the only ones
  for (auto _ : state) {
    view.ViewStep();
  }
  state.counters["picture_px"] = view.Picture().width() * view.Picture().height();
}
BENCHMARK(BM_LocalViewWindowStep)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
