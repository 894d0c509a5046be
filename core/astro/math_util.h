#pragma once
// Small numeric helpers used throughout the program. Every rounding of the
// program goes through these two so that the rules stay the same everywhere.

#include <cmath>
#include <cstdint>
#include <limits>

namespace astro {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

// round(x): to the nearest integer, halves to the even neighbour
// (the default rounding mode of IEEE 754 arithmetic).
inline double Round(double x) {
  return std::nearbyint(x);
}

// trunc(x): toward zero.
inline double Trunc(double x) {
  return std::trunc(x);
}

// Fractional part with the sign of x: x - trunc(x).
inline double Frac(double x) {
  return x - std::trunc(x);
}

// -1, 0 or +1.
inline double Sign(double x) {
  return (x > 0.0) ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}

// trunc(x) as an integer of type Int, saturated at the limits of Int;
// NaN gives 0. Keeps conversions of arbitrary input free of undefined behaviour.
template <typename Int>
inline Int TruncToInt(double x) {
  if (std::isnan(x)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (x <= lo) return std::numeric_limits<Int>::min();
  if (x >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(x);
}

// round(x) (halves to even) as a saturated integer.
template <typename Int>
inline Int RoundToInt(double x) {
  return TruncToInt<Int>(Round(x));
}

}  // namespace astro
