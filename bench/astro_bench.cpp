// The apparent place of the Sun as the eclipse geometry forms it at each
// sampling instant: SunPosition, EclipticToEquatorial, ApplyNutation.

#include <benchmark/benchmark.h>

#include "core/astro/calendar.h"
#include "core/astro/math_util.h"
#include "core/astro/sun.h"
#include "core/astro/text_forms.h"
#include "core/astro/transforms.h"

namespace {

void BM_ApparentSun(benchmark::State& state) {
  astro::AstroContext context;
  astro::MeanObliquity(astro::CalendarDate{11, 8, 1999}, context);
  double t = 0.996;
  for (auto _ : state) {
    astro::SunPosition(t, context);
    astro::Equatorial eq = astro::EclipticToEquatorial(
        context.trueLongitude - astro::kAberrationDeg * astro::kDegToRad, 0.0, context);
    astro::ApplyNutation(t, eq.ra, eq.dec, context);
    benchmark::DoNotOptimize(eq);
    t += 1e-7;  // a new instant every call
  }
}
BENCHMARK(BM_ApparentSun);

void BM_JulianDayRoundTrip(benchmark::State& state) {
  double jd = 2451544.5;
  for (auto _ : state) {
    const astro::DateAndHours d = astro::DateFromJulianDay(jd);
    benchmark::DoNotOptimize(astro::JulianDay(d.date));
    jd += 1.25;
  }
}
BENCHMARK(BM_JulianDayRoundTrip);

void BM_NextNumber(benchmark::State& state) {
  const std::string line = "Wien;16.3728;48.2092;170";
  for (auto _ : state) {
    std::size_t pos = 0;
    while (pos < line.size()) benchmark::DoNotOptimize(astro::NextNumber(line, pos));
  }
}
BENCHMARK(BM_NextNumber);

}  // namespace
