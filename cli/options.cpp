/*
 * Turns the words after a command name into a table of options and reads their texts as dates,
 * times, numbers, angles or choices. ParseOptions comes first and checks only the shape: known
 * names, no repeats, a value where one is due. A command then fetches a text with Value or
 * Required and hands it to one of the readers, which check the form before the range. Whatever
 * does not fit ends in a UsageError that quotes the input. OptionsHelp prints the same definitions
 * that the parser checks against, and no state is kept between calls.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

namespace cli {

namespace {

constexpr std::string_view kMonthNames[12] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

// The calendar reform: 4 October 1582 (Julian) was followed by 15 October
// 1582 (Gregorian).
constexpr int kReformYear = 1582;
constexpr int kReformMonth = 10;
constexpr int kFirstMissingDay = 5;
constexpr int kLastMissingDay = 14;

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Builds messages such as "--zoom: '9' is outside 0 ... 4". Since it never returns, the readers go
// on below a call knowing that the check has passed.
[[noreturn]] void Refuse(std::string_view option, std::string_view text, std::string_view why) {
  throw UsageError("--" + std::string(option) + ": " + Quoted(text) + " " + std::string(why));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Empty text is refused, which is what rejects a missing part as in "12..2001" or "12.30.".
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
}

// The text split at every ".".
std::vector<std::string_view> SplitAtPoints(std::string_view text) {
  // Empty parts are kept and there is at least one part, even for empty text, so callers may look
  // at parts[0] without a test. The parts are views into the caller's text and must not outlive
  // it.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

// Reports no error, so callers first check that there are only digits and few enough of them to
// fit an int.
int DigitsValue(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The text without one leading "+"; a sign after it is left for the
// number's reader to refuse ("+-32" is no number).
std::string_view WithoutPlus(std::string_view s) {
  // std::from_chars accepts a leading "-" but no "+", so the plus has to go first. The empty
  // result for a second sign makes both number readers refuse the text.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
  }
  return s;
}

// Power of ten of the leading digit of a decimal number text in the form
// std::from_chars reads ("-0.004e-2" gives -5); the text has a digit.
long long DecimalExponent(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  const std::size_t e = s.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    const std::string_view digits = s.substr(e + 1);
    // A plus in the exponent is skipped because the integer reader does not take one, though it is
    // valid in a number such as "1e+400".
    const std::size_t skip = !digits.empty() && digits.front() == '+' ? 1 : 0;
    const std::from_chars_result read =
        std::from_chars(digits.data() + skip, digits.data() + digits.size(), exponent);
    // An exponent beyond long long: its sign is all that counts.
    if (read.ec == std::errc::result_out_of_range) {
      // Half the range of long long and not its end, so that the digit counts added or subtracted
      // below cannot overflow.
      exponent = digits.substr(skip).front() == '-' ? -(1LL << 62) : (1LL << 62);
    }
    s = s.substr(0, e);
  }
  const std::size_t point = s.find('.');
  const std::string_view whole = s.substr(0, point);
  const std::size_t firstWhole = whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos) {
    // Leading zeros do not count: "0012.5" has four whole digits, the first nonzero one at index
    // 2, which gives 4 - 2 - 1 = 1, the tens.
    return exponent + static_cast<long long>(whole.size() - firstWhole) - 1;
  }
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : s.substr(point + 1);
  const std::size_t firstFraction = fraction.find_first_not_of('0');
  // All digits are zero, so there is no leading digit; the lowest value makes the caller treat the
  // number as zero.
  if (firstFraction == std::string_view::npos) return std::numeric_limits<long long>::min();
  // For "0.004e-2" the fraction starts with two zeros: -2 - 2 - 1 = -5.
  return exponent - static_cast<long long>(firstFraction) - 1;
}

const OptionDef* FindOption(const std::vector<OptionDef>& definitions, std::string_view name) {
  for (const OptionDef& option : definitions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

// Nothing means that the option was not given. A flag that was given yields an empty string, so
// the two cases stay distinct.
std::optional<std::string> ParsedOptions::Value(std::string_view name) const {
  const auto it = values_.find(std::string(name));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::vector<OptionDef>& definitions) {
  ParsedOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A bare "--" is too short and is refused like any other stray word; there are no positional
    // arguments.
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      throw UsageError("unexpected argument " + Quoted(word) + " (options start with \"--\")");
    }
    const std::size_t equals = word.find('=');
    // Cut at the first "=", so a value may contain more of them. In "--size=1024x768" the sign is
    // at index 6, and the four characters from index 2 are the name.
    const std::string name =
        word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const OptionDef* option = FindOption(definitions, name);
    if (option == nullptr) throw UsageError("unknown option " + Quoted("--" + name));
    if (parsed.Has(name)) throw UsageError("option " + Quoted("--" + name) + " given twice");
    if (option->IsFlag()) {
      if (equals != std::string::npos) {
        throw UsageError("option " + Quoted("--" + name) + " takes no value");
      }
      parsed.Set(name, "");
      continue;
    }
    if (equals != std::string::npos) {
      parsed.Set(name, word.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // The next word is taken as the value whatever it looks like. Negative values such as
      // "--center -33.9,18.4" need this, but "--zoom --grid" also makes "--grid" the value of
      // zoom. The increment keeps the loop from reading the word again as an option.
      parsed.Set(name, args[++i]);
    } else {
      throw UsageError("option " + Quoted("--" + name) + " needs a value (" +
                       std::string(option->valueName) + ")");
    }
  }
  return parsed;
}

// Works in two passes, because the help column can be placed only when the widest option is known.
// Long help is wrapped at blanks, with the following lines indented to that column.
std::string OptionsHelp(const std::vector<OptionDef>& definitions) {
  constexpr std::size_t kLineWidth = 79;
  std::vector<std::string> heads;
  std::size_t width = 0;
  for (const OptionDef& option : definitions) {
    std::string head = "  --";
    head += option.name;
    if (!option.IsFlag()) {
      head += ' ';
      head += option.valueName;
    }
    width = std::max(width, head.size());
    heads.push_back(std::move(head));
  }
  const std::size_t indent = width + 2;
  std::string text;
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    std::string line = heads[i] + std::string(indent - heads[i].size(), ' ');
    std::size_t used = indent;
    std::string_view rest = definitions[i].help;
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      const std::string_view word = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
      // A word that comes first on its line is never moved, so one wider than the column overflows
      // and does not leave an empty line.
      if (used > indent && used + 1 + word.size() > kLineWidth) {
        text += line + "\n";
        line = std::string(indent, ' ');
        used = indent;
      }
      if (used > indent) {
        line += ' ';
        ++used;
      }
      line += word;
      used += word.size();
    }
    text += line + "\n";
  }
  return text;
}

std::string Required(const ParsedOptions& options, std::string_view name) {
  const std::optional<std::string> value = options.Value(name);
  if (!value) throw UsageError("option " + Quoted("--" + std::string(name)) + " is required");
  return *value;
}

astro::CalendarDate ReadDate(std::string_view option, const std::string& text, int minYear,
                             int maxYear) {
  const std::vector<std::string_view> parts = SplitAtPoints(text);
  std::string_view yearDigits = parts.size() == 3 ? parts[2] : std::string_view{};
  // Only the year may carry a minus sign. It is taken off here so that the digit check and the
  // limit of five digits apply to the number alone.
  const bool negative = !yearDigits.empty() && yearDigits.front() == '-';
  if (negative) yearDigits.remove_prefix(1);
  if (parts.size() != 3 || !AllDigits(parts[0]) || !AllDigits(parts[1]) || !AllDigits(yearDigits) ||
      parts[0].size() > 2 || parts[1].size() > 2 || yearDigits.size() > 5) {
    Refuse(option, text, "is not a date of the form DD.MM.YYYY");
  }
  const int day = DigitsValue(parts[0]);
  const int month = DigitsValue(parts[1]);
  const int year = negative ? -DigitsValue(yearDigits) : DigitsValue(yearDigits);
  if (year < minYear || year > maxYear) {
    Refuse(option, text,
           "has a year outside " + std::to_string(minYear) + " ... " + std::to_string(maxYear));
  }
  // Has to come before the day check, which uses the month for DaysInMonth and as an index into
  // the month names.
  if (month < 1 || month > 12) Refuse(option, text, "has no month " + std::to_string(month));
  if (day < 1) Refuse(option, text, "has no day " + std::to_string(day));
  const int days = astro::DaysInMonth(month, year);
  if (day > days) {
    Refuse(option, text,
           "is not a date: " + std::string(kMonthNames[month - 1]) + " " + std::to_string(year) +
               " has " + std::to_string(days) + " days");
  }
  if (year == kReformYear && month == kReformMonth && day >= kFirstMissingDay &&
      day <= kLastMissingDay) {
    Refuse(option, text, "did not exist: 4 October 1582 was followed by 15 October 1582");
  }
  // Five digits reach 99999, more than 16 bits hold. The casts keep the year only because it was
  // checked above, so callers must pass limits that fit.
  return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
          static_cast<std::int16_t>(year)};
}

TimeOfDay ReadTime(std::string_view option, const std::string& text) {
  const std::vector<std::string_view> parts = SplitAtPoints(text);
  // The hour may have one digit, but minutes and seconds need two: "7.05" is accepted, while "7.5"
  // is refused because it could mean five or fifty minutes.
  const bool shapeOk =
      (parts.size() == 2 || parts.size() == 3) && AllDigits(parts[0]) && parts[0].size() <= 2 &&
      std::all_of(parts.begin() + 1, parts.end(),
                  [](std::string_view p) { return p.size() == 2 && AllDigits(p); });
  if (!shapeOk) Refuse(option, text, "is not a time of the form HH.MM or HH.MM.SS");
  const int h = DigitsValue(parts[0]);
  const int m = DigitsValue(parts[1]);
  const int s = parts.size() == 3 ? DigitsValue(parts[2]) : 0;
  if (h > 23 || m > 59 || s > 59) {
    Refuse(option, text, "is not a time of day (hours 0 ... 23, minutes and seconds 0 ... 59)");
  }
  TimeOfDay t;
  t.hours = h + m / 60.0 + s / 3600.0;
  // The same time in two forms: 21.15.36 gives 21.26 as decimal hours and 21.1536 packed, with
  // minutes and seconds as digit pairs. They must not be mixed up, since the packed form is no
  // quantity to calculate with.
  t.packed = (h * 10000 + m * 100 + s) / 10000.0;
  return t;
}

double ReadNumber(std::string_view option, const std::string& text, double min, double max) {
  const std::string_view s = WithoutPlus(text);
  double value = 0;
  // Keeps out "inf" and "nan", which std::from_chars would accept. A NaN would also slip through
  // the range check below, as both its comparisons are false.
  const bool plainShape = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
  });
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must use up the whole text, so "12abc" is refused and not read as 12. Out of range
  // is let through here, as it is a matter of size and not of form.
  if (!plainShape || end != s.data() + s.size() ||
      (error != std::errc{} && error != std::errc::result_out_of_range)) {
    Refuse(option, text, "is not a number");
  }
  if (error == std::errc::result_out_of_range) {
    // A number all the same: beyond the largest double it lies outside any
    // range; below the smallest it is zero.
    const bool negative = s.front() == '-';
    // from_chars gives the same error for too large and too small, so the power of ten decides:
    // "1e999" has 999 and becomes infinite, "1e-999" has -999 and becomes zero.
    if (DecimalExponent(s) > 0) {
      value = negative ? -std::numeric_limits<double>::infinity()
                       : std::numeric_limits<double>::infinity();
    } else {
      value = negative ? -0.0 : 0.0;
    }
  }
  if (value < min || value > max) {
    char range[96];
    std::snprintf(range, sizeof range, "is outside %g ... %g", min, max);
    Refuse(option, text, range);
  }
  return value;
}

// Stricter than ReadNumber: "2.0" and "1e3" are refused because reading stops at the point or the
// "e". A number too long for long long is reported as outside the range, not as malformed.
int ReadInteger(std::string_view option, const std::string& text, int min, int max) {
  const std::string_view s = WithoutPlus(text);
  long long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || end != s.data() + s.size() ||
      (error != std::errc{} && error != std::errc::result_out_of_range)) {
    Refuse(option, text, "is not a whole number");
  }
  if (error == std::errc::result_out_of_range || value < min || value > max) {
    Refuse(option, text, "is outside " + std::to_string(min) + " ... " + std::to_string(max));
  }
  return static_cast<int>(value);
}

double ReadAngle(std::string_view option, const std::string& text, bool packed, double limit) {
  if (!packed) return ReadNumber(option, text, -limit, limit);
  std::string_view s = text;
  // The sign is set aside and applied to the finished angle. Taken from the degrees alone it would
  // be lost for "-0.30", which is -0.5 degrees.
  const bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  const std::vector<std::string_view> parts = SplitAtPoints(s);
  if (parts.size() > 2 || !AllDigits(parts[0]) || parts[0].size() > 3 ||
      (parts.size() == 2 && (!AllDigits(parts[1]) || parts[1].size() > 4))) {
    Refuse(option, text, "is not an angle of the packed form d.mmss");
  }
  std::string fraction = parts.size() == 2 ? std::string(parts[1]) : std::string();
  fraction.resize(4, '0');  // 48.5 is 48 deg 50', 48.123 is 48 deg 12' 30"
  const int minutes = DigitsValue(std::string_view(fraction).substr(0, 2));
  const int seconds = DigitsValue(std::string_view(fraction).substr(2, 2));
  if (minutes > 59 || seconds > 59) {
    Refuse(option, text,
           "is not an angle of the packed form d.mmss (minutes and seconds 0 ... 59)");
  }
  const double degrees = DigitsValue(parts[0]) + minutes / 60.0 + seconds / 3600.0;
  const double value = negative ? -degrees : degrees;
  // Checked after conversion, so minutes and seconds count too: with a limit of 90, "90.0001" is
  // one second too far and is refused.
  if (value < -limit || value > limit) {
    char range[64];
    std::snprintf(range, sizeof range, "is outside %g ... %g degrees", -limit, limit);
    Refuse(option, text, range);
  }
  return value;
}

std::string ReadChoice(std::string_view option, const std::string& text,
                       const std::vector<std::string_view>& choices) {
  // The comparison is exact, capitals included, so "JSON" does not match "json". Callers can rely
  // on getting one of their own choices back and treat the last one as the remaining case.
  for (std::string_view c : choices) {
    if (c == text) return text;
  }
  std::string list;
  for (std::string_view c : choices) list += (list.empty() ? "" : ", ") + std::string(c);
  Refuse(option, text, "is not one of " + list);
}

}  // namespace cli
