#pragma once

// The Delta-T formula: a one-line arithmetic expression in the variable t
// (the time argument T, Julian centuries of 36525 days since JD 2415020.0)
// whose value is ET - UT in seconds. The text is interpreted afresh at every
// evaluation by a recursive-descent reader; no parse tree is kept.
//
// Language, loosest to tightest binding, every binary operator grouping from
// the left:
//   comparisons and shifts  <  >  <= =<  >= =>  = ==  <>  <<  >>
//   "+" "-"
//   "*" "/"
//   "^"
//   function application    sin cos tan sqr abs exp atan sign asin acos sqrt ln
// A leading "-" or "+" takes as its operand everything up to the next "+",
// "-", comparison or shift ("-2^2" is -4). Numbers are decimal with an
// optional exponent ("2.5E2"); "pi" is the constant; any other name is a
// variable, compared without regard to case. Function names and "pi" are
// recognised in lower case only.
//
// Arithmetic never fails: overflow, division by zero and arguments outside
// a function's domain record an error code and give a defined value (the
// saturation value 1e37, or the argument itself), and the evaluation goes on
// to the end of the text. Every value stays finite.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace astro {

// Saturation value given where a guarded result would overflow.
inline constexpr double kFormulaSaturation = 1e37;
// Every name evaluates to this value in a check evaluation, so that a text
// that fails arithmetically for a typical argument is caught by the check.
inline constexpr double kFormulaCheckValue = 1.23450982;

// Error codes an evaluation records (each at most once).
enum class FormulaError : std::uint8_t {
  Overflow = 1,  // exp, product or power beyond e^85.19; any value beyond the real range
  DivisionByZero = 2,
  NegativeRoot = 3,  // sqrt of a negative number, negative base to a fractional power
  LogDomain = 4,     // ln of a number that is not positive
  ArcDomain = 5,     // asin, acos of a magnitude above 1
  UnknownName = 7,   // undeclared name in a strict check evaluation
  Syntax = 9,        // malformed number, unknown name, text left over, empty text, nesting too deep
};

// One declared name of a formula and its value.
struct FormulaVariable {
  std::unique_ptr<FormulaVariable> next;
  double value = 0.0;
  std::string name;
};

// A formula text, its declared variables and the error record of the last
// evaluation. Used from one thread; an evaluation of one object must not be
// started while another evaluation of the same object runs.
class Formula {
 public:
  // Room for the distinct error codes; seven codes exist.
  static constexpr std::size_t kMaxErrorCodes = 8;
  // Longest text that is evaluated (the range of a 16-bit length); a longer
  // one records Syntax at position 0 and evaluates to 0 without being read.
  static constexpr std::size_t kMaxTextLength = 65535;

  Formula() = default;
  ~Formula();
  Formula(const Formula&) = delete;
  Formula& operator=(const Formula&) = delete;

  // Takes over `text` as the formula (std::nullopt: no text); the text ends
  // at its first NUL character. Empties the variable list.
  void SetFormulaText(std::optional<std::string> text);
  // As SetFormulaText with a copy of `text`; an empty text leaves the object
  // without text.
  void SetFormulaString(std::string_view text);
  bool HasText() const { return text_.has_value(); }
  // The formula text; empty when there is none.
  const std::string& Text() const;

  // Releases every variable.
  void ClearVariables();
  // Appends a variable at the end of the list; duplicates are not looked for.
  void AddVariable(std::string_view name, double value);
  // The first variable whose name equals `name` without regard to the case of
  // the ASCII letters, or nullptr.
  FormulaVariable* FindVariable(std::string_view name);
  const FormulaVariable* FindVariable(std::string_view name) const;
  // Sets the value of the variable FindVariable finds; false (and nothing
  // declared) when there is none.
  bool SetVariable(std::string_view name, double value);
  std::ptrdiff_t VariableCount() const;
  // Head of the variable list in the order of declaration, or nullptr.
  const FormulaVariable* FirstVariable() const { return variables_.get(); }

