/*
 * Supplies the map tests with a canvas that stores drawing calls for later inspection, and with
 * byte streams of point blocks built from readable values. A test hands a RecordingCanvas to the
 * drawing code, then reads its public members; some, such as pixel, can be set beforehand to steer
 * what the canvas answers. MakeResource packs TestBlocks, whose positions can come from LonCode
 * and LatCode, while ResourcePath and ManifestCount reach the resources under the source root.
 */
#pragma once

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/map/map_canvas.h"
#include "core/map/map_layer.h"

namespace maptest {

inline std::string ResourcePath(const std::string& name) {
  return std::string(SELNARA_SOURCE_ROOT) + "/resources/map/" + name + ".bin";
}

inline std::string ReadText(const std::string& path) {
  // A file that cannot be opened yields an empty string, for which ManifestCount returns -1.
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A count the converter wrote into the manifest for one layer.
inline int ManifestCount(const std::string& layer, const std::string& field) {
  const std::string text = ReadText(std::string(SELNARA_SOURCE_ROOT) + "/resources/map/manifest.json");
  // The [^}]* part cannot pass a closing brace, so the field must follow the name inside the same
  // object. Both arguments enter the pattern unescaped.
  const std::regex re("\"name\": \"" + layer + "\"[^}]*\"" + field + "\": ([0-9]+)");
  std::smatch m;
  if (!std::regex_search(text, m, re)) return -1;
  return std::stoi(m[1]);
}

// Records what the drawing asks of the canvas.
class RecordingCanvas : public worldmap::MapCanvas {
 public:
  struct Segment {
    worldmap::Pixel a, b;
  };
  std::vector<std::vector<worldmap::Pixel>> polylines;
  std::vector<std::vector<worldmap::Pixel>> polygons;
  std::vector<Segment> lines;  // from MoveTo/LineTo
  std::vector<std::pair<worldmap::Pixel, std::string>> texts;
  worldmap::Pixel cursor;
  worldmap::Rgb pixel = worldmap::kWhite;
  int floodFills = 0;
  bool maskMode = false;
  worldmap::Rgb brush = worldmap::kWhite;  // the last brush selected
  std::vector<worldmap::Rgb> polygonBrushes;

  void MoveTo(int x, int y) override { cursor = {x, y}; }
  void LineTo(int x, int y) override {
    // The end becomes the next start, so one MoveTo and two LineTo calls give two joined segments.
    lines.push_back({cursor, {x, y}});
    cursor = {x, y};
  }
  void Polyline(const worldmap::Pixel* p, int n) override { polylines.emplace_back(p, p + n); }
  void Polygon(const worldmap::Pixel* p, int n) override {
    polygons.emplace_back(p, p + n);
    // Keeps polygonBrushes index for index with polygons. Only SelectBrush changes brush;
    // selecting the white or null brush leaves the earlier colour in it.
    polygonBrushes.push_back(brush);
  }
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void TextOut(int x, int y, const std::string& t) override { texts.push_back({{x, y}, t}); }
  void SelectPen(worldmap::Rgb) override {}
  void SelectNullPen() override {}
  void SelectBlackPen() override {}
  void SelectBrush(worldmap::Rgb c) override { brush = c; }
  void SelectWhiteBrush() override {}
  void SelectNullBrush() override {}
  void SetCopyPenMode() override { maskMode = false; }
  void SetMaskPenMode() override { maskMode = true; }
  worldmap::Rgb GetPixel(int, int) override { return pixel; }
  void FloodFill(int, int, worldmap::Rgb) override { ++floodFills; }

  std::vector<worldmap::MapRect> whiteFills;
  std::vector<worldmap::Rgb> dashedPens;
  int fontHeight = 0;    // the last SelectFontOfHeight
  int dotsPerInch = 96;  // DotsPerInchY
  // The drawing modes remembered by SaveState calls not yet restored;
  // RestoreState calls without a SaveState.
  std::vector<std::pair<unsigned, bool>> savedStates;
  int unmatchedRestores = 0;

  void FillWhite(int left, int top, int right, int bottom) override {
    whiteFills.push_back({left, top, right, bottom});
  }
  void SelectDashedPen(worldmap::Rgb c) override { dashedPens.push_back(c); }
  void SetTextColour(worldmap::Rgb) override {}
  void SetTransparentBackground() override {}
  void SelectFontOfHeight(int pixels) override { fontHeight = pixels; }
  void SetTextCentredOnBaseline() override {}
  int DotsPerInchY() const override { return dotsPerInch; }
  void SaveState(unsigned parts) override { savedStates.emplace_back(parts, maskMode); }
  void RestoreState() override {
    // Popping an empty vector is undefined, so a surplus call is counted instead.
    if (savedStates.empty()) {
      ++unmatchedRestores;
      return;
    }
    // The mode comes back only if SaveState named it in its parts; the brush and the cursor are
    // not restored.
    if ((savedStates.back().first & kStateDrawMode) != 0) maskMode = savedStates.back().second;
    savedStates.pop_back();
  }
};

// A stream of blocks: header (new-line flag, lon code, lat code) and its
// point bytes; count overrides the announced number of points.
struct TestBlock {
  bool newLine;
  int lonCode;
  int latCode;
  std::vector<std::uint8_t> points;
  int count = -1;
};

inline std::vector<std::uint8_t> MakeResource(const std::vector<TestBlock>& blocks) {
  std::vector<std::uint8_t> s(2);  // the byte count, set below
  for (const TestBlock& b : blocks) {
    const int m = b.count >= 0 ? b.count : static_cast<int>(b.points.size());
    s.push_back(static_cast<std::uint8_t>((b.newLine ? 0x80 : 0) | (b.lonCode >> 8)));
    s.push_back(static_cast<std::uint8_t>(b.lonCode & 0xFF));
    // Position codes have 13 bits, the top five of the latitude in this byte, and the count has
    // 10: 300 is stored as 0x40 here and 0x2C in the fifth byte. A count above 1023 loses its top
    // bits.
    s.push_back(static_cast<std::uint8_t>(((m >> 8) << 6) | (b.latCode >> 8)));
    s.push_back(static_cast<std::uint8_t>(b.latCode & 0xFF));
    s.push_back(static_cast<std::uint8_t>(m & 0xFF));
    for (std::uint8_t p : b.points) s.push_back(p);
  }
  // The length leaves out its own two bytes and goes low byte first, unlike the codes: one block
  // without points gives 05 00. It has to fit 16 bits.
  const std::size_t n = s.size() - 2;
  s[0] = static_cast<std::uint8_t>(n & 0xFF);
  s[1] = static_cast<std::uint8_t>(n >> 8);
  return s;
}

// Codes of a position (degrees).
inline int LonCode(double lon) { return static_cast<int>((lon + 180.0) / 360.0 * 8191.0 + 0.5); }
// Maps -90..90 to 0..8191, rounding by adding 0.5 before the cast truncates: 0 deg gives 4095.5 +
// 0.5 = 4096. Nothing is clamped, so callers keep to the range.
inline int LatCode(double lat) { return static_cast<int>((lat + 90.0) / 180.0 * 8191.0 + 0.5); }

}  // namespace maptest
