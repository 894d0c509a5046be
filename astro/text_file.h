#pragma once
// Whole text files in the program's file form: Windows-1252, lines ended by
// CR LF. Lines inside the program are UTF-8 without line ends.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

// The lines of the file, decoded to UTF-8. A line may end with CR LF or a
// lone LF; a last line without an end is kept, an empty one after the last
// line end is not. nullopt when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// The bytes of the lines in the file form: each encoded to Windows-1252
// (characters without a code become "?") and ended by CR LF.
std::string EncodeTextLines(const std::vector<std::string>& lines);

// Writes the lines, each encoded to Windows-1252 (characters without a code
// become "?") and ended by CR LF. Goes through WriteFileAtomically.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// The bytes of a file, nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Replaces the file by the bytes: they go to a new temporary file in the same
// directory, which is flushed to disk and only then renamed over the old
// file, so that the old content survives any failure. An existing file keeps
// its permissions. False (and the old file untouched) on any error.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace astro
