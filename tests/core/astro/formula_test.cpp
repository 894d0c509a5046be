/*
 * Tests the formula evaluator and the check applied to a formula typed by the user. A Formula is
 * given its text first, then its variables, because setting a text empties the variable list;
 * Evaluate then returns a value and leaves an error record to be read. Evaluate(false) uses the
 * declared values, Evaluate(true) puts one fixed check value in place of each name, and
 * CheckFormulaText turns the outcome into acceptance or a message. Tables fix single results,
 * while nested, long and random texts test that limits and invariants hold.
 */
#include "core/astro/formula.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace astro {
namespace {

constexpr double kPi = std::numbers::pi;
// Marks cases whose error position is not compared; real positions are unsigned, so -1 cannot be
// one.
constexpr int kAnyPosition = -1;

// Keeps the order in which the errors were recorded, and turns them into numbers so the tables can
// list them briefly.
std::vector<int> Codes(const Formula& f) {
  std::vector<int> codes;
  for (FormulaError e : f.ErrorCodes()) codes.push_back(static_cast<int>(e));
  return codes;
}

// A normal evaluation with "t" declared at the given value.
struct EvalCase {
  // Powers group from the left, so 2^3^2 is 64, and bind tighter than a leading minus, so -2^2 is
  // -4. A minus after an operator takes in the whole following product: 2^-1*3 is 2^-(1*3) =
  // 0.125. Comparisons bind loosest and give 1 or 0.
  std::string text;
  double t;
  // An arithmetic fault does not stop the evaluation; a substitute goes into the rest of the
  // calculation. 1/0 yields 1e37, sqrt(-4) yields -4 and asin(2) yields pi/2.
  double value;
  // Each code appears once, in the order first met: 1 overflow or a too small exp argument, 2
  // division by zero, 3 root or broken power of a negative number, 4 logarithm, 5 asin or acos
  // argument, 9 syntax or, in a normal evaluation, an undeclared name.
  std::vector<int> codes;
  // Counts the characters read when the first error was met: for 1/0 it is 3, and for the sum
  // starting with ln(0) it is 5, whatever follows. 0 also stands for no error.
  int position;  // FirstErrorPosition, or kAnyPosition
};

// GoogleTest prints the parameter through this, so a failure names the formula text.
std::ostream& operator<<(std::ostream& os, const EvalCase& c) {
  return os << "'" << c.text << "'";
}

class FormulaEvaluation : public ::testing::TestWithParam<EvalCase> {};

TEST_P(FormulaEvaluation, ValueErrorsAndPosition) {
  const EvalCase& c = GetParam();
  Formula f;
  f.SetFormulaText(c.text);
  // Has to follow SetFormulaText, which would drop the variable again.
  f.AddVariable("t", c.t);
  const double value = f.Evaluate(false);
  // The tolerance is absolute up to 1 and relative above, since results run from 0 to 1e37, where
  // a fixed 1e-12 would be far below the spacing of doubles.
  EXPECT_NEAR(value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value)));
  EXPECT_EQ(Codes(f), c.codes);
  if (c.position != kAnyPosition) {
    EXPECT_EQ(f.FirstErrorPosition(), static_cast<std::size_t>(c.position));
  }
  if (c.codes.empty()) {
    EXPECT_EQ(f.FirstErrorPosition(), 0u);
  }
  EXPECT_EQ(f.Depth(), 0);
  // This wording is the normal status after any evaluation of a text, errors or not; what matters
  // is the 0 at its end, the balance of calls and returns.
  EXPECT_EQ(f.Status(), "Fataler Fehler! Ungleiche Aufruf-Return Zahl= 0");
}

