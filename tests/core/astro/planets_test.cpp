#include "core/astro/planets.h"

#include "core/astro/sun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kArcsecPerRad = 180.0 / std::numbers::pi * 3600.0;

// One row of tests/data/astro/planet_positions.csv (astronomy-engine 2.1.19,
// TT, geometric, mean ecliptic and equinox of date).
struct ReferenceRow {
  std::string kind;  // "helio" or "geo"
  int year = 0;
  int planet = 0;
  double jdTt = 0.0;
  double lonDeg = 0.0;
  double latDeg = 0.0;
  double distAu = 0.0;
  double sunLonDeg = 0.0;
  double sunDistAu = 0.0;
};

std::vector<ReferenceRow> ReadReferences(const std::string& kind) {
  std::ifstream in(std::string(SELNARA_TEST_DATA_DIR) + "/astro/planet_positions.csv");
  std::vector<ReferenceRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("kind,", 0) == 0) continue;
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    ReferenceRow r;
    fields >> r.kind >> r.year >> r.planet >> r.jdTt >> r.lonDeg >> r.latDeg >> r.distAu;
    if (r.kind == "geo") fields >> r.sunLonDeg >> r.sunDistAu;
    if (r.kind == kind) rows.push_back(r);
  }
  return rows;
}

double CenturiesFrom1900(double jd) {
  return (jd - 2415020.0) / 36525.0;
}

// Difference of two angles in radians, folded into (-pi, pi].
double AngleDiff(double a, double b) {
  double d = std::remainder(a - b, 2.0 * std::numbers::pi);
  return d;
}

// Latitude kept in [0, 2 pi) as a signed angle.
double SignedLatitude(double b) {
  return b > std::numbers::pi ? b - 2.0 * std::numbers::pi : b;
}

struct Worst {
  double value = 0.0;
  std::string where;
  void Take(double v, const ReferenceRow& r) {
    if (std::fabs(v) > std::fabs(value)) {
      value = v;
      where = std::to_string(r.year) + " planet " + std::to_string(r.planet);
    }
  }
};

struct HelioCase {
  const char* kind;
  double toleranceArcsec;
};

TEST(Planets, HeliocentricPlacesAgreeWithIndependentComputations) {
  // "vsop": the full VSOP87 series evaluated by astronomia; the abridged
  // series here stay within about 1" of it. "helio": astronomy-engine with
  // its own, coarser abridgement of VSOP87 (it differs from the full series
  // by up to 27" on these rows).
  constexpr HelioCase kCases[] = {{"vsop", 2.0}, {"helio", 40.0}};
  for (const HelioCase& c : kCases) {
    const auto rows = ReadReferences(c.kind);
    ASSERT_EQ(rows.size(), 42U) << c.kind;
    Worst lon, lat, dist;
    for (const ReferenceRow& r : rows) {
      const auto p = astro::PlanetPositionAt(CenturiesFrom1900(r.jdTt), r.planet, {});
      SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(r.year) + " planet " +
                   std::to_string(r.planet));
      const double dl = AngleDiff(p.helioLongitudeRad, r.lonDeg * kDeg) *
                        std::cos(r.latDeg * kDeg) * kArcsecPerRad;
      const double db = (SignedLatitude(p.helioLatitudeRad) - r.latDeg * kDeg) * kArcsecPerRad;
      const double dr = (p.radiusVectorAu - r.distAu) / r.distAu * kArcsecPerRad;  // as an angle
      EXPECT_NEAR(dl, 0.0, c.toleranceArcsec);
      EXPECT_NEAR(db, 0.0, c.toleranceArcsec);
      EXPECT_NEAR(dr, 0.0, c.toleranceArcsec);
      EXPECT_GE(p.helioLongitudeRad, 0.0);
      EXPECT_LT(p.helioLongitudeRad, 2.0 * std::numbers::pi);
      EXPECT_GE(p.helioLatitudeRad, 0.0);
      EXPECT_LT(p.helioLatitudeRad, 2.0 * std::numbers::pi);
      lon.Take(dl, r);
      lat.Take(db, r);
      dist.Take(dr, r);
    }
    std::printf("%s: worst differences l %.2f\" (%s), b %.2f\" (%s), r/r %.2f\" (%s)\n", c.kind,
                lon.value, lon.where.c_str(), lat.value, lat.where.c_str(), dist.value,
                dist.where.c_str());
  }
}

TEST(Planets, VenusOfThePublishedVsop87Example) {
  // Meeus, Astronomical Algorithms (1991), example 32.a: Venus on 1992
  // December 20, 0h TD, from his abridged VSOP87D: l = 26.11428 degrees,
  // b = -2.62070 degrees, r = 0.724603 AU.
  const auto p = astro::PlanetPositionAt(CenturiesFrom1900(2448976.5), astro::Planet::Venus, {});
  EXPECT_NEAR(p.helioLongitudeRad / kDeg, 26.11428, 2.0 / 3600.0);
  EXPECT_NEAR(SignedLatitude(p.helioLatitudeRad) / kDeg, -2.62070, 2.0 / 3600.0);
  EXPECT_NEAR(p.radiusVectorAu, 0.724603, 0.000005);
}

