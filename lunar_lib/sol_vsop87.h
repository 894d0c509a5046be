// The solar library sol_vsop87: the entry MONDEXAKT of a Sun library, computed
// from the complete VSOP87D series of the Earth (Bretagnon & Francou 1988,
// A&A 202, 309; 2425 terms).
//
//   t          Julian centuries of 36525 days since JD 2415020.0, Ephemeris
//              Time (taken as TDB)
//   longitude  geocentric ecliptic longitude of the Sun, mean ecliptic and
//              mean equinox of date, radians in [0, 2pi), annual aberration
//              included (-20.4898"/R), nutation not
//   latitude   geocentric ecliptic latitude, radians
//   distance   Sun-Earth distance in Earth equatorial radii (6378.1366 km)
//
// The heliocentric Earth of VSOP87D (dynamical frame of date) is turned
// round to the geocentric Sun (Meeus, "Astronomical Algorithms", 2nd ed.
// 1998, ch. 25); its longitude takes the precession rate of the lunar library
// lunor_elp, so that the Sun and the Moon share one equinox, and stays in the
// dynamical frame of that library (no FK5 reduction). Accuracy better than 0.2"
// over 1800-2200 against DE431; keeps no state, allocates nothing.
#pragma once

#include "lunar_lib/lunor.h"
