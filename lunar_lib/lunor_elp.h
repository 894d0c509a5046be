// The precise lunar library lunor_elp: the same single export MONDEXAKT as the
// delivered library lunor (declared in lunar_lib/lunor.h), computed from the
// complete lunar theory ELP/MPP02 fitted to DE405 (Chapront & Francou 2003,
// A&A 404, 735; 35901 terms).
//
//   t          Julian centuries of 36525 days since JD 2415020.0, Ephemeris
//              Time (taken as TDB); every finite value is accepted
//   longitude  geocentric ecliptic longitude, mean ecliptic and mean equinox
//              of date, radians, not reduced to one turn
//   latitude   geocentric ecliptic latitude, mean ecliptic of date, radians
//   distance   distance of the centres in Earth equatorial radii (6378.1366 km)
//
// Frame: the series give the longitude on the mean ecliptic of date from the
// fixed departure point of J2000 and the latitude above that ecliptic; the
// general precession in longitude p_A of the same fit (Chapront & Francou
// 2003, with the DE405 correction -0.29965"/cy) carries the longitude to the
// mean equinox of date. Nutation is left to the caller.
//
// Light time: the position is the one seen at the instant t, i.e. the
// geometric geocentric position at t - r/c (about 1.28 s earlier, some 0.7" in
// longitude). This is what the program needs for eclipses: the Sun's entry
// includes its aberration in the same sense.
//
// Accuracy against DE431 over 1800-2200 (the library's tests): within 0.06"
// in longitude, 0.02" in latitude and 0.01 km in distance. Keeps no state,
// allocates nothing, never fails.
#pragma once

#include "lunar_lib/lunor.h"
