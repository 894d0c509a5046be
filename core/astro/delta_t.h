#pragma once
// Delta-T = ET - UT in seconds, as a function of the time argument T
// (Julian centuries from JD 2415020.0).

#include <functional>

namespace astro {

using DeltaTRule = std::function<double(double t)>;  // T -> seconds

// Puts a rule in force for every later DeltaT call (the user's formula);
// an empty rule restores the built-in one.
void SetDeltaTRule(DeltaTRule rule);

// The built-in rule, in seconds:
//   T <= -1 (up to 1800): 60 (0.41 + 1.2053 T + 0.4992 T^2)
//   T >  -1:              4.5027 + 51.63 T + 4.13 T^2
// The branches do not join at T = -1, which belongs to the first.
double BuiltInDeltaT(double t);

// The rule in force.
double DeltaT(double t);

}  // namespace astro
