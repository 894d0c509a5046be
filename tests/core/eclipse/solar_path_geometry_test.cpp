// Shadow geometry of one instant on synthetic Sun/Moon configurations whose
// answers follow from plane geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/eclipse/shadow_geometry.h"

namespace eclipse {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kSunDist = 23455.0;  // Earth radii

// Great-circle angle (degrees) between two places given in degrees.
double AngleDeg(double lat1, double lon1, double lat2, double lon2) {
  const double c = std::sin(lat1 * kDeg) * std::sin(lat2 * kDeg) +
                   std::cos(lat1 * kDeg) * std::cos(lat2 * kDeg) * std::cos((lon1 - lon2) * kDeg);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kDeg;
}

// Geocentric latitude from the program's geodetic one (inverse of the
// 0.1924 deg sin 2b correction to first order).
double Geocentric(double latDeg) {
  return latDeg - 0.1924 * std::sin(2 * latDeg * kDeg);
}

// Sun at RA 0h, Dec 0; the Moon at RA ~0h moving east at 0.55 deg/h, declination
// decDeg. Two steps 0.2 min apart so that the track normal is defined; returns
// the type of the second step and its result.
struct TwoSteps {
  std::int16_t type;
  ShadowStepResult r;
};

TwoSteps RunTwoSteps(double moonDist, double decDeg, bool partialPhases = true,
                     double siderealHours = 0.0) {
  constexpr double kStepMin = 0.2;
  const ShadowModel model;
  ShadowStepResult r;
  Vec3 prevQ;
  SunMoonPlace before{-0.55 / 15.0 * kStepMin / 60.0 + 24.0, decDeg, moonDist, 0.0, 0.0, kSunDist};
  ShadowStep(before, siderealHours - kStepMin / 60.0, kStepMin, partialPhases, model, prevQ, r);
  SunMoonPlace now{0.0, decDeg, moonDist, 0.0, 0.0, kSunDist};
  const std::int16_t type =
      ShadowStep(now, siderealHours, kStepMin, partialPhases, model, prevQ, r);
  return {type, r};
}

// The predicates on the step types, over every type a step can have: no
// eclipse (-1) is not a central step although its low bit is set.
TEST(ShadowType, KindPredicates) {
  struct Case {
    int code;
    bool total;
    bool annular;
    bool centralStep;
  };
  const Case cases[] = {
      {shadow::kNone, false, false, false},
      {shadow::kPartial, false, false, false},
      {shadow::kAnnularNonCentral, false, true, false},
      {shadow::kAnnular, false, true, true},
      {shadow::kTotalNonCentral, true, false, false},
      {shadow::kTotal, true, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shadow::IsTotal(c.code), c.total) << c.code;
    EXPECT_EQ(shadow::IsAnnular(c.code), c.annular) << c.code;
    EXPECT_EQ(shadow::IsCentralStep(c.code), c.centralStep) << c.code;
  }
}

TEST(ShadowStep, AxisThroughTheCentreIsCentralAtTheSubsolarPoint) {
  // The umbral cone's vertex lies about 58.5 Earth radii behind the Moon:
  // total when the surface is closer, annular when farther.
  struct Case {
    double moonDist;
    std::int16_t type;
  };
  for (const Case c : {Case{57.0, shadow::kTotal}, Case{62.5, shadow::kAnnular}}) {
    const TwoSteps s = RunTwoSteps(c.moonDist, 0.0, true, 1.0);
    EXPECT_EQ(s.type, c.type) << c.moonDist;
    EXPECT_NEAR(s.r.gamma, 0.0, 1e-9);
    EXPECT_NEAR(s.r.centerLat, 0.0, 1e-9);
    EXPECT_NEAR(s.r.centerLon, -15.0, 1e-9);  // sidereal time 1 h
    // Axis from the Sun towards the Earth: Earth-fixed direction of RA 12h.
    EXPECT_NEAR(s.r.axisEarthFixed.x, -std::cos(15 * kDeg), 1e-9);
    EXPECT_NEAR(s.r.axisEarthFixed.y, std::sin(15 * kDeg), 1e-9);
    // Signed diameter: negative for the umbra. Its size from the cone at the
    // surface, moonDist - 1 behind the Moon.
    const double tanF = (109.164 - 0.27249) / (kSunDist - c.moonDist);
    EXPECT_NEAR(s.r.diameter, 2 * ((c.moonDist - 1) * tanF - 0.27249), 1e-12);
    EXPECT_EQ(s.r.diameter < 0, c.type == shadow::kTotal);
  }
}

TEST(ShadowStep, LimitsLieOnEitherSideOfTheTrackAndSwapForAnnularSteps) {
  // The shadow moves east along the equator: the limits lie north and south.
  // For the umbra UmbraEdge[0] is the northern one, for the antumbra the
  // southern one; both lie |D|/2 from the centre (Sun overhead).
  for (const double moonDist : {57.0, 62.5}) {
    const TwoSteps s = RunTwoSteps(moonDist, 0.0);
    const bool total = s.type == shadow::kTotal;
    const EdgePoint& north = total ? s.r.umbraEdge[0] : s.r.umbraEdge[1];
    const EdgePoint& south = total ? s.r.umbraEdge[1] : s.r.umbraEdge[0];
    EXPECT_GT(north.lat, 0.0) << moonDist;
    EXPECT_LT(south.lat, 0.0) << moonDist;
    const double halfWidthDeg = std::abs(s.r.diameter) / 2 / kDeg;
    EXPECT_NEAR(AngleDeg(Geocentric(north.lat), north.lon, 0, 0), halfWidthDeg,
                0.01 * halfWidthDeg);
    EXPECT_NEAR(AngleDeg(Geocentric(south.lat), south.lon, 0, 0), halfWidthDeg,
                0.01 * halfWidthDeg);
    // Neither circle reaches the limb with the axis through the centre.
    for (int i = 2; i < 4; ++i) {
      EXPECT_EQ(s.r.umbraEdge[i].lat, kNoPoint);
      EXPECT_EQ(s.r.penumbraEdge[i].lat, kNoPoint);
    }
    // The partial limits lie outside the umbral ones, on the same sides as
    // +n and -n.
    EXPECT_GT(std::abs(s.r.penumbraEdge[0].lat), 25.0);
    EXPECT_GT(std::abs(s.r.penumbraEdge[1].lat), 25.0);
    EXPECT_LT(s.r.penumbraEdge[0].lat * s.r.penumbraEdge[1].lat, 0.0);
  }
}

TEST(ShadowStep, TypeFollowsTheAxisDistance) {
  // Moving the Moon north moves the axis away from the centre: central,
  // then only the umbral edge on the Earth, then partial, then nothing. The
  // penumbra leaves the Earth at gamma = 1 + l_p, l_p about 0.553 for a Moon
  // 60 Earth radii away (0.2725 + 60 * 109.44 / 23395).
  for (const double moonDist : {57.0, 62.5}) {
    const bool total = moonDist < 59.0;
    std::int16_t previous = total ? shadow::kTotal : shadow::kAnnular;
    double firstNoneGamma = 0;
    double lastGamma = 0;
    double lastCentralGamma = 0;
    double firstNonCentralGamma = 10;
    for (double dec = 0.0; dec < 1.8; dec += 0.0005) {
      const TwoSteps s = RunTwoSteps(moonDist, dec, false);
      if (s.type == shadow::kNone) {
        // Nothing of a missed step is written: gamma stays that of the step
        // before, which lies within one sweep increment of the limit.
        firstNoneGamma = lastGamma;
        EXPECT_EQ(s.r.centerLat, 0.0);
        break;
      }
      // The order never goes back.
      const auto rank = [](std::int16_t t) { return t == 0 ? 2 : (t & 1) ? 0 : 1; };
      EXPECT_GE(rank(s.type), rank(previous)) << dec;
      if (s.type & 1) {
        lastCentralGamma = s.r.gamma;
        EXPECT_LE(s.r.gamma, 1.0);
      } else if (s.type > 0) {
        EXPECT_EQ(s.type, total ? shadow::kTotalNonCentral : shadow::kAnnularNonCentral);
        firstNonCentralGamma = std::min(firstNonCentralGamma, s.r.gamma);
        EXPECT_GT(s.r.gamma, 1.0);
        EXPECT_GT(s.r.diameter, 0.0);         // chord of the circle cut by the limb
        EXPECT_LT(s.r.diameter, 2 * 0.0185);  // 2 |l_u| at most
      } else {
        // Partial steps have no umbral point at all.
        for (const EdgePoint& e : s.r.umbraEdge) EXPECT_EQ(e.lat, kNoPoint);
      }
      // Without partial phases no penumbral slot holds a point.
      for (const EdgePoint& e : s.r.penumbraEdge) EXPECT_EQ(e.lat, kNoPoint);
      previous = s.type;
      lastGamma = s.r.gamma;
    }
    EXPECT_EQ(previous, shadow::kPartial);
    EXPECT_NEAR(lastCentralGamma, 1.0, 0.002);
    EXPECT_NEAR(firstNonCentralGamma, 1.0, 0.002);
    EXPECT_NEAR(firstNoneGamma,
                1.0 + 0.2725 + moonDist * (109.164 + 0.2725076) / (kSunDist - moonDist), 0.01);
  }
}

TEST(ShadowStep, NearTheLimbTheCirclesCrossTheHorizon) {
  // Axis 0.99 from the centre: the umbral and penumbral circles cross the
  // limb, and every crossing lies 90 degrees from the subsolar point.
  double dec = 0;
  TwoSteps s{};
  for (dec = 0.9; dec < 1.0; dec += 0.0001) {
    s = RunTwoSteps(57.0, dec);
    if (s.r.gamma > 0.995) break;
  }
  ASSERT_EQ(s.type, shadow::kTotal);
  // Subsolar point: Sun at RA 0, Dec 0, sidereal time 0.
  for (const auto* edges : {&s.r.umbraEdge, &s.r.penumbraEdge}) {
    for (int i = 2; i < 4; ++i) {
      const EdgePoint& e = (*edges)[i];
      ASSERT_LE(e.lat, 90.0) << i;
      EXPECT_NEAR(AngleDeg(Geocentric(e.lat), e.lon, 0, 0), 90.0, 0.2) << i;
    }
  }
  // The two umbral crossings span at most the shadow's diameter.
  const double chordDeg = AngleDeg(s.r.umbraEdge[2].lat, s.r.umbraEdge[2].lon, s.r.umbraEdge[3].lat,
                                   s.r.umbraEdge[3].lon);
  EXPECT_GT(chordDeg, 0.0);
  EXPECT_LT(chordDeg, 2.0 * 0.0092 / kDeg);
}

TEST(ConeEdgeOnEarth, SunwardIntersectionOrNoPoint) {
  ShadowAxis axis;
  axis.d = {-1, 0, 0};  // the Sun far out on +x
  axis.siderealHours = 1.0;
  // Generator parallel to the axis through (0, 0.5, 0): meets the Earth at
  // x = +sqrt(0.75), longitude 30 deg, minus 15 deg of sidereal time.
  axis.k = {0, 0.5, 0};
  EdgePoint e{0, 0};
  ConeEdgeOnEarth(axis, 0.0, 0.0, {0, 0, 1}, e);
  EXPECT_NEAR(e.lat, 0.0, 1e-12);
  EXPECT_NEAR(e.lon, 15.0, 1e-12);
  // Shifted 0.6 along +z by l n, the point lies north at geocentric
  // latitude asin(0.6 / |p|) with the z coordinate flattened back.
  ConeEdgeOnEarth(axis, 0.0, 0.6, {0, 0, 1}, e);
  const double x = std::sqrt(1 - 0.25 - 0.36);
  const double geocentric = std::atan(0.6 * kPolarRatio / std::hypot(x, 0.5)) / kDeg;
  EXPECT_NEAR(e.lat, geocentric + 0.1924 * std::sin(2 * geocentric * kDeg), 1e-9);
  // A line that misses: latitude marked, longitude left alone.
  axis.k = {0, 1.5, 0};
  e = {12.0, 345.0};
  ConeEdgeOnEarth(axis, 0.0, 0.0, {0, 0, 1}, e);
  EXPECT_EQ(e.lat, kNoPoint);
  EXPECT_EQ(e.lon, 345.0);
}

TEST(ConeEdgeOnEarth, LongitudesAreNotNormalised) {
  ShadowAxis axis;
  axis.d = {1, 0, 0};  // Sun on -x: the sunward point has longitude 180 - 15 theta
  axis.k = {0, -0.2, 0};
  axis.siderealHours = 23.0;
  EdgePoint e;
  ConeEdgeOnEarth(axis, 0.0, 0.0, {0, 0, 1}, e);
  const double expected = 180.0 + std::asin(0.2) / kDeg - 345.0;  // atan2 taken in [0, 360)
  EXPECT_NEAR(e.lon, expected, 1e-9);
  EXPECT_LT(e.lon, 0.0);
  axis.siderealHours = 0.0;
  axis.k = {0, 0.2, 0};
  axis.d = {-1, 0, 0};
  axis.c = {0, 1, 0};
  const EdgePoint h = HorizonEdgePoint(axis, 0.0, 1.0, {0, -1, 0});
  EXPECT_NEAR(h.lon, 270.0, 1e-9);  // same meridian as -90
  EXPECT_NEAR(h.lat, 0.0, 1e-12);
}

}  // namespace
}  // namespace eclipse