// Values worked out by hand from the grammar and the guarded operations.
INSTANTIATE_TEST_SUITE_P(
    Language, FormulaEvaluation,
    ::testing::Values(
        // precedence, grouping and unary signs
        EvalCase{"2+3*4", 0, 14, {}, 0}, EvalCase{"(2+3)*4", 0, 20, {}, 0},
        EvalCase{"2^3^2", 0, 64, {}, 0}, EvalCase{"-2^2", 0, -4, {}, 0},
        EvalCase{"2^-1", 0, 0.5, {}, 0}, EvalCase{"2^-1*3", 0, 0.125, {}, 0},
        EvalCase{"-2*3+1", 0, -5, {}, 0}, EvalCase{"+2^2", 0, 4, {}, 0},
        EvalCase{"--2", 0, 2, {}, 0}, EvalCase{"2*-3", 0, -6, {}, 0},
        EvalCase{"2-3-4", 0, -5, {}, 0}, EvalCase{"8/2/2", 0, 2, {}, 0},
        EvalCase{"4.5+51.63*t+4.13*t^2", 2, 4.5 + 51.63 * 2 + 4.13 * 4, {}, 0},
        // powers
        EvalCase{"(-2)^3", 0, -8, {}, 0}, EvalCase{"(-2)^2", 0, 4, {}, 0},
        EvalCase{"(-8)^(1/3)", 0, -2, {3}, kAnyPosition},
        EvalCase{"(-2)^0.5", 0, -std::sqrt(2.0), {3}, kAnyPosition}, EvalCase{"0^0", 0, 0, {}, 0},
        EvalCase{"0^-1", 0, 0, {}, 0}, EvalCase{"2^200", 0, 1e37, {1}, kAnyPosition},
        EvalCase{"t^2", -3, 9, {}, 0},
        // guarded products and quotients
        EvalCase{"1/0", 0, 1e37, {2}, 3}, EvalCase{"(-1)/0", 0, -1e37, {2}, kAnyPosition},
        EvalCase{"1e30*1e30", 0, 1e30, {1}, kAnyPosition}, EvalCase{"0*1e38", 0, 0, {}, 0},
        // functions
        EvalCase{"exp(85.19)", 0, 1e37, {1}, kAnyPosition},
        EvalCase{"exp(-86)", 0, 0, {1}, kAnyPosition},
        EvalCase{"exp(1)", 0, std::numbers::e, {}, 0},
        EvalCase{"sqrt(-4)", 0, -4, {3}, kAnyPosition}, EvalCase{"sqrt(2.25)", 0, 1.5, {}, 0},
        EvalCase{"ln(0)", 0, 0, {4}, kAnyPosition}, EvalCase{"ln(-2)", 0, -2, {4}, kAnyPosition},
        EvalCase{"asin(2)", 0, kPi / 2, {5}, kAnyPosition},
        EvalCase{"asin(-1)", 0, -kPi / 2, {}, 0}, EvalCase{"asin(-0.5)", 0, -kPi / 6, {}, 0},
        EvalCase{"acos(-1)", 0, kPi, {}, 0}, EvalCase{"acos(0)", 0, kPi / 2, {}, 0},
        EvalCase{"acos(1)", 0, 0, {}, 0}, EvalCase{"acos(-0.5)", 0, 2 * kPi / 3, {}, 0},
        EvalCase{"acos(-1.5)", 0, kPi / 2, {5}, kAnyPosition}, EvalCase{"sin(pi/2)", 0, 1, {}, 0},
        EvalCase{"cos(pi)", 0, -1, {}, 0}, EvalCase{"tan(pi/4)", 0, 1, {}, 0},
        EvalCase{"atan(1)", 0, kPi / 4, {}, 0}, EvalCase{"sqr(-3)", 0, 9, {}, 0},
        EvalCase{"abs(-2.5)", 0, 2.5, {}, 0},
        EvalCase{"sign(-3)+sign(0)*5+sign(7)*10", 0, 9, {}, 0},
        EvalCase{"sin(t)^2", 1, std::sin(1.0) * std::sin(1.0), {}, 0},
        EvalCase{"sin-t*2", -1, std::sin(2.0), {}, 0},
        EvalCase{"ln(0)+1/0+sqrt(-1)+exp(99)+asin(3)",
                 0,
                 0 + 1e37 - 1 + 1e37 + kPi / 2,
                 {4, 2, 3, 1, 5},
                 5},
        // comparisons and shifts
        EvalCase{"t<0", -1, 1, {}, 0}, EvalCase{"t>=0", -1, 0, {}, 0},
        EvalCase{"t=-1", -1, 1, {}, 0}, EvalCase{"t<>-1", -1, 0, {}, 0},
        EvalCase{"2*3>5", 0, 1, {}, 0}, EvalCase{"1+(2<3)", 0, 2, {}, 0},
        EvalCase{"1<2<3", 0, 1, {}, 0}, EvalCase{"1+1=2", 0, 1, {}, 0},
        EvalCase{"2==2", 0, 1, {}, 0}, EvalCase{"2=<3", 0, 1, {}, 0}, EvalCase{"3=>2", 0, 1, {}, 0},
        EvalCase{"2<=1", 0, 0, {}, 0}, EvalCase{"3><5", 0, 1, {}, 0}, EvalCase{"5><3", 0, 0, {}, 0},
        EvalCase{"5>>1", 0, 2, {}, 0}, EvalCase{"1<<4", 0, 16, {}, 0},
        EvalCase{"(-1)>>28", 0, 15, {}, 0}, EvalCase{"1<<31", 0, -2147483648.0, {}, 0},
        EvalCase{"1<<33", 0, 2, {}, 0}, EvalCase{"1<<-1", 0, -2147483648.0, {}, 0},
        EvalCase{"4294967297<<1", 0, 2, {}, 0}, EvalCase{"1e30>>1", 0, 0, {}, 0},
        // numbers
        EvalCase{"1e-3", 0, 0.001, {}, 0}, EvalCase{"2.5E2", 0, 250, {}, 0},
        EvalCase{"1E+2", 0, 100, {}, 0}, EvalCase{".5", 0, 0.5, {}, 0}, EvalCase{"3.", 0, 3, {}, 0},
        EvalCase{"1e", 0, 0, {9}, 2}, EvalCase{"2t", 0, 2, {9}, 1},
        EvalCase{"1.2.3", 0, 1.2, {9}, 3}, EvalCase{"1e+", 0, 0, {9}, 3},
        EvalCase{"1e5e", 0, 1e5, {9}, 3},
        // beyond the real range: counted as overflow, saturated
        EvalCase{"1e400", 0, 1e37, {1}, kAnyPosition}, EvalCase{"1e-400", 0, 0, {}, 0},
        EvalCase{"1e38+1e38", 0, 1e37, {1}, kAnyPosition},
        EvalCase{"-1e38-1e38", 0, -1e37, {1}, kAnyPosition},
        EvalCase{"sqr(1e20)", 0, 1e37, {1}, kAnyPosition},
        EvalCase{"1e38/1e-38", 0, 1e37, {1}, kAnyPosition},
        // names
        EvalCase{"T", 4, 4, {}, 0}, EvalCase{"x", 4, 0, {9}, 1}, EvalCase{"SIN(t)", 4, 0, {9}, 3},
        EvalCase{"PI", 4, 0, {9}, 2}, EvalCase{"2+ 3", 4, 2, {9}, 4},  // " 3" is a name
        // text structure
        EvalCase{"", 0, 0, {9}, 0}, EvalCase{"t)", 5, 5, {9}, 1}, EvalCase{"(t", 5, 5, {}, 0},
        EvalCase{"2+", 0, 2, {9}, 2}, EvalCase{"()", 0, 0, {9}, 1}));

