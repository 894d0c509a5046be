#pragma once
// The geometry rules of RFC 7946 for one line or polygon ring in longitude
// and latitude: positions in range, no segment the long way round the
// 180 degree meridian (section 3.1.9), rings closed with at least four
// positions, counter-clockwise (section 3.1.6) and free of self-crossings.
// Shared by the tests of the export and of the written files.

#include <cmath>
#include <string>
#include <vector>

#include "core/program/zone_export.h"

namespace geo_rules {

using app::GeoLine;
using app::LonLat;

inline double PlaneArea(const GeoLine& ring) {
  double a = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    a += ring[i].lon * ring[i + 1].lat - ring[i + 1].lon * ring[i].lat;
  }
  return a / 2;
}

// Proper crossing of segments ab and cd (touching at shared end points of
// neighbouring segments does not count).
inline bool SegmentsCross(const LonLat& a, const LonLat& b, const LonLat& c, const LonLat& d) {
  auto orient = [](const LonLat& p, const LonLat& q, const LonLat& r) {
    const double v = (q.lon - p.lon) * (r.lat - p.lat) - (q.lat - p.lat) * (r.lon - p.lon);
    return (v > 1e-12) - (v < -1e-12);
  };
  const int o1 = orient(a, b, c);
  const int o2 = orient(a, b, d);
  const int o3 = orient(c, d, a);
  const int o4 = orient(c, d, b);
  return o1 * o2 < 0 && o3 * o4 < 0;
}

// The RFC 7946 rules for one line or ring; returns what is wrong, or "".
inline std::string CheckGeometry(const GeoLine& g, bool ring) {
  if (g.size() < (ring ? 4u : 2u)) return "too few positions";
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (!(g[i].lon >= -180 && g[i].lon <= 180 && g[i].lat >= -90 && g[i].lat <= 90)) {
      return "position out of range at " + std::to_string(i);
    }
    if (i > 0 && std::fabs(g[i].lon - g[i - 1].lon) > 180) {
      return "segment across the antimeridian at " + std::to_string(i);
    }
  }
  if (!ring) return "";
  if (g.front().lon != g.back().lon || g.front().lat != g.back().lat) return "ring not closed";
  if (PlaneArea(g) <= 0) return "ring not counter-clockwise";
  const std::size_t n = g.size() - 1;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (SegmentsCross(g[i], g[i + 1], g[j], g[j + 1])) {
        return "self-intersection of segments " + std::to_string(i) + " and " + std::to_string(j);
      }
    }
  }
  return "";
}

}  // namespace geo_rules
