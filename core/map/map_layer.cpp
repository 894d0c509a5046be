/*
 * Turns the bytes of a map resource into a MapLayer and walks its block stream, either to decode
 * polylines or to list header offsets. Loading from a file gathers the bytes and hands them to
 * MakeMapLayer, so both ways in share one length handling. SetContinentCuts stores the cuts first
 * and then tests them against the headers of the stream, so the layer must already hold its data.
 */
#include "core/map/map_layer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "resources/map/erde1_cuts.h"

namespace worldmap {

MapLayer MakeMapLayer(std::span<const std::uint8_t> resource, const StepTable& steps) {
  MapLayer layer;
  layer.steps = &steps;
  layer.tolerance = 2;
  if (resource.size() >= 2) {
    const std::size_t n = resource[0] | (resource[1] << 8);
    const std::size_t have = std::min(n, resource.size() - 2);
    layer.data.assign(resource.begin() + 2, resource.begin() + 2 + static_cast<std::ptrdiff_t>(have));
  }
  // The size comes from the bytes really copied, not from the count, because the loops over the
  // stream trust it as their bound.
  layer.size = static_cast<int>(layer.data.size());
  return layer;
}

MapLayer LoadMapLayerFile(const std::string& path, const StepTable& steps) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in) {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return MakeMapLayer(bytes, steps);
}

std::vector<LayerPolyline> DecodeLayerPolylines(const MapLayer& layer) {
  std::vector<LayerPolyline> lines;
  const double s = layer.steps != nullptr ? layer.steps->stepDeg : kFineStepDeg;
  const std::uint8_t* d = layer.data.data();
  const int n = layer.size;
  int p = 0;
  int q = 0;
  int block = 0;
  double lat = 0.0;
  double lon = 0.0;
  while (p < n) {
    // q is the end of the current block. Both start at 0, so the first pass reads a header, and a
    // block with count 0 leads straight to the next header.
    if (p == q) {
      if (p + kBlockHeaderBytes > n) break;
      const BlockHeader h = ReadBlockHeader(d + p);
      // The first block opens a polyline even without its flag, otherwise back() would have no
      // element.
      if (h.newLine || lines.empty()) lines.emplace_back();
      lon = AnchorLonDeg(h.lonCode);
      lat = AnchorLatDeg(h.latCode);
      block = p;
      q = p + kBlockHeaderBytes + h.count;
      p += kBlockHeaderBytes;
      lines.back().points.push_back({lat, lon, block, true});
    } else {
      const int b = d[p++];
      lat += LatStepDeg(b & 15, s);
      lon += LonStepDeg(b >> 4, s);
      lines.back().points.push_back({lat, lon, block, false});
    }
  }
  return lines;
}

std::vector<int> BlockHeaderOffsets(const MapLayer& layer) {
  std::vector<int> offsets;
  int q = 0;
  while (q + kBlockHeaderBytes <= layer.size) {
    offsets.push_back(q);
    q += kBlockHeaderBytes + ReadBlockHeader(layer.data.data() + q).count;
  }
  return offsets;
}

bool CutsAreValid(const MapLayer& layer) {
  if (layer.cuts[0].start == -1) return false;
  const std::vector<int> headers = BlockHeaderOffsets(layer);
  // Polyline number of every header offset.
  auto lineOf = [&](int offset) -> int {
    // The binary search needs ascending offsets, which holds because each block advances by at
    // least five bytes.
    const auto it = std::lower_bound(headers.begin(), headers.end(), offset);
    if (it == headers.end() || *it != offset) return -1;
    int line = -1;
    for (auto h = headers.begin(); h <= it; ++h) {
      if (ReadBlockHeader(layer.data.data() + *h).newLine || line < 0) ++line;
    }
    return line;
  };
  for (const CutRecord& c : layer.cuts) {
    if (c.start <= 0 || c.end <= c.start) return false;
    const int a = lineOf(c.start);
    if (a < 0 || a != lineOf(c.end)) return false;
  }
  // The second cut must nest inside the first.
  return layer.cuts[0].start < layer.cuts[1].start && layer.cuts[1].end < layer.cuts[0].end &&
         layer.cuts[0].end < layer.cuts[2].start;
}

void SetContinentCuts(MapLayer& layer) {
  for (int i = 0; i < 3; ++i) layer.cuts[i] = {kErde1Cuts[i].start, kErde1Cuts[i].end};
  // The reset puts every start back to -1, the mark for no cuts.
  if (!CutsAreValid(layer)) layer.cuts = {};
}

}  // namespace worldmap