// Tells apart an object without text, which evaluates to 0 with no error, and one with an empty
// text, which is a syntax error.
TEST(Formula, NewObjectAndTextHandling) {
  auto f = CreateFormula();
  EXPECT_FALSE(f->HasText());
  EXPECT_EQ(f->VariableCount(), 0);
  EXPECT_EQ(f->ErrorCount(), 0);
  EXPECT_FALSE(f->StrictNames());
  EXPECT_TRUE(f->Status().empty());
  EXPECT_EQ(f->ParenBalance(), 0);

  // Without text: 0, no error, no status.
  EXPECT_EQ(f->Evaluate(false), 0.0);
  EXPECT_EQ(f->ErrorCount(), 0);
  EXPECT_TRUE(f->Status().empty());

  // An empty string given as the object's copy means no text; given as the
  // text itself it is an empty text, which is a syntax error.
  f->SetFormulaString("");
  EXPECT_FALSE(f->HasText());
  f->SetFormulaText(std::string());
  ASSERT_TRUE(f->HasText());
  f->Evaluate(false);
  EXPECT_EQ(Codes(*f), std::vector<int>{9});

  // Setting a text empties the variable list; the text ends at a NUL.
  f->AddVariable("t", 1);
  // The explicit length of 11 puts the NUL and the letters after it into the string; without it
  // the constructor would stop at the NUL and the test would prove nothing.
  f->SetFormulaString(std::string("3*t\0garbage", 11));
  EXPECT_EQ(f->Text(), "3*t");
  EXPECT_EQ(f->VariableCount(), 0);
  f->AddVariable("t", 2);
  f->SetFormulaText(std::nullopt);
  EXPECT_FALSE(f->HasText());
  EXPECT_EQ(f->VariableCount(), 0);

  // The balance is opening minus closing parentheses without regard to order: three of each give 0
  // here, although the text is not well formed.
  f->SetFormulaString("((t)))(");
  EXPECT_EQ(f->ParenBalance(), 0);
  f->SetFormulaString("(()");
  EXPECT_EQ(f->ParenBalance(), 1);
}

