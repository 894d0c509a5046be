#include "core/astro/formula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

#include "core/astro/geometry.h"
#include "resources/strings/string_table.h"

namespace astro {

namespace {

// Products, powers and exp are guarded against results above e^85.19
// (about 9.0e36, below the saturation value).
constexpr double kOverflowLog = 85.19;
// Range of the six-byte real the language was designed for; a value beyond
// it, which only sums, differences, squares and unguarded quotients can
// produce, counts as an overflow.
constexpr double kRealMax = 1.7e38;
// Deepest nesting of expression levels. A text of 255 characters nests at
// most 256 levels; longer texts are read up to this depth and rejected
// beyond it, which keeps the recursion within a small part of any stack.
constexpr int kMaxDepth = 1000;

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;

// String-table texts of the field check.
constexpr int kMessageInvalidFormula = 1067;   // "Ungültige Delta-T Funktion !"
constexpr int kMessageInvalidVariable = 1068;  // "Ungültige Variable (nur "t" ist gültig) !"
constexpr int kMessageUnequalParens = 1069;    // "Ungleiche Klammeranzahl !"
constexpr std::size_t kMessageMaxLength = 255;

constexpr std::string_view kStatusMultipleCalling = "Fatal Error! Multiple Calling: ";
constexpr std::string_view kStatusCallReturnCount =
    "Fataler Fehler! Ungleiche Aufruf-Return Zahl= ";

// Levels of the expression reader: which binary operators an expression at
// a level may contain.
constexpr int kLevelTop = 0;         // everything
constexpr int kLevelComparison = 2;  // comparisons and shifts up to here
constexpr int kLevelSum = 3;         // "+" "-" up to here
constexpr int kLevelProduct = 4;     // "*" "/" up to here
constexpr int kLevelPower = 5;       // "^" up to here
constexpr int kLevelArgument = 6;    // none

bool IsDelimiter(char c) {
  switch (c) {
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '/':
    case '<':
    case '=':
    case '>':
    case '^':
      return true;
    default:
      return false;
  }
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsComparisonChar(char c) {
  return c == '<' || c == '=' || c == '>';
}
char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// trunc(x) as a 32-bit two's-complement integer: the low 32 bits of the
// integer part, so operands outside the signed 32-bit range wrap around.
std::uint32_t Low32Bits(double x) {
  const double t = std::trunc(x);
  if (!std::isfinite(t)) return 0;
  constexpr double kTwo32 = 4294967296.0;
  double m = std::fmod(t, kTwo32);  // exact for every double
  if (m < 0.0) m += kTwo32;
  return static_cast<std::uint32_t>(m);
}

bool IsWhole(double x) {
  return std::trunc(x) == x;
}

// Number of characters (code points) in the first `bytes` bytes of UTF-8
// text: the field selects characters, the reader counts bytes.
std::size_t CharactersBefore(std::string_view text, std::size_t bytes) {
  bytes = std::min(bytes, text.size());
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bytes),
                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

enum class Formula::Function : std::uint8_t {
  None,
  Sin,
  Cos,
  Tan,
  Sqr,
  Abs,
  Exp,
  Atan,
  Sign,
  Asin,
  Acos,
  Sqrt,
  Ln,
};

Formula::~Formula() {
  ClearVariables();
}

std::unique_ptr<Formula> CreateFormula() {
  return std::make_unique<Formula>();
}

void Formula::SetFormulaText(std::optional<std::string> text) {
  if (text) {
    const auto nul = text->find('\0');
    if (nul != std::string::npos) text->resize(nul);
  }
  text_ = std::move(text);
  ClearVariables();
}

void Formula::SetFormulaString(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.empty()) {
    SetFormulaText(std::nullopt);
  } else {
    SetFormulaText(std::string(text));
  }
}

const std::string& Formula::Text() const {
  static const std::string kNone;
  return text_ ? *text_ : kNone;
}

void Formula::ClearVariables() {
  // Unlinked one by one: a long list must not free itself recursively.
  while (variables_) variables_ = std::move(variables_->next);
  lastVariable_ = nullptr;
}

void Formula::AddVariable(std::string_view name, double value) {
  auto node = std::make_unique<FormulaVariable>();
  node->value = value;
  node->name = std::string(name);
  FormulaVariable* raw = node.get();
  if (lastVariable_) {
    lastVariable_->next = std::move(node);
  } else {
    variables_ = std::move(node);
  }
  lastVariable_ = raw;
}

FormulaVariable* Formula::FindVariable(std::string_view name) {
  for (FormulaVariable* v = variables_.get(); v; v = v->next.get()) {
    if (NamesEqual(v->name, name)) return v;
  }
  return nullptr;
}

const FormulaVariable* Formula::FindVariable(std::string_view name) const {
  return const_cast<Formula*>(this)->FindVariable(name);
}

bool Formula::SetVariable(std::string_view name, double value) {
  FormulaVariable* v = FindVariable(name);
  if (!v) return false;
  v->value = value;
  return true;
}

std::ptrdiff_t Formula::VariableCount() const {
  std::ptrdiff_t n = 0;
  for (const FormulaVariable* v = variables_.get(); v; v = v->next.get()) ++n;
  return n;
}

std::ptrdiff_t Formula::ParenBalance() const {
  std::ptrdiff_t balance = 0;
  if (!text_) return 0;
  for (char c : *text_) {
    if (c == '(') ++balance;
    if (c == ')') --balance;
  }
  return balance;
}

double Formula::Evaluate(bool check) {
  statusLength_ = 0;
  if (depth_ != 0) {
    SetStatus(kStatusMultipleCalling);
    return 0.0;
  }
  errorCount_ = 0;
  firstErrorPosition_ = 0;
  if (!text_) return 0.0;

  check_ = check;
  position_ = -1;
  double result = 0.0;
  if (text_->size() > kMaxTextLength) {
    length_ = 0;
    RecordError(FormulaError::Syntax);
    SetStatus(kStatusCallReturnCount);
    return result;
  }
  length_ = static_cast<std::ptrdiff_t>(text_->size());
  if (length_ > 0) result = ReadExpression(kLevelTop);
  // Text left over after a complete expression, and the empty text.
  if (position_ < length_) RecordError(FormulaError::Syntax);
  SetStatus(kStatusCallReturnCount);
  return result;
}

void Formula::SetStatus(std::string_view text) {
  // The text and the depth in decimal digits, in the fixed buffer (no
  // allocation during an evaluation).
  char digits[16];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), depth_).ptr;
  const std::size_t textLength = std::min(text.size(), status_.size());
  std::copy_n(text.data(), textLength, status_.data());
  const std::size_t digitCount =
      std::min(static_cast<std::size_t>(end - digits), status_.size() - textLength);
  std::copy_n(digits, digitCount, status_.data() + textLength);
  statusLength_ = textLength + digitCount;
}

