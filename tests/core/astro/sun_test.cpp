#include "core/astro/sun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/astro/math_util.h"
#include "core/astro/transforms.h"

namespace astro {
namespace {

constexpr double kArcsec = 1.0 / 3600.0;  // degrees

CalendarDate Date(int day, int month, int year) {
  return CalendarDate{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

TEST(SunPosition, StartOf1900) {
  AstroContext c;
  SunPosition(0.0, c);
  EXPECT_NEAR(c.meanAnomaly * kRadToDeg, 358.47583, 1e-9);
  EXPECT_NEAR(c.trueLongitude * kRadToDeg, 279.6418, 1e-4);
  EXPECT_NEAR(c.radiusVector, 0.98327, 1e-5);  // near perihelion
  // Mean longitude 279.69668 deg (plus perturbations of a few 0.001 deg) - 180 deg.
  EXPECT_NEAR(c.meanLongitudeShifted * kRadToDeg, 99.69668, 0.01);
}

// Meeus, Astronomical Algorithms (1998), 1992 October 13.0 TD: geometric
// longitude 199.907372 deg and R = 0.99760775 AU from VSOP87 (example 25.b);
// apparent right ascension 13h13m31.4s and declination -7 deg 47' 06" from
// the low-precision theory (example 25.a, good to about 0.01 deg). The
// apparent place exercises the aberration, EclipticToEquatorial and
// ApplyNutation together.
TEST(SunPosition, AgainstMeeusExample) {
  const CalendarDate date = Date(13, 10, 1992);
  const double t = (JulianDay(date) - kJulianDay1900) / kDaysPerJulianCentury;
  AstroContext c;
  MeanObliquity(date, c);
  SunPosition(t, c);
  EXPECT_NEAR(c.trueLongitude * kRadToDeg, 199.907372, 0.003);
  EXPECT_NEAR(c.radiusVector, 0.99760775, 2e-5);

  const double lambda = c.trueLongitude - kAberrationDeg * kDegToRad;
  Equatorial eq = EclipticToEquatorial(lambda, 0.0, c);
  ApplyNutation(t, eq.ra, eq.dec, c);
  EXPECT_NEAR(eq.ra, 13.0 + 13.0 / 60 + 31.4 / 3600, 0.2 / 3600.0 * 15.0 * 2);  // within 0.4 s
  EXPECT_NEAR(eq.dec, -(7.0 + 47.0 / 60 + 6.0 / 3600), 10 * kArcsec);
}

TEST(SolveKepler, CircularOrbitAndNewtonFromBothSides) {
  for (const double m : {0.0, 0.5, 1.0, 3.0, 5.5, -1.0}) {
    EXPECT_NEAR(SolveKepler(m, 0.0), std::remainder(m, 2 * kPi), 1e-12) << m;
  }
  // Reference: the eccentric anomaly by bisection of E - e sin E = M.
  for (const double e : {0.01675104, 0.2, 0.6}) {
    for (const double m : {0.1, 1.0, 2.0, 3.1, -1.0}) {
      double lo = -2 * kPi;
      double hi = 2 * kPi;
      for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (mid - e * std::sin(mid) - m < 0.0 ? lo : hi) = mid;
      }
      const double v = 2.0 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(lo / 2));
      EXPECT_NEAR(SolveKepler(m, e), v, 1e-9) << "e " << e << " M " << m;
    }
  }
  EXPECT_TRUE(std::isnan(SolveKepler(NAN, 0.2)));  // ends instead of looping forever
}

TEST(MeanObliquity, EpochsAndStoredTerms) {
  struct Case {
    CalendarDate date;
    double degrees;
    double tolerance;
  };
  const Case cases[] = {{Date(1, 1, 1900), 23.452294, 1e-6},
                        {Date(1, 1, 2000), 23.4393, 1e-4}};  // IAU 1980: 23 deg 26' 21.4"
  for (const Case& c : cases) {
    AstroContext context;
    const double eps = MeanObliquity(c.date, context);
    EXPECT_NEAR(eps * kRadToDeg, c.degrees, c.tolerance) << c.date.year;
    EXPECT_DOUBLE_EQ(context.cosObliquity, std::cos(eps));
    EXPECT_DOUBLE_EQ(context.sinObliquity, std::sin(eps));
  }
}

TEST(NutationArguments, ConstantsAtTheEpoch) {
  const NutationAngles n = NutationArguments(0.0);
  EXPECT_NEAR(n.moonMeanLongitude * kRadToDeg, 270.434164, 1e-9);
  EXPECT_NEAR(n.sunMeanAnomaly * kRadToDeg, 358.475833, 1e-9);
  EXPECT_NEAR(n.moonMeanAnomaly * kRadToDeg, 296.104608, 1e-9);
  EXPECT_NEAR(n.moonNode * kRadToDeg, 259.183275, 1e-9);
  // Not reduced: a century later L' has run through 1336 revolutions.
  EXPECT_GT(NutationArguments(1.0).moonMeanLongitude, 1000 * 2 * kPi);
}

// Meeus, Astronomical Algorithms, example 22.a: on 1987 April 10.0 TD the
// nutation is -3.788" in longitude and +9.443" in obliquity. A point on the
// ecliptic then appears at the equatorial place of longitude lambda + dPsi
// seen with the obliquity eps + dEps.
TEST(ApplyNutation, MatchesTheNutationOfMeeusExample) {
  const CalendarDate date = Date(10, 4, 1987);
  const double t = (JulianDay(date) - kJulianDay1900) / kDaysPerJulianCentury;
  AstroContext c;
  const double eps = MeanObliquity(date, c);
  SunPosition(t, c);
  AstroContext shifted = c;
  const double epsTrue = eps + 9.443 * kArcsec * kDegToRad;
  shifted.cosObliquity = std::cos(epsTrue);
  shifted.sinObliquity = std::sin(epsTrue);
  for (double lambdaDeg = 5.0; lambdaDeg < 360.0; lambdaDeg += 35.0) {
    const double lambda = lambdaDeg * kDegToRad;
    Equatorial eq = EclipticToEquatorial(lambda, 0.0, c);
    ApplyNutation(t, eq.ra, eq.dec, c);
    const Equatorial ref = EclipticToEquatorial(lambda - 3.788 * kArcsec * kDegToRad, 0.0, shifted);
    EXPECT_NEAR(eq.ra * 15.0, ref.ra * 15.0, 0.05 * kArcsec) << lambdaDeg;
    EXPECT_NEAR(eq.dec, ref.dec, 0.05 * kArcsec) << lambdaDeg;
  }
  // Right ascension stays in [0, 24) across 0h.
  double ra = 23.99999;
  double dec = 0.0;
  ApplyNutation(t, ra, dec, c);
  EXPECT_GE(ra, 0.0);
  EXPECT_LT(ra, 24.0);
}

TEST(SolarTiltTerm, SignFollowsTheSeasons) {
  AstroContext c;
  // Near the March equinox the Sun's mean longitude is close to 0, so the
  // shifted field is close to 180 deg and the term close to -eps.
  EXPECT_NEAR(SolarTiltTerm(Date(21, 3, 2000), c), -23.4339, 0.01);
  EXPECT_NEAR(SolarTiltTerm(Date(21, 6, 2000), c), 0.0, 1.0);
  EXPECT_GT(SolarTiltTerm(Date(22, 9, 2000), c), 23.4);
}

}  // namespace
}  // namespace astro
