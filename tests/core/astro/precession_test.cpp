#include "core/astro/precession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Place {
  double raHours;
  double decDeg;
};

Place Precess(double from, double to, Place p) {
  astro::PrecessPosition(from, to, p.raHours, p.decDeg);
  return p;
}

double SeparationArcsec(Place a, Place b) {
  // Haversine form: keeps the precision of small angles.
  const double h = std::sin((a.decDeg - b.decDeg) * kDeg / 2.0);
  const double g = std::sin((a.raHours - b.raHours) * 15.0 * kDeg / 2.0);
  const double s =
      2.0 *
      std::asin(std::sqrt(h * h + std::cos(a.decDeg * kDeg) * std::cos(b.decDeg * kDeg) * g * g));
  return s / kDeg * 3600.0;
}

// tests/data/astro/precession.csv: astronomy-engine 2.1.19, IAU 2006
// precession from J2000 to 0h TT of 1 January of the target year.
struct ReferenceRow {
  std::string star;
  Place from{};
  double toEpoch = 0.0;
  Place to{};
};

std::vector<ReferenceRow> ReadReferences() {
  std::ifstream in(std::string(SELNARA_TEST_DATA_DIR) + "/astro/precession.csv");
  std::vector<ReferenceRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("star,", 0) == 0) continue;
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream f(line);
    ReferenceRow r;
    double jd = 0.0;
    f >> r.star >> r.from.raHours >> r.from.decDeg >> r.toEpoch >> jd >> r.to.raHours >>
        r.to.decDeg;
    rows.push_back(r);
  }
  return rows;
}

TEST(Precession, AgreesWithIndependentReferencePlaces) {
  // Newcomb's rates behind both methods fall behind the IAU 2006 precession
  // by about 1" per century (Lieske et al. 1977 raised the constant by
  // 1.1"/century); the first-order method adds its neglected second-order
  // terms, a few arc seconds in 50 years away from the poles.
  struct Tolerance {
    double toEpoch;
    double arcsec;
  };
  constexpr Tolerance kTolerances[] = {{2050.0, 10.0}, {2250.0, 4.0}, {1500.0, 8.0}};
  const auto rows = ReadReferences();
  ASSERT_EQ(rows.size(), 21U);
  double worst = 0.0;
  for (const ReferenceRow& r : rows) {
    // Near the pole the first-order method is far off (Polaris: over 3' in
    // 50 years); it is checked for what it is in the tests below.
    if (r.star == "Polaris" && r.toEpoch == 2050.0) continue;
    SCOPED_TRACE(r.star + " to " + std::to_string(r.toEpoch));
    const double tolerance =
        std::find_if(std::begin(kTolerances), std::end(kTolerances), [&](const Tolerance& t) {
          return t.toEpoch == r.toEpoch;
        })->arcsec;
    const Place got = Precess(2000.0, r.toEpoch, r.from);
    const double error = SeparationArcsec(got, r.to);
    EXPECT_LT(error, tolerance);
    EXPECT_GE(got.raHours, 0.0);
    EXPECT_LT(got.raHours, 24.0);
    worst = std::max(worst, error);
  }
  std::printf("worst precession difference: %.2f\"\n", worst);
}

TEST(Precession, SameEpochLeavesThePlaceUnchanged) {
  constexpr Place kPlaces[] = {
      {0.0, 0.0}, {23.9999, 89.99}, {12.5, -90.0}, {6.75, -16.7}, {18.6, 90.0}};
  for (double epoch : {2000.0, 1500.25, -3000.0, 9999.0}) {
    for (const Place& p : kPlaces) {
      const Place got = Precess(epoch, epoch, p);
      EXPECT_EQ(got.raHours, p.raHours) << epoch;
      EXPECT_EQ(got.decDeg, p.decDeg) << epoch;
    }
  }
}

// Change of a place precessed by `years` from 2000.0 plus the change for
// -years: zero for a first-order (linear) method, not for the rotation.
double AsymmetryArcsec(Place p, double years) {
  const Place forward = Precess(2000.0, 2000.0 + years, p);
  const Place backward = Precess(2000.0, 2000.0 - years, p);
  const Place mirrored{2.0 * p.raHours - backward.raHours, 2.0 * p.decDeg - backward.decDeg};
  return SeparationArcsec(forward, mirrored);
}

