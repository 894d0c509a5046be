// Local circumstances: LocalContacts for one place (the total eclipse of
// 1999 August 11 at Stuttgart; Cape Town, where it is not seen, for the
// search without an eclipse), both ways of the central phase for a map
// click, and the location search over 2000 years at one place with minimum
// 100 %, through the lunar library loaded from the benchmark's directory.
//
// Each LocalContacts call includes everything the call does: the Chebyshev
// fit of the ephemeris over its 12-hour window (ten evaluations of the lunar
// library and the solar theory), the one-minute pass and the fine pass.

#include <benchmark/benchmark.h>

#include <string>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "bench/bench_support.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_circumstances.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/location_search.h"
#include "core/eclipse/solar_path.h"
#include "lunar_lib/lunar_binding.h"

namespace {

using bench::BindLunor;

eclipse::EclipticRoutine Moon() {
  return eclipse::FromLibraryEntry(bench::LunorEntry());
}

constexpr astro::CalendarDate kDate{11, 8, 1999};
constexpr double kGreatestTd = 11.0 + 4.0 / 60.0 + 9.0 / 3600.0;

double DeltaTHours() {
  return astro::BuiltInDeltaT(astro::CenturiesFromDate(kDate, kGreatestTd)) / 3600.0;
}

void LocalContactsAt(benchmark::State& state, double latitude, double longitude) {
  if (!BindLunor()) {
    state.SkipWithError("lunar library not found beside the benchmark");
    return;
  }
  eclipse::LocalState s;
  s.routines.moon = Moon();
  astro::InitObserverPlace(latitude, longitude, s.place);
  const double dt = DeltaTHours();
  for (auto _ : state) {
    s.clock = {kDate, kGreatestTd - 6.0 - dt};
    benchmark::DoNotOptimize(eclipse::LocalContacts(s, eclipse::EclipseMode::kSolar, dt));
  }
}

void BM_LocalContacts_Stuttgart1999(benchmark::State& state) {
  LocalContactsAt(state, 48.7758, 9.1829);
}
BENCHMARK(BM_LocalContacts_Stuttgart1999)->Unit(benchmark::kMicrosecond);

void BM_LocalContacts_CapeTown1999_NoEclipse(benchmark::State& state) {
  LocalContactsAt(state, -33.9, 18.4);
}
BENCHMARK(BM_LocalContacts_CapeTown1999_NoEclipse)->Unit(benchmark::kMicrosecond);

// A map click at Stuttgart: 0 the default method, 1 the umbra outline.
void BM_MapClick_Stuttgart1999(benchmark::State& state) {
  if (!BindLunor()) {
    state.SkipWithError("lunar library not found beside the benchmark");
    return;
  }
  const double dt = DeltaTHours();
  eclipse::CentralLineList list;
  list.step = 0.2;
  list.partialPhases = true;
  eclipse::SolarPathSetup setup;
  setup.routines.moon = Moon();
  astro::CalendarDate d = kDate;
  double t = kGreatestTd;
  eclipse::SilentProgress progress;
  eclipse::ComputeSolarPath(setup, d, t, dt, list, progress);
  eclipse::LocalState s;
  s.routines.moon = Moon();
  for (auto _ : state) {
    benchmark::DoNotOptimize(eclipse::DataWindowContentOf(
        state.range(0) == 0 ? eclipse::PathCircumstances(s, list, 48.7758, 9.1829, dt)
                            : eclipse::OutlineCircumstances(s, list, 48.7758, 9.1829, dt)));
  }
}
BENCHMARK(BM_MapClick_Stuttgart1999)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LocationSearch_2000Years_Min100(benchmark::State& state) {
  if (!BindLunor()) {
    state.SkipWithError("lunar library not found beside the benchmark");
    return;
  }
  long examined = 0;
  for (auto _ : state) examined = bench::SearchStuttgart({Moon(), {}}, 1000, 2000);
  state.counters["examined"] = static_cast<double>(examined);
  state.counters["per_eclipse"] = benchmark::Counter(
      static_cast<double>(examined),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LocationSearch_2000Years_Min100)->Unit(benchmark::kMillisecond);

}  // namespace
