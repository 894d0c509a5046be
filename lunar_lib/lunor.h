// The one export of the lunar library: the Moon's geocentric position.
// Plain C linkage so that the program can look the entry up by its name.
#pragma once

#if defined(__GNUC__)
#define LUNOR_EXPORT __attribute__((visibility("default")))
#else
#define LUNOR_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Geocentric position of the Moon, geometric, referred to the ecliptic and
// the mean equinox of date (nutation is left to the caller).
//   t          Julian centuries of 36525 days since JD 2415020.0, Ephemeris Time;
//              every finite value is accepted (negative before 1900)
//   longitude  ecliptic longitude in radians, not reduced to one turn
//              (grows by about 8400 radians per century)
//   latitude   ecliptic latitude in radians
//   distance   distance of the centres in Earth equatorial radii (1/sin of
//              the horizontal parallax)
// Truncated series of E. W. Brown's lunar theory as abridged by J. Meeus,
// Astronomical Formulae for Calculators (4th ed. 1988), the chapter on the
// Moon's position: 50 longitude, 45 latitude and 31 parallax terms, in
// extended (80-bit) arithmetic. Keeps no state, allocates nothing, never fails.
LUNOR_EXPORT void MONDEXAKT(long double t, long double* longitude, long double* latitude,
                            long double* distance);

#ifdef __cplusplus
}
#endif