TEST(Formula, VariablesAreFoundWithoutRegardToCaseFirstOneWins) {
  Formula f;
  f.AddVariable("Delta", 1);
  f.AddVariable("t", 2);
  f.AddVariable("DELTA", 3);
  EXPECT_EQ(f.VariableCount(), 3);
  // Ends the test when nothing is found, as the next line dereferences the pointer.
  ASSERT_NE(f.FindVariable("delta"), nullptr);
  EXPECT_EQ(f.FindVariable("delta")->value, 1);
  EXPECT_EQ(f.FindVariable("delt"), nullptr);
  EXPECT_EQ(f.FindVariable("\xc4"), nullptr);  // only ASCII letters are folded

  EXPECT_TRUE(f.SetVariable("T", 7));
  EXPECT_EQ(f.FindVariable("t")->value, 7);
  // SetVariable changes a declared variable only; an unknown name gives false and is not added.
  EXPECT_FALSE(f.SetVariable("u", 1));
  EXPECT_EQ(f.VariableCount(), 3);

  // Order of declaration is kept.
  std::vector<std::string> names;
  for (const FormulaVariable* v = f.FirstVariable(); v; v = v->next.get()) names.push_back(v->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Delta", "t", "DELTA"}));

  // Upper-case function names and "PI" are names, read from variables.
  f.SetFormulaString("SIN+PI+sin(0)+pi");
  // The new text has emptied the list, so these two are the only variables. SIN and PI read them
  // as 5 and 3, while lower-case sin(0) and pi keep their built-in meaning.
  f.AddVariable("sin", 5);
  f.AddVariable("pi", 3);
  EXPECT_NEAR(f.Evaluate(false), 5 + 3 + 0 + kPi, 1e-12);
  EXPECT_EQ(f.ErrorCount(), 0);

  // After clearing, the list must accept variables again, with the next one as its first entry.
  f.ClearVariables();
  EXPECT_EQ(f.VariableCount(), 0);
  f.AddVariable("a", 1);
  EXPECT_EQ(f.FirstVariable()->name, "a");
}

TEST(Formula, CheckEvaluationGivesEveryNameTheCheckValue) {
  Formula f;
  f.SetFormulaString("x+T+y*2+t+X");
  // Loose: unknown names are declared in the order they are met; "t" finds "T".
  const double loose = f.Evaluate(true);
  // The terms x, T, y*2, t and X count 1 + 1 + 2 + 1 + 1 = 6 check values.
  EXPECT_NEAR(loose, kFormulaCheckValue * 6, 1e-12);
  EXPECT_EQ(f.ErrorCount(), 0);
  std::vector<std::string> names;
  for (const FormulaVariable* v = f.FirstVariable(); v; v = v->next.get()) names.push_back(v->name);
  EXPECT_EQ(names, (std::vector<std::string>{"x", "T", "y"}));
  // Declaring a name in a check evaluation stores 0; the check value is used in the calculation
  // but not kept in the variable.
  for (const FormulaVariable* v = f.FirstVariable(); v; v = v->next.get()) EXPECT_EQ(v->value, 0.0);

  // Declared values are not read in a check evaluation.
  f.SetVariable("x", 100);
  EXPECT_NEAR(f.Evaluate(true), loose, 1e-12);

  // Strict: an unknown name is an error and is not declared.
  f.SetFormulaString("t*u");
  f.AddVariable("t", 0);
  f.SetStrictNames(true);
  // The unknown u still takes the check value, so the result is its square although the error is
  // recorded.
  EXPECT_NEAR(f.Evaluate(true), kFormulaCheckValue * kFormulaCheckValue, 1e-12);
  EXPECT_EQ(Codes(f), std::vector<int>{7});
  EXPECT_EQ(f.FirstErrorPosition(), 3u);
  EXPECT_EQ(f.VariableCount(), 1);

  // The error record of one evaluation does not carry into the next.
  f.SetFormulaString("t");
  // Strict names are still switched on, so t has to be declared again after the new text has
  // emptied the list; otherwise error 7 would follow.
  f.AddVariable("t", 0);
  f.Evaluate(true);
  EXPECT_EQ(f.ErrorCount(), 0);
  EXPECT_EQ(f.FirstErrorPosition(), 0u);
}

constexpr std::string_view kInvalidFormula = "Ungültige Delta-T Funktion !";
constexpr std::string_view kInvalidVariable = "Ungültige Variable (nur \"t\" ist gültig) !";
constexpr std::string_view kUnequalParens = "Ungleiche Klammeranzahl !";

// Message 1067 goes with kInvalidFormula, 1068 with kInvalidVariable and 1069 with kUnequalParens.
// An arithmetic fault has a message but the id 0, so the id alone does not tell whether a text was
// accepted.
struct CheckCase {
  std::string text;
  int messageId;             // 0 with an empty message: accepted
  std::string_view message;  // the text to show
  // Counted in characters, not bytes: in the case with two umlauts it is 2, though they take 4
  // bytes. It is compared only for refused texts.
  std::size_t selectionEnd;
};

std::ostream& operator<<(std::ostream& os, const CheckCase& c) {
  return os << "'" << c.text << "'";
}

class FormulaFieldCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FormulaFieldCheck, AcceptsOrNamesTheFault) {
  const CheckCase& c = GetParam();
  const FormulaCheck r = CheckFormulaText(c.text);
  EXPECT_EQ(r.accepted, c.message.empty());
  EXPECT_EQ(r.messageId, c.messageId);
  EXPECT_EQ(r.message, c.message);
  if (!r.accepted) {
    EXPECT_EQ(r.selectionEnd, c.selectionEnd);
  }
}

