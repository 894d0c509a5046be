#pragma once
// Trigonometric and geometric building blocks shared by the eclipse, map and
// view code. Angles in radians unless a name says degrees.

#include <array>

namespace astro {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

using Matrix3 = std::array<std::array<double, 3>, 3>;

// sin x / cos x; 1e37 where cos x = 0.
double TanSafe(double x);

// arcsin by arctan(x / sqrt(1 - x^2)) for |x| < 1, x * pi/2 for |x| >= 1
// (so ArcSin(-1.5) = -3pi/4: callers pass values that rounding has pushed
// just beyond +-1).
double ArcSin(double x);

// arctan(sqrt(1 - x^2) / x), pi/2 for x = 0: arccos x for x > 0, and
// arccos x - pi for x < 0 (callers add pi for a negative result). |x| > 1
// counts as |x| = 1.
double ArcCosSigned(double x);

// x reduced to [0, 2pi).
double Reduce2Pi(double x);

// Angle of the point (x, y) in [0, 2pi): arctan(y/x) put into the quadrant
// of the point; (0, 0) gives 0.
double Atan2Positive(double x, double y);

// Cartesian coordinates of the point at distance r, latitude b and
// longitude l (radians).
Vec3 SphericalToCartesian(double r, double b, double l);

// Great-circle separation in radians [0, pi] of two points given by latitude
// and longitude in degrees.
double AngularSeparation(double lat1, double lon1, double lat2, double lon2);

// Covered percentage (0 ... 100) of a disk of radius b by a disk of radius a
// whose centre lies s away (all three in one unit), by the area of the lens
// between two circles.
double DiskOverlap(double a, double b, double s);

struct LineDistance {
  double distance = 0.0;   // of P from the line AB; |P - A| when A = B
  bool onSegment = false;  // the foot of P lies between A and B
};

LineDistance PointLineDistance2D(Vec2 a, Vec2 b, Vec2 p);
LineDistance PointLineDistance3D(const Vec3& a, const Vec3& b, const Vec3& p);

// Rotation about the unit axis (a, b, c) by theta: RotateVector with it turns
// a vector by -theta about the axis, i.e. gives its coordinates in a frame
// turned by +theta.
Matrix3 AxisRotationMatrix(double a, double b, double c, double theta);
Vec3 RotateVector(const Matrix3& m, const Vec3& v);

}  // namespace astro
