#pragma once

// The ephemeris routines the eclipse computations sample.

#include <functional>

namespace eclipse {

// An ecliptic position routine of the kind the lunar (and an optional solar)
// library exports: T in ET Julian centuries since JD 2415020.0 in; ecliptic
// longitude and latitude of the mean equinox of date (radians, longitude not
// reduced) and the distance of the centres (equatorial Earth radii) out.
using EclipticRoutine = std::function<void(double tEt, double& lon, double& lat, double& dist)>;

// An entry as the libraries export it: T by value, the three results as
// extended reals by pointer.
using LibraryPositionEntry = void (*)(long double t, long double* lon, long double* lat,
                                      long double* dist);

// The routine that calls a bound library entry (which must not be null).
inline EclipticRoutine FromLibraryEntry(LibraryPositionEntry entry) {
  return [entry](double tEt, double& lon, double& lat, double& dist) {
    long double l = 0;
    long double b = 0;
    long double r = 0;
    entry(tEt, &l, &b, &r);
    lon = static_cast<double>(l);
    lat = static_cast<double>(b);
    dist = static_cast<double>(r);
  };
}

struct EphemerisRoutines {
  EclipticRoutine moon;  // required
  EclipticRoutine sun;   // optional; empty: the built-in solar theory
};

}  // namespace eclipse
