#include "cli/output.h"

#include <cmath>
#include <cstdio>

#include "core/astro/text_file.h"
#include "cli/environment.h"

namespace cli {

std::string Fixed(double x, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  return buffer;
}

std::string Significant(double x, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, x);
  return buffer;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += ch;  // UTF-8 passes through
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double x) {
  if (!std::isfinite(x)) return "null";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", x);
  return buffer;
}

std::string JsonDate(const astro::CalendarDate& date) {
  return JsonObject()
      .Number("day", date.day)
      .Number("month", date.month)
      .Number("year", date.year)
      .Str();
}

JsonObject& JsonObject::Raw(std::string_view key, std::string json) {
  members_.emplace_back(std::string(key), std::move(json));
  return *this;
}

std::string JsonObject::Str() const {
  std::string out = "{";
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (i > 0) out += ",";
    out += JsonString(members_[i].first) + ":" + members_[i].second;
  }
  return out + "}";
}

std::string JsonArray(const std::vector<std::string>& elements) {
  if (elements.empty()) return "[]";
  std::string out = "[\n";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    out += elements[i] + (i + 1 < elements.size() ? ",\n" : "\n");
  }
  return out + "]";
}

std::string ReadFileName(const ParsedOptions& options, std::string_view option) {
  std::string name = Required(options, option);
  if (name.empty()) throw UsageError("--" + std::string(option) + ": empty file name");
  return name;
}

void WriteOutputFile(std::string_view option, const std::string& path, std::string_view bytes) {
  if (!astro::WriteFileAtomically(path, bytes)) {
    throw CommandFailure(kExitOutput,
                         "--" + std::string(option) + ": '" + path + "' could not be written");
  }
}

}  // namespace cli
