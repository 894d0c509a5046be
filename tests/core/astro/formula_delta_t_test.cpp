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
  void TearDown() override { SetDeltaTFormula(nullptr); }

  // Prepared as the settings reader and the dialog's acceptance do: the text,
  // then a loose check evaluation that declares the names it uses.
  static std::shared_ptr<Formula> Prepared(const std::string& text) {
    std::shared_ptr<Formula> f = CreateFormula();
    f->SetFormulaText(text);
    f->Evaluate(true);
    return f;
  }
};

TEST_F(FormulaDeltaT, FormulaReplacesTheBuiltInRuleUntilTakenOut) {
  SetDeltaTFormula(Prepared("4.5+51.63*t+4.13*t^2"));
  for (double t : {-3.0, -1.0, 0.0, 0.8, 2.0}) {
    EXPECT_NEAR(DeltaT(t), 4.5 + 51.63 * t + 4.13 * t * t, 1e-9) << t;
  }
  SetDeltaTFormula(nullptr);
  for (double t : {-3.0, -1.0, 0.0, 0.8}) EXPECT_EQ(DeltaT(t), BuiltInDeltaT(t)) << t;
}

TEST_F(FormulaDeltaT, ValueIsUsedAsTheEvaluationGivesIt) {
  // Passed the check (t takes 1.2345 there) but meets bad arguments elsewhere:
  // the function table's value, no failure.
  SetDeltaTFormula(Prepared("ln(t)"));
  EXPECT_EQ(DeltaT(-2.0), -2.0);
  EXPECT_EQ(DeltaT(0.0), 0.0);
  EXPECT_NEAR(DeltaT(std::exp(1.0)), 1.0, 1e-12);

  SetDeltaTFormula(Prepared("100/t"));
  EXPECT_EQ(DeltaT(0.0), 1e37);
}

TEST_F(FormulaDeltaT, ConstantAndUpperCaseVariableAndChangedText) {
  // A constant declares nothing; SetVariable finds no "t".
  SetDeltaTFormula(Prepared("65"));
  EXPECT_EQ(DeltaT(-5.0), 65.0);
  EXPECT_EQ(DeltaT(3.0), 65.0);

  // "T" as typed is declared as "T" and found by the name "t".
  SetDeltaTFormula(Prepared("T*2"));
  EXPECT_EQ(DeltaT(2.0), 4.0);

  // The dialog gives the object in force a new text.
  std::shared_ptr<Formula> f = Prepared("t+1");
  SetDeltaTFormula(f);
  EXPECT_EQ(DeltaT(1.0), 2.0);
  f->SetFormulaText(std::string("3*t"));
  f->Evaluate(true);
  EXPECT_EQ(DeltaT(1.0), 3.0);
}

}  // namespace
}  // namespace astro
