#pragma once
// Command-line options in GNU long form ("--name value", "--name=value",
// "--flag") and the readers that turn their texts into checked values.
// Every reader refuses a text it cannot take whole with a UsageError that
// names the option; nothing is ever replaced by a default behind the user's
// back.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/astro/calendar.h"

namespace cli {

// Bad input on the command line; what() names the argument.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OptionDef {
  std::string_view name;       // without the leading "--"
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  bool IsFlag() const { return valueName.empty(); }
};

// The options given to one sub-command; each at most once.
class ParsedOptions {
 public:
  bool Has(std::string_view name) const { return values_.count(std::string(name)) > 0; }
  // The value text of an option that takes one; empty when not given.
  std::optional<std::string> Value(std::string_view name) const;
  void Set(std::string_view name, std::string value) {
    values_[std::string(name)] = std::move(value);
  }

 private:
  std::map<std::string, std::string> values_;
};

// Parses args (the words after the sub-command) against definitions. An option
// that takes a value takes the next word whatever it looks like, so that
// "--lon -96.8" works. Throws UsageError for an unknown option, a missing
// value, a value given to a flag, an option given twice and any word that is
// not an option.
ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::vector<OptionDef>& definitions);

// The help text of a sub-command's options, one per line, aligned.
std::string OptionsHelp(const std::vector<OptionDef>& definitions);

// Value of a required option; UsageError when it is missing.
std::string Required(const ParsedOptions& options, std::string_view name);

// A date "DD.MM.YYYY" (day and month with one or two digits, the year
// astronomically counted, "-" allowed) of the program's calendar: Julian up
// to 4 October 1582, Gregorian from 15 October 1582; the ten days between
// did not exist and are refused, as are days beyond the month's end.
// Years minYear ... maxYear.
astro::CalendarDate ReadDate(std::string_view option, const std::string& text, int minYear,
                             int maxYear);

// A time of day "HH.MM" or "HH.MM.SS" (hours 0 ... 23, minutes and seconds
// with two digits, 0 ... 59).
struct TimeOfDay {
  double hours = 0;   // decimal hours
  double packed = 0;  // h.mmss, as the time fields and the eclipse list hold it
};
TimeOfDay ReadTime(std::string_view option, const std::string& text);

// A decimal number ("12", "-3.5", "1e-3"; a leading "+" allowed) within
// [min, max].
double ReadNumber(std::string_view option, const std::string& text, double min, double max);

// A whole number within [min, max].
int ReadInteger(std::string_view option, const std::string& text, int min, int max);

// An angle in decimal degrees, or with packed true in the program's packed
// form d.mmss (48.1230 is 48 deg 12' 30"; minutes and seconds below 60, at
// most four decimals). Decimal degrees within [-limit, limit].
double ReadAngle(std::string_view option, const std::string& text, bool packed, double limit);

// One of the given words.
std::string ReadChoice(std::string_view option, const std::string& text,
                       const std::vector<std::string_view>& choices);

}  // namespace cli