// The arithmetic cases fail because of the check value, which is 1.2345: t-2 is negative, 100*t is
// beyond what exp takes, t-t is 0 and -t has no root. Unequal parentheses come before other
// faults, so an unclosed text with an unknown name gets 1069. An empty field is accepted, although
// evaluating an empty text is a syntax error.
INSTANTIATE_TEST_SUITE_P(
    Field, FormulaFieldCheck,
    ::testing::Values(
        CheckCase{"3*t", 0, "", 0}, CheckCase{"T*2+t^2", 0, "", 0}, CheckCase{"65", 0, "", 0},
        CheckCase{"", 0, "", 0}, CheckCase{"4.5+51.63*t+4.13*t^2", 0, "", 0},
        CheckCase{"3 * t", 1068, kInvalidVariable, 2}, CheckCase{"x*2", 1068, kInvalidVariable, 1},
        CheckCase{"\u00e4\u00e4*t", 1068, kInvalidVariable, 2},  // "ää" is 4 bytes
        CheckCase{"(\u00e4", 1069, kUnequalParens, 2}, CheckCase{"(t", 1069, kUnequalParens, 2},
        CheckCase{"t)", 1069, kUnequalParens, 2}, CheckCase{"2t", 1067, kInvalidFormula, 1},
        CheckCase{"1.2.3*t", 1067, kInvalidFormula, 3},
        CheckCase{"ln(t-2)", 0, kFormulaArithmeticMessage, 7},
        CheckCase{"exp(100*t)", 0, kFormulaArithmeticMessage, 10},
        CheckCase{"1/(t-t)", 0, kFormulaArithmeticMessage, 7},
        CheckCase{"sqrt(-t)", 0, kFormulaArithmeticMessage, 8}));