void Formula::RecordError(FormulaError code) {
  for (int i = 0; i < errorCount_; ++i) {
    if (errorCodes_[static_cast<std::size_t>(i)] == code) return;
  }
  if (errorCount_ >= static_cast<int>(kMaxErrorCodes)) return;
  if (errorCount_ == 0)
    firstErrorPosition_ = position_ > 0 ? static_cast<std::size_t>(position_) : 0;
  errorCodes_[static_cast<std::size_t>(errorCount_)] = code;
  ++errorCount_;
}

double Formula::Finite(double x) {
  if (std::fabs(x) <= kRealMax) return x;
  RecordError(FormulaError::Overflow);
  if (std::isnan(x)) return 0.0;
  return x > 0.0 ? kFormulaSaturation : -kFormulaSaturation;
}

double Formula::ReadExpression(int level) {
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(depth_);
  if (depth_ > kMaxDepth) {
    RecordError(FormulaError::Syntax);
    position_ = length_;  // the rest of the text is not read
    return 0.0;
  }
  return ApplyBinary(level, ReadPrimary());
}

double Formula::ReadPrimary() {
  ++position_;
  const char c = CharAt(position_);
  if (c == '-') return -ReadExpression(kLevelProduct);
  if (c == '+') return ReadExpression(kLevelProduct);
  if (c == '(') {
    const double value = ReadExpression(kLevelTop);
    ++position_;  // over the closing parenthesis, which is not checked
    return value;
  }

  const std::string_view token = ReadToken();

  struct FunctionName {
    std::string_view name;
    Function function;
  };
  static constexpr FunctionName kFunctions[] = {
      {"sin", Function::Sin},   {"cos", Function::Cos},   {"tan", Function::Tan},
      {"sqr", Function::Sqr},   {"abs", Function::Abs},   {"exp", Function::Exp},
      {"atan", Function::Atan}, {"sign", Function::Sign}, {"asin", Function::Asin},
      {"acos", Function::Acos}, {"sqrt", Function::Sqrt}, {"ln", Function::Ln},
  };
  if (token.size() >= 2 && token.size() <= 4 && IsLetter(token[0])) {
    for (const FunctionName& f : kFunctions) {
      if (token == f.name) {
        --position_;  // onto the last letter; the argument's primary steps over the delimiter
        return ApplyFunction(f.function, ReadExpression(kLevelArgument));
      }
    }
  }

  double number = 0.0;
  if (ConvertNumber(token, number)) return Finite(number);
  if (token == "pi") return kPi;
  return ReadName(token);
}

