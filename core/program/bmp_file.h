#pragma once
// The program's BMP writer: the device-independent bitmap format with the
// 40-byte information header (BITMAPINFOHEADER), uncompressed, rows stored
// bottom-up. All numbers in the file are little-endian.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace app {

// A picture as device-independent bits, the way GetDIBits hands them out
// one scan line at a time.
struct DibPicture {
  int width = 0;
  int height = 0;
  // Colour planes times bits per pixel: 1, 4, 8, 16 (5-5-5), 24 or 32.
  int bitsPerPixel = 0;
  // For fewer than 16 bits per pixel: the colours, 0x00RRGGBB; a shorter
  // table is filled up with black to 2^bitsPerPixel entries. Ignored from 16
  // bits on, where the file has no colour table.
  std::vector<std::uint32_t> colourTable;
  // Fills `row` (BmpRowBytes bytes, zeroed) with scan line `scanLine`; scan
  // line 0 is the bottom row. Pixels in the DIB layout: 1, 4 and 8 bits are
  // colour indices with the leftmost pixel in the high bits of a byte;
  // 16 bits are x-R5-G5-B5 little-endian words; 24 bits blue, green, red;
  // 32 bits blue, green, red, 0.
  std::function<void(int scanLine, std::span<std::uint8_t> row)> scanLine;
};

constexpr std::size_t kBmpFileHeaderBytes = 14;
constexpr std::size_t kBmpInfoHeaderBytes = 40;

// Bytes of one stored row: ((width * bits + 31) div 32) * 4, each row padded
// to a multiple of four bytes.
std::uint64_t BmpRowBytes(int width, int bitsPerPixel);

// Bytes of the colour table: 4 * 2^bits below 16 bits per pixel, else 0.
std::size_t BmpColourTableBytes(int bitsPerPixel);

// Writes the picture as a BMP file: file header, information header, colour
// table, then the rows from the bottom one up. The file is written whole or
// not at all (an existing file is replaced only when every byte is on disk).
// False, and the file untouched, when the picture is empty, has a depth
// other than those above, is too large for the format's 32-bit sizes, or the
// file cannot be written.
bool WriteBmpFile(const DibPicture& picture, const std::string& path);

}  // namespace app
