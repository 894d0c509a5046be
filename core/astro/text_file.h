#pragma once
// Whole text files in the program's file form: Windows-1252, lines ended by
// CR LF. Lines inside the program are UTF-8 without line ends.

#include <cstddef>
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

// The same for a file written piece by piece (large pictures): the bytes go
// through a buffer to a temporary file in the target's directory; Commit
// flushes it to disk, closes it and renames it over `path`. A writer that is
// destroyed without a successful Commit removes its temporary file, so the
// old file stays as it was. After the first failure every call returns false.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False when the temporary file could not be created or a write failed.
  bool Ok() const { return fd_ >= 0; }
  bool Write(std::string_view bytes);
  // True when the file is complete under its name.
  bool Commit();

 private:
  bool Flush();
  void Discard();

  static constexpr std::size_t kBufferSize = 64 * 1024;
  std::string path_;
  std::string temp_;
  std::string buffer_;
  int fd_ = -1;
};

}  // namespace astro
