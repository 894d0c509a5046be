// MONDEXAKT of the precise lunar library: ELP/MPP02 (DE405 fit) in full.
#include "lunar_lib/lunor_elp.h"

#include "lunar_lib/precise_series.h"

namespace lunar {
namespace {

#include "lunar_lib/elp_mpp02_terms.inc"

// General precession in longitude of the ELP/MPP02 fit, arcsec, powers 1..4
// of T from J2000 (Laskar's rate 5029.0966"/cy with the DE405 correction).
constexpr double kPrecession[4] = {5029.0966 - 0.29965, 1.1120, 0.000077, -0.00002353};

// Terms of the distance above 1000 km: enough for the light time (an error of
// 1000 km in r is 3 ms of light time, 3 m of the Moon's path).
double ApproximateDistanceKm(double t) {
  double r = 0;
  for (int i = 0; i < kElpR[0].count; ++i) {
    const ElpTerm& term = kElpR[0].terms[i];
    if (std::abs(term.amplitude) < 1000.0) continue;
    r += term.amplitude * std::sin(term.phi[0] + term.phi[1] * t);
  }
  return r;
}

double Polynomial(const double (&c)[5], double t) {
  return c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4])));
}

}  // namespace
}  // namespace lunar

extern "C" LUNOR_EXPORT void MONDEXAKT(long double t, long double* longitude, long double* latitude,
                                       long double* distance) {
  using namespace lunar;
  const double tJ2000 = static_cast<double>(t) - kCenturiesFrom1900ToJ2000;
  const double lightDays = ApproximateDistanceKm(tJ2000) / kLightKmPerSecond / kSecondsPerDay;
  const double tSeen = tJ2000 - lightDays / kDaysPerCentury;

  const double precession =
      tJ2000 * (kPrecession[0] +
                tJ2000 * (kPrecession[1] + tJ2000 * (kPrecession[2] + tJ2000 * kPrecession[3])));
  const double v = Polynomial(kElpW1, tSeen) + (SumElp(kElpV, tSeen) + precession) * kArcsecToRad;
  const double u = SumElp(kElpU, tSeen) * kArcsecToRad;
  const double r = SumElp(kElpR, tSeen);
  *longitude = v;
  *latitude = u;
  *distance = r / kEarthEquatorialRadiusKm;
}
