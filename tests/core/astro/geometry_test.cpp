/*
 * Exercises the angle, disk, line and rotation helpers of the geometry module, each test standing
 * alone with no shared state. Most expectations are closed-form values read from small tables. The
 * partial disk overlap is instead compared with an area summed numerically, and the rotation
 * matrix is also checked through properties that hold for a general axis. Inputs at the edges,
 * such as arguments just past 1, the origin, or a line of zero length, sit beside the ordinary
 * ones.
 */
#include "core/astro/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/astro/math_util.h"

namespace astro {
namespace {

TEST(BuildingBlocks, ArcSinArcCosTan) {
  struct Case {
    double x;
    double arcSin;
  };
  // Past +/-1 the expected value is x * pi/2, which meets the true arc sine at the ends: -1.5
  // gives -3 pi/4.
  const Case cases[] = {{0.0, 0.0},       {0.5, kPi / 6},       {1.0, kPi / 2},
                        {-1.0, -kPi / 2}, {-1.5, -3 * kPi / 4}, {1.0000001, 1.0000001 * kPi / 2}};
  for (const Case& c : cases) EXPECT_NEAR(ArcSin(c.x), c.arcSin, 1e-12) << c.x;

  EXPECT_NEAR(ArcCosSigned(0.5), std::acos(0.5), 1e-12);
  // Negative arguments give negative angles: acos(-0.5) is 2 pi/3, so the result is -pi/3.
  EXPECT_NEAR(ArcCosSigned(-0.5), std::acos(-0.5) - kPi, 1e-12);
  EXPECT_DOUBLE_EQ(ArcCosSigned(0.0), kPi / 2);
  EXPECT_NEAR(ArcCosSigned(1.0000001), 0.0, 1e-12);  // no NaN just beyond 1

  EXPECT_NEAR(TanSafe(kPi / 4), 1.0, 1e-12);
  // The double nearest pi/2 is not the pole itself, so the tangent is huge but finite; fabs leaves
  // its sign open.
  EXPECT_GT(std::fabs(TanSafe(kPi / 2)), 1e15);
}

TEST(BuildingBlocks, ReduceAndAtan2Positive) {
  struct Case {
    double x;
    double reduced;
  };
  // For -1e-18, adding 2 pi rounds to exactly 2 pi, which the half-open range checked below
  // excludes; 0 is expected instead.
  const Case cases[] = {{0.0, 0.0},
                        {kTwoPi, 0.0},
                        {-1.0, kTwoPi - 1.0},
                        {7.0, 7.0 - kTwoPi},
                        {-20.0, -20.0 + 4 * kTwoPi},
                        {-1e-18, 0.0}};
  for (const Case& c : cases) {
    const double r = Reduce2Pi(c.x);
    EXPECT_NEAR(r, c.reduced, 1e-12) << c.x;
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, kTwoPi);
  }

  struct Point {
    double x;
    double y;
    double angle;
  };
  // x comes first, the reverse of std::atan2, and the origin is defined as angle 0.
  const Point points[] = {{1, 0, 0},
                          {0, 1, kPi / 2},
                          {-1, 0, kPi},
                          {0, -1, 3 * kPi / 2},
                          {1, -1, 7 * kPi / 4},
                          {-1, -1, 5 * kPi / 4},
                          {-1, 1, 3 * kPi / 4},
                          {0, 0, 0}};
  for (const Point& p : points) {
    EXPECT_NEAR(Atan2Positive(p.x, p.y), p.angle, 1e-12) << p.x << " " << p.y;
  }
}

TEST(BuildingBlocks, AngularSeparation) {
  EXPECT_NEAR(AngularSeparation(0, 0, 0, 120), 2 * kPi / 3, 1e-12);
  // Arguments are latitude and longitude pairs in degrees, the result is in radians; this pair
  // lies 20 degrees apart across the 180 degree meridian.
  EXPECT_NEAR(AngularSeparation(0, 170, 0, -170), 20 * kDegToRad, 1e-12);
  EXPECT_NEAR(AngularSeparation(90, 0, -90, 0), kPi, 1e-12);
  EXPECT_NEAR(AngularSeparation(10, 20, 10, 20), 0.0, 1e-7);
  EXPECT_NEAR(AngularSeparation(0, 0, 0, 180), kPi, 1e-12);
}

TEST(DiskOverlap, CasesOfTheTwoDisks) {
  struct Case {
    // a is the covering radius, b the covered one, s the distance of the centres; percent refers
    // to the area of disk b.
    double a;
    double b;
    double s;
    double percent;
  };
  const Case cases[] = {
      {1.0, 1.0, 1.0, 39.100},  // lens of two unit circles one radius apart
      {1.0, 1.0, 2.0, 0.0},     // touching from outside
      {0.5, 1.0, 0.0, 25.0},    // small disk inside: area ratio
      {1.0, 0.5, 0.2, 100.0},   // covered disk inside the covering one
      {1.0, 1.0, 0.0, 100.0},   // equal concentric disks
      {1.0, 1.0, 3.0, 0.0},    {1.05, 1.0, 0.05, 100.0},  // internally touching
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DiskOverlap(c.a, c.b, c.s), c.percent, 1e-3) << c.a << " " << c.b << " " << c.s;
  }
  // The lens area by numerical integration over the covered disk.
  for (const double s : {0.3, 0.9, 1.4}) {
    // With these radii the rims cross for s between 0.2 and 1.8, so each s tests a partial
    // overlap.
    const double a = 0.8;
    const double b = 1.0;
    constexpr int kSteps = 2000;
    double inside = 0.0;
    for (int i = 0; i < kSteps; ++i) {
      const double x = -b + (i + 0.5) * 2 * b / kSteps;
      const double half = std::sqrt(b * b - x * x);
      // Chord of disk a (centre at (s, 0)) within the column x.
      const double dx = x - s;
      // Columns that miss disk a add nothing, and skipping them keeps the root below real.
      if (std::fabs(dx) >= a) continue;
      const double halfA = std::sqrt(a * a - dx * dx);
      // Both centres lie on the x axis, so the two chords share a midpoint and their overlap is
      // the shorter one.
      inside += 2 * std::min(half, halfA) * (2 * b / kSteps);
    }
    EXPECT_NEAR(DiskOverlap(a, b, s), 100 * inside / (kPi * b * b), 0.01) << s;
  }
}

