// The city report of the total eclipse of 8 April 2024 over 16 380 cities
// (the collection's limit), spread evenly over the Americas and the
// Atlantic, on one thread and on all cores, with the default method; the
// outline method and the precise contacts over 1024 of them on all cores.

#include <benchmark/benchmark.h>

#include <string>

#include "core/program/city_collection.h"
#include "core/program/city_report.h"
#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/astro/text_file.h"
#include "bench/bench_support.h"
#include "core/eclipse/solar_path.h"

namespace {

constexpr astro::CalendarDate kDate{8, 4, 2024};
constexpr double kGreatestEt = 18.0 + 17.0 / 60.0;

const eclipse::CentralLineList& Path() {
  static const eclipse::CentralLineList list = [] {
    eclipse::CentralLineList l;
    l.step = 0.2;
    l.partialPhases = true;
    eclipse::SolarPathSetup setup;
    setup.routines.moon = eclipse::FromLibraryEntry(bench::LunorEntry());
    astro::CalendarDate d = kDate;
    double t = kGreatestEt;
    eclipse::SilentProgress progress;
    const double dt = astro::BuiltInDeltaT(astro::CenturiesFromDate(kDate, kGreatestEt)) / 3600.0;
    eclipse::ComputeSolarPath(setup, d, t, dt, l, progress);
    return l;
  }();
  return list;
}

// count cities on a lattice from 60 S to 70 N and 170 W to 10 W.
app::CityCollection Cities(int count) {
  constexpr int kColumns = 140;
  const int rows = (count + kColumns - 1) / kColumns;
  app::CityCollection cities;
  for (int i = 0; i < count; ++i) {
    app::City c;
    c.name = "Stadt " + std::to_string(i);
    c.latitude = -60.0 + 130.0 * (i / kColumns) / rows;
    c.longitude = -170.0 + 160.0 * (i % kColumns) / kColumns;
    cities.Insert(c);
  }
  return cities;
}

// range(0): cities, range(1): method (0 distance, 1 outline, 2 precise
// contacts), range(2): threads (0: one per core).
void BM_CityReport_8April2024(benchmark::State& state) {
  if (!bench::BindLunor()) {
    state.SkipWithError("lunar library not found beside the benchmark");
    return;
  }
  const eclipse::CentralLineList& list = Path();
  const app::CityCollection cities = Cities(static_cast<int>(state.range(0)));
  eclipse::LocalState prototype;
  prototype.routines.moon = eclipse::FromLibraryEntry(bench::LunorEntry());
  std::size_t lines = 0;
  for (auto _ : state) {
    app::CityReport report(cities, list, prototype,
                           {state.range(1) == 1 ? 1 : 0, state.range(1) == 2}, 0,
                           static_cast<unsigned>(state.range(2)));
    while (report.Step()) {
    }
    benchmark::DoNotOptimize(astro::EncodeTextLines(report.Lines()));
    lines = report.Lines().size();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CityReport_8April2024)
    ->Args({16380, 0, 1})
    ->Args({16380, 0, 0})
    ->Args({1024, 1, 0})
    ->Args({1024, 2, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
