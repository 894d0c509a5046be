#pragma once
// Delta-T = ET - UT in seconds, as a function of the time argument T
// (Julian centuries from JD 2415020.0).

#include <functional>
#include <utility>

namespace astro {

// The built-in rule, in seconds:
//   T <= -1 (up to 1800): 60 (0.41 + 1.2053 T + 0.4992 T^2)
//   T >  -1:              4.5027 + 51.63 T + 4.13 T^2
// The branches do not join at T = -1, which belongs to the first.
double BuiltInDeltaT(double t);

// The Delta-T rule a computation uses: the built-in one, or one given as a
// function of T (the user's formula, FormulaDeltaTRule). The program's
// settings record holds the rule in force (app::DeltaTRuleOf) and hands it
// to each computation that proposes a Delta-T of its own. A copy shares the
// function; a rule over a formula writes the formula's variable when
// evaluated, so it is evaluated on one thread at a time.
class DeltaTRule {
 public:
  using Function = std::function<double(double t)>;  // T -> seconds

  DeltaTRule() = default;  // the built-in rule
  explicit DeltaTRule(Function function) : function_(std::move(function)) {}

  // ET - UT in seconds at T.
  double operator()(double t) const { return function_ ? function_(t) : BuiltInDeltaT(t); }

  bool IsBuiltIn() const { return !function_; }

 private:
  Function function_;
};

}  // namespace astro