TEST(Planets, GeocentricPlacesFromTheSameSunAgree) {
  // astronomy-engine's planets and its Sun; the heliocentric differences of
  // up to 40" grow by r/Delta seen from the Earth.
  constexpr double kHelioToleranceArcsec = 40.0;
  const auto rows = ReadReferences("geo");
  ASSERT_EQ(rows.size(), 12U);
  for (const ReferenceRow& r : rows) {
    SCOPED_TRACE(std::to_string(r.year) + " planet " + std::to_string(r.planet));
    const astro::SolarQuantities sun{r.sunLonDeg * kDeg, r.sunDistAu};
    const auto p = astro::PlanetPositionAt(CenturiesFrom1900(r.jdTt), r.planet, sun);
    const double tolerance = kHelioToleranceArcsec * std::max(1.0, p.radiusVectorAu / p.distanceAu);
    EXPECT_NEAR(
        AngleDiff(p.geoLongitudeRad, r.lonDeg * kDeg) * std::cos(r.latDeg * kDeg) * kArcsecPerRad,
        0.0, tolerance);
    EXPECT_NEAR((p.geoLatitudeRad - r.latDeg * kDeg) * kArcsecPerRad, 0.0, tolerance);
    EXPECT_NEAR(p.distanceAu, r.distAu, r.distAu * tolerance / kArcsecPerRad);
  }
}

TEST(Planets, GeocentricPlacesWithTheProgramsSun) {
  // The chart's own pipeline: the low-precision Sun of date (Newcomb) and the
  // planets, against astronomy-engine's geometric places for two dates a
  // century apart. The Sun's error of up to about 0.01 degree moves a
  // planet by that much times R/Delta.
  const auto rows = ReadReferences("geo");
  ASSERT_EQ(rows.size(), 12U);
  double worstArcmin = 0.0;
  for (const ReferenceRow& r : rows) {
    SCOPED_TRACE(std::to_string(r.year) + " planet " + std::to_string(r.planet));
    const double t = CenturiesFrom1900(r.jdTt);
    astro::AstroContext context;
    astro::SunPosition(t, context);
    const auto p =
        astro::PlanetPositionAt(t, r.planet, {context.trueLongitude, context.radiusVector});
    const double toleranceArcmin = 0.5 + 0.6 * context.radiusVector / p.distanceAu;
    const double dl =
        AngleDiff(p.geoLongitudeRad, r.lonDeg * kDeg) * std::cos(r.latDeg * kDeg) / kDeg * 60.0;
    EXPECT_NEAR(dl, 0.0, toleranceArcmin);
    EXPECT_NEAR((p.geoLatitudeRad / kDeg - r.latDeg) * 60.0, 0.0, toleranceArcmin);
    EXPECT_NEAR(p.distanceAu, r.distAu, 0.0003 * context.radiusVector);
    worstArcmin = std::max(worstArcmin, std::fabs(dl));
  }
  std::printf("worst geocentric longitude with the program's Sun: %.2f'\n", worstArcmin);
}

