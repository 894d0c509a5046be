#include "core/astro/planets.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"

namespace astro {

namespace {

// c0 + c1 T + c2 T^2 + c3 T^3, T in Julian centuries from JD 2415020.0 (ET).
struct Cubic {
  double c0, c1, c2, c3;
  double operator()(double t) const { return c0 + t * (c1 + t * (c2 + t * c3)); }
};

struct ElementPolynomials {
  Cubic meanLongitudeDeg, eccentricity, inclinationDeg, perihelionArgumentDeg, ascendingNodeDeg;
};

// Mean elements of date (Meeus, Astronomical Formulae for Calculators,
// chapter on the planets; after Newcomb and Le Verrier).
constexpr ElementPolynomials kElementPolynomials[kPlanetCount] = {
    // Mercury
    {{178.179078, 149474.07078, 0.0003011, 0.0},
     {0.20561421, 0.00002046, -0.000000030, 0.0},
     {7.002881, 0.0018608, -0.0000183, 0.0},
     {28.753753, 0.3702806, 0.0001208, 0.0},
     {47.145944, 1.1852083, 0.0001739, 0.0}},
    // Venus
    {{342.767053, 58519.21191, 0.0003097, 0.0},
     {0.00682069, -0.00004774, 0.000000091, 0.0},
     {3.393631, 0.0010056, -0.000001, 0.0},
     {54.384186, 0.5081861, -0.0013864, 0.0},
     {75.779647, 0.89985, 0.00041, 0.0}},
    // Mars
    {{293.737334, 19141.69551, 0.0003107, 0.0},
     {0.0933129, 0.000092064, -0.000000077, 0.0},
     {1.850333, -0.000675, 0.0000126, 0.0},
     {285.431761, 1.0697667, 0.0001313, 0.00000414},
     {48.786442, 0.7709917, -0.0000014, -0.00000533}},
    // Jupiter
    {{238.049257, 3036.301986, 0.0003347, -0.00000165},
     {0.04833475, 0.00016418, -0.0000004676, -0.0000000017},
     {1.308736, -0.0056961, 0.0000039, 0.0},
     {273.277558, 0.5994317, 0.00070405, 0.00000508},
     {99.443414, 1.01053, 0.00035222, -0.00000851}},
    // Saturn
    {{266.564377, 1223.509884, 0.0003245, -0.0000058},
     {0.05589232, -0.0003455, -0.000000728, 0.00000000074},
     {2.492519, -0.0039189, -0.00001549, 0.00000004},
     {338.3078, 1.0852207, 0.00097854, 0.00000992},
     {112.790414, 0.8731951, -0.00015218, -0.00000531}},
    // Uranus
    {{244.19747, 429.863546, 0.000316, -0.0000006},
     {0.046344, -0.00002658, 0.000000077, 0.0},
     {0.772464, 0.0006253, 0.0000395, 0.0},
     {98.071581, 0.985765, -0.0010745, -0.00000061},
     {73.477111, 0.4986678, 0.0013117, 0.0}},
};

struct PlanetConstants {
  double semiMajorAxisAu;
  double brightnessConstant;  // K
  double diameterAt1AuArcsec;
};
constexpr PlanetConstants kPlanetConstants[kPlanetCount] = {
    {0.3870986, 0.000001918, 6.74},  // Mercury
    {0.7233316, 0.00001721, 16.92},  // Venus
    {1.5236883, 0.000004539, 9.36},  // Mars
    {5.202561, 0.0001994, 196.74},   // Jupiter
    {9.554747, 0.000174, 165.6},     // Saturn
    {19.21814, 0.00007768, 65.8},    // Uranus
};

// Magnitude at r = Delta = 1 AU and phase angle 0, and the coefficients of
// i, i^2 and i^3 (i in degrees): the Astronomical Almanac's formulas
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 41).
struct MagnitudeCoefficients {
  double m0, c1, c2, c3;
};
constexpr MagnitudeCoefficients kMagnitudeCoefficients[kPlanetCount] = {
    {-0.42, 0.0380, -0.000273, 0.000002},   // Mercury
    {-4.40, 0.0009, 0.000239, -0.00000065},  // Venus
    {-1.52, 0.016, 0.0, 0.0},                // Mars
    {-9.40, 0.005, 0.0, 0.0},                // Jupiter
    {-8.88, 0.0, 0.0, 0.0},                  // Saturn, with its ring terms
    {-7.19, 0.0, 0.0, 0.0},                  // Uranus
};
// Saturn's rings: magnitude per degree of Delta U, and the coefficients of
// sin|B| and sin^2 B (Meeus ch. 41).
constexpr double kSaturnDeltaUPerDeg = 0.044;
constexpr double kSaturnSinB = -2.60;
constexpr double kSaturnSinB2 = 1.25;
// Inclination and node of the ring plane on the ecliptic of date, degrees,
// T in Julian centuries from J2000.0 (Meeus ch. 45).
constexpr Cubic kSaturnRingInclinationDeg{28.075216, -0.012998, 0.000004, 0.0};
constexpr Cubic kSaturnRingNodeDeg{169.508470, 1.394681, 0.000412, 0.0};

struct VsopTerm {
  double amplitude;  // rad (l, b) or AU (r)
  double phaseRad;
  double frequencyRadPerMillennium;
};
struct VsopSeries {
  int first;
  int count;
};
#include "core/astro/planets_vsop87d.inc"

constexpr int kVsopLongitude = 0;
constexpr int kVsopLatitude = 1;
constexpr int kVsopRadius = 2;
constexpr int kVsopPowers = 6;

// Julian millennia from J2000.0 for T in centuries from JD 2415020.0.
double MillenniaFromJ2000(double t) {
  return (t - 1.0) / 10.0;
}

double EvaluateVsop(int planetIndex, int coordinate, double tau) {
  double sum = 0.0;
  double power = 1.0;
  for (int n = 0; n < kVsopPowers; ++n) {
    const VsopSeries& s = kVsopSeries[planetIndex][coordinate][n];
    double series = 0.0;
    for (int k = s.first; k < s.first + s.count; ++k) {
      const VsopTerm& term = kVsopTerms[k];
      series += term.amplitude * std::cos(term.phaseRad + term.frequencyRadPerMillennium * tau);
    }
    sum += series * power;
    power *= tau;
  }
  return sum;
}

int PlanetIndex(int planet) {
  if (planet < 1 || planet > kPlanetCount) {
    throw std::out_of_range("planet number " + std::to_string(planet) + " outside 1 ... 6");
  }
  return planet - 1;
}

}  // namespace

