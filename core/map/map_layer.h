#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/map/step_table.h"

namespace worldmap {

// Layer kinds as the map drawing distinguishes them.
inline constexpr int kKindCoarse = 0;
inline constexpr int kKindInlandWater = 3;
inline constexpr int kKindBorder = 5;
inline constexpr int kKindCoastline = 7;

// Two stream offsets of block headers inside one polyline (start < end):
// the filled drawing splits the polyline there into two polygons.
struct CutRecord {
  int start = -1;
  int end = -1;
};

// One map layer resource in memory.
//
// Stream format: blocks of a 5-byte header and m point bytes. Header byte 0
// bit 7 is the new-line flag, bits 4-0 and byte 1 the 13-bit longitude code;
// byte 2 bits 7-6 and byte 4 the 10-bit count m, byte 2 bits 4-0 and byte 3
// the 13-bit latitude code. The header is the block's anchor point:
// longitude = code/8191 * 360 - 180, latitude = code/8191 * 180 - 90 (deg).
// A point byte moves by (k_lat - 7.4)*s in latitude (low nibble) and
// (k_lon - 7.4)*2s in longitude (high nibble).
struct MapLayer {
  std::vector<std::uint8_t> data;  // the point stream, `size` bytes
  int kind = 0;
  int size = 0;
  const StepTable* steps = nullptr;  // not owned
  int tolerance = 2;                 // pixels, merging of filled polygons
  std::array<CutRecord, 3> cuts{};   // cuts[0].start == -1: no cuts
};

// Builds a layer from the bytes of a resource: a little-endian 16-bit count
// N and the N stream bytes (bytes after them are ignored). A resource shorter
// than its count gives the bytes it has; an empty one a layer without data.
MapLayer MakeMapLayer(std::span<const std::uint8_t> resource, const StepTable& steps);

// Reads a layer resource file (the files of resources/map). A missing file
// gives a layer without data.
MapLayer LoadMapLayerFile(const std::string& path, const StepTable& steps);

// One decoded block header.
struct BlockHeader {
  bool newLine = false;
  int lonCode = 0;
  int latCode = 0;
  int count = 0;
};

inline BlockHeader ReadBlockHeader(const std::uint8_t* p) {
  BlockHeader h;
  h.newLine = (p[0] & 0x80) != 0;
  h.lonCode = ((p[0] & 0x1F) << 8) | p[1];
  h.latCode = ((p[2] & 0x1F) << 8) | p[3];
  h.count = ((p[2] >> 6) << 8) | p[4];
  return h;
}

inline constexpr int kBlockHeaderBytes = 5;

inline double AnchorLonDeg(int code) { return code / 8191.0 * 360.0 - 180.0; }
inline double AnchorLatDeg(int code) { return code / 8191.0 * 180.0 - 90.0; }

// A decoded point in degrees with the offset of the block it belongs to.
struct LayerPoint {
  double latDeg = 0.0;
  double lonDeg = 0.0;  // not brought into [-180, 180]
  int blockOffset = 0;
  bool anchor = false;
};

struct LayerPolyline {
  std::vector<LayerPoint> points;
};

// Decodes the whole layer into polylines in degrees with the plain-degree
// arithmetic of the world-map drawing (anchors exact, steps added).
std::vector<LayerPolyline> DecodeLayerPolylines(const MapLayer& layer);

// Offsets of all block headers of the layer, in stream order.
std::vector<int> BlockHeaderOffsets(const MapLayer& layer);

// Sets the three cuts of the continent layer from the generated table; a cut
// table that does not fit the layer (offsets that are not block headers of
// one polyline, or not increasing) leaves the cuts disabled.
void SetContinentCuts(MapLayer& layer);

// True when the layer's cuts are usable by the filled drawing.
bool CutsAreValid(const MapLayer& layer);

}  // namespace worldmap
