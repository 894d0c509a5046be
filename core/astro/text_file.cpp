/*
 * Reads whole files into memory and replaces files by way of a temporary file and a rename.
 * WriteTextLines encodes its lines and passes the bytes through WriteFileAtomically to an
 * AtomicFileWriter. In that class fd_ >= 0 means it still accepts data, and a non-empty temp_
 * names a file that must still be removed or renamed. A failed write ends in Discard, which resets
 * both.
 */
#include "core/astro/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/astro/text_codec.h"
#include "core/astro/text_utils.h"

namespace astro {
namespace {

// write may accept fewer bytes than offered or be interrupted by a signal, so the loop continues
// with the remainder. On false, part of the data may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  std::string_view rest = *bytes;
  // Stopping on an empty rest means "a\n" gives one line, while "a\n\nb" gives three, the middle
  // one empty.
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = (lf == std::string_view::npos) ? std::string_view() : rest.substr(lf + 1);
    // A CR is dropped only directly before an LF; one at the very end of the file stays in the
    // text.
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(Cp1252ToUtf8(line));
  }
  return lines;
}

std::string EncodeTextLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += Utf8ToCp1252(line);
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
  return WriteFileAtomically(path, EncodeTextLines(lines));
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter file(path);
  return file.Write(bytes) && file.Commit();
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path) {
  if (path.empty()) return;
  // The same directory keeps both names on one file system, which rename requires.
  std::string pattern = DirectoryPart(path) + ".selnara-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return;
  temp_ = pattern;
  fd_ = fd;
  struct stat old {};
  // mkstemp creates the file readable by its owner alone, so the mode is set explicitly; the mask
  // drops the file type bits.
  const mode_t mode = (::stat(path.c_str(), &old) == 0) ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd_, mode) != 0) Discard();
}

AtomicFileWriter::~AtomicFileWriter() {
  Discard();
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!Ok()) return false;
  // With 60000 bytes waiting, 10000 more exceed 65536 and force a flush. A block of kBufferSize or
  // more thus finds the buffer empty and can go straight to the file in the right order.
  if (buffer_.size() + bytes.size() > kBufferSize && !Flush()) return false;
  if (bytes.size() >= kBufferSize) {
    if (!WriteAll(fd_, bytes)) {
      Discard();
      return false;
    }
    return true;
  }
  buffer_.append(bytes);
  return true;
}

bool AtomicFileWriter::Flush() {
  if (!Ok()) return false;
  if (!WriteAll(fd_, buffer_)) {
    Discard();
    return false;
  }
  buffer_.clear();
  return true;
}

bool AtomicFileWriter::Commit() {
  if (!Flush()) return false;
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  const bool synced = ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed || std::rename(temp_.c_str(), path_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  // The name is cleared so that the destructor does not try to unlink it.
  temp_.clear();
  return true;
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  buffer_.clear();
}

}  // namespace astro
