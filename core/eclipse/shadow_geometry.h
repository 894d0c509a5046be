#pragma once

// Geometry of the Moon's shadow at one instant, worked directly in geocentric
// Cartesian coordinates (no Besselian elements): the shadow axis, the umbral
// and penumbral cones and their intersections with the Earth. The Earth is
// made the unit sphere by dividing every z coordinate by the ratio of the
// polar to the equatorial radius; results are brought back by multiplying z
// by it again. The cones are the classical ones of Chauvenet, "A Manual of
// Spherical and Practical Astronomy" I, ch. "Eclipses": vertex angles from the
// radii of the Sun and the Moon, radii measured on the fundamental plane
// through the Earth's centre perpendicular to the axis.
//
// Units: lengths in equatorial Earth radii, right ascension and sidereal time
// in hours, declination, latitude and longitude in degrees (longitude east
// positive). Frames: x towards RA 0h, y towards RA 6h, z towards the north
// pole; "Earth-fixed" turns x/y by the Greenwich sidereal time.

#include <array>
#include <cmath>
#include <cstdint>

#include "core/astro/transforms.h"
#include "core/eclipse/ephemeris_cache.h"

namespace eclipse {

inline constexpr double kPolarRatio = astro::kEarthAxisRatio;  // polar / equatorial radius
inline constexpr double kEarthRadiusKm = astro::kEarthEquatorialRadiusKm;
inline constexpr double kLatitudeCorrectionDeg = 0.1924;  // geodetic - geocentric, times sin 2b'
inline constexpr double kLatitudeCorrectionRad = 0.00335801348083709;

// A latitude of exactly this value marks a slot without a point at a step.
inline constexpr double kNoPoint = 100.0;

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(Vec3 a) {
  return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(double s, Vec3 a) {
  return {s * a.x, s * a.y, s * a.z};
}
inline double Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Norm(Vec3 a) {
  return std::sqrt(Dot(a, a));
}

// A place on the Earth in degrees; latitude kNoPoint means "no point".
// Longitudes of edge points are not normalised and lie in (-360, 360).
struct EdgePoint {
  double lat = 0;
  double lon = 0;
};

inline bool HasPoint(const EdgePoint& p) {
  return !(p.lat > 90.0 || p.lat == kNoPoint);
}

// Kind of shadow at one instant. Bit 0: the axis meets the Earth (central);
// the kind bits (Kind below) are 2 for annular, 6 for total; codes above 0
// mean the umbra or antumbra touches the Earth.
namespace shadow {
inline constexpr std::int16_t kNone = -1;              // penumbra misses the Earth
inline constexpr std::int16_t kPartial = 0;            // only the penumbra touches
inline constexpr std::int16_t kAnnularNonCentral = 2;  // antumbra touches, axis misses
inline constexpr std::int16_t kAnnular = 3;            // axis meets, antumbra there
inline constexpr std::int16_t kTotalNonCentral = 6;    // umbra touches, axis misses
inline constexpr std::int16_t kTotal = 7;              // axis meets, umbra there

// The kind bits of a shadow type, or of the search list's kind code mod 10
// (which adds 4 for annular-total): 0 partial, 2 annular, 4 annular-total,
// 6 total. For codes of 0 and above.
constexpr int Kind(int code) {
  return code & 14;
}
constexpr bool IsTotal(int code) {
  return Kind(code) == 6;
}
constexpr bool IsAnnular(int code) {
  return Kind(code) == 2;
}
// The umbra or antumbra touches the Earth.
constexpr bool IsUmbral(int code) {
  return Kind(code) != 0;
}
// The shadow's axis meets the Earth.
constexpr bool IsCentral(int code) {
  return (code & 1) != 0;
}
// A step of the central line: an umbral step whose axis meets the Earth
// (any code, -1 included).
constexpr bool IsCentralStep(int code) {
  return code > 0 && IsCentral(code);
}
}  // namespace shadow

// Radii of the shadow model. The Moon's radius differs for the umbra and the
// penumbra (settings MoonEarthRU and MoonEarthRP); the Sun's is fixed.
struct ShadowModel {
  double moonRadiusUmbra = 0.27249;
  double moonRadiusPenumbra = 0.2725076;
  double sunRadius = 109.164;
};

// What one step leaves behind. The caller keeps one instance across the steps
// of a path: fields a step does not compute keep their previous values
// (ShadowStep returns -1 without touching anything, and a partial step keeps
// the diameter of the step before).
struct ShadowStepResult {
  double centerLat = 0;  // where the axis meets the Earth (central), else the direction of
  double centerLon = 0;  // the axis point nearest the Earth's centre; longitude in [-180, 180]
  double diameter = 0;   // signed shadow diameter at the surface, Earth radii (< 0 umbra)
  Vec3 axisEarthFixed;   // unit axis direction, Earth-fixed, geodetic latitude
  double gamma = 0;      // distance of the axis from the Earth's centre (scaled frame)
  std::array<EdgePoint, 4> umbraEdge{};     // limits +n, -n, limb crossings
  std::array<EdgePoint, 4> penumbraEdge{};  // the same for the penumbra
};

// The axis of the shadow in the scaled frame, shared by the edge routines.
struct ShadowAxis {
  Vec3 d;                    // unit direction from the Sun to the Moon
  Vec3 k;                    // axis point on the fundamental plane through the Earth's centre
  Vec3 c;                    // k / |k|
  double siderealHours = 0;  // Greenwich sidereal time of the instant
};

// The Moon and the Sun of one instant in the scaled frame (z divided by the
// polar ratio, so that the Earth is the unit sphere) with the shadow axis
// through them.
struct ShadowFrame {
  Vec3 moon;
  Vec3 sun;
  ShadowAxis axis;
  double z0 = 0;      // from the Moon along d to the fundamental plane
  double lambda = 0;  // z0^2 + 1 - |moon|^2
  double gamma = 0;   // distance of the axis from the Earth's centre
};
ShadowFrame MakeShadowFrame(const SunMoonPlace& places, double siderealHours);

// Geodetic latitude (degrees) of the direction p (true, unscaled frame): the
// geocentric latitude b' = atan(z / sqrt(x^2 + y^2)) plus 0.1924 deg sin 2b'.
double GeodeticLatitudeDeg(Vec3 p);

// One limit of a shadow zone: where the generator of the cone (half-angle
// tan f, radius l on the fundamental plane, on the side n of the axis) meets
// the Earth, taking the intersection on the side facing the Sun. When the line
// misses the Earth the latitude gets kNoPoint and the longitude is left as it
// was. The longitude is atan2 in [0, 360) minus 15 theta, not normalised.
void ConeEdgeOnEarth(const ShadowAxis& axis, double tanF, double l, Vec3 n, EdgePoint& edge);

// Where a shadow circle meets the Earth's limb: P = a c + s m (m is the signed
// unit vector across the axis and c).
EdgePoint HorizonEdgePoint(const ShadowAxis& axis, double a, double s, Vec3 m);

// One instant of the shadow. Inputs: apparent places of date, Greenwich mean
// sidereal time (hours), the time step (minutes, for the Earth's turn between
// two calls), whether the penumbral slots are computed. prevQ is the
// Earth-fixed reference point of the previous call (zero before the first),
// updated here. Returns the shadow type (see namespace shadow).
std::int16_t ShadowStep(const SunMoonPlace& places, double siderealHours, double stepMinutes,
                        bool partialPhases, const ShadowModel& model, Vec3& prevQ,
                        ShadowStepResult& result);

}  // namespace eclipse
