#pragma once
// The user's Delta-T formula as a Delta-T rule.

#include <memory>

#include "core/astro/delta_t.h"
#include "core/astro/formula.h"

namespace astro {

// The rule of `formula`: at T it sets the formula's variable "t" to T (when
// the formula declares it) and returns its normal evaluation, ET - UT in
// seconds. The value is used as the evaluation gives it, whatever errors it
// records; guarded operations give defined values (see Formula). The rule
// shares ownership of the object, so a later change of its text (the
// settings dialog) takes effect at the rule's next evaluation. nullptr gives
// the built-in rule. The formula is expected to have passed the check
// (CheckFormulaText, or the settings reader's test); it is evaluated on the
// calling thread.
DeltaTRule FormulaDeltaTRule(std::shared_ptr<Formula> formula);

}  // namespace astro
