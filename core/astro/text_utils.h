#pragma once
// Small text and file-name utilities. Paths use "/" (a "\" from a name typed
// or read in the Windows form is accepted as a separator as well).

#include <string>
#include <string_view>

namespace astro {

// The ASCII letters a ... z in upper case; every other byte unchanged.
std::string UpperCaseText(std::string_view text);

// The text without its blanks (" ").
std::string RemoveBlanks(std::string_view text);

// The text as character data of HTML or XML, also inside a quoted attribute:
// "&", "<", ">" and '"' become entity references; every other byte (UTF-8
// included) stays as it is.
std::string MarkupEscaped(std::string_view text);

// When the text holds at least one "," and no ".", every "," becomes ".";
// otherwise the text is returned unchanged.
std::string DecimalCommaToPoint(std::string_view text);

// The text up to and including its last "/" or "\", or "" when it has none.
std::string DirectoryPart(std::string_view path);

// Cuts the extension from a file name and returns it (without the "."). Only
// a "." after the last directory separator counts; without one the name
// stays unchanged and the result is "".
std::string SplitExtension(std::string& name);

// Directory of the running program with a trailing "/" ("" when it cannot be
// determined).
std::string ProgramDirectory();

// True when a file (not a directory) of that name exists.
bool FileExists(const std::string& path);

}  // namespace astro