TEST(Precession, FirstOrderBelowTwoHundredYearsRigorousBeyond) {
  const Place nearPole{6.0, 85.0};
  for (double years : {50.0, 199.9}) EXPECT_LT(AsymmetryArcsec(nearPole, years), 1e-6) << years;
  for (double years : {200.0, 250.0}) EXPECT_GT(AsymmetryArcsec(nearPole, years), 60.0) << years;

  // The rotation of 250 years and the same span in 50-year steps of the
  // first-order method agree roughly away from the pole: the same precession.
  Place stepped{6.752477, -16.716117};
  for (int i = 0; i < 5; ++i) stepped = Precess(2000.0 + 50.0 * i, 2050.0 + 50.0 * i, stepped);
  EXPECT_LT(SeparationArcsec(stepped, Precess(2000.0, 2250.0, {6.752477, -16.716117})), 30.0);
}

TEST(Precession, FirstOrderStepOverAPoleComesBackOnTheFarSide) {
  // 50 years move the north pole some 0.28 degrees towards RA 0 h: a star
  // 0.1 degrees from the pole at 0 h ends up 0.18 degrees beyond it, at 12 h.
  // Reference: astronomy-engine, 12.0093 h, +89.8217 degrees.
  const Place north = Precess(2000.0, 2050.0, {0.0, 89.9});
  EXPECT_LT(north.decDeg, 90.0);
  EXPECT_NEAR(north.decDeg, 89.8217, 0.002);
  EXPECT_NEAR(north.raHours, 12.0093, 0.05);
  // The mirror image at the south pole, where the pole moves towards 12 h.
  const Place south = Precess(2000.0, 2050.0, {12.0, -89.9});
  EXPECT_GT(south.decDeg, -90.0);
  EXPECT_NEAR(south.decDeg, -89.8217, 0.002);
  EXPECT_NEAR(std::remainder(south.raHours, 24.0), 0.0093, 0.05);
}

// Ecliptic longitude (degrees) of an equatorial place for obliquity eps.
double EclipticLongitudeDeg(Place p, double epsDeg) {
  const double a = p.raHours * 15.0 * kDeg;
  const double d = p.decDeg * kDeg;
  const double e = epsDeg * kDeg;
  double lon =
      std::atan2(std::sin(a) * std::cos(e) + std::tan(d) * std::sin(e), std::cos(a)) / kDeg;
  return lon < 0.0 ? lon + 360.0 : lon;
}

TEST(Precession, FiveCenturiesBackMoveAStarSevenDegreesAlongTheEcliptic) {
  // General precession in longitude: 5025.6" per century around 1750
  // (Newcomb), so 6.98 degrees from 2000.0 to 1500.0 for places near the
  // ecliptic (far from it the motion of the ecliptic itself adds to it).
  // Mean obliquity after Newcomb, T0 in centuries from 1900.
  const auto obliquityDeg = [](double t0) {
    return 23.452294 - (46.845 * t0 + 0.0059 * t0 * t0 - 0.00181 * t0 * t0 * t0) / 3600.0;
  };
  const double obliquity2000 = obliquityDeg((2451544.5 - 2415020.0) / 36525.0);
  const double obliquity1500 = obliquityDeg((2268923.5 - 2415020.0) / 36525.0);
  // The solstice and equinox points of 2000 and Spica (ecliptic latitude -2 degrees).
  for (const Place star : {Place{6.0, 23.439281}, Place{0.0, 0.0}, Place{13.419883, -11.161319}}) {
    const Place old = Precess(2000.0, 1500.0, star);
    const double shift = std::remainder(
        EclipticLongitudeDeg(star, obliquity2000) - EclipticLongitudeDeg(old, obliquity1500),
        360.0);
    EXPECT_NEAR(shift, 6.98, 0.02) << star.raHours;
  }
}

}  // namespace
