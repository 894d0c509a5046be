// MONDEXAKT of the precise lunar library: ELP/MPP02 (DE405 fit) in full.
//
// Speed. The 35901 terms have 21350 distinct arguments; each argument's sine
// and cosine are formed once and serve every term of the three coordinates
// and four powers of T that shares it (the tables store A sin phi0 and
// A cos phi0 for the addition theorem). Nothing is allocated.
#include "lunar_lib/lunor_elp.h"

#include "lunar_lib/precise_series.h"

namespace lunar {
namespace {

#include "lunar_lib/elp_mpp02_terms.inc"

// General precession in longitude of the ELP/MPP02 fit, arcsec, powers 1..4
// of T from J2000 (Laskar's rate 5029.0966"/cy with the DE405 correction).
constexpr double kPrecession[4] = {5029.0966 - 0.29965, 1.1120, 0.000077, -0.00002353};

double Polynomial5(const double (&c)[5], double t) {
  return c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4])));
}

// The main terms of the distance, km: an error of 1000 km in r is 3 ms of
// light time, 3 m of the Moon's path.
double ApproximateDistanceKm(double t) {
  double r = 0;
  for (const auto& term : kElpDistanceMain) {
    const double arg = term[1] + t * (term[2] + t * (term[3] + t * (term[4] + t * term[5])));
    r += term[0] * std::sin(arg);
  }
  return r;
}

struct Coordinates {
  double v;  // arcsec
  double u;  // arcsec
  double r;  // km
};

Coordinates SumSeries(double t) {
  double slots[12] = {};
  const ElpTerm* term = kElpTerms;
  for (const ElpArgument& a : kElpArguments) {
    const double x = t * (a.phi[0] + t * (a.phi[1] + t * (a.phi[2] + t * a.phi[3])));
    const double s = std::sin(x);
    const double c = std::cos(x);
    for (int i = 0; i < a.count; ++i, ++term) slots[term->slot] += term->aSin * c + term->aCos * s;
  }
  auto inT = [t](const double* p) { return p[0] + t * (p[1] + t * (p[2] + t * p[3])); };
  return {inT(slots), inT(slots + 4), inT(slots + 8)};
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
  const Coordinates c = SumSeries(tSeen);
  *longitude = Polynomial5(kElpW1, tSeen) + (c.v + precession) * kArcsecToRad;
  *latitude = c.u * kArcsecToRad;
  *distance = c.r / kEarthEquatorialRadiusKm;
}
