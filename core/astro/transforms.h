#pragma once
// Coordinate transforms between the ecliptic, the equator and the horizon,
// sidereal time and the topocentric (parallax) correction; Meeus,
// "Astronomical Formulae for Calculators", ch. 7, 8 and 11.
//
// Right ascension and sidereal time in hours, declination, latitude,
// longitude (east positive), altitude and azimuth in degrees, unless a
// parameter says radians.

#include "core/astro/geometry.h"
#include "core/astro/sun.h"

namespace astro {

// Ratio of the Earth's polar to equatorial radius.
inline constexpr double kEarthAxisRatio = 0.996647;
inline constexpr double kEarthEquatorialRadiusM = 6378200.0;
inline constexpr double kEarthEquatorialRadiusKm = 6378.2;

struct Equatorial {
  double ra = 0.0;   // hours [0, 24)
  double dec = 0.0;  // degrees
};

struct Ecliptic {
  double lambda = 0.0;  // degrees [0, 360)
  double beta = 0.0;    // degrees
};

// The place of a local computation.
struct ObserverPlace {
  double latitude = 0.0;   // degrees, north positive (geographic)
  double longitude = 0.0;  // degrees, east positive
  double heightM = 0.0;    // above sea level, metres
  double cosLat = 1.0;
  double sinLat = 0.0;
  double sinAltitude = 0.0;  // of the last EquatorialToHorizontal
};

// Ecliptic longitude and latitude (radians) to equatorial coordinates with
// the obliquity stored in the context (MeanObliquity).
Equatorial EclipticToEquatorial(double lambda, double beta, const AstroContext& context);

// Right ascension (hours) and declination (degrees) to ecliptic longitude
// and latitude in degrees.
Ecliptic EquatorialToEcliptic(double ra, double dec, const AstroContext& context);

// Mean sidereal time at Greenwich in hours [0, 24) for T in UT (including the
// time of day) and the time of day h (UT hours); IAU 1982 expression
// (Aoki et al.) with the linear term taken at 0h UT. Local sidereal time is
// this plus longitude/15.
double GreenwichSiderealTime(double t, double hours);

// Place at the latitude and longitude (degrees) with height 0.
ObserverPlace InitObserverPlace(double latitude, double longitude);
void InitObserverPlace(double latitude, double longitude, ObserverPlace& place);

// Geocentric to topocentric right ascension (hours) and declination
// (degrees) of a body at distance r (Earth radii), for local sidereal time
// theta (hours); Meeus ch. 39. The observer's geocentric position comes from
// the geographic latitude on the ellipsoid of axis ratio 0.996647 and the
// height of the place.
void TopocentricPlace(double theta, double& ra, double& dec, double r, const ObserverPlace& place);

// The observer's geocentric position in Earth equatorial radii: rho sin phi'
// and rho cos phi' (Meeus ch. 11), from the geographic latitude and height.
struct ObserverOffset {
  double rhoSin = 0.0;
  double rhoCos = 1.0;
};
ObserverOffset ObserverOffsetOf(const ObserverPlace& place);

// TopocentricPlace with the observer's offset computed once for many instants;
// the same results as the form above.
void TopocentricPlace(double theta, double& ra, double& dec, double r,
                      const ObserverOffset& offset);

// Horizontal coordinates for local sidereal time theta (hours): on return ra
// holds the azimuth in degrees [0, 360), measured from the south toward the
// west, and dec the altitude in degrees. The sine of the altitude is kept in
// the place.
void EquatorialToHorizontal(double theta, double& ra, double& dec, ObserverPlace& place);

// Sine of the altitude of (ra hours, dec degrees) at local sidereal time theta.
double SinAltitude(double theta, double ra, double dec, const ObserverPlace& place);

// Where point 2 lies seen from point 1 on the sphere, both given as
// (longitude-like, latitude-like) degrees: the great circle's direction at
// point 1 split into a component toward the pole of the latitude (north) and
// one toward increasing longitude (east), each scaled by the sine of the
// separation, and the cosine of the separation.
struct SphericalOffset {
  double north = 0;
  double east = 0;
  double cosSeparation = 1;

  // Separation in degrees, Vincenty's form, accurate at every distance.
  double SeparationDeg() const;
  // Direction from north through east in degrees (-180, 180]; 0 for two
  // points that coincide.
  double DirectionDeg() const;
};
SphericalOffset OffsetOnSphere(double lon1, double lat1, double lon2, double lat2);

// Direction from point 1 to point 2 (longitude, latitude in degrees) from
// north through east in radians [0, 2pi): Atan2Positive(north, east) of
// OffsetOnSphere.
double Bearing(double lon1, double lat1, double lon2, double lat2);

// Earth-fixed x, y, z in km of a point at sea level (latitude, longitude in
// degrees); x toward longitude 0, z toward the north pole.
Vec3 GeodeticToCartesian(double latitude, double longitude);

}  // namespace astro