TEST(PointLineDistance, FootAndDistance) {
  const LineDistance mid = PointLineDistance2D({0, 0}, {10, 0}, {5, 3});
  EXPECT_TRUE(mid.onSegment);
  EXPECT_DOUBLE_EQ(mid.distance, 3.0);
  const LineDistance beyond = PointLineDistance2D({0, 0}, {10, 0}, {12, -4});
  EXPECT_FALSE(beyond.onSegment);
  // Measured to the infinite line, not to the nearer end, which would give about 4.47.
  EXPECT_DOUBLE_EQ(beyond.distance, 4.0);
  EXPECT_TRUE(PointLineDistance2D({0, 0}, {10, 0}, {10, 1}).onSegment);  // foot on an end
  const LineDistance degenerate = PointLineDistance2D({1, 1}, {1, 1}, {4, 5});
  EXPECT_DOUBLE_EQ(degenerate.distance, 5.0);

  const LineDistance space = PointLineDistance3D({0, 0, 0}, {0, 0, 10}, {3, 4, 5});
  EXPECT_TRUE(space.onSegment);
  EXPECT_DOUBLE_EQ(space.distance, 5.0);
  EXPECT_FALSE(PointLineDistance3D({0, 0, 0}, {0, 0, 10}, {3, 4, -1}).onSegment);
  EXPECT_DOUBLE_EQ(PointLineDistance3D({1, 2, 3}, {1, 2, 3}, {1, 2, 5}).distance, 2.0);
}

TEST(Rotation, TurnsByMinusThetaAboutTheAxis) {
  // About z by +90 deg: x turns to -y (the vector turns by -90 deg).
  const Vec3 v = RotateVector(AxisRotationMatrix(0, 0, 1, kPi / 2), {1, 0, 0});
  EXPECT_NEAR(v.x, 0.0, 1e-15);
  EXPECT_NEAR(v.y, -1.0, 1e-15);
  EXPECT_NEAR(v.z, 0.0, 1e-15);
  // An arbitrary axis: the axis stays, lengths stay, and 360 deg is identity.
  const double n = std::sqrt(1.0 + 4.0 + 9.0);
  // The axis is passed as a unit vector, hence the division by n.
  const Matrix3 m = AxisRotationMatrix(1 / n, 2 / n, 3 / n, 0.7);
  const Vec3 axis = RotateVector(m, {1 / n, 2 / n, 3 / n});
  EXPECT_NEAR(axis.x, 1 / n, 1e-15);
  EXPECT_NEAR(axis.y, 2 / n, 1e-15);
  EXPECT_NEAR(axis.z, 3 / n, 1e-15);
  const Vec3 w = RotateVector(m, {4, -1, 2});
  EXPECT_NEAR(w.x * w.x + w.y * w.y + w.z * w.z, 21.0, 1e-12);
  Vec3 u{4, -1, 2};
  const Matrix3 step = AxisRotationMatrix(1 / n, 2 / n, 3 / n, kTwoPi / 36);
  for (int i = 0; i < 36; ++i) u = RotateVector(step, u);
  EXPECT_NEAR(u.x, 4.0, 1e-12);
  EXPECT_NEAR(u.y, -1.0, 1e-12);
  EXPECT_NEAR(u.z, 2.0, 1e-12);
}

}  // namespace
}  // namespace astro
