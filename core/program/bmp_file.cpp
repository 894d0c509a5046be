/*
 * Turns a picture that delivers its scan lines through a callback into an uncompressed BMP file.
 * WriteBmpFile checks the picture and computes the sizes first, since the header states them ahead
 * of the pixels. It then writes header and colour table as one block and the rows one at a time
 * through a single buffer.
 */
#include "core/program/bmp_file.h"

#include <algorithm>
#include <limits>

#include "core/astro/text_file.h"

namespace app {
namespace {

bool SupportedDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void PutU16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Low half first, so a colour 0x00RRGGBB comes out as the bytes blue, green, red, 0.
void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

std::uint64_t BmpRowBytes(int width, int bitsPerPixel) {
  if (width <= 0 || bitsPerPixel <= 0) return 0;
  const std::uint64_t bits =
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel);
  // Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 units,
  // so 32 bytes.
  return (bits + 31) / 32 * 4;
}

std::size_t BmpColourTableBytes(int bitsPerPixel) {
  if (bitsPerPixel <= 0 || bitsPerPixel >= 16) return 0;
  return std::size_t{4} << bitsPerPixel;
}

bool WriteBmpFile(const DibPicture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0 || !SupportedDepth(picture.bitsPerPixel) ||
      !picture.scanLine) {
    return false;
  }
  const std::uint64_t rowBytes = BmpRowBytes(picture.width, picture.bitsPerPixel);
  const std::uint64_t imageSize = rowBytes * static_cast<std::uint64_t>(picture.height);
  const std::size_t tableBytes = BmpColourTableBytes(picture.bitsPerPixel);
  const std::uint64_t offset = kBmpFileHeaderBytes + kBmpInfoHeaderBytes + tableBytes;
  // The total is the largest size stored, so this one check covers the narrowing casts of offset
  // and imageSize below.
  if (offset + imageSize > std::numeric_limits<std::uint32_t>::max()) return false;

  std::string header;
  header.reserve(offset);
  header += "BM";
  PutU32(header, static_cast<std::uint32_t>(offset + imageSize));
  PutU16(header, 0);
  PutU16(header, 0);
  PutU32(header, static_cast<std::uint32_t>(offset));
  PutU32(header, kBmpInfoHeaderBytes);
  PutU32(header, static_cast<std::uint32_t>(picture.width));
  PutU32(header, static_cast<std::uint32_t>(picture.height));  // positive: bottom-up
  PutU16(header, 1);                                           // planes
  PutU16(header, static_cast<std::uint32_t>(picture.bitsPerPixel));
  PutU32(header, 0);  // BI_RGB
  PutU32(header, static_cast<std::uint32_t>(imageSize));
  PutU32(header, 0);  // resolution x, y
  PutU32(header, 0);
  PutU32(header, 0);  // colours used, important colours
  PutU32(header, 0);
  const std::size_t entries = tableBytes / 4;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint32_t rgb = i < picture.colourTable.size() ? picture.colourTable[i] : 0;
    PutU32(header, rgb & 0x00FFFFFF);  // blue, green, red, 0
  }

  astro::AtomicFileWriter file(path);
  if (!file.Write(header)) return false;
  // One buffer of exactly one row, whatever the width.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
  for (int line = 0; line < picture.height; ++line) {
    // The buffer still holds the previous line; clearing it keeps padding and pixels the callback
    // leaves alone from repeating old data.
    std::fill(row.begin(), row.end(), std::uint8_t{0});
    picture.scanLine(line, row);
    if (!file.Write(std::string_view(reinterpret_cast<const char*>(row.data()), row.size()))) {
      return false;
    }
  }
  // Reached only after every row was written; the earlier returns leave the writer uncommitted.
  return file.Commit();
}

}  // namespace app