double Formula::ReadName(std::string_view name) {
  FormulaVariable* v = FindVariable(name);
  if (check_) {
    if (!v) {
      if (strictNames_) {
        RecordError(FormulaError::UnknownName);
      } else {
        AddVariable(name, 0.0);
      }
    }
    return kFormulaCheckValue;
  }
  if (!v) {
    RecordError(FormulaError::Syntax);
    return 0.0;
  }
  return Finite(v->value);
}

std::string_view Formula::ReadToken() {
  const std::ptrdiff_t start = position_;
  std::ptrdiff_t i = start;
  const auto token = [&] {
    position_ = i;
    return std::string_view(text_->data() + std::min(start, length_),
                            static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, i - start)));
  };
  const auto malformed = [&] {
    position_ = i;
    RecordError(FormulaError::Syntax);
  };

  if (start >= length_) {
    i = start;
    return token();
  }

  if (IsLetter(CharAt(i))) {
    // A name runs to the next delimiter whatever it holds.
    while (i < length_ && !IsDelimiter(CharAt(i))) ++i;
    return token();
  }

  bool digitSeen = false;
  bool pointSeen = false;
  bool exponentSeen = false;
  bool exponentDigitSeen = false;
  while (i < length_) {
    const char c = CharAt(i);
    if (IsDelimiter(c)) break;
    if (IsDigit(c)) {
      digitSeen = true;
      if (exponentSeen) exponentDigitSeen = true;
    } else if (c == '.') {
      if (pointSeen || exponentSeen) {
        malformed();
        return token();
      }
      pointSeen = true;
    } else if (c == 'E' || c == 'e') {
      if (exponentSeen || !digitSeen) {
        malformed();
        return token();
      }
      exponentSeen = true;
      // The exponent's sign belongs to the number.
      const char next = CharAt(i + 1);
      if (next == '+' || next == '-') ++i;
    } else if (IsLetter(c) && digitSeen) {
      malformed();
      return token();
    }
    ++i;
  }
  if (exponentSeen && !exponentDigitSeen) malformed();
  return token();
}

