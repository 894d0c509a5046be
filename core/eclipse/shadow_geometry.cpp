#include "core/eclipse/shadow_geometry.h"

#include <algorithm>
#include <numbers>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"

namespace eclipse {

namespace {

// The Earth turns 0.25 degree per minute of time.
constexpr double kEarthTurnDegPerMinute = 0.25;

Vec3 Cartesian(double r, double latRad, double lonRad) {
  return {r * std::cos(latRad) * std::cos(lonRad), r * std::cos(latRad) * std::sin(lonRad),
          r * std::sin(latRad)};
}

// Turns the x/y components by -angle (degrees): the longitude of the vector,
// taken in [0, 2pi), minus the angle; the distance from the polar axis is kept.
Vec3 RotateAboutPolarAxis(Vec3 v, double angleDeg) {
  const double r = std::hypot(v.x, v.y);
  const double a = astro::Atan2Positive(v.x, v.y) - angleDeg * astro::kDegToRad;
  return {r * std::cos(a), r * std::sin(a), v.z};
}

Vec3 Normalised(Vec3 v) {
  const double n = Norm(v);
  return n == 0 ? v : (1.0 / n) * v;
}

double LongitudeDeg(Vec3 p, double siderealHours) {
  return astro::Atan2Positive(p.x, p.y) * astro::kRadToDeg - 15.0 * siderealHours;
}

Vec3 Unscaled(Vec3 p) {
  return {p.x, p.y, p.z * kPolarRatio};
}

void MarkNoPoint(EdgePoint& e) {
  e.lat = kNoPoint;
}

}  // namespace

double GeodeticLatitudeDeg(Vec3 p) {
  const double rho = std::hypot(p.x, p.y);
  double b = 0;
  if (rho == 0) {
    b = (p.z < 0 ? -0.5 : 0.5) * std::numbers::pi;
  } else {
    b = std::atan(p.z / rho);
  }
  return b * astro::kRadToDeg + kLatitudeCorrectionDeg * std::sin(2.0 * b);
}

void ConeEdgeOnEarth(const ShadowAxis& axis, double tanF, double l, Vec3 n, EdgePoint& edge) {
  const Vec3 g = axis.d + tanF * n;  // generator of the cone on the side n
  const Vec3 p0 = axis.k + l * n;    // where it crosses the fundamental plane
  const double g2 = 1.0 + tanF * tanF;
  const double h = Dot(g, p0) / g2;
  const double q = (Dot(p0, p0) - 1.0) / g2;
  const double disc = h * h - q;
  if (disc < 0) {
    MarkNoPoint(edge);
    return;
  }
  const double s = h + std::sqrt(disc);  // the root on the side facing the Sun
  const Vec3 p = Unscaled(p0 - s * g);
  edge.lat = GeodeticLatitudeDeg(p);
  edge.lon = LongitudeDeg(p, axis.siderealHours);
}

EdgePoint HorizonEdgePoint(const ShadowAxis& axis, double a, double s, Vec3 m) {
  const Vec3 p = Unscaled(a * axis.c + s * m);
  return {GeodeticLatitudeDeg(p), LongitudeDeg(p, axis.siderealHours)};
}

namespace {

// The two points where a shadow circle of radius |l| on the fundamental plane
// crosses the limb (the unit circle), at distance gamma of its centre.
void LimbCrossings(const ShadowAxis& axis, double gamma, double l, Vec3 m, EdgePoint& first,
                   EdgePoint& second) {
  const double a = (gamma * gamma + 1.0 - l * l) / (2.0 * gamma);
  // Rounding can push |a| a hair above 1 where the circle just touches the limb.
  const double s = std::sqrt(std::max(0.0, 1.0 - a * a));
  const double absA = std::sqrt(1.0 - s * s);
  first = HorizonEdgePoint(axis, absA, s, m);
  second = HorizonEdgePoint(axis, absA, s, -m);
}

}  // namespace

ShadowFrame MakeShadowFrame(const SunMoonPlace& places, double siderealHours) {
  constexpr double kRadPerHour = 15.0 * astro::kDegToRad;
  ShadowFrame f;
  f.moon = Cartesian(places.moonDistEarthRadii, places.moonDecDeg * astro::kDegToRad,
                     places.moonRaHours * kRadPerHour);
  f.sun = Cartesian(places.sunDistEarthRadii, places.sunDecDeg * astro::kDegToRad,
                    places.sunRaHours * kRadPerHour);
  f.moon.z /= kPolarRatio;
  f.sun.z /= kPolarRatio;
  f.axis.siderealHours = siderealHours;
  f.axis.d = Normalised(f.moon - f.sun);
  f.z0 = -Dot(f.moon, f.axis.d);
  f.axis.k = f.moon + f.z0 * f.axis.d;
  const double kNorm = Norm(f.axis.k);
  f.axis.c = kNorm == 0 ? f.axis.k : (1.0 / kNorm) * f.axis.k;
  f.lambda = f.z0 * f.z0 + 1.0 - Dot(f.moon, f.moon);
  f.gamma = std::sqrt(std::max(0.0, 1.0 - f.lambda));
  return f;
}

std::int16_t ShadowStep(const SunMoonPlace& places, double siderealHours, double stepMinutes,
                        bool partialPhases, const ShadowModel& model, Vec3& prevQ,
                        ShadowStepResult& result) {
  ShadowFrame frame = MakeShadowFrame(places, siderealHours);
  const Vec3& moon = frame.moon;
  ShadowAxis& axis = frame.axis;
  double z0 = frame.z0;

  // Track normal: perpendicular to the axis and to the shadow's motion over
  // the ground, from the reference point Q of this and the previous step.
  const double turnDeg = 15.0 * siderealHours;
  const Vec3 q = moon - z0 * axis.d;
  const Vec3 qEarth = RotateAboutPolarAxis(q, turnDeg);
  const Vec3 prevTurned = RotateAboutPolarAxis(prevQ, stepMinutes * kEarthTurnDegPerMinute);
  const Vec3 v = qEarth - prevTurned;
  const Vec3 n = Normalised(RotateAboutPolarAxis(Cross(v, qEarth), -turnDeg));
  prevQ = qEarth;

  const double lambda = frame.lambda;
  const double gamma = frame.gamma;
  const double distanceDiff = places.sunDistEarthRadii - places.moonDistEarthRadii;
  const double tanFu = (model.sunRadius - model.moonRadiusUmbra) / distanceDiff;
  const double lu = z0 * tanFu - model.moonRadiusUmbra;  // < 0 umbra, > 0 antumbra
  const double tanFp = (model.sunRadius + model.moonRadiusPenumbra) / distanceDiff;
  const double lp = z0 * tanFp + model.moonRadiusPenumbra;

  if (gamma >= lp + 1.0) return shadow::kNone;

  std::int16_t type = shadow::kPartial;
  if (gamma > 1.0) {
    if (gamma < std::abs(lu) + 1.0) {
      type = lu > 0 ? shadow::kAnnularNonCentral : shadow::kTotalNonCentral;
      // Chord of the shadow circle cut by the limb: 2 sqrt(l^2 - (gamma - 1)^2).
      result.diameter = 2.0 * std::sqrt(std::max(0.0, lu * lu + lambda + 2.0 * (gamma - 1.0)));
    }
  }

  const Vec3 m = Normalised(Cross(axis.c, axis.d));

  if (partialPhases) {
    ConeEdgeOnEarth(axis, tanFp, lp, n, result.penumbraEdge[0]);
    ConeEdgeOnEarth(axis, tanFp, lp, -n, result.penumbraEdge[1]);
  }

  if (gamma < std::abs(lu) + 1.0) {
    ConeEdgeOnEarth(axis, tanFu, lu, n, result.umbraEdge[0]);
    ConeEdgeOnEarth(axis, tanFu, lu, -n, result.umbraEdge[1]);
    if (std::abs(lu) + gamma >= 1.0) {
      LimbCrossings(axis, gamma, lu, m, result.umbraEdge[2], result.umbraEdge[3]);
    } else {
      MarkNoPoint(result.umbraEdge[2]);
      MarkNoPoint(result.umbraEdge[3]);
    }
  } else {
    for (EdgePoint& e : result.umbraEdge) MarkNoPoint(e);
  }

  if (partialPhases) {
    if (gamma + lp >= 1.0) {
      LimbCrossings(axis, gamma, lp, m, result.penumbraEdge[2], result.penumbraEdge[3]);
    } else {
      MarkNoPoint(result.penumbraEdge[2]);
      MarkNoPoint(result.penumbraEdge[3]);
    }
  } else {
    for (EdgePoint& e : result.penumbraEdge) MarkNoPoint(e);
  }

  if (gamma <= 1.0) {
    z0 -= std::sqrt(lambda);  // from the Moon to the Earth's surface along the axis
    result.diameter = 2.0 * z0 * tanFu - 2.0 * model.moonRadiusUmbra;
    type = result.diameter > 0 ? shadow::kAnnular : shadow::kTotal;
  }

  const Vec3 center = Unscaled(moon + z0 * axis.d);
  double lon = LongitudeDeg(center, siderealHours);
  if (lon > 180.0) lon -= 360.0;
  if (lon < -180.0) lon += 360.0;
  result.centerLon = lon;
  result.centerLat = GeodeticLatitudeDeg(center);

  const Vec3 dEarth = Unscaled(axis.d);
  const double axisLon = std::atan2(dEarth.y, dEarth.x) - turnDeg * astro::kDegToRad;
  double axisLat = std::atan(dEarth.z / std::hypot(dEarth.x, dEarth.y));
  axisLat += kLatitudeCorrectionRad * std::sin(2.0 * axisLat);
  result.axisEarthFixed = Cartesian(1.0, axisLat, axisLon);
  result.gamma = gamma;
  return type;
}

}  // namespace eclipse
