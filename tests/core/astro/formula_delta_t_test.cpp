#include "core/astro/formula_delta_t.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/astro/delta_t.h"

namespace astro {
namespace {

class FormulaDeltaT : public ::testing::Test {
 protected:
  // Prepared as the settings reader and the dialog's acceptance do: the text,
  // then a loose check evaluation that declares the names it uses.
  static std::shared_ptr<Formula> Prepared(const std::string& text) {
    std::shared_ptr<Formula> f = CreateFormula();
    f->SetFormulaText(text);
    f->Evaluate(true);
    return f;
  }
};

TEST_F(FormulaDeltaT, FormulaReplacesTheBuiltInRuleWithoutOneTheBuiltInApplies) {
  const DeltaTRule formula = FormulaDeltaTRule(Prepared("4.5+51.63*t+4.13*t^2"));
  EXPECT_FALSE(formula.IsBuiltIn());
  for (double t : {-3.0, -1.0, 0.0, 0.8, 2.0}) {
    EXPECT_NEAR(formula(t), 4.5 + 51.63 * t + 4.13 * t * t, 1e-9) << t;
  }
  const DeltaTRule none = FormulaDeltaTRule(nullptr);
  EXPECT_TRUE(none.IsBuiltIn());
  for (double t : {-3.0, -1.0, 0.0, 0.8}) EXPECT_EQ(none(t), BuiltInDeltaT(t)) << t;
}

TEST_F(FormulaDeltaT, ValueIsUsedAsTheEvaluationGivesIt) {
  // Passed the check (t takes 1.2345 there) but meets bad arguments elsewhere:
  // the function table's value, no failure.
  const DeltaTRule ln = FormulaDeltaTRule(Prepared("ln(t)"));
  EXPECT_EQ(ln(-2.0), -2.0);
  EXPECT_EQ(ln(0.0), 0.0);
  EXPECT_NEAR(ln(std::exp(1.0)), 1.0, 1e-12);

  EXPECT_EQ(FormulaDeltaTRule(Prepared("100/t"))(0.0), 1e37);
}

TEST_F(FormulaDeltaT, ConstantAndUpperCaseVariableAndChangedText) {
  // A constant declares nothing; SetVariable finds no "t".
  const DeltaTRule constant = FormulaDeltaTRule(Prepared("65"));
  EXPECT_EQ(constant(-5.0), 65.0);
  EXPECT_EQ(constant(3.0), 65.0);

  // "T" as typed is declared as "T" and found by the name "t".
  EXPECT_EQ(FormulaDeltaTRule(Prepared("T*2"))(2.0), 4.0);

  // The dialog gives the object in force a new text; the rule and its
  // copies share the object.
  std::shared_ptr<Formula> f = Prepared("t+1");
  const DeltaTRule rule = FormulaDeltaTRule(f);
  const DeltaTRule copy = rule;
  EXPECT_EQ(rule(1.0), 2.0);
  f->SetFormulaText(std::string("3*t"));
  f->Evaluate(true);
  EXPECT_EQ(rule(1.0), 3.0);
  EXPECT_EQ(copy(1.0), 3.0);
}

}  // namespace
}  // namespace astro