bool Formula::ConvertNumber(std::string_view token, double& value) {
  // digits [ "." digits ] [ ("E"|"e") [sign] digits ], with a digit or the
  // point in the mantissa.
  std::size_t i = 0;
  const std::size_t n = token.size();
  std::size_t mantissaDigits = 0;
  std::ptrdiff_t integerSignificant = 0;  // significant digits before the point
  std::ptrdiff_t fractionZeros = 0;  // zeros after the point before the first significant digit
  std::ptrdiff_t fractionDigits = 0;
  std::size_t significantDigits = 0;
  std::uint64_t mantissa = 0;  // exact while significantDigits <= 15
  const auto digit = [&](char c) {
    if (c != '0' || significantDigits > 0) {
      ++significantDigits;
      if (significantDigits <= 15) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    }
    ++mantissaDigits;
  };
  while (i < n && IsDigit(token[i])) {
    digit(token[i]);
    ++i;
  }
  integerSignificant = static_cast<std::ptrdiff_t>(significantDigits);
  bool point = false;
  if (i < n && token[i] == '.') {
    point = true;
    ++i;
    while (i < n && IsDigit(token[i])) {
      if (significantDigits == 0 && token[i] == '0') ++fractionZeros;
      digit(token[i]);
      ++fractionDigits;
      ++i;
    }
  }
  if (mantissaDigits == 0 && !point) return false;
  std::ptrdiff_t exponent = 0;
  if (i < n && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < n && (token[i] == '+' || token[i] == '-')) {
      negative = token[i] == '-';
      ++i;
    }
    if (i >= n || !IsDigit(token[i])) return false;
    constexpr std::ptrdiff_t kExponentCap = 1000000;
    while (i < n && IsDigit(token[i])) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (token[i] - '0');
      ++i;
    }
    if (negative) exponent = -exponent;
  }
  if (i != n) return false;

  if (significantDigits == 0) {
    value = 0.0;
    return true;
  }
  // Up to 15 digits and a power of ten up to 1e22 are exact doubles, so one
  // multiplication or division rounds correctly (Clinger 1990).
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const std::ptrdiff_t scale = exponent - fractionDigits;
  if (significantDigits <= 15 && scale >= -22 && scale <= 22) {
    const auto m = static_cast<double>(mantissa);
    value = scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
    return true;
  }
  const auto result =
      std::from_chars(token.data(), token.data() + n, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: the decimal order of the leading digit
    // tells overflow (reported by the caller) from underflow.
    const std::ptrdiff_t order =
        (integerSignificant > 0 ? integerSignificant - 1 : -(fractionZeros + 1)) + exponent;
    value = order > 0 ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc() || result.ptr != token.data() + n) {
    return false;
  }
  return true;
}

double Formula::ApplyFunction(Function function, double x) {
  switch (function) {
    case Function::Sin:
      return std::sin(x);
    case Function::Cos:
      return std::cos(x);
    case Function::Tan:
      return Finite(TanSafe(x));
    case Function::Sqr:
      return Finite(x * x);
    case Function::Abs:
      return std::fabs(x);
    case Function::Exp:
      if (std::fabs(x) < kOverflowLog) return std::exp(x);
      RecordError(FormulaError::Overflow);
      return x >= 0.0 ? kFormulaSaturation : 0.0;
    case Function::Atan:
      return std::atan(x);
    case Function::Sign:
      return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
    case Function::Asin:
      if (std::fabs(x) < 1.0) return std::atan(x / std::sqrt(1.0 - x * x));
      if (std::fabs(x) > 1.0) RecordError(FormulaError::ArcDomain);
      return x > 0.0 ? kHalfPi : -kHalfPi;
    case Function::Acos:
      if (x == 0.0) return kHalfPi;
      if (std::fabs(x) > 1.0) {
        RecordError(FormulaError::ArcDomain);
        return kHalfPi;
      }
      return std::atan(std::sqrt(1.0 - x * x) / x) + (x < 0.0 ? kPi : 0.0);
    case Function::Sqrt:
      if (x >= 0.0) return std::sqrt(x);
      RecordError(FormulaError::NegativeRoot);
      return x;
    case Function::Ln:
      if (x > 0.0) return std::log(x);
      RecordError(FormulaError::LogDomain);
      return x;
    case Function::None:
      break;
  }
  return x;
}