void ComputePlanetElements(double tEt, int planet, PlanetElements& elements) {
  if (planet == 0) {
    for (int k = 1; k <= kPlanetCount; ++k) ComputePlanetElements(tEt, k, elements);
    return;
  }
  const int index = PlanetIndex(planet);
  const ElementPolynomials& p = kElementPolynomials[index];
  OrbitalElements& e = elements.planet[static_cast<std::size_t>(index)];
  e.meanLongitudeDeg = p.meanLongitudeDeg(tEt);
  e.eccentricity = p.eccentricity(tEt);
  e.inclinationDeg = p.inclinationDeg(tEt);
  e.perihelionArgumentDeg = p.perihelionArgumentDeg(tEt);
  e.ascendingNodeDeg = p.ascendingNodeDeg(tEt);
}

void InitPlanetConstants(PlanetElements& elements) {
  for (std::size_t k = 0; k < elements.planet.size(); ++k) {
    elements.planet[k].semiMajorAxisAu = kPlanetConstants[k].semiMajorAxisAu;
    elements.planet[k].brightnessConstant = kPlanetConstants[k].brightnessConstant;
  }
}

double PlanetMagnitude(double tEt, int planet, const MagnitudeGeometry& g) {
  const MagnitudeCoefficients& c = kMagnitudeCoefficients[PlanetIndex(planet)];
  const double r = g.radiusVectorAu;
  const double delta = g.distanceAu;
  const double cosI = std::clamp(
      (r * r + delta * delta - g.sunDistanceAu * g.sunDistanceAu) / (2.0 * r * delta), -1.0, 1.0);
  const double i = std::acos(cosI) * kRadToDeg;
  double m = c.m0 + 5.0 * std::log10(r * delta) + i * (c.c1 + i * (c.c2 + i * c.c3));
  if (planet == Planet::Saturn) {
    const double t2000 = tEt - 1.0;
    const double inc = kSaturnRingInclinationDeg(t2000) * kDegToRad;
    const double node = kSaturnRingNodeDeg(t2000) * kDegToRad;
    // Ring tilt towards the Earth, and the Saturnicentric longitudes in the
    // ring plane of the Sun (from l, b) and of the Earth (from lambda, beta).
    auto ringLongitude = [&](double lon, double lat) {
      return std::atan2(std::sin(inc) * std::sin(lat) +
                            std::cos(inc) * std::cos(lat) * std::sin(lon - node),
                        std::cos(lat) * std::cos(lon - node));
    };
    const double sinB = std::sin(inc) * std::cos(g.geoLatitudeRad) *
                            std::sin(g.geoLongitudeRad - node) -
                        std::cos(inc) * std::sin(g.geoLatitudeRad);
    double deltaU = std::fabs(ringLongitude(g.helioLongitudeRad, g.helioLatitudeRad) -
                              ringLongitude(g.geoLongitudeRad, g.geoLatitudeRad)) *
                    kRadToDeg;
    if (deltaU > 180.0) deltaU = 360.0 - deltaU;
    m += kSaturnDeltaUPerDeg * deltaU + kSaturnSinB * std::fabs(sinB) + kSaturnSinB2 * sinB * sinB;
  }
  return m;
}

