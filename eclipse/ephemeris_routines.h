#pragma once

// The ephemeris routines the eclipse computations sample.

#include <functional>

namespace eclipse {

// An ecliptic position routine of the kind the lunar (and an optional solar)
// library exports: T in ET Julian centuries since JD 2415020.0 in; ecliptic
// longitude and latitude of the mean equinox of date (radians, longitude not
// reduced) and the distance of the centres (equatorial Earth radii) out.
using EclipticRoutine = std::function<void(double tEt, double& lon, double& lat, double& dist)>;

struct EphemerisRoutines {
  EclipticRoutine moon;  // required
  EclipticRoutine sun;   // optional; empty: the built-in solar theory
};

}  // namespace eclipse
