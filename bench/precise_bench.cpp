// The precise ephemeris libraries and the precise contact mode: both entries
// per call, LocalContacts with them, the precise contacts of one place, and
// the location search over 200 years with the precise libraries.
#include <benchmark/benchmark.h>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "bench/bench_support.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/location_search.h"
#include "core/eclipse/precise_contacts.h"
#include "core/eclipse/solar_path.h"

namespace {

using bench::Precise;

constexpr astro::CalendarDate kDate{11, 8, 1999};
constexpr double kGreatestTd = 11.0 + 4.0 / 60.0 + 9.0 / 3600.0;

double DeltaTHours() {
  return astro::BuiltInDeltaT(astro::CenturiesFromDate(kDate, kGreatestTd)) / 3600.0;
}

bool Available(benchmark::State& state) {
  if (Precise().moon != nullptr && Precise().sun != nullptr) return true;
  state.SkipWithError("precise libraries not found beside the benchmark");
  return false;
}

eclipse::EphemerisRoutines PreciseRoutines() {
  eclipse::EphemerisRoutines r;
  r.moon = eclipse::FromLibraryEntry(Precise().moon);
  r.sun = eclipse::FromLibraryEntry(Precise().sun);
  return r;
}

// Arg 0: the lunar entry (lunor_elp), 1: the solar entry (sol_vsop87).
void BM_PreciseEntryPerCall(benchmark::State& state) {
  if (!Available(state)) return;
  const lunar::PositionRoutine entry = state.range(0) == 0 ? Precise().moon : Precise().sun;
  long double t = 0.9;
  long double lon = 0, lat = 0, dist = 0;
  for (auto _ : state) {
    entry(t, &lon, &lat, &dist);
    benchmark::DoNotOptimize(lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(dist);
    t += 1e-5L;
  }
}
BENCHMARK(BM_PreciseEntryPerCall)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arg 0: LocalContacts, 1: PreciseLocalContacts, both with the precise
// libraries; 2: PreciseLocalContacts with the delivered lunar library and the
// built-in Sun (the cost of the root finding itself). Stuttgart, 11 August
// 1999.
void BM_ContactsWithPreciseLibraries_Stuttgart1999(benchmark::State& state) {
  if (!Available(state) || !bench::BindLunor()) return;
  eclipse::LocalState s;
  s.routines = PreciseRoutines();
  if (state.range(0) == 2) s.routines = {eclipse::FromLibraryEntry(bench::LunorEntry()), {}};
  astro::InitObserverPlace(48.7758, 9.1829, s.place);
  const double dt = DeltaTHours();
  for (auto _ : state) {
    s.clock = {kDate, kGreatestTd - 6.0 - dt};
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(eclipse::LocalContacts(s, eclipse::EclipseMode::kSolar, dt));
    } else {
      benchmark::DoNotOptimize(eclipse::PreciseLocalContacts(s, dt));
    }
  }
}
BENCHMARK(BM_ContactsWithPreciseLibraries_Stuttgart1999)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// The location search 1900-2100 at Stuttgart, minimum 100 %, with the
// precise libraries.
void BM_LocationSearch_200Years_PreciseLibraries(benchmark::State& state) {
  if (!Available(state)) return;
  long examined = 0;
  for (auto _ : state) examined = bench::SearchStuttgart(PreciseRoutines(), 1900, 200);
  state.counters["examined"] = static_cast<double>(examined);
  state.counters["per_eclipse"] = benchmark::Counter(
      static_cast<double>(examined),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LocationSearch_200Years_PreciseLibraries)->Unit(benchmark::kMillisecond);

}  // namespace
