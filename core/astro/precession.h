#pragma once
// Precession of equatorial star places between two epochs.

namespace astro {

// Epoch spans shorter than this (in years) use the first-order formula.
constexpr double kShortPrecessionLimitYears = 200.0;

// Precesses a mean place (right ascension in hours, declination in degrees,
// both in and out) from epoch `fromEpoch` to epoch `toEpoch` (decimal years;
// an epoch Y.f is 1 January 0h of year Y, of the calendar in force, plus
// f * 365.25 days). No proper motion, no nutation.
//
// |to - from| < 200 years: first-order annual precession in right ascension
// and declination with Newcomb's rates (m = 3.07234 s, n = 20.0468" per
// year at 1900; Meeus, Astronomical Formulae for Calculators, chapter on
// precession). Good to about 1" for 50 years away from the poles; near the
// poles the first-order formula breaks down.
// Otherwise the rigorous rotation by Newcomb's zeta, z and theta (same
// chapter), good to a few arc seconds over several centuries.
// Results: right ascension in [0, 24) hours, declination in [-90, 90]
// degrees; a short-method step that carries a star over a pole brings it
// back on the far side (declination 180 - delta, right ascension + 12 h).
// Any epochs are accepted.
void PrecessPosition(double fromEpoch, double toEpoch, double& raHours, double& decDeg);

}  // namespace astro