// The deepest nesting a text of 255 characters can hold, and far beyond.
TEST(FormulaRobustness, DeepNesting) {
  struct Deep {
    std::string text;
    double t;
    double value;
    std::vector<int> codes;
  };
  const auto repeat = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  const std::string sines = repeat("sin(", 50) + "t" + repeat(")", 50);
  // Starts with the value of t and applies the sines from the innermost outwards, as the evaluator
  // does.
  double sinValue = 0.5;
  for (int i = 0; i < 50; ++i) sinValue = std::sin(sinValue);
  // 2^-2^-...^-1 groups as 2^-(2^-(...(2^-1))).
  double powerValue = 1;
  // Starts with the innermost exponent 1: the first pass gives 2^-1 = 0.5, the second 2^-0.5 =
  // 0.7071, and so on outwards.
  for (int i = 0; i < 84; ++i) powerValue = std::pow(2.0, -powerValue);
  // The nested texts are sized to the 255 characters: 127 parentheses on each side of t make
  // exactly 255, 84 times three characters plus one make 253. An odd number of signs such as 127
  // turns t = 2 into -2, while signs without an operand are a syntax error.
  const std::vector<Deep> cases = {
      {repeat("(", 255), 0, 0, {9}},
      {repeat("-", 255), 0, 0, {9}},
      {repeat("-", 127), 0, 0, {9}},
      {repeat("-", 127) + "t", 2, -2, {}},
      {repeat("(", 127) + "t" + repeat(")", 127), 3, 3, {}},
      {repeat("2^-", 84) + "1", 0, powerValue, {}},
      {sines, 0.5, sinValue, {}},
      // Longer texts are read in full up to a nesting well beyond 255 characters' worth ...
      {repeat("(", 900) + "t" + repeat(")", 900), 3, 3, {}},
      // ... and rejected beyond it.
      {repeat("(", 5000) + "t" + repeat(")", 5000), 3, 0, {9}},
      {repeat("(", 200000), 0, 0, {9}},
      {repeat("-", 200000) + "t", 1, 0, {9}},
  };
  for (const Deep& c : cases) {
    // Only the start of the text is shown, as some cases are 200000 characters long.
    SCOPED_TRACE(c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + " characters)");
    Formula f;
    f.SetFormulaText(c.text);
    f.AddVariable("t", c.t);
    EXPECT_NEAR(f.Evaluate(false), c.value, 1e-12);
    EXPECT_EQ(Codes(f), c.codes);
    // The depth must return to 0 on the rejected texts too, where the evaluation breaks off deep
    // inside the nesting.
    EXPECT_EQ(f.Depth(), 0);
    f.SetStrictNames(true);
    f.Evaluate(true);
    EXPECT_EQ(f.Depth(), 0);
    const FormulaCheck check = CheckFormulaText(c.text);
    // The field check also refuses unequal parentheses, which the evaluation itself lets pass when
    // a closing one is missing at the end.
    EXPECT_EQ(check.accepted, c.codes.empty() && f.ParenBalance() == 0);
  }
}

