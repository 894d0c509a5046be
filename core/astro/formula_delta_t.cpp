#include "core/astro/formula_delta_t.h"

#include <utility>

#include "core/astro/delta_t.h"

namespace astro {

void SetDeltaTFormula(std::shared_ptr<Formula> formula) {
  if (!formula) {
    SetDeltaTRule({});
    return;
  }
  SetDeltaTRule([formula = std::move(formula)](double t) {
    formula->SetVariable("t", t);
    return formula->Evaluate(false);
  });
}

}  // namespace astro
