/*
 * Checks the reader of binary coastline files at three levels: single stroke words, whole files
 * decoded to points in degrees, and lines drawn through a map projection. File tests pass the
 * loaded bytes to Decode, which gathers the reader's callbacks in a Decoded value, so that two
 * runs can be compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "core/map/world_data_bank.h"
#include "tests/core/map/map_test_support.h"

namespace {

using namespace worldmap;

// A file that cannot be opened gives an empty vector and no error, so a test that needs real data
// has to check the size.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Decoded {
  std::vector<std::vector<GeoPoint>> segments;
  std::vector<std::string> messages;
};

Decoded Decode(std::span<const std::uint8_t> bytes) {
  Decoded d;
  WdbVisitor v;
  // begin opens a segment with its first point already in it. It has to run before point, because
  // back() on an empty list is undefined.
  v.begin = [&](double lat, double lon) { d.segments.push_back({{lat, lon}}); };
  v.point = [&](double lat, double lon) { d.segments.back().push_back({lat, lon}); };
  v.message = [&](const std::string& m) { d.messages.push_back(m); };
  ReadWorldDataBank(bytes, v);
  return d;
}

TEST(WorldDataBank, StrokeWords) {
  struct Case {
    std::uint16_t w;
    std::vector<std::uint8_t> rest;
    int dx, dy, bytes;
  };
  // Bit 14 marks the short form of two bytes: bits 13 to 8 with the sign in bit 15 give dx, the
  // low byte is a signed dy. 0xC0FB gives 0 - 64 = -64 and 0xFB = -5. With bit 14 clear, the
  // stroke is two big-endian 32-bit values: 0x0000 and 0x0100 join to dx 256, then 0x00000010 is
  // dy 16.
  const Case cases[] = {
      {0x4005, {}, 0, 5, 2},
      {0xC0FB, {}, -64, -5, 2},
      {0x7F00, {}, 63, 0, 2},
      {0xFF80, {}, -1, -128, 2},
      {0x0000, {0x01, 0x00, 0x00, 0x00, 0x00, 0x10}, 256, 16, 8},
      // Negative long stroke: bit 30 is set again.
      // Negative long stroke: 0x8000FFFF with bit 30 set again.
      {0x8000, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}, static_cast<int>(0xC000FFFFu), -2, 8},
  };
  for (const Case& c : cases) {
    // A short stroke has no following bytes, but the decoder still gets six readable ones, as many
    // as a long stroke needs after its first word.
    std::uint8_t rest[6] = {0, 0, 0, 0, 0, 0};
    std::copy(c.rest.begin(), c.rest.end(), rest);
    const WdbStroke s = DecodeWdbStroke(c.w, rest);
    EXPECT_EQ(s.dx, c.dx) << std::hex << c.w;
    EXPECT_EQ(s.dy, c.dy) << std::hex << c.w;
    EXPECT_EQ(s.bytes, c.bytes);
  }
}

// The two fixtures hold the same coastlines, one with the plain magic, one
// with the shifted header (origins stored divided by 4, H = -2, offsets).
TEST(WorldDataBank, PlainAndShiftedFilesDecodeToTheSamePoints) {
  const Decoded plain = Decode(ReadFile(std::string(SELNARA_TEST_DATA_DIR) + "/map/coast_plain.wdb"));
  const Decoded shifted = Decode(ReadFile(std::string(SELNARA_TEST_DATA_DIR) + "/map/coast_shifted.wdb"));
  EXPECT_TRUE(plain.messages.empty());
  EXPECT_TRUE(shifted.messages.empty());
  ASSERT_GE(plain.segments.size(), 2u);
  ASSERT_EQ(plain.segments.size(), shifted.segments.size());
  for (std::size_t k = 0; k < plain.segments.size(); ++k) {
    ASSERT_EQ(plain.segments[k].size(), shifted.segments[k].size());
    for (std::size_t j = 0; j < plain.segments[k].size(); ++j) {
      EXPECT_DOUBLE_EQ(plain.segments[k][j].latDeg, shifted.segments[k][j].latDeg);
      EXPECT_DOUBLE_EQ(plain.segments[k][j].lonDeg, shifted.segments[k][j].lonDeg);
    }
  }
  // Iceland: the first segment lies around 63-67 N, 13-25 W.
  for (const GeoPoint& g : plain.segments[0]) {
    EXPECT_GT(g.latDeg, 62.5);
    EXPECT_LT(g.latDeg, 67.0);
    EXPECT_GT(g.lonDeg, -25.0);
    EXPECT_LT(g.lonDeg, -13.0);
  }
}

TEST(WorldDataBank, WrongMagicIsReportedAndReadAsThePlainFormat) {
  std::vector<std::uint8_t> file = ReadFile(std::string(SELNARA_TEST_DATA_DIR) + "/map/coast_plain.wdb");
  const Decoded good = Decode(file);
  file[3] = 0x05;  // 0x20770005
  const Decoded bad = Decode(file);
  ASSERT_EQ(bad.messages.size(), 1u);
  EXPECT_EQ(bad.messages[0], "invalid magic value: 544669701");
  EXPECT_EQ(bad.segments.size(), good.segments.size());
  // The magic is printed as a signed decimal, so a set top bit gives a negative number: 0xFF770005
  // becomes -8978427.
  file[0] = 0xFF;
  EXPECT_EQ(Decode(file).messages.at(0), "invalid magic value: " + std::to_string(static_cast<std::int32_t>(0xFF770005u)));

  // A missing file reads as zeros: magic 0, nothing drawn.
  maptest::RecordingCanvas dc;
  MapProjection p = CreateMapProjection({}, kWorldMap);
  SetView(p, MapView{}, {0, 0, 640, 480}, 640.0 / 480.0);
  std::vector<std::string> messages;
  DrawWorldDataBankFile(dc, p, "/nonexistent/file.wdb", kBlack, [&](const std::string& m) { messages.push_back(m); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "invalid magic value: 0");
  EXPECT_TRUE(dc.lines.empty());
}

TEST(WorldDataBank, DrawsSegmentsAsLinesOnTheMap) {
  maptest::RecordingCanvas dc;
  MapProjection p = CreateMapProjection({}, kWorldMap);
  SetView(p, MapView{}, {0, 0, 640, 480}, 640.0 / 480.0);
  DrawWorldDataBankFile(dc, p, std::string(SELNARA_TEST_DATA_DIR) + "/map/coast_plain.wdb", kBlack, {});
  const Decoded d = Decode(ReadFile(std::string(SELNARA_TEST_DATA_DIR) + "/map/coast_plain.wdb"));
  std::size_t strokes = 0;
  // A segment of n points is n - 1 strokes. It holds at least the point from begin, so the
  // unsigned subtraction cannot wrap.
  for (const auto& s : d.segments) strokes += s.size() - 1;
  EXPECT_EQ(dc.lines.size(), strokes);
}

// Truncated files, absurd counts and random bytes: the reader stays inside
// the data (sanitizer build), stops at its end and reports at most one magic.
TEST(WorldDataBank, TruncatedAndRandomFiles) {
  const std::vector<std::uint8_t> file = ReadFile(std::string(SELNARA_TEST_DATA_DIR) + "/map/coast_shifted.wdb");
  // With a missing fixture the loop below would run zero times and pass. Steps of 7 also cut the
  // file at odd offsets, in the middle of words.
  ASSERT_GT(file.size(), 60u);
  for (std::size_t n = 0; n < file.size(); n += 7) {
    const Decoded d = Decode(std::span(file.data(), n));
    EXPECT_LE(d.messages.size(), 1u);
  }
  std::vector<std::uint8_t> absurd = file;
  absurd[8] = 0x7F;  // segment count 0x7Fxxxxxx
  const Decoded a = Decode(absurd);
  EXPECT_LT(a.segments.size(), 1000u);
  std::uint32_t state = 99;
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(round * 3 % 500));
    for (auto& b : bytes) {
      state = state * 1664525u + 1013904223u;
      b = static_cast<std::uint8_t>(state >> 24);
    }
    // Even rounds with room for it get a fixed first word that random bytes would almost never
    // hit, so the noise behind it is read in that case too.
    if (round % 2 == 0 && bytes.size() >= 4) {
      bytes[0] = 0x20, bytes[1] = 0x77, bytes[2] = 0x00, bytes[3] = 0x33;
    }
    const Decoded d = Decode(bytes);
    EXPECT_LE(d.messages.size(), 1u);
  }
}

}  // namespace
