// Path of the total solar eclipse of 2024 April 8 at the default step of
// 0.2 minutes with the partial phases, through the lunar library loaded at
// run time from the benchmark's own directory.

#include <benchmark/benchmark.h>

#include <string>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "bench/bench_support.h"
#include "core/eclipse/solar_path.h"
#include "lunar_lib/lunar_binding.h"

namespace {

using bench::BindLunor;

void BM_ComputeSolarPath_2024Apr08(benchmark::State& state) {
  if (!BindLunor()) {
    state.SkipWithError("lunar library not found beside the benchmark");
    return;
  }
  eclipse::SolarPathSetup setup;
  setup.routines.moon = eclipse::FromLibraryEntry(bench::LunorEntry());
  const astro::CalendarDate date{8, 4, 2024};
  const double greatestTd = 18.0 + 18.0 / 60.0 + 29.0 / 3600.0;
  const double deltaTHours =
      astro::BuiltInDeltaT(astro::CenturiesFromDate(date, greatestTd)) / 3600.0;
  std::size_t points = 0;
  for (auto _ : state) {
    eclipse::CentralLineList list;
    list.step = 0.2;
    list.partialPhases = true;
    astro::CalendarDate clockDate = date;
    double clockTime = greatestTd;
    eclipse::SilentProgress progress;
    const double longest =
        eclipse::ComputeSolarPath(setup, clockDate, clockTime, deltaTHours, list, progress);
    benchmark::DoNotOptimize(longest);
    points = list.points.size();
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ComputeSolarPath_2024Apr08)->Unit(benchmark::kMillisecond);

}  // namespace
