#include "core/program/bmp_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/astro/text_file.h"
#include "tests/test_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::uint32_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::uint32_t U32(const std::string& b, std::size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

// Scan line `line` filled with the byte pattern (line * 7 + i) & 0xFF over
// the pixel bytes that the width needs; the padding is left alone.
DibPicture PatternPicture(int width, int height, int bits) {
  DibPicture p;
  p.width = width;
  p.height = height;
  p.bitsPerPixel = bits;
  const std::size_t used =
      (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 7) / 8;
  p.scanLine = [used](int line, std::span<std::uint8_t> row) {
    for (std::size_t i = 0; i < used; ++i) row[i] = static_cast<std::uint8_t>(line * 7 + i);
  };
  return p;
}

class BmpFileTest : public testing_support::TestFolder {
 protected:
  BmpFileTest() : TestFolder("selnara_bmp_") {}
};

struct LayoutCase {
  int bits;
  int width;
  int height;
  std::uint32_t pixelOffset;
  std::uint32_t rowBytes;
};

// Offsets: 54 header bytes plus 4 * 2^bits bytes of colour table below 16
// bits. 101 pixels at 24 bits need 303 bytes, padded to 304; 2100 pixels at
// 32 bits need rows of 8400 bytes, more than a fixed 8 KiB row buffer holds.
constexpr LayoutCase kLayouts[] = {
    {1, 13, 3, 62, 4},     {4, 16, 5, 118, 8}, {4, 9, 2, 118, 8},
    {8, 10, 4, 1078, 12},  {16, 3, 2, 54, 8},  {24, 2, 3, 54, 8},
    {24, 101, 7, 54, 304}, {32, 5, 2, 54, 20}, {32, 2100, 3, 54, 8400},
};

TEST_F(BmpFileTest, HeaderTableAndRowsFollowTheDibLayout) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE("bits " + std::to_string(c.bits) + " width " + std::to_string(c.width));
    EXPECT_EQ(BmpRowBytes(c.width, c.bits), c.rowBytes);
    ASSERT_TRUE(WriteBmpFile(PatternPicture(c.width, c.height, c.bits), Path("p.bmp")));
    const std::string b = *astro::ReadFileBytes(Path("p.bmp"));
    const std::uint32_t imageSize = c.rowBytes * static_cast<std::uint32_t>(c.height);
    ASSERT_EQ(b.size(), c.pixelOffset + imageSize);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 6), 0u);  // both reserved words
    EXPECT_EQ(U32(b, 10), c.pixelOffset);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(U32(b, 22), static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(U16(b, 26), 1u);
    EXPECT_EQ(U16(b, 28), static_cast<std::uint32_t>(c.bits));
    EXPECT_EQ(U32(b, 30), 0u);
    EXPECT_EQ(U32(b, 34), imageSize);
    for (std::size_t at = 38; at < 54; at += 4) EXPECT_EQ(U32(b, at), 0u) << at;
    // Scan line 0 (the bottom row) comes first; padding bytes are zero.
    const std::size_t used = (static_cast<std::size_t>(c.width) * c.bits + 7) / 8;
    for (int line = 0; line < c.height; ++line) {
      const std::size_t start = c.pixelOffset + static_cast<std::size_t>(line) * c.rowBytes;
      for (std::size_t i = 0; i < c.rowBytes; ++i) {
        const auto expected = i < used ? static_cast<std::uint8_t>(line * 7 + i) : 0;
        ASSERT_EQ(static_cast<std::uint8_t>(b[start + i]), expected)
            << "line " << line << " byte " << i;
      }
    }
  }
}

TEST_F(BmpFileTest, ColourTableIsFilledUpToTheFullSizeAsBlueGreenRedZero) {
  DibPicture p = PatternPicture(4, 1, 4);
  p.colourTable = {0x00112233, 0xFF445566, 0x00FFFFFF};  // an alpha byte is not stored
  ASSERT_TRUE(WriteBmpFile(p, Path("p.bmp")));
  const std::string b = *astro::ReadFileBytes(Path("p.bmp"));
  ASSERT_EQ(b.size(), 54u + 64u + 4u);
  EXPECT_EQ(b.substr(54, 12), std::string("\x33\x22\x11\x00\x66\x55\x44\x00\xFF\xFF\xFF\x00", 12));
  EXPECT_EQ(b.substr(66, 52), std::string(52, '\0'));
  // From 16 bits on there is no table, whatever the picture carries.
  DibPicture rgb = PatternPicture(1, 1, 24);
  rgb.colourTable = {0x00112233};
  ASSERT_TRUE(WriteBmpFile(rgb, Path("rgb.bmp")));
  EXPECT_EQ(astro::ReadFileBytes(Path("rgb.bmp"))->size(), 54u + 4u);
}

TEST_F(BmpFileTest, OverwritingALongerFileLeavesExactlyTheNewPicture) {
  ASSERT_TRUE(WriteBmpFile(PatternPicture(300, 200, 32), Path("map.bmp")));
  ASSERT_EQ(astro::ReadFileBytes(Path("map.bmp"))->size(), 54u + 300u * 200u * 4u);
  ASSERT_TRUE(WriteBmpFile(PatternPicture(3, 2, 24), Path("map.bmp")));
  const std::string b = *astro::ReadFileBytes(Path("map.bmp"));
  EXPECT_EQ(b.size(), 54u + 2u * 12u);
  EXPECT_EQ(U32(b, 2), b.size());
  EXPECT_EQ(Entries(), std::vector<std::string>{"map.bmp"});
}

TEST_F(BmpFileTest, RefusedPicturesLeaveTheOldFileAndNoTemporaryFile) {
  ASSERT_TRUE(astro::WriteFileAtomically(Path("old.bmp"), "old picture"));
  DibPicture noRows = PatternPicture(2, 2, 24);
  noRows.scanLine = nullptr;
  const DibPicture refused[] = {
      PatternPicture(0, 2, 24),
      PatternPicture(2, 0, 24),
      PatternPicture(2, 2, 2),
      PatternPicture(2, 2, 12),
      noRows,
      // 4 GiB of pixels do not fit the format's 32-bit sizes.
      PatternPicture(65536, 16384, 32),
  };
  for (const DibPicture& p : refused) {
    EXPECT_FALSE(WriteBmpFile(p, Path("old.bmp")))
        << p.width << " x " << p.height << " x " << p.bitsPerPixel;
  }
  EXPECT_EQ(*astro::ReadFileBytes(Path("old.bmp")), "old picture");
  // A directory in the way of the name: the rename fails after the rows.
  fs::create_directories(dir_ / "taken.bmp" / "inside");
  EXPECT_FALSE(WriteBmpFile(PatternPicture(2, 2, 24), Path("taken.bmp")));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"old.bmp", "taken.bmp"}));
  EXPECT_FALSE(WriteBmpFile(PatternPicture(2, 2, 24), Path("no/such/dir/p.bmp")));
}

}  // namespace
}  // namespace app
