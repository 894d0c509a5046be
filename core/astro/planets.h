#pragma once
// The six planets of the star chart: mean orbital elements, heliocentric and
// geocentric positions, illuminated fraction, magnitude and apparent diameter.

#include <array>
#include <cstddef>

namespace astro {

// Planet numbers as used throughout the program (0 means "all" where allowed).
namespace Planet {
constexpr int Mercury = 1;
constexpr int Venus = 2;
constexpr int Mars = 3;
constexpr int Jupiter = 4;
constexpr int Saturn = 5;
constexpr int Uranus = 6;
}  // namespace Planet
constexpr int kPlanetCount = 6;

// Mean elements of one planet, referred to the mean ecliptic and equinox of
// date. Angles in degrees, not reduced.
struct OrbitalElements {
  double meanLongitudeDeg = 0.0;       // L
  double semiMajorAxisAu = 0.0;        // a
  double eccentricity = 0.0;           // e
  double inclinationDeg = 0.0;         // i
  double perihelionArgumentDeg = 0.0;  // omega, argument of perihelion
  double ascendingNodeDeg = 0.0;       // Omega
  double brightnessConstant = 0.0;     // K of the classical magnitude formula (not used)
};

// Elements of Mercury ... Uranus; entry k - 1 belongs to planet k.
struct PlanetElements {
  std::array<OrbitalElements, kPlanetCount> planet{};
  const OrbitalElements& operator[](int k) const {
    return planet.at(static_cast<std::size_t>(k - 1));
  }
};

// Fills L, e, i, omega and Omega of planet k (1 ... 6), or of all six for
// k = 0, from the cubic polynomials in T of the classical mean elements
// (Meeus, Astronomical Formulae for Calculators, chapter "Planets").
// T: Julian centuries of 36525 days from JD 2415020.0, Ephemeris Time.
// Any T is accepted; far from 1900 the polynomials lose their meaning.
// A planet number outside 0 ... 6 throws std::out_of_range.
void ComputePlanetElements(double tEt, int planet, PlanetElements& elements);

// Fills the semi-major axes a (AU) and brightness constants K of all six.
void InitPlanetConstants(PlanetElements& elements);

// The Sun as seen from the Earth at the same instant (the true longitude and
// radius vector of the solar theory): geometric ecliptic longitude of date
// (rad) and radius vector (AU).
struct SolarQuantities {
  double trueLongitudeRad = 0.0;
  double radiusVectorAu = 1.0;
};

// Result of PlanetPositionAt. Ecliptic coordinates refer to the mean ecliptic
// and equinox of date; positions are geometric (no light time, aberration or
// nutation).
struct PlanetPosition {
  double helioLongitudeRad = 0.0;    // l, in [0, 2 pi)
  double helioLatitudeRad = 0.0;     // b, in [0, 2 pi): south latitudes lie near 2 pi
  double radiusVectorAu = 0.0;       // r
  double geoLongitudeRad = 0.0;      // lambda, in [0, 2 pi)
  double geoLatitudeRad = 0.0;       // beta, in [-pi/2, pi/2]
  double distanceAu = 0.0;           // Delta, from the Earth's centre
  double illuminatedFraction = 0.0;  // k, 0 ... 1
  double magnitude = 0.0;            // visual magnitude m
  int apparentDiameterArcsec = 0;    // whole arc seconds, truncated
};

// Visual magnitude of planet k (1 ... 6) by the formulas of the
// Astronomical Almanac (Meeus, Astronomical Algorithms, 2nd ed., ch. 41):
// m = m0 + 5 log10(r Delta) + a polynomial in the phase angle i (degrees,
// between the Sun and the Earth as seen from the planet); for Saturn the
// terms of its rings (ring tilt B and the difference Delta U of the
// Saturnicentric longitudes of the Sun and the Earth in the ring plane,
// Meeus ch. 45). r, Delta and R (Sun-Earth) in AU; l, b heliocentric and
// lambda, beta geocentric ecliptic coordinates of date in radians (used for
// Saturn only). Good to about 0.1 mag against the almanac over the usual
// phase angles; the formulas are fits, not valid for Mercury and Venus
// close to inferior conjunction, where they stay finite.
// A planet number outside 1 ... 6 throws std::out_of_range.
struct MagnitudeGeometry {
  double radiusVectorAu = 1.0;  // r
  double distanceAu = 1.0;      // Delta
  double sunDistanceAu = 1.0;   // R
  double helioLongitudeRad = 0.0;
  double helioLatitudeRad = 0.0;
  double geoLongitudeRad = 0.0;
  double geoLatitudeRad = 0.0;
};
double PlanetMagnitude(double tEt, int planet, const MagnitudeGeometry& g);

// Position of planet k (1 ... 6) at T (Julian centuries from JD 2415020.0,
// Ephemeris Time = TT).
//
// The heliocentric l, b, r come from the planetary theory VSOP87, version D
// (Bretagnon & Francou 1988, Astron. Astrophys. 202, 309), abridged to about
// 3200 terms that stay within about 1" of the full series from -2000 to
// +4000. The full theory is good to 1" for 4000 years around 2000 for
// Mercury ... Mars, 2000 years for Jupiter and Saturn, 6000 for Uranus.
// The geocentric place follows from the given Sun; an error e in the Sun's
// longitude moves the planet by about e * R / Delta (the low-precision solar
// theory: e of about 0.01 degree).
// Illuminated fraction k = (1 + cos(lambda - l)) / 2; magnitude by
// PlanetMagnitude; diameter = its value at 1 AU divided by Delta. A planet number outside 1 ... 6 throws std::out_of_range.
PlanetPosition PlanetPositionAt(double tEt, int planet, const SolarQuantities& sun);

}  // namespace astro