PlanetPosition PlanetPositionAt(double tEt, int planet, const SolarQuantities& sun) {
  const int index = PlanetIndex(planet);
  const PlanetConstants& constants = kPlanetConstants[index];
  PlanetPosition p;

  const double tau = MillenniaFromJ2000(tEt);
  p.helioLongitudeRad = Reduce2Pi(EvaluateVsop(index, kVsopLongitude, tau));
  p.helioLatitudeRad = Reduce2Pi(EvaluateVsop(index, kVsopLatitude, tau));
  p.radiusVectorAu = EvaluateVsop(index, kVsopRadius, tau);

  // Geocentric place: the Earth lies at the Sun's longitude + 180 degrees.
  const double r = p.radiusVectorAu;
  const double cosB = std::cos(p.helioLatitudeRad);
  const double y = r * cosB * std::sin(p.helioLongitudeRad - sun.trueLongitudeRad);
  const double x =
      r * cosB * std::cos(p.helioLongitudeRad - sun.trueLongitudeRad) + sun.radiusVectorAu;
  const double z = r * std::sin(p.helioLatitudeRad);
  p.geoLongitudeRad = Reduce2Pi(Atan2Positive(x, y) + sun.trueLongitudeRad);
  p.distanceAu = std::sqrt(x * x + y * y + z * z);
  p.geoLatitudeRad = ArcSin(z / p.distanceAu);

  p.illuminatedFraction = (1.0 + std::cos(p.geoLongitudeRad - p.helioLongitudeRad)) / 2.0;
  p.magnitude = PlanetMagnitude(tEt, planet,
                                {r, p.distanceAu, sun.radiusVectorAu, p.helioLongitudeRad,
                                 p.helioLatitudeRad, p.geoLongitudeRad, p.geoLatitudeRad});
  p.apparentDiameterArcsec = TruncToInt<int>(constants.diameterAt1AuArcsec / p.distanceAu);
  return p;
}

}  // namespace astro
