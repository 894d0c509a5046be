/*
 * Binds a shared formula into a callable that stores its argument in "t", then runs a normal
 * evaluation.
 */
#include "core/astro/formula_delta_t.h"

#include <utility>

namespace astro {

DeltaTRule FormulaDeltaTRule(std::shared_ptr<Formula> formula) {
  if (!formula) return DeltaTRule();
  return DeltaTRule([formula = std::move(formula)](double t) {
    formula->SetVariable("t", t);
    return formula->Evaluate(false);
  });
}

}  // namespace astro
