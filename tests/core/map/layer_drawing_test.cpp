#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "core/map/layer_drawing.h"
#include "tests/core/map/map_test_support.h"

namespace {

using namespace worldmap;
using maptest::LatCode;
using maptest::LonCode;
using maptest::RecordingCanvas;

const StepTable kFine = BuildStepTable(kFineStepDeg);
const ScreenMetrics kScreen{1024, 768, 16, 16};

MapProjection Fitted(int kind, double zoom, double lat, double lon) {
  MapProjection p = CreateMapProjection(kScreen, kind);
  MapView v;
  v.zoom = zoom;
  v.centerLat = lat;
  v.centerLon = lon;
  SetView(p, v, {0, 0, 1024, 768}, 1024.0 / 768.0);
  return p;
}

MapLayer Continents() {
  MapLayer l = LoadMapLayerFile(maptest::ResourcePath("erde_1"), kFine);
  SetContinentCuts(l);
  return l;
}

int MaxJump(const std::vector<Pixel>& line) {
  int worst = 0;
  for (std::size_t k = 1; k < line.size(); ++k) worst = std::max(worst, std::abs(line[k].x - line[k - 1].x));
  return worst;
}

TEST(LayerDrawing, WorldMapWrapsAtTheDateLineWithoutALineAcrossTheMap) {
  const MapProjection p = Fitted(kWorldMap, 0, 0, 0);
  for (const char* name : {"erde_1", "erde_2", "lake_1", "grenze_1"}) {
    SCOPED_TRACE(name);
    RecordingCanvas dc;
    DrawLayerOutline(dc, p, LoadMapLayerFile(maptest::ResourcePath(name), kFine));
    ASSERT_FALSE(dc.polylines.empty() && dc.lines.empty()) << "nothing drawn";
    for (const auto& l : dc.polylines) ASSERT_LE(MaxJump(l), p.wrapLimit);
    for (const auto& s : dc.lines) ASSERT_LE(std::abs(s.a.x - s.b.x), p.wrapLimit);
    if (std::string(name) == "erde_1") {
      // Siberia crosses into the western hemisphere: drawn to both edges.
      const int edge = RoundEven(180.5 / p.scaleX);
      int toLeft = 0, toRight = 0;
      for (const auto& s : dc.lines) {
        toLeft += s.b.x == p.centerX - edge;
        toRight += s.b.x == p.centerX + edge;
      }
      EXPECT_GE(toLeft + toRight, 2);
    }
  }
}

TEST(LayerDrawing, OutlineMergesPointsOnTheSamePixelAndKeepsTheLast) {
  // Tiny steps on a coarse map: all but the anchor merge; the last one is
  // drawn as the pending point.
  const auto res = maptest::MakeResource({{true, LonCode(10), LatCode(10), {0x88, 0x88, 0x88, 0x88}}});
  const MapLayer layer = MakeMapLayer(res, kFine);
  for (int kind : {kWorldMap, kGlobe, kLambert}) {
    RecordingCanvas dc;
    DrawLayerOutline(dc, Fitted(kind, 0, 0, 0), layer);
    ASSERT_EQ(dc.polylines.size(), 1u) << kind;
    EXPECT_EQ(dc.polylines[0].size(), 2u) << kind;
  }
}

TEST(LayerDrawing, GlobeOutlineBreaksAtTheLimbAndAtNewLines) {
  // A line along the equator from 80 E to 100 E on a globe centred at 0/0:
  // the part behind the limb is dropped.
  std::vector<std::uint8_t> east(40, 0xE7);  // about +0.7 deg longitude per step
  const auto res = maptest::MakeResource(
      {{true, LonCode(80), LatCode(0), east}, {true, LonCode(0), LatCode(0), {0xF7, 0xF7}}});
  RecordingCanvas dc;
  const MapProjection p = Fitted(kGlobe, 0, 0, 0);
  DrawLayerOutline(dc, p, MakeMapLayer(res, kFine));
  ASSERT_EQ(dc.polylines.size(), 2u);
  for (const Pixel& px : dc.polylines[0]) EXPECT_LE(px.x, p.centerX + RoundEven(1.0 / p.scaleX));
  EXPECT_EQ(dc.polylines[1].front().x, p.centerX);
}

TEST(LayerDrawing, EscapeStopsTheLayerAndDrawsWhatIsBuffered) {
  const MapLayer layer = Continents();
  int calls = 0;
  RecordingCanvas dc;
  const bool stopped = DrawLayerOutline(dc, Fitted(kGlobe, 0, 20, 20), layer, [&] { return ++calls == 200; });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(calls, 200);
  ASSERT_FALSE(dc.polylines.empty());
  RecordingCanvas full;
  EXPECT_FALSE(DrawLayerOutline(full, Fitted(kGlobe, 0, 20, 20), layer, [] { return false; }));
  EXPECT_GT(full.polylines.size(), dc.polylines.size());
  RecordingCanvas filled;
  calls = 0;
  EXPECT_TRUE(DrawLayerFilled(filled, Fitted(kGlobe, 0, 20, 20), layer, [&] { return ++calls == 5000; }));
}

TEST(LayerDrawing, FilledGlobeDrawsNothingForHiddenOrCollapsedRings) {
  const MapProjection p = Fitted(kGlobe, 0, 0, 0);
  // A ring around 0 N 180 E, behind the globe.
  const std::vector<std::uint8_t> square = {0xF7, 0xF7, 0x7F, 0x7F, 0x07, 0x07, 0x70, 0x70};
  RecordingCanvas hidden;
  DrawLayerFilled(hidden, p, MakeMapLayer(maptest::MakeResource({{true, LonCode(179), LatCode(0), square}}), kFine));
  EXPECT_TRUE(hidden.polygons.empty());
  // The same ring in front is filled.
  RecordingCanvas front;
  DrawLayerFilled(front, p, MakeMapLayer(maptest::MakeResource({{true, LonCode(0), LatCode(0), square}}), kFine));
  EXPECT_EQ(front.polygons.size(), 1u);
  // Tiny ring: everything merges into fewer than three points.
  RecordingCanvas tiny;
  DrawLayerFilled(tiny, p,
                  MakeMapLayer(maptest::MakeResource({{true, LonCode(0), LatCode(0), {0x88, 0x77, 0x88}}}), kFine));
  EXPECT_TRUE(tiny.polygons.empty());
  // Other projections draw nothing filled.
  RecordingCanvas world;
  EXPECT_FALSE(DrawLayerFilled(world, Fitted(kWorldMap, 0, 0, 0), Continents()));
  EXPECT_TRUE(world.polygons.empty());
}

// The six cut-line points as the filled drawing places them: on the limb.
std::vector<Pixel> CutLineOnLimb(const MapProjection& p) {
  std::vector<Pixel> out;
  for (const CutLinePoint& c : kCutLinePoints) {
    const double lam = c.lon - p.lon0;
    double x = std::cos(c.lat) * std::sin(lam);
    double y = std::cos(lam) * std::cos(c.lat) * p.sinLat0 - std::sin(c.lat) * p.cosLat0;
    const double rho = std::hypot(x, y);
    x /= rho;
    y /= rho;
    out.push_back({p.centerX + static_cast<int>(std::trunc(x / p.scaleX + 0.5)),
                   p.centerY + static_cast<int>(std::trunc(y / p.scaleY + 0.5))});
  }
  return out;
}

bool ContainsRun(const std::vector<Pixel>& poly, const std::vector<Pixel>& run) {
  for (std::size_t k = 0; k + run.size() <= poly.size(); ++k) {
    bool all = true;
    for (std::size_t j = 0; j < run.size() && all; ++j) all = poly[k + j].x == run[j].x && poly[k + j].y == run[j].y;
    if (all) return true;
  }
  return false;
}

TEST(LayerDrawing, ContinentCutsSplitEurasiaWhenTheCutLineIsBehindTheLimb) {
  const MapLayer layer = Continents();
  MapLayer uncut = layer;
  uncut.cuts = {};
  struct Case {
    double lat, lon;
    bool cut;           // the cut along 92 E is taken
    int extraPolygons;  // polygons the cuts add to the uncut drawing
  };
  const Case cases[] = {
      // Taymyr and the cut line behind the limb; eastern Asia hidden, so its
      // piece draws nothing; Suez in front.
      {0, -10, true, 0},
      // The northern cut-line point is visible: Eurasia is one polygon.
      {40, -40, false, 0},
      // South Atlantic: Suez near the limb as well: Africa is a polygon of
      // its own beside Europe with southern Asia.
      {-20, -40, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lon);
    const MapProjection p = Fitted(kGlobe, 0, c.lat, c.lon);
    RecordingCanvas withCuts, without;
    DrawLayerFilled(withCuts, p, layer);
    DrawLayerFilled(without, p, uncut);
    EXPECT_EQ(withCuts.polygons.size(), without.polygons.size() + c.extraPolygons);
    std::vector<Pixel> southToNorth = CutLineOnLimb(p);
    std::vector<Pixel> northToSouth(southToNorth.rbegin(), southToNorth.rend());
    int withLine = 0;
    for (const auto& poly : withCuts.polygons)
      withLine += ContainsRun(poly, southToNorth) || ContainsRun(poly, northToSouth);
    EXPECT_EQ(withLine > 0, c.cut);
  }
}

}  // namespace

