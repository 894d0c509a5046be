#include "core/astro/precession.h"

#include <cmath>
#include <cstdint>

#include "core/astro/calendar.h"
#include "core/astro/geometry.h"
#include "core/astro/math_util.h"

namespace astro {

namespace {

constexpr double kDaysPerJulianYear = 365.25;
constexpr double kArcsecToRad = kDegToRad / 3600.0;

// Newcomb's annual precession at T0 centuries from 1900.
constexpr double kRaRateSecondsPerYear = 3.07234;  // m
constexpr double kRaRateChangePerCentury = 0.00186;
constexpr double kDecRateArcsecPerYear = 20.0468;  // n
constexpr double kDecRateChangePerCentury = -0.0085;

// Newcomb's precession angles, tropical centuries from B1900.0.
constexpr double kB1900 = 2415020.313;
constexpr double kDaysPerTropicalCentury = 36524.2199;

// Julian day of an epoch Y.f: 1 January 0h of year Y plus f * 365.25 days.
double EpochJulianDay(double epoch) {
  const CalendarDate january1{1, 1, TruncToInt<std::int16_t>(epoch)};
  return JulianDay(january1) + Frac(epoch) * kDaysPerJulianYear;
}

double ReduceHours(double h) {
  double r = std::fmod(h, 24.0);
  if (r < 0.0) r += 24.0;
  return r < 24.0 ? r : 0.0;
}

}  // namespace

void PrecessPosition(double fromEpoch, double toEpoch, double& raHours, double& decDeg) {
  const double alpha = raHours * 15.0 * kDegToRad;
  const double delta = decDeg * kDegToRad;
  const double years = toEpoch - fromEpoch;
  const double jdFrom = EpochJulianDay(fromEpoch);

  if (std::fabs(years) < kShortPrecessionLimitYears) {
    const double t0 = (jdFrom - kJulianDay1900) / kDaysPerJulianCentury;
    const double m = kRaRateSecondsPerYear + kRaRateChangePerCentury * t0;
    const double n = kDecRateArcsecPerYear + kDecRateChangePerCentury * t0;
    double ra = raHours + (m + (n / 15.0) * std::sin(alpha) * TanSafe(delta)) * years / 3600.0;
    double dec = decDeg + n * std::cos(alpha) * years / 3600.0;
    // Over a pole: back on the far side of it, half a day away in RA.
    if (dec > 90.0) {
      dec = 180.0 - dec;
      ra += 12.0;
    } else if (dec < -90.0) {
      dec = -180.0 - dec;
      ra += 12.0;
    }
    // Near a pole the first-order step in RA can amount to many hours.
    raHours = ReduceHours(ra);
    decDeg = dec;
    return;
  }

  const double jdTo = EpochJulianDay(toEpoch);
  const double t0 = (jdFrom - kB1900) / kDaysPerTropicalCentury;
  const double t = (jdTo - jdFrom) / kDaysPerTropicalCentury;
  const double zeta =
      ((2304.250 + 1.396 * t0) * t + 0.302 * t * t + 0.018 * t * t * t) * kArcsecToRad;
  const double z = zeta + (0.791 * t * t + 0.001 * t * t * t) * kArcsecToRad;
  const double theta =
      ((2004.682 - 0.853 * t0) * t - 0.426 * t * t - 0.042 * t * t * t) * kArcsecToRad;

  const double u1 = std::cos(delta) * std::sin(alpha + zeta);
  const double u2 = std::cos(theta) * std::cos(delta) * std::cos(alpha + zeta) -
                    std::sin(theta) * std::sin(delta);
  const double u3 = std::sin(theta) * std::cos(delta) * std::cos(alpha + zeta) +
                    std::cos(theta) * std::sin(delta);
  raHours = ReduceHours((Atan2Positive(u2, u1) + z) * kRadToDeg / 15.0);
  decDeg = ArcSin(u3) * kRadToDeg;
}

}  // namespace astro
