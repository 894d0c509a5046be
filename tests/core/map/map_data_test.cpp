/*
 * Checks map layer data at two levels: the layer files in the resources are decoded and compared
 * with manifest counts, known coastal places and the cut anchors, while short hand-made streams
 * pin down the byte format and its bounds. Nearly all tests take the same path, from bytes to a
 * MapLayer bound to a step table and on to polylines in degrees. Cut offsets are filled in by a
 * separate call after loading, so tests that need them make that call before reading them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/map/map_layer.h"
#include "resources/map/erde1_cuts.h"
#include "tests/core/map/map_test_support.h"

namespace {

using namespace worldmap;
using maptest::ResourcePath;

// A layer refers to its table through layer.steps; at file scope the tables outlive every layer
// the tests build.
const StepTable kFine = BuildStepTable(kFineStepDeg);
const StepTable kCoarse = BuildStepTable(kCoarseStepDeg);

// Great-circle distance in km (mean Earth radius 6371 km).
double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
  const double r = M_PI / 180.0;
  const double c = std::sin(lat1 * r) * std::sin(lat2 * r) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon1 - lon2) * r);
  // For coinciding points rounding can push the cosine slightly above 1, where acos would return
  // NaN; the clamp gives distance 0 instead.
  return 6371.0 * std::acos(std::min(1.0, c));
}

// Measures to the decoded points, not to the segments between them, so tolerances must allow for
// point spacing. A line without points gives infinity and fails any upper limit.
double NearestKm(const LayerPolyline& line, double lat, double lon) {
  double best = std::numeric_limits<double>::infinity();
  for (const LayerPoint& p : line.points) best = std::min(best, DistanceKm(p.latDeg, p.lonDeg, lat, lon));
  return best;
}

TEST(MapData, AllTwelveLayersDecodeAsTheConverterCountedThem) {
  const char* names[] = {"erde_1", "erde_2", "erde_3", "erde_4", "erde_5", "erde_6",
                         "erde_7", "lake_1", "lake_2", "grenze_1", "erde_s1", "erde_p1"};
  int finePoints = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string n = name;
    // The step size is not read from the stream here, so these two layers must be paired with the
    // coarse table; with the fine one their shapes would shrink.
    const bool coarse = n == "erde_s1" || n == "erde_p1";
    const MapLayer layer = LoadMapLayerFile(ResourcePath(n), coarse ? kCoarse : kFine);
    // The resource starts with a two-byte length, which cannot express more than 65535.
    EXPECT_LE(layer.size, 65535);
    EXPECT_EQ(layer.size, maptest::ManifestCount(n, "bytes"));
    const auto lines = DecodeLayerPolylines(layer);
    int points = 0;
    for (const auto& l : lines) points += static_cast<int>(l.points.size());
    EXPECT_EQ(static_cast<int>(lines.size()), maptest::ManifestCount(n, "polylines"));
    EXPECT_EQ(points, maptest::ManifestCount(n, "points"));
    EXPECT_EQ(static_cast<int>(BlockHeaderOffsets(layer).size()), maptest::ManifestCount(n, "blocks"));
    if (!coarse) finePoints += points;
    // Every point is a position on the Earth (steps never leave the sphere's
    // coordinate ranges by more than one step).
    for (const auto& l : lines) {
      for (const auto& p : l.points) {
        // The margins cover the largest single step: 7.6 units in latitude and 15.2 in longitude.
        ASSERT_LE(std::fabs(p.latDeg), 90.0 + 8 * layer.steps->stepDeg);
        ASSERT_LE(std::fabs(p.lonDeg), 180.0 + 16 * layer.steps->stepDeg);
      }
    }
  }
  EXPECT_GT(finePoints, 150000);
  EXPECT_LT(finePoints, 250000);
}

TEST(MapData, ContinentLayerHoldsEurasiaWithAfricaAndTheAmericasAsClosedRings) {
  const MapLayer layer = LoadMapLayerFile(ResourcePath("erde_1"), kFine);
  const auto lines = DecodeLayerPolylines(layer);
  ASSERT_GE(lines.size(), 2u);
  const LayerPolyline& eurasia = lines[0];
  const LayerPolyline& americas = lines[1];
  for (const LayerPolyline* l : {&eurasia, &americas}) {
    EXPECT_EQ(l->points.front().latDeg, l->points.back().latDeg);
    // A ring may close on the other side of the date line: -180 and 180 both become 180 after
    // adding 360 and taking the remainder.
    EXPECT_EQ(std::fmod(l->points.front().lonDeg + 360.0, 360.0), std::fmod(l->points.back().lonDeg + 360.0, 360.0));
  }
  // The first point lies on the Arctic coast of eastern Siberia.
  EXPECT_LT(DistanceKm(eurasia.points[0].latDeg, eurasia.points[0].lonDeg, 68.970, 179.956), 30.0);

  struct Place {
    const char* name;
    const LayerPolyline* line;
    double lat, lon;
  };
  const Place places[] = {
      {"Cabo da Roca", &eurasia, 38.78, -9.50},     {"Cape Agulhas", &eurasia, -34.83, 20.00},
      {"Port Said", &eurasia, 31.26, 32.30},        {"Suez", &eurasia, 29.95, 32.55},
      {"Cape Chelyuskin", &eurasia, 77.72, 104.25}, {"Tanjung Piai", &eurasia, 1.27, 103.51},
      {"Panama canal Atlantic", &americas, 9.35, -79.92}, {"Panama canal Pacific", &americas, 8.95, -79.55},
      {"Coatzacoalcos", &americas, 18.15, -94.43},  {"Salina Cruz", &americas, 16.17, -95.20},
      {"Cape Prince of Wales", &americas, 65.64, -168.09}, {"Cape Froward", &americas, -53.90, -71.30},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_LT(NearestKm(*p.line, p.lat, p.lon), 15.0);
  }
}

TEST(MapData, CutAnchorsLieAtTheCutCoordinatesOfTheContinentLayer) {
  MapLayer layer = LoadMapLayerFile(ResourcePath("erde_1"), kFine);
  SetContinentCuts(layer);
  ASSERT_TRUE(CutsAreValid(layer));
  // Indexed by cut, then start or end, then latitude and longitude in degrees.
  const double anchors[3][2][2] = {{{75.540, 89.901}, {20.997, 92.143}},
                                   {{31.941, 34.699}, {28.513, 34.787}},
                                   {{19.393, -90.824}, {14.493, -92.274}}};
  const auto lines = DecodeLayerPolylines(layer);
  for (int i = 0; i < 3; ++i) {
    for (int e = 0; e < 2; ++e) {
      const int offset = e == 0 ? layer.cuts[i].start : layer.cuts[i].end;
      // Cuts 0 and 1 lie on the first polyline, cut 2 on the second; the offset checks after the
      // loop confirm this split.
      const LayerPolyline& line = lines[i < 2 ? 0 : 1];
      // A cut stores a byte offset, so its point is found as the anchor of the block at that
      // offset.
      const auto it = std::find_if(line.points.begin(), line.points.end(),
                                   [&](const LayerPoint& p) { return p.anchor && p.blockOffset == offset; });
      ASSERT_NE(it, line.points.end()) << "cut " << i << " anchor " << e;
      EXPECT_LT(DistanceKm(it->latDeg, it->lonDeg, anchors[i][e][0], anchors[i][e][1]), 10.0)
          << "cut " << i << " anchor " << e;
    }
  }
  EXPECT_LE(layer.cuts[1].end, kErde1EurasiaEnd);
  EXPECT_GT(layer.cuts[2].start, kErde1EurasiaEnd);
  EXPECT_LE(layer.cuts[2].end, kErde1AmericasEnd);
}

// Cut offsets only make sense for the continent layer; on another one the start becomes -1.
TEST(MapData, CutsThatDoNotFitTheLayerAreDisabled) {
  MapLayer other = LoadMapLayerFile(ResourcePath("erde_2"), kFine);
  SetContinentCuts(other);
  EXPECT_EQ(other.cuts[0].start, -1);
  EXPECT_FALSE(CutsAreValid(other));
}

TEST(MapData, StepBytesMoveByTheQuantisedAsymmetricSteps) {
  const double s = kFineStepDeg;
  struct Case {
    std::uint8_t b;
    double dLat, dLon;  // in steps s
  };
  // The low half of the byte selects latitude (value - 7.4), the high half longitude (2 * value -
  // 14.8). For 0x8F that is 15 - 7.4 = 7.6 and 16 - 14.8 = 1.2. No value gives a zero step.
  const Case cases[] = {{0x77, -0.4, -0.8}, {0x00, -7.4, -14.8}, {0xFF, 7.6, 15.2}, {0x8F, 7.6, 1.2}, {0x08, 0.6, -14.8}};
  for (const Case& c : cases) {
    const auto res = maptest::MakeResource({{true, 4096, 4096, {c.b}}});
    const auto lines = DecodeLayerPolylines(MakeMapLayer(res, kFine));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_NEAR(lines[0].points[1].latDeg - lines[0].points[0].latDeg, c.dLat * s, 1e-12) << int(c.b);
    EXPECT_NEAR(lines[0].points[1].lonDeg - lines[0].points[0].lonDeg, c.dLon * s, 1e-12) << int(c.b);
  }
  // The step table holds the same angles.
  EXPECT_NEAR(std::asin(kFine.latSin[7]) * 180.0 / M_PI, -0.4 * s, 1e-12);
  // The table stores sines indexed by the half-byte value, so asin recovers the angle: entry 7 is
  // 14 - 14.8 = -0.8 units.
  EXPECT_NEAR(std::asin(kFine.lonSin[7]) * 180.0 / M_PI, -0.8 * s, 1e-12);
  EXPECT_NEAR(std::asin(kFine.latSin[15]) * 180.0 / M_PI, 7.6 * s, 1e-12);
}

TEST(MapData, AnchorsDecodeFromTheirCodes) {
  // Codes 0 to 8191 span the full range, longitude first. The false flag continues the current
  // line, so three blocks give two lines.
  const auto res = maptest::MakeResource({{true, 0, 8191, {}}, {false, 8191, 0, {}}, {true, 4095, 4095, {}}});
  const auto lines = DecodeLayerPolylines(MakeMapLayer(res, kFine));
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].points[0].lonDeg, -180.0);
  EXPECT_DOUBLE_EQ(lines[0].points[0].latDeg, 90.0);
  EXPECT_DOUBLE_EQ(lines[0].points[1].lonDeg, 180.0);
  EXPECT_DOUBLE_EQ(lines[0].points[1].latDeg, -90.0);
  // Code 4095 is half a code below the middle, 4095.5, hence half a code width west of Greenwich.
  EXPECT_NEAR(lines[1].points[0].lonDeg, -360.0 / 8191 / 2, 1e-12);
}

TEST(MapData, StreamEndingInsideABlockStopsAtItsEnd) {
  // The last block announces 15 points; only one follows.
  auto res = maptest::MakeResource({{true, 100, 200, {0x77, 0x88}}, {false, 300, 400, {0x99}, 15}});
  const auto lines = DecodeLayerPolylines(MakeMapLayer(res, kFine));
  ASSERT_EQ(lines.size(), 1u);
  // Three points from the first block, then the second anchor and its single step.
  EXPECT_EQ(lines[0].points.size(), 5u);
  // A header that would end past N ends the stream.
  res = maptest::MakeResource({{true, 100, 200, {0x77}}});
  res.push_back(0x80);
  res.push_back(0x01);
  // Raising the stored length makes the two appended bytes part of the stream, yet they are too
  // few for a five-byte block header.
  res[0] = static_cast<std::uint8_t>(res[0] + 2);
  EXPECT_EQ(DecodeLayerPolylines(MakeMapLayer(res, kFine))[0].points.size(), 2u);
}

TEST(MapData, ResourceShorterThanItsCountGivesTheBytesItHas) {
  auto res = maptest::MakeResource({{true, 100, 200, {0x77, 0x88}}});
  res[0] = 200;  // claims 200 bytes, holds 7
  const MapLayer layer = MakeMapLayer(res, kFine);
  // The size excludes the two length bytes: five for the header and two steps.
  EXPECT_EQ(layer.size, 7);
  EXPECT_EQ(MakeMapLayer(std::vector<std::uint8_t>{}, kFine).size, 0);
  EXPECT_EQ(LoadMapLayerFile("/nonexistent/erde_9.bin", kFine).size, 0);
}

// Random streams: the decoder reads only inside the stream (checked by the
// sanitizer build) and every decoded point is a finite number.
TEST(MapData, RandomStreamsDecodeWithinTheirBounds) {
  // The fixed seed makes a failing round repeatable.
  std::uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state >> 24);
  };
  for (int round = 0; round < 300; ++round) {
    // Lengths are multiples of 4 from 0 to 696, so empty streams and ones shorter than a header
    // can occur.
    const int n = static_cast<int>(next()) * 4 % 700;
    std::vector<std::uint8_t> res(static_cast<std::size_t>(n) + 2);
    for (auto& b : res) b = next();
    res[0] = static_cast<std::uint8_t>(n & 0xFF);
    res[1] = static_cast<std::uint8_t>(n >> 8);
    MapLayer layer = MakeMapLayer(res, kFine);
    for (const auto& l : DecodeLayerPolylines(layer)) {
      for (const auto& p : l.points) ASSERT_TRUE(std::isfinite(p.latDeg) && std::isfinite(p.lonDeg));
    }
    // These offsets need not match any block, and the stream may be shorter than them; only
    // completing the check matters, not its answer.
    layer.cuts = {CutRecord{1, 2}, CutRecord{3, 4}, CutRecord{5, 6}};
    (void)CutsAreValid(layer);
  }
}

}  // namespace
