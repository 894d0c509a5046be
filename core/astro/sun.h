#pragma once
// The Sun after Newcomb in the low-precision form of Meeus, "Astronomical
// Formulae for Calculators", ch. 18, the mean obliquity of the ecliptic and
// the nutation of ch. 15 (the larger terms of the IAU 1980 series).
//
// Time argument T: Julian centuries of 36525 days from JD 2415020.0 (1900
// January 0, 12h) in ephemeris time. Angles inside in radians.

#include "core/astro/calendar.h"

namespace astro {

// Astronomical units per Earth radius inverse: Earth radii in one AU.
inline constexpr double kEarthRadiiPerAu = 23454.8;
// The Sun's semidiameter at 1 AU (Auwers, 959.63"), in arc seconds and as
// the degrees the eclipse and star chart computations divide by the distance
// in AU (rounded to six decimals).
inline constexpr double kSunSemidiameterArcsecAtOneAu = 959.63;
inline constexpr double kSunSemidiameterDegAtOneAu = 0.266564;
// Annual aberration, subtracted from the true longitude of the Sun (20.484").
inline constexpr double kAberrationDeg = 0.00569;

// State shared by the solar theory, the obliquity and the nutation. Callers
// own it: the eclipse computations share one, the star chart has its own.
struct AstroContext {
  // Mean longitude of the Sun minus 180 deg, [0, 2pi) (only twice this
  // angle enters the nutation, so the shift changes nothing there).
  double meanLongitudeShifted = 0.0;
  double trueLongitude = 0.0;  // geometric ecliptic longitude of the Sun, [0, 2pi)
  double radiusVector = 1.0;   // Sun-Earth distance, AU
  double meanAnomaly = 0.0;    // of the Sun, [0, 2pi)
  double cosObliquity = 1.0;   // of the mean obliquity, written by MeanObliquity
  double sinObliquity = 0.0;
};

// Fills the four solar fields of the context for T (ET).
void SunPosition(double t, AstroContext& context);

// True anomaly (radians) for mean anomaly m (radians) and eccentricity e < 1,
// by Newton's method on Kepler's equation until the residual is below 1e-9.
double SolveKepler(double m, double e);

// Mean obliquity of the ecliptic in radians at 0h of the date (Meeus ch. 18,
// 23.452294 deg - 46.845" T0 ...); stores its cosine and sine in the context.
double MeanObliquity(const CalendarDate& date, AstroContext& context);

struct NutationAngles {
  double moonMeanLongitude = 0.0;  // L'
  double sunMeanAnomaly = 0.0;     // M
  double moonMeanAnomaly = 0.0;    // M'
  double moonNode = 0.0;           // Omega, longitude of the ascending node
};

// The fundamental arguments of the nutation for T, radians, not reduced.
NutationAngles NutationArguments(double t);

// Corrects right ascension (hours, [0, 24) on return) and declination
// (degrees) for nutation in longitude and obliquity at T (ET). Uses the
// mean-longitude field and the obliquity of the context.
void ApplyNutation(double t, double& ra, double& dec, const AstroContext& context);

// Mean obliquity in degrees times the cosine of the context's mean-longitude
// field for the date at 0h; runs SunPosition and MeanObliquity for it.
double SolarTiltTerm(const CalendarDate& date, AstroContext& context);

}  // namespace astro