double Formula::ApplyBinary(int level, double left) {
  for (;;) {
    const char c = position_ < length_ ? CharAt(position_) : ' ';

    if (level <= kLevelComparison && IsComparisonChar(c)) {
      const char second = CharAt(position_ + 1);
      char op2 = '\0';
      if (IsComparisonChar(second)) {
        ++position_;
        if (c == '>' && second == '<') continue;  // no operator; go on at the "<"
        op2 = second;
      }
      const double right = ReadExpression(kLevelSum);
      const auto is = [&](char a, char b) { return (c == a && op2 == b) || (c == b && op2 == a); };
      if (op2 == '\0') {
        if (c == '<') left = left < right ? 1.0 : 0.0;
        if (c == '>') left = left > right ? 1.0 : 0.0;
        if (c == '=') left = left == right ? 1.0 : 0.0;
      } else if (is('>', '=')) {
        left = left >= right ? 1.0 : 0.0;
      } else if (is('<', '=')) {
        left = left <= right ? 1.0 : 0.0;
      } else if (c == '=' && op2 == '=') {
        left = left == right ? 1.0 : 0.0;
      } else if (c == '<' && op2 == '>') {
        left = left != right ? 1.0 : 0.0;
      } else {
        // "<<" and ">>" on the 32-bit two's-complement pattern; ">>" is a
        // logical shift. The count is the low five bits of trunc(right).
        const std::uint32_t bits = Low32Bits(left);
        const unsigned count = Low32Bits(right) & 31u;
        const std::uint32_t shifted = c == '<' ? bits << count : bits >> count;
        left = static_cast<double>(static_cast<std::int32_t>(shifted));
      }
      continue;
    }

    if (level <= kLevelSum && (c == '+' || c == '-')) {
      const double right = ReadExpression(kLevelProduct);
      left = Finite(c == '+' ? left + right : left - right);
      continue;
    }

    if (level <= kLevelProduct && (c == '*' || c == '/')) {
      const double right = ReadExpression(kLevelPower);
      if (c == '*') {
        if (left == 0.0 || right == 0.0 ||
            std::log(std::fabs(left)) + std::log(std::fabs(right)) <= kOverflowLog) {
          left = left * right;
        } else {
          RecordError(FormulaError::Overflow);
        }
      } else if (right != 0.0) {
        left = Finite(left / right);
      } else {
        RecordError(FormulaError::DivisionByZero);
        left = left >= 0.0 ? kFormulaSaturation : -kFormulaSaturation;
      }
      continue;
    }

    if (level <= kLevelPower && c == '^') {
      const double right = ReadExpression(kLevelArgument);
      double sign = 1.0;
      if (left < 0.0) {
        sign = -1.0;
        left = -left;
        if (!IsWhole(right)) RecordError(FormulaError::NegativeRoot);
      }
      if (IsWhole(right / 2.0)) sign = 1.0;
      if (left == 0.0) {
        left = 0.0;
      } else {
        const double v = right * std::log(left);
        if (v > kOverflowLog) {
          RecordError(FormulaError::Overflow);
          left = kFormulaSaturation;
        } else {
          left = sign * std::exp(v);
        }
      }
      continue;
    }

    return left;
  }
}

FormulaCheck CheckFormulaText(std::string_view fieldText) {
  Formula formula;
  if (fieldText.empty()) {
    formula.SetFormulaText(std::nullopt);
  } else {
    formula.SetFormulaText(std::string(fieldText));
  }
  formula.SetStrictNames(true);
  formula.AddVariable("t", 0.0);

  const std::ptrdiff_t balance = formula.ParenBalance();
  if (balance == 0) formula.Evaluate(true);

  FormulaCheck result;
  if (balance != 0) {
    result.messageId = kMessageUnequalParens;
    result.selectionEnd = CharactersBefore(formula.Text(), formula.Text().size());
  } else if (formula.ErrorCount() > 0) {
    switch (formula.ErrorCodes().front()) {
      case FormulaError::Syntax:
        result.messageId = kMessageInvalidFormula;
        break;
      case FormulaError::UnknownName:
        result.messageId = kMessageInvalidVariable;
        break;
      default:
        result.message = std::string(kFormulaArithmeticMessage);
        break;
    }
    result.selectionEnd = CharactersBefore(formula.Text(), formula.FirstErrorPosition());
  } else {
    result.accepted = true;
  }
  if (result.messageId != 0) result.message = res::LoadString(result.messageId, kMessageMaxLength);
  return result;
}

}  // namespace astro