TEST(Planets, MagnitudesMatchTheAlmanac) {
  // Oppositions with the magnitudes the almanacs published for them. The
  // program's Sun of date, as the star chart takes it.
  struct Case {
    const char* what;
    int planet;
    double jdTt;
    double magnitude;
  };
  const Case cases[] = {
      {"Mars 2018-07-27", astro::Planet::Mars, 2458326.708, -2.8},
      {"Mars 2020-10-13", astro::Planet::Mars, 2459136.458, -2.6},
      {"Jupiter 2022-09-26", astro::Planet::Jupiter, 2459849.333, -2.9},
      {"Jupiter 2023-11-03", astro::Planet::Jupiter, 2460251.708, -2.9},
      {"Saturn 2021-08-02", astro::Planet::Saturn, 2459428.75, 0.2},
      {"Saturn 2023-08-27", astro::Planet::Saturn, 2460183.833, 0.4},
      {"Uranus 2022-11-09", astro::Planet::Uranus, 2459892.833, 5.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double t = CenturiesFrom1900(c.jdTt);
    astro::AstroContext context;
    astro::SunPosition(t, context);
    const auto p =
        astro::PlanetPositionAt(t, c.planet, {context.trueLongitude, context.radiusVector});
    EXPECT_NEAR(p.magnitude, c.magnitude, 0.15);
  }
}

// Places the Earth on the line Sun - planet, on the planet's side, 1 AU from
// the Sun: opposition for the outer planets, inferior conjunction for the inner.
astro::PlanetPosition WithEarthInLine(double t, int planet) {
  const auto first = astro::PlanetPositionAt(t, planet, {});
  const astro::SolarQuantities sun{first.helioLongitudeRad - std::numbers::pi, 1.0};
  return astro::PlanetPositionAt(t, planet, sun);
}

TEST(Planets, IlluminatedFractionAtOppositionAndInferiorConjunction) {
  const double t = CenturiesFrom1900(2451544.5);
  for (int planet : {astro::Planet::Mars, astro::Planet::Jupiter, astro::Planet::Saturn,
                     astro::Planet::Uranus}) {
    SCOPED_TRACE(planet);
    const auto p = WithEarthInLine(t, planet);
    EXPECT_NEAR(AngleDiff(p.geoLongitudeRad, p.helioLongitudeRad), 0.0, 1e-12);
    EXPECT_NEAR(p.illuminatedFraction, 1.0, 1e-12);
    EXPECT_NEAR(p.distanceAu, p.radiusVectorAu - 1.0, 0.01 * p.radiusVectorAu);
  }
  for (int planet : {astro::Planet::Mercury, astro::Planet::Venus}) {
    SCOPED_TRACE(planet);
    const auto p = WithEarthInLine(t, planet);
    EXPECT_NEAR(std::fabs(AngleDiff(p.geoLongitudeRad, p.helioLongitudeRad)), std::numbers::pi,
                1e-12);
    EXPECT_NEAR(p.illuminatedFraction, 0.0, 1e-12);
    // No light: the almanac's fit has no meaning so close to the Sun, but
    // the magnitude stays a finite number.
    EXPECT_TRUE(std::isfinite(p.magnitude));
  }
  // Venus at inferior conjunction shows the largest disk of all planets,
  // about one arc minute (Meeus, Astronomical Algorithms, ch. 55: 60.2" at 0.277 AU).
  const auto venus = WithEarthInLine(t, astro::Planet::Venus);
  EXPECT_GE(venus.apparentDiameterArcsec, 55);
  EXPECT_LE(venus.apparentDiameterArcsec, 66);
}

// Kepler's equation by Newton's method, true anomaly in radians.
double TrueAnomaly(double meanAnomaly, double e) {
  double ecc = meanAnomaly;
  for (int i = 0; i < 50; ++i)
    ecc -= (ecc - e * std::sin(ecc) - meanAnomaly) / (1.0 - e * std::cos(ecc));
  return 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(ecc / 2.0));
}

TEST(Planets, MeanElementsFollowTheSeries) {
  // The unperturbed Kepler orbit of the mean elements stays within the
  // planets' perturbations of the full theory: about 0.02 degrees for
  // Mercury and Venus, 0.1 for Mars, 0.4 for Jupiter (the great inequality
  // with Saturn), 1.0 for Saturn and nearly 0.9 for Uranus (the long-period
  // pull of Neptune).
  constexpr double kToleranceDeg[astro::kPlanetCount] = {0.03, 0.03, 0.15, 0.45, 1.1, 1.0};
  astro::PlanetElements elements;
  astro::InitPlanetConstants(elements);
  for (double jd : {2415020.5, 2433282.5, 2451544.5, 2469807.5}) {
    const double t = CenturiesFrom1900(jd);
    astro::ComputePlanetElements(t, 0, elements);
    for (int k = 1; k <= astro::kPlanetCount; ++k) {
      SCOPED_TRACE("jd " + std::to_string(jd) + " planet " + std::to_string(k));
      const astro::OrbitalElements& e = elements[k];
      const double perihelion = e.perihelionArgumentDeg + e.ascendingNodeDeg;
      const double v = TrueAnomaly((e.meanLongitudeDeg - perihelion) * kDeg, e.eccentricity);
      const double u = v + (perihelion - e.ascendingNodeDeg) * kDeg;
      const double l = std::atan2(std::sin(u) * std::cos(e.inclinationDeg * kDeg), std::cos(u)) +
                       e.ascendingNodeDeg * kDeg;
      const double r = e.semiMajorAxisAu * (1.0 - e.eccentricity * e.eccentricity) /
                       (1.0 + e.eccentricity * std::cos(v));
      const auto p = astro::PlanetPositionAt(t, k, {});
      EXPECT_NEAR(AngleDiff(l, p.helioLongitudeRad) / kDeg, 0.0, kToleranceDeg[k - 1]);
      EXPECT_NEAR(r, p.radiusVectorAu, 0.01 * e.semiMajorAxisAu);
      EXPECT_GT(e.brightnessConstant, 0.0);
    }
  }
}

TEST(Planets, PlanetNumberOutsideRangeIsRefused) {
  astro::PlanetElements elements;
  for (int bad : {-1, 7}) {
    EXPECT_THROW(astro::PlanetPositionAt(0.0, bad, {}), std::out_of_range);
    EXPECT_THROW(astro::ComputePlanetElements(0.0, bad, elements), std::out_of_range);
  }
  EXPECT_THROW(astro::PlanetPositionAt(0.0, 0, {}), std::out_of_range);
}

}  // namespace
