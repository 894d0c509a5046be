/*
 * Spherical trigonometry that carries a position from the ecliptic to the equator, then to the
 * observer's place and horizon. The ecliptic conversions read the obliquity from the caller's
 * context, which must be filled beforehand. The horizon functions read the latitude's sine and
 * cosine that InitObserverPlace stores in the place. OffsetOnSphere is the common base for
 * separations and directions between two points.
 */
#include "core/astro/transforms.h"

#include <cmath>

#include "core/astro/math_util.h"

namespace astro {

// The input is in radians, but EquatorialToEcliptic returns degrees, so a round trip needs a
// conversion. With lambda = pi/2 and beta = 0 the declination equals the obliquity and the right
// ascension is 6 h.
Equatorial EclipticToEquatorial(double lambda, double beta, const AstroContext& context) {
  const double ce = context.cosObliquity;
  const double se = context.sinObliquity;
  const double sinDelta = std::sin(beta) * ce + std::cos(beta) * se * std::sin(lambda);
  Equatorial eq;
  eq.dec = ArcSin(sinDelta) * kRadToDeg;
  // Atan2Positive takes the cosine part first. Both parts are divided by cos(beta), which is
  // positive between the poles, so the quadrant is kept.
  eq.ra = Atan2Positive(std::cos(lambda), std::sin(lambda) * ce - TanSafe(beta) * se) * kRadToDeg /
          15.0;
  return eq;
}

Ecliptic EquatorialToEcliptic(double ra, double dec, const AstroContext& context) {
  const double ce = context.cosObliquity;
  const double se = context.sinObliquity;
  const double alpha = ra * 15.0 * kDegToRad;
  const double delta = dec * kDegToRad;
  Ecliptic ec;
  ec.beta = ArcSin(std::sin(delta) * ce - std::cos(delta) * se * std::sin(alpha)) * kRadToDeg;
  ec.lambda =
      Atan2Positive(std::cos(alpha), std::sin(alpha) * ce + TanSafe(delta) * se) * kRadToDeg;
  return ec;
}

// The day fraction in t and the hours must describe the same instant, since the hours are taken
// out of t and added back at the sidereal rate. For t = 1 and 12 h, s is about 23992.27 s or
// 6.6645 h; adding 12.0329 h gives 18.6974 h.
double GreenwichSiderealTime(double t, double hours) {
  const double a = t - 1.0;                                    // centuries from J2000.0
  const double tu = a - hours / 24.0 / kDaysPerJulianCentury;  // at 0h UT of the day
  const double s = 24110.54841 + 8640184.812866 * tu + 0.093104 * a * a - 0.0000062 * a * a * a;
  double theta = s / 3600.0 + 1.0027379093 * hours;
  theta -= 24.0 * Trunc(theta / 24.0);
  // Removing whole days keeps the sign, so a negative remainder needs one more day to reach the
  // range from 0 to 24.
  if (theta < 0.0) theta += 24.0;
  return theta;
}

// Use this to change the latitude: a direct write to the field would leave cosLat and sinLat at
// the old place. The height is reset to 0, so set it afterwards.
void InitObserverPlace(double latitude, double longitude, ObserverPlace& place) {
  place.latitude = latitude;
  place.longitude = longitude;
  place.heightM = 0.0;
  place.cosLat = std::cos(latitude * kDegToRad);
  place.sinLat = std::sin(latitude * kDegToRad);
}

ObserverPlace InitObserverPlace(double latitude, double longitude) {
  ObserverPlace place;
  InitObserverPlace(latitude, longitude, place);
  return place;
}

ObserverOffset ObserverOffsetOf(const ObserverPlace& place) {
  // Reduced latitude u on the ellipsoid from the geographic latitude itself
  // (Meeus ch. 10): tan u = (b/a) tan phi.
  const double phi = place.latitude * kDegToRad;
  // At the poles the tangent has no finite value; there the reduced and the geographic latitude
  // are equal, so phi is used directly.
  const double u =
      (std::fabs(place.latitude) < 90.0) ? std::atan(kEarthAxisRatio * std::tan(phi)) : phi;
  const double heightRatio = place.heightM / kEarthEquatorialRadiusM;
  ObserverOffset o;
  o.rhoSin = kEarthAxisRatio * std::sin(u) + heightRatio * std::sin(phi);
  o.rhoCos = std::cos(u) + heightRatio * std::cos(phi);
  return o;
}

void TopocentricPlace(double theta, double& ra, double& dec, double r, const ObserverPlace& place) {
  TopocentricPlace(theta, ra, dec, r, ObserverOffsetOf(place));
}

void TopocentricPlace(double theta, double& ra, double& dec, double r,
                      const ObserverOffset& offset) {
  // Hour angle and delta are taken before ra and dec are overwritten. With r = 60, dec = 0, rhoCos
  // = 1 and an hour angle of 6 h, the shift is atan(1/60) = 0.955 degrees, so ra falls by 0.0637
  // h. The new ra is not brought back into the range from 0 to 24.
  const double hourAngle = (theta - ra) * 15.0 * kDegToRad;
  const double delta = dec * kDegToRad;
  // Must stay positive, because atan, unlike atan2, cannot tell opposite quadrants apart.
  const double denominator = r * std::cos(delta) - offset.rhoCos * std::cos(hourAngle);
  const double dAlpha = std::atan(offset.rhoCos * std::sin(hourAngle) / denominator);
  ra -= dAlpha * kRadToDeg / 15.0;
  dec = std::atan(std::cos(dAlpha) * (r * std::sin(delta) - offset.rhoSin) / denominator) *
        kRadToDeg;
}

// The inputs are replaced, and ra changes its unit from hours to degrees, so a second call needs
// fresh coordinates. At latitude 50 a body with dec = 0 and hour angle 0 gets azimuth 0 (south)
// and altitude 40.
void EquatorialToHorizontal(double theta, double& ra, double& dec, ObserverPlace& place) {
  double h = theta - ra;
  if (h < 0.0) h += 24.0;
  const double hourAngle = h * 15.0 * kDegToRad;
  const double delta = dec * kDegToRad;
  place.sinAltitude =
      std::sin(delta) * place.sinLat + std::cos(delta) * place.cosLat * std::cos(hourAngle);
  // At a declination of exactly 90 degrees a large finite value with the right sign stands in for
  // the infinite tangent.
  const double tanDelta = (std::fabs(dec) == 90.0) ? Sign(dec) * 1e9 : TanSafe(delta);
  const double azimuth = Reduce2Pi(Atan2Positive(
      std::cos(hourAngle) * place.sinLat - place.cosLat * tanDelta, std::sin(hourAngle)));
  dec = ArcSin(place.sinAltitude) * kRadToDeg;
  ra = azimuth * kRadToDeg;
}

double SinAltitude(double theta, double ra, double dec, const ObserverPlace& place) {
  double h = theta - ra;
  if (h < 0.0) h += 24.0;
  const double hourAngle = h * 15.0 * kDegToRad;
  const double delta = dec * kDegToRad;
  return std::sin(delta) * place.sinLat + std::cos(delta) * place.cosLat * std::cos(hourAngle);
}

// Longitudes need no reduction first, since only the sine and cosine of their difference enter:
// from 359 to 1 counts as 2 degrees. From (0, 0) to (0, 90) north is 1, east 0 and the cosine 0.
SphericalOffset OffsetOnSphere(double lon1, double lat1, double lon2, double lat2) {
  const double dl = (lon2 - lon1) * kDegToRad;
  const double c1 = std::cos(lat1 * kDegToRad);
  const double s1 = std::sin(lat1 * kDegToRad);
  const double c2 = std::cos(lat2 * kDegToRad);
  const double s2 = std::sin(lat2 * kDegToRad);
  const double cosDl = std::cos(dl);
  SphericalOffset o;
  o.north = c1 * s2 - s1 * c2 * cosDl;
  o.east = c2 * std::sin(dl);
  o.cosSeparation = s1 * s2 + c1 * c2 * cosDl;
  return o;
}

double SphericalOffset::SeparationDeg() const {
  // The hypotenuse is the sine of the separation. Using it with the cosine keeps small angles
  // exact, where the cosine alone rounds to 1.
  return std::atan2(std::hypot(east, north), cosSeparation) * kRadToDeg;
}

double SphericalOffset::DirectionDeg() const {
  // Without this test a negative zero in north would turn the direction of coinciding points into
  // 180 degrees.
  return (east == 0.0 && north == 0.0) ? 0.0 : std::atan2(east, north) * kRadToDeg;
}

double Bearing(double lon1, double lat1, double lon2, double lat2) {
  const SphericalOffset o = OffsetOnSphere(lon1, lat1, lon2, lat2);
  return Atan2Positive(o.north, o.east);
}

Vec3 GeodeticToCartesian(double latitude, double longitude) {
  // Geocentric latitude: phi - 0.1924 deg sin 2 phi (Meeus ch. 10, Table).
  constexpr double kLatitudeReductionDeg = 0.1924;
  const double geocentric = latitude - kLatitudeReductionDeg * std::sin(2.0 * latitude * kDegToRad);
  Vec3 v =
      SphericalToCartesian(kEarthEquatorialRadiusKm, geocentric * kDegToRad, longitude * kDegToRad);
  v.z *= kEarthAxisRatio;
  return v;
}

}  // namespace astro