  // Number of "(" minus number of ")" in the text; 0 without text. The order
  // of the parentheses is not examined.
  std::ptrdiff_t ParenBalance() const;

  // Evaluates the text and fills the error record and the status text.
  // Normal evaluation (check false): names take their variables' values; an
  // undeclared name records Syntax and gives 0. Check evaluation (check
  // true): every name gives kFormulaCheckValue; an undeclared name records
  // UnknownName when StrictNames() is set and is declared (value 0)
  // otherwise. Without text the result is 0 and no error is recorded.
  // A normal evaluation allocates nothing.
  double Evaluate(bool check);

  bool StrictNames() const { return strictNames_; }
  void SetStrictNames(bool strict) { strictNames_ = strict; }

  // Error record of the last evaluation: the distinct codes in the order in
  // which they were first recorded, and the reading position (index from 0
  // into the text) at which the first of them was recorded (0 when none).
  int ErrorCount() const { return errorCount_; }
  std::span<const FormulaError> ErrorCodes() const {
    return {errorCodes_.data(), static_cast<std::size_t>(errorCount_)};
  }
  std::size_t FirstErrorPosition() const { return firstErrorPosition_; }
  // Diagnostic text of the last Evaluate (the nesting depth at its end).
  std::string_view Status() const { return {status_.data(), statusLength_}; }
  // Nesting depth of the running evaluation; 0 when none runs.
  int Depth() const { return depth_; }

 private:
  enum class Function : std::uint8_t;

  double ReadExpression(int level);
  double ReadPrimary();
  double ApplyBinary(int level, double left);
  std::string_view ReadToken();
  double ReadName(std::string_view name);
  double ApplyFunction(Function function, double x);
  double Finite(double x);
  bool ConvertNumber(std::string_view token, double& value);
  char CharAt(std::ptrdiff_t index) const {
    return (index >= 0 && index < length_) ? (*text_)[static_cast<std::size_t>(index)] : '\0';
  }
  void RecordError(FormulaError code);
  void SetStatus(std::string_view text);

  std::optional<std::string> text_;
  std::unique_ptr<FormulaVariable> variables_;
  FormulaVariable* lastVariable_ = nullptr;
  int errorCount_ = 0;
  std::array<FormulaError, kMaxErrorCodes> errorCodes_{};
  std::size_t firstErrorPosition_ = 0;
  int depth_ = 0;
  bool strictNames_ = false;
  bool check_ = false;
  std::ptrdiff_t length_ = 0;
  std::ptrdiff_t position_ = -1;
  std::array<char, 255> status_{};  // a status text has at most 255 characters
  std::size_t statusLength_ = 0;
};

std::unique_ptr<Formula> CreateFormula();

// Outcome of the check of a typed Delta-T formula.
struct FormulaCheck {
  bool accepted = false;
  // String-table id of the message (1067 invalid formula, 1068 invalid
  // variable, 1069 unequal number of parentheses); 0 for the message of an
  // arithmetic error, which has no entry there. 0 when accepted.
  int messageId = 0;
  // The message to show (UTF-8); empty when accepted.
  std::string message;
  // The field's characters from the first up to this index (in characters,
  // not UTF-8 bytes) are to be selected.
  std::size_t selectionEnd = 0;
};

// Message given when the check evaluation of a typed formula met an
// arithmetic error (overflow, division by zero, a function argument outside
// its domain).
inline constexpr std::string_view kFormulaArithmeticMessage =
    "Die Delta-T Funktion ist nicht berechenbar (Überlauf, Division durch Null "
    "oder ungültiges Funktionsargument) !";

// Checks the text of the Delta-T field: parentheses must balance, and a
// strict check evaluation in which only "t" is declared must record no error.
// An empty text is accepted (no formula in force).
FormulaCheck CheckFormulaText(std::string_view fieldText);

}  // namespace astro