// Texts beyond 255 characters are read in full up to the longest text the
// object evaluates, and refused beyond it.
TEST(FormulaRobustness, LongTexts) {
  std::string sum = "1";
  while (sum.size() + 2 <= Formula::kMaxTextLength) sum += "+1";
  Formula f;
  f.SetFormulaText(sum);
  // A sum of n ones has n digits and n - 1 plus signs, so n = (size + 1) / 2; 1+1+1 has 5
  // characters and gives 3.
  EXPECT_EQ(f.Evaluate(false), static_cast<double>((sum.size() + 1) / 2));
  EXPECT_EQ(f.ErrorCount(), 0);

  // The loop above stopped where two more characters would exceed the limit, so this text is just
  // over it. It is refused as a whole, with value 0 and position 0, not cut short.
  f.SetFormulaText(sum + "+1");
  EXPECT_EQ(f.Evaluate(false), 0.0);
  EXPECT_EQ(Codes(f), std::vector<int>{9});
  EXPECT_EQ(f.FirstErrorPosition(), 0u);
  EXPECT_EQ(f.Depth(), 0);

  // Thousands of distinct names, declared by a loose check evaluation in the
  // order met (the worst case, a longest text of names, is in the benchmark).
  static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string names;
  std::ptrdiff_t count = 0;
  for (char a : kChars) {
    for (char b : kChars) {
      for (char c : kChars) {
        // Leaves only the innermost loop, but the length no longer changes, so later rounds stop
        // here at once. The first name takes 4 characters and each further one 5 with its plus
        // sign, which gives 2000 names in 9999 characters.
        if (names.size() + 5 > 10000) break;
        if (!names.empty()) names += '+';
        // The leading x keeps a digit from starting the name, which would then be read as a
        // number.
        names += {'x', a, b, c};
        ++count;
      }
    }
  }
  f.SetFormulaText(names);
  // The tolerance is wider than elsewhere because rounding adds up over 2000 additions.
  EXPECT_NEAR(f.Evaluate(true), static_cast<double>(count) * kFormulaCheckValue, 1e-6);
  EXPECT_EQ(f.ErrorCount(), 0);
  EXPECT_EQ(f.VariableCount(), count);
}

// Random texts built from the language's pieces must never crash or hang,
// and the evaluation keeps its invariants: finite values, a clean depth,
// distinct known codes, a reproducible result, and a check that agrees with
// a normal evaluation at the check value.
// A random well-formed expression (most of them pass the check).
std::string RandomExpression(std::mt19937& rng, int depth) {
  static const std::vector<std::string> kAtoms = {"t",   "T",   "pi",    "0",     "1",
                                                  "2.5", "1e3", "0.001", "85.19", "1E-2"};
  static const std::vector<std::string> kOperators = {"+",  "-",  "*",  "/",  "^",  "<",  ">", "=",
                                                      "<=", ">=", "<>", "==", "<<", ">>", "><"};
  static const std::vector<std::string> kFunctions = {"sin",  "cos",  "tan",  "sqr",  "abs",  "exp",
                                                      "atan", "sign", "asin", "acos", "sqrt", "ln"};
  const auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
  // Depth 0 ends the recursion, and one time in three it ends earlier. Each level at most doubles
  // the expression, so a depth of 6 gives no more than 64 atoms.
  if (depth == 0 || rng() % 3 == 0) return pick(kAtoms);
  switch (rng() % 4) {
    case 0:
      return "-" + RandomExpression(rng, depth - 1);
    case 1:
      return "(" + RandomExpression(rng, depth - 1) + ")";
    case 2:
      return pick(kFunctions) + "(" + RandomExpression(rng, depth - 1) + ")";
    default:
      // The operands are joined without parentheses, so the precedence of neighbouring operators
      // comes into play.
      return RandomExpression(rng, depth - 1) + pick(kOperators) + RandomExpression(rng, depth - 1);
  }
}

