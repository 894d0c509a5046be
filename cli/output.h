#pragma once
// Writing the results: plain numbers for the tab-separated lines and CSV
// rows, and a small JSON writer (UTF-8 strings, numbers, null).

#include <string>
#include <string_view>
#include <vector>

#include "core/astro/calendar.h"
#include "cli/options.h"

namespace cli {

// A number with the given decimals, no blanks ("-96.79700").
std::string Fixed(double x, int decimals);

// A number with the given significant digits ("69.18412345", "1e+37").
std::string Significant(double x, int digits);

// JSON text of a string, with quotes and escapes.
std::string JsonString(std::string_view text);
// JSON number with up to 15 significant digits; null for NaN and infinities.
std::string JsonNumber(double x);
// {"day":D,"month":M,"year":Y}
std::string JsonDate(const astro::CalendarDate& date);

// Collects "key":value pairs of one JSON object in insertion order.
class JsonObject {
 public:
  JsonObject& Raw(std::string_view key, std::string json);
  JsonObject& Number(std::string_view key, double x) { return Raw(key, JsonNumber(x)); }
  JsonObject& Text(std::string_view key, std::string_view text) {
    return Raw(key, JsonString(text));
  }
  std::string Str() const;

 private:
  std::vector<std::pair<std::string, std::string>> members_;
};

// [a,b,...] of JSON texts, one element per line.
std::string JsonArray(const std::vector<std::string>& elements);

// The file name given to an option that names a file to write or read;
// UsageError for an empty one.
std::string ReadFileName(const ParsedOptions& options, std::string_view option);

// Writes the file named by an option whole or not at all (an old file of
// that name stays unchanged on failure); throws CommandFailure(kExitOutput)
// naming the option and the file when that fails.
void WriteOutputFile(std::string_view option, const std::string& path, std::string_view bytes);

}  // namespace cli
