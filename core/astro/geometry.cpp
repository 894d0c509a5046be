/*
 * Supplies stateless angle, sphere, disk and line geometry in double precision. Angles are
 * radians, except that AngularSeparation takes degrees. Arguments of square roots and arc
 * functions are clamped or tested first, so rounding slightly past a limit gives the limit's value
 * instead of NaN. AxisRotationMatrix builds the matrix that RotateVector applies.
 */
#include "core/astro/geometry.h"

#include <algorithm>
#include <cmath>

#include "core/astro/math_util.h"

namespace astro {

double TanSafe(double x) {
  const double c = std::cos(x);
  constexpr double kHuge = 1e37;
  if (c == 0.0) return kHuge;
  return std::sin(x) / c;
}

double ArcSin(double x) {
  if (std::fabs(x) >= 1.0) return x * kPi / 2.0;
  return std::atan(x / std::sqrt(1.0 - x * x));
}

// Adds no pi for negative x, so the result has the sign of x: -0.5 gives atan(-1.732) = -pi/3,
// where acos gives 2pi/3.
double ArcCosSigned(double x) {
  if (x == 0.0) return kPi / 2.0;
  return std::atan(std::sqrt(std::max(0.0, 1.0 - x * x)) / x);
}

double Reduce2Pi(double x) {
  double r = x - kTwoPi * Trunc(x / kTwoPi);
  if (r < 0.0) r += kTwoPi;
  if (r >= kTwoPi) r -= kTwoPi;  // a tiny negative x would otherwise give 2pi
  return r;
}

// Takes x before y, the reverse of std::atan2. For (-1, -1), atan(1) = pi/4 plus pi gives 5pi/4.
double Atan2Positive(double x, double y) {
  double r = (x != 0.0) ? std::atan(y / x) : Sign(y) * kPi / 2.0;
  if (x < 0.0) {
    r += kPi;
  } else if (y < 0.0) {
    r += kTwoPi;
  }
  if (r >= kTwoPi) r -= kTwoPi;
  return r;
}

Vec3 SphericalToCartesian(double r, double b, double l) {
  return Vec3{r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
}

double AngularSeparation(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kDegToRad;
  const double p2 = lat2 * kDegToRad;
  const double c = std::sin(p1) * std::sin(p2) +
                   std::cos(p1) * std::cos(p2) * std::cos((lon1 - lon2) * kDegToRad);
  return std::acos(std::clamp(c, -1.0, 1.0));
}

// Percentage of the disk of radius b covered by the disk of radius a, with centres s apart. Radii
// 1 and 1 at s = 1 give x = y = 0.5, area 2.094 - 0.866 = 1.228, hence about 39.1.
double DiskOverlap(double a, double b, double s) {
  s = std::fabs(s);
  if (b < a - s) return 100.0;                    // b inside a
  if (a < b - s) return 100.0 * a * a / (b * b);  // a inside b
  if (s >= a + b) return 0.0;                     // apart, or touching from outside
  if (b <= 0.0) return 0.0;
  // Equal radii pass both strict containment tests above; returning here keeps s = 0 out of the
  // division by 2s.
  if (s == 0.0) return (a >= b) ? 100.0 : 100.0 * a * a / (b * b);  // concentric, equal radii
  const double big = std::max(a, b);
  const double small = std::min(a, b);
  const double x = (big * big + s * s - small * small) / (2.0 * s);  // larger centre to chord
  const double y = s - x;                                            // may be negative
  const double area = big * big * std::acos(std::clamp(x / big, -1.0, 1.0)) +
                      small * small * std::acos(std::clamp(y / small, -1.0, 1.0)) -
                      s * std::sqrt(std::max(0.0, big * big - x * x));
  return std::clamp(100.0 * area / (kPi * b * b), 0.0, 100.0);
}

LineDistance PointLineDistance2D(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 d{a.x - b.x, a.y - b.y};
  const Vec2 pa{p.x - a.x, p.y - a.y};
  const Vec2 pb{p.x - b.x, p.y - b.y};
  LineDistance r;
  // d points from b to a, so the two signs place the foot of the perpendicular between the ends,
  // inclusive. The distance below is to the infinite line even when this is false.
  r.onSegment = (d.x * pa.x + d.y * pa.y) <= 0.0 && (d.x * pb.x + d.y * pb.y) >= 0.0;
  const double length = std::hypot(d.x, d.y);
  r.distance =
      (length == 0.0) ? std::hypot(pa.x, pa.y) : std::fabs(d.x * pa.y - d.y * pa.x) / length;
  return r;
}

LineDistance PointLineDistance3D(const Vec3& a, const Vec3& b, const Vec3& p) {
  const Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
  const Vec3 pa{p.x - a.x, p.y - a.y, p.z - a.z};
  const Vec3 pb{p.x - b.x, p.y - b.y, p.z - b.z};
  LineDistance r;
  r.onSegment = (d.x * pa.x + d.y * pa.y + d.z * pa.z) <= 0.0 &&
                (d.x * pb.x + d.y * pb.y + d.z * pb.z) >= 0.0;
  const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length == 0.0) {
    r.distance = std::sqrt(pa.x * pa.x + pa.y * pa.y + pa.z * pa.z);
    return r;
  }
  const Vec3 cross{d.y * pa.z - d.z * pa.y, d.z * pa.x - d.x * pa.z, d.x * pa.y - d.y * pa.x};
  r.distance = std::sqrt(cross.x * cross.x + cross.y * cross.y + cross.z * cross.z) / length;
  return r;
}

// (a, b, c) must be a unit vector. Positive theta turns the axes, not the vector: about z by 90
// degrees, (1, 0, 0) becomes (0, -1, 0).
Matrix3 AxisRotationMatrix(double a, double b, double c, double theta) {
  const double cs = std::cos(theta);
  const double sn = std::sin(theta);
  const double k = 1.0 - cs;
  return Matrix3{{
      {cs + a * a * k, a * b * k + c * sn, a * c * k - b * sn},
      {a * b * k - c * sn, cs + b * b * k, b * c * k + a * sn},
      {a * c * k + b * sn, b * c * k - a * sn, cs + c * c * k},
  }};
}

Vec3 RotateVector(const Matrix3& m, const Vec3& v) {
  return Vec3{m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
              m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
              m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace astro