TEST(FormulaRobustness, RandomTexts) {
  // Parentheses and the minus sign are listed twice to make them more frequent. The list also
  // holds unfinished numbers such as 1E+, a blank, a byte that is not valid UTF-8 on its own and a
  // character outside the language.
  static const std::vector<std::string> kPieces = {
      "t",    "T",     "x",    "pi",   "PI",   "sin", "cos", "tan", "sqr",  "abs", "exp",
      "atan", "sign",  "asin", "acos", "sqrt", "ln",  "(",   "(",   ")",    ")",   "+",
      "-",    "-",     "*",    "/",    "^",    "<",   ">",   "=",   "0",    "1",   "2",
      "7",    "85.19", "1e30", "1E+",  ".",    "e",   "E",   " ",   "\xe4", "#"};
  // The fixed seed gives the same texts in the same order on each run of one build; how many are
  // reached depends on the time limit.
  std::mt19937 rng(20260101);
  std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
  std::uniform_int_distribution<int> pieces(0, 90);
  std::uniform_real_distribution<double> tValue(-30, 30);

  const auto start = std::chrono::steady_clock::now();
  constexpr int kMaxTexts = 400000;
  constexpr auto kTimeBudget = std::chrono::seconds(3);
  int texts = 0;
  int accepted = 0;
  for (; texts < kMaxTexts; ++texts) {
    // The clock is read only on each 256th text to keep its cost out of the loop. Whichever comes
    // first, the time or the number of texts, ends the test.
    if ((texts & 255) == 0 && std::chrono::steady_clock::now() - start > kTimeBudget) break;
    std::string text;
    // Even rounds string pieces together at random, mostly giving faulty texts; odd rounds build
    // well-formed expressions, which supply most of the accepted ones.
    if (texts % 2 == 0) {
      const int n = pieces(rng);
      for (int i = 0; i < n; ++i) text += kPieces[pick(rng)];
    } else {
      text = RandomExpression(rng, 6);
    }
    SCOPED_TRACE("'" + text + "'");

    Formula f;
    f.SetFormulaText(text);
    f.AddVariable("t", tValue(rng));
    const double value = f.Evaluate(false);
    ASSERT_TRUE(std::isfinite(value));
    // Larger than the substitute 1e37, because numbers such as 1e38 are within range and are not
    // cut down to it.
    ASSERT_LE(std::fabs(value), 1.7e38);
    ASSERT_EQ(f.Depth(), 0);
    const std::vector<int> codes = Codes(f);
    ASSERT_LE(codes.size(), 7u);
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const int c = codes[i];
      // Code 7 is missing from the list because it belongs to the strict check evaluation, and
      // this one is normal.
      ASSERT_TRUE(c == 1 || c == 2 || c == 3 || c == 4 || c == 5 || c == 9) << c;
      for (std::size_t j = 0; j < i; ++j) ASSERT_NE(codes[j], c);
    }
    if (codes.empty()) {
      ASSERT_EQ(f.FirstErrorPosition(), 0u);
    }

    const double again = f.Evaluate(false);
    // Compares the bits, which also tells 0 from -0; == would treat them as equal.
    ASSERT_EQ(std::memcmp(&value, &again, sizeof value), 0);
    ASSERT_EQ(Codes(f), codes);

    const FormulaCheck check = CheckFormulaText(text);
    if (!check.accepted) {
      // The selection counts characters and size() counts bytes, so the size is an upper bound for
      // non-ASCII texts as well.
      ASSERT_LE(check.selectionEnd, text.size());
      ASSERT_TRUE(check.messageId != 0 || check.message == kFormulaArithmeticMessage);
    } else if (!text.empty()) {  // an empty field means "no formula"
      ++accepted;
      // Replaces the random value by the one the check works with, so that a normal evaluation
      // must give the same result as the check.
      f.SetVariable("t", kFormulaCheckValue);
      const double atCheckValue = f.Evaluate(false);
      ASSERT_EQ(f.ErrorCount(), 0);
      ASSERT_EQ(f.ParenBalance(), 0);
      // A fresh object with no variable declared: the loose check adds t itself. An accepted text
      // has no other name, and T counts as the same, so at most one variable results.
      Formula loose;
      loose.SetFormulaText(text);
      const double checked = loose.Evaluate(true);
      ASSERT_EQ(loose.ErrorCount(), 0);
      ASSERT_LE(loose.VariableCount(), 1);
      ASSERT_EQ(std::memcmp(&atCheckValue, &checked, sizeof checked), 0);
    }
  }
  std::printf("random formula texts: %d evaluated, %d accepted by the check\n", texts, accepted);
  // Makes sure the comparisons for accepted texts have run at least once.
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace astro