namespace {

// The globe drawing keeps its position by angle addition from each block
// anchor; over a block of up to 1023 steps it must stay on the points the
// plain-degree decoding gives (the converter's arithmetic), here within one
// pixel at the largest zoom (about 1.9 km per pixel).
TEST(LayerDrawing, IncrementalRotationStaysOnTheDecodedPoints) {
  const MapLayer layer = LoadMapLayerFile(maptest::ResourcePath("erde_1"), kFine);
  struct Case {
    double lat, lon;
  };
  const Case cases[] = {{45, 10}, {-30, 25}, {75, 90}, {30, -90}, {-23, -43}, {68, 179}};  // on coasts
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lon);
    const MapProjection p = Fitted(kGlobe, 4, c.lat, c.lon);
    std::set<std::pair<int, int>> expected;
    for (const auto& line : DecodeLayerPolylines(layer))
      for (const auto& pt : line.points)
        if (const auto px = Project(p, pt.latDeg, pt.lonDeg)) expected.insert({px->x, px->y});
    RecordingCanvas dc;
    DrawLayerOutline(dc, p, layer);
    int drawn = 0, off = 0;
    for (const auto& l : dc.polylines) {
      for (const Pixel& px : l) {
        if (std::abs(px.x - p.centerX) > 600 || std::abs(px.y - p.centerY) > 450) continue;  // off screen
        ++drawn;
        bool near = false;
        for (int dx = -1; dx <= 1 && !near; ++dx)
          for (int dy = -1; dy <= 1 && !near; ++dy) near = expected.count({px.x + dx, px.y + dy}) > 0;
        off += !near;
      }
    }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(off, 0);
  }
}

}  // namespace
