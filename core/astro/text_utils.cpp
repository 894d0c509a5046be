/*
 * Stateless helpers that return changed copies of a text, take paths apart and ask the file system
 * about files. The path functions share one separator set, so "/" and "\" both split a name.
 * SplitExtension alone changes its argument. File system errors come back as an empty string or
 * false, not as exceptions.
 */
#include "core/astro/text_utils.h"

#include <filesystem>
#include <system_error>

namespace astro {
namespace {

constexpr std::string_view kSeparators = "/\\";

}  // namespace

std::string UpperCaseText(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// An apostrophe passes through, so an attribute value must stand in double quotes. Escape a text
// once only, because a second pass escapes the new ampersands again.
std::string MarkupEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string RemoveBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c != ' ') result += c;
  }
  return result;
}

std::string DecimalCommaToPoint(std::string_view text) {
  std::string result(text);
  // "1,5" becomes "1.5", while "1.234,5" keeps its comma because a point is already there.
  if (result.find(',') != std::string::npos && result.find('.') == std::string::npos) {
    for (char& c : result) {
      if (c == ',') c = '.';
    }
  }
  return result;
}

std::string DirectoryPart(std::string_view path) {
  const std::size_t last = path.find_last_of(kSeparators);
  if (last == std::string_view::npos) return {};
  return std::string(path.substr(0, last + 1));
}

std::string SplitExtension(std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  const std::size_t separator = name.find_last_of(kSeparators);
  // A dot in a directory name does not count: "data.d/file" stays whole. Of several dots the last
  // one cuts: "a.tar.gz" gives "gz" and leaves "a.tar".
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  std::string extension = name.substr(dot + 1);
  name.resize(dot);
  return extension;
}

std::string ProgramDirectory() {
  std::error_code error;
  // Linux keeps this link to the running executable, so the result does not depend on the working
  // directory.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return DirectoryPart(exe.string());
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace astro
