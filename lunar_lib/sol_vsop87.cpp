// MONDEXAKT of the solar library: the Sun from VSOP87D for the Earth.
#include "lunar_lib/sol_vsop87.h"

#include "lunar_lib/precise_series.h"

namespace lunar {
namespace {

#include "lunar_lib/vsop87d_earth_terms.inc"

constexpr double kPi = 3.14159265358979323846;
// Constant of aberration over the distance in AU (Meeus ch. 25), arcsec.
constexpr double kAberrationArcsecAu = 20.4898;
// VSOP87D refers to the equinox of date through the IAU 1976 precession
// (5029.0966"/cy); the lunar library uses the rate of the ELP/MPP02 DE405 fit,
// 0.29965"/cy less (Chapront & Francou 2003), which DE405/DE431 confirm. The
// Sun takes the same equinox, so that both bodies share one frame.
constexpr double kPrecessionCorrectionArcsecPerCentury = -0.29965;

}  // namespace
}  // namespace lunar

extern "C" LUNOR_EXPORT void MONDEXAKT(long double t, long double* longitude, long double* latitude,
                                       long double* distance) {
  using namespace lunar;
  const double tJ2000 = static_cast<double>(t) - kCenturiesFrom1900ToJ2000;
  const double tau = tJ2000 / 10.0;
  const double earthL = SumVsop(kEarthL, tau);
  const double earthB = SumVsop(kEarthB, tau);
  const double radiusAu = SumVsop(kEarthR, tau);

  double lambda = earthL + kPi + kPrecessionCorrectionArcsecPerCentury * tJ2000 * kArcsecToRad;
  const double beta = -earthB;
  lambda -= kAberrationArcsecAu / radiusAu * kArcsecToRad;

  lambda = std::fmod(lambda, 2.0 * kPi);
  if (lambda < 0) lambda += 2.0 * kPi;
  *longitude = lambda;
  *latitude = beta;
  *distance = radiusAu * kAuKm / kEarthEquatorialRadiusKm;
}
