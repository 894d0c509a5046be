// The visibility zone as GeoJSON and KML features.

#include "core/program/zone_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/astro/math_util.h"
#include "core/astro/text_utils.h"

namespace app {

namespace {

using eclipse::CentralLineList;
using eclipse::CentralLinePoint;
using eclipse::EdgePoint;

// A vertex in the plane of unwrapped longitude (x) and latitude (y).
struct XY {
  double x = 0;
  double y = 0;
};
using PlaneRing = std::vector<XY>;  // open: the last vertex joins the first

// Longitude difference b - a the short way, in (-180, 180].
double ShortWay(double a, double b) {
  // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
  // is enough. From 170 to -170 it gives -340, which becomes 20, a short step east across the
  // meridian.
  double d = std::fmod(b - a, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// Strip m holds the unwrapped longitudes [-180 + 360 m, 180 + 360 m).
int StripOf(double x) {
  // floor is needed because a cast alone rounds towards zero: x = -190 gives -10 / 360 and belongs
  // to strip -1, not 0. The border x = 180 already counts as strip 1.
  return static_cast<int>(std::floor((x + 180.0) / 360.0));
}

// Shoelace formula: the sum is positive for a counter-clockwise ring and negative for a clockwise
// one. The index modulo the size supplies the edge from the last vertex back to the first.
double SignedArea(const PlaneRing& r) {
  double a = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const XY& p = r[i];
    const XY& q = r[(i + 1) % r.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

// The pieces of a counter-clockwise plane ring on either side of the line
// x = c. Vertices with x >= c count as right of it. The boundary of the
// ring is cut into chains at its crossings of the line; a chain that leaves
// the left side is continued by the nearest crossing above it on the line
// (the interior lies to the left of the direction of travel), a chain that
// leaves the right side by the nearest crossing below.
struct SplitRings {
  std::vector<PlaneRing> left;
  std::vector<PlaneRing> right;
};

// The ring must be counter-clockwise and not empty. For the square (170,0), (190,0), (190,10),
// (170,10) and c = 180, the right chain runs from (180,0) by way of 190 to (180,10), the left one
// from (180,10) by way of 170 to (180,0). Each chain is continued by itself, which gives one piece
// on either side.
SplitRings SplitAtLine(const PlaneRing& ring, double c) {
  SplitRings out;
  const std::size_t n = ring.size();
  auto isRight = [c](const XY& p) { return p.x >= c; };
  struct Chain {
    std::vector<XY> points;  // from the entry crossing to the exit crossing
    bool right = false;
    bool used = false;
  };
  std::vector<Chain> chains;
  // The value n stands for "no crossing found", as valid edge indices end at n - 1.
  std::size_t firstCrossing = n;
  for (std::size_t i = 0; i < n; ++i) {
    if (isRight(ring[i]) != isRight(ring[(i + 1) % n])) {
      firstCrossing = i;
      break;
    }
  }
  // Without a crossing the whole ring lies on one side, so its first vertex decides for all of it.
  if (firstCrossing == n) {
    (isRight(ring[0]) ? out.right : out.left).push_back(ring);
    return out;
  }
  auto crossing = [c](const XY& a, const XY& b) {
    // The two ends lie on different sides of the line, so their x values differ and the division
    // is defined.
    const double f = (c - a.x) / (b.x - a.x);
    return XY{c, a.y + f * (b.y - a.y)};
  };
  // Walk once round from the vertex after the first crossing; the walk ends
  // on the first crossing edge again, which closes the last chain.
  const std::size_t start = (firstCrossing + 1) % n;
  // Beginning just behind a crossing means that no chain is cut in two by the start of the walk.
  Chain current{{crossing(ring[firstCrossing], ring[start])}, isRight(ring[start]), false};
  for (std::size_t k = 0; k < n; ++k) {
    const XY& v = ring[(start + k) % n];
    const XY& w = ring[(start + k + 1) % n];
    current.points.push_back(v);
    if (isRight(v) != isRight(w)) {
      // The same crossing point ends one chain and begins the next, so the pieces on both sides
      // meet exactly on the line. The chain begun at the last crossing of the walk would repeat
      // the first one and is left unused.
      const XY x = crossing(v, w);
      current.points.push_back(x);
      chains.push_back(std::move(current));
      current = Chain{{x}, isRight(w), false};
    }
  }

  for (std::size_t s = 0; s < chains.size(); ++s) {
    if (chains[s].used) continue;
    PlaneRing piece;
    std::size_t at = s;
    const bool right = chains[s].right;
    // A piece is complete when the search leads to a chain already taken; in a simple ring that is
    // the chain it began with.
    while (!chains[at].used) {
      chains[at].used = true;
      piece.insert(piece.end(), chains[at].points.begin(), chains[at].points.end());
      const double yEnd = chains[at].points.back().y;
      std::size_t next = chains.size();
      for (std::size_t j = 0; j < chains.size(); ++j) {
        if (chains[j].right != right) continue;
        const double yStart = chains[j].points.front().y;
        // A chain may be its own continuation, and used chains stay in the search so that the
        // piece can close. On the left side, an end at y = 10 with starts at 5, 20 and 40 goes on
        // at 20; on the right side it would go on at 5.
        const bool ahead = right ? yStart <= yEnd : yStart >= yEnd;
        if (!ahead) continue;
        if (next == chains.size() ||
            (right ? yStart > chains[next].points.front().y
                   : yStart < chains[next].points.front().y)) {
          next = j;
        }
      }
      if (next == chains.size()) break;  // not a simple ring: close where it is
      at = next;
    }
    (right ? out.right : out.left).push_back(piece);
  }
  return out;
}

// Removes repeated vertices (within 1e-9 degrees).
void DropRepeats(GeoLine& line) {
  // std::unique compares neighbours only, so a closing vertex equal to the first one stays in the
  // line. The ring code takes that one off separately.
  auto same = [](const LonLat& a, const LonLat& b) {
    return std::fabs(a.lon - b.lon) < 1e-9 && std::fabs(a.lat - b.lat) < 1e-9;
  };
  line.erase(std::unique(line.begin(), line.end(), same), line.end());
}

double JulianDayUt(const CentralLinePoint& p) {
  // timeUt is in hours, so dividing by 24 makes it a fraction of a day.
  return astro::JulianDay(p.date) + p.timeUt / 24.0;
}

// Runs of consecutive points for which pick gives a point; each run becomes
// a line, split at the 180 degree meridian, in one feature.
std::optional<ZoneFeature> LineFeature(
    const CentralLineList& list, const std::string& kind,
    const std::function<std::optional<EdgePoint>(const CentralLinePoint&)>& pick) {
  ZoneFeature f;
  f.kind = kind;
  bool any = false;
  GeoLine run;
  // A single point makes no line, so a run of one is dropped. Clearing the run afterwards keeps
  // the points on either side of a gap from being joined.
  auto flush = [&] {
    if (run.size() >= 2) {
      for (GeoLine& part : SplitLineAtAntimeridian(run)) f.parts.push_back(std::move(part));
    }
    run.clear();
  };
  for (const CentralLinePoint& p : list.points) {
    const std::optional<EdgePoint> e = pick(p);
    if (!e) {
      flush();
      continue;
    }
    // The time span goes from the first to the last point picked, across gaps and including points
    // whose run was too short to be drawn.
    if (!any) f.utBeginJd = JulianDayUt(p);
    f.utEndJd = JulianDayUt(p);
    any = true;
    run.push_back({e->lon, e->lat});
  }
  // The last run has no gap after it that would write it out.
  flush();
  if (f.parts.empty()) return std::nullopt;
  return f;
}

std::optional<EdgePoint> Valid(const EdgePoint& e) {
  // A latitude below -90 is no place on Earth; it counts as a missing point and so breaks the run
  // in the callers.
  if (!eclipse::HasPoint(e) || e.lat < -90.0) return std::nullopt;
  return e;
}

// The umbral limit on the northern (north = true) or southern side: slot 0
// lies north of the axis at total steps and south of it at annular ones.
std::optional<EdgePoint> UmbralLimit(const CentralLinePoint& p, bool north) {
  if (p.shadowType <= 0) return std::nullopt;
  // Asking for the northern limit at an annular step compares false with true and so takes slot 1.
  // Choosing at each step keeps a limit on its own side where an eclipse changes between annular
  // and total.
  const bool slot0 = eclipse::shadow::IsTotal(p.shadowType) == north;
  return Valid(p.umbraEdge[slot0 ? 0 : 1]);
}

// Builds the area between the two umbral limits. Points are added to both sides together or not at
// all, so north and south have equal length and entries with the same index belong to the same
// step. A step lacking either limit ends the current area, and a later one starts anew.
std::optional<ZoneFeature> CentralZoneFeature(const CentralLineList& list) {
  ZoneFeature f;
  f.kind = "central_zone";
  f.polygon = true;
  bool any = false;
  GeoLine north;
  GeoLine south;
  auto flush = [&] {
    if (north.size() >= 2) {
      GeoLine ring = north;
      // Going along the northern limit and back along the southern one keeps the outline from
      // crossing over itself: two steps give N1, N2, S2, S1 and then N1 again. The direction of
      // the ring does not matter here, as SplitRingAtAntimeridian turns it where needed.
      ring.insert(ring.end(), south.rbegin(), south.rend());
      ring.push_back(ring.front());
      for (GeoLine& part : SplitRingAtAntimeridian(ring)) f.parts.push_back(std::move(part));
    }
    north.clear();
    south.clear();
  };
  for (const CentralLinePoint& p : list.points) {
    const std::optional<EdgePoint> n = UmbralLimit(p, true);
    const std::optional<EdgePoint> s = UmbralLimit(p, false);
    if (!n || !s) {
      flush();
      continue;
    }
    if (!any) f.utBeginJd = JulianDayUt(p);
    f.utEndJd = JulianDayUt(p);
    any = true;
    north.push_back({n->lon, n->lat});
    south.push_back({s->lon, s->lat});
  }
  flush();
  if (f.parts.empty()) return std::nullopt;
  return f;
}

std::string Coordinate(const LonLat& p) {
  char buf[64];
  // Longitude comes first, as both GeoJSON and KML require. Six decimals of a degree are about 0.1
  // m on the ground.
  std::snprintf(buf, sizeof buf, "%.6f,%.6f", p.lon, p.lat);
  return buf;
}

std::string Number(double x, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

std::string JsonText(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    // char may be signed; without the cast the bytes of UTF-8 text above 0x7F could be negative
    // and be taken for control characters. As it is, they pass through unchanged.
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string JsonPositions(const GeoLine& line) {
  std::string out = "[";
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i > 0) out += ",";
    out += '[';
    out += Coordinate(line[i]);
    out += ']';
  }
  return out + "]";
}

std::string JsonGeometry(const ZoneFeature& f) {
  std::string coords;
  const bool multi = f.parts.size() > 1;
  for (std::size_t i = 0; i < f.parts.size(); ++i) {
    if (i > 0) coords += ",";
    // A GeoJSON polygon is a list of rings, so it needs one bracket level more than a line. Each
    // part becomes a polygon with a single outer ring, and several parts get a further level for
    // the Multi type.
    if (f.polygon) coords += '[';
    coords += JsonPositions(f.parts[i]);
    if (f.polygon) coords += ']';
  }
  if (multi) coords = '[' + coords + ']';
  const std::string type = std::string(multi ? "Multi" : "") + (f.polygon ? "Polygon" : "LineString");
  return "{\"type\":\"" + type + "\",\"coordinates\":" + coords + "}";
}

std::string DateText(const astro::CalendarDate& d) {
  char buf[32];
  if (d.year >= 0 && d.year <= 9999) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  } else {
    // Years outside 0 to 9999 carry a sign, as ISO 8601 asks for expanded years: -584 is written
    // as -0584 and 12000 as +12000.
    std::snprintf(buf, sizeof buf, "%+05d-%02d-%02d", d.year, d.month, d.day);
  }
  return buf;
}

}  // namespace

std::vector<GeoLine> SplitLineAtAntimeridian(const GeoLine& line) {
  std::vector<GeoLine> parts;
  if (line.size() < 2) return parts;
  std::vector<XY> xy{{line[0].lon, line[0].lat}};
  for (std::size_t i = 1; i < line.size(); ++i) {
    // Longitudes are unwrapped by adding up the short steps, so 179 followed by -179 becomes 179
    // and 181. The line is then continuous in x and can be cut by interpolation.
    xy.push_back({xy.back().x + ShortWay(line[i - 1].lon, line[i].lon), line[i].lat});
  }
  GeoLine part;
  int strip = StripOf(xy[0].x);
  // strip is captured by reference, so the shift follows its current value. The same cut point
  // therefore becomes longitude 180 in one part and -180 in the other.
  auto add = [&](const XY& p) { part.push_back({p.x - 360.0 * strip, p.y}); };
  add(xy[0]);
  for (std::size_t i = 1; i < xy.size(); ++i) {
    const XY& a = xy[i - 1];
    const XY& b = xy[i];
    const int next = StripOf(b.x);
    if (next != strip) {
      // A step is at most 180 degrees and a strip 360 wide, so only one border can lie between two
      // vertices. It is the left edge of the higher strip: 180 between strips 0 and 1, -180
      // between strips -1 and 0.
      const double c = -180.0 + 360.0 * std::max(strip, next);
      const XY cut{c, a.y + (c - a.x) / (b.x - a.x) * (b.y - a.y)};
      add(cut);
      // A vertex lying exactly on the meridian coincides with the cut. Removing the repeat first
      // keeps the size test from accepting a part that is only one place.
      DropRepeats(part);
      if (part.size() >= 2) parts.push_back(part);
      part.clear();
      strip = next;
      add(cut);
    }
    add(b);
  }
  DropRepeats(part);
  if (part.size() >= 2) parts.push_back(part);
  return parts;
}

std::vector<GeoLine> SplitRingAtAntimeridian(const GeoLine& ring) {
  std::vector<GeoLine> result;
  GeoLine open = ring;
  DropRepeats(open);
  // Plane rings are kept open, so the closing vertex is taken off before the vertices are counted
  // and unwrapped.
  if (open.size() >= 2 && std::fabs(open.front().lon - open.back().lon) < 1e-9 &&
      std::fabs(open.front().lat - open.back().lat) < 1e-9) {
    open.pop_back();
  }
  if (open.size() < 3) return result;

  PlaneRing plane{{open[0].lon, open[0].lat}};
  double meanLat = open[0].lat;
  for (std::size_t i = 1; i < open.size(); ++i) {
    plane.push_back({plane.back().x + ShortWay(open[i - 1].lon, open[i].lon), open[i].lat});
    meanLat += open[i].lat;
  }
  // The sum of all longitude steps, the closing one included, is a multiple of 360: 0 for an
  // ordinary ring, 360 or -360 for one turn about a pole. Rounding to whole turns removes the
  // small errors of the summation.
  const double winding = plane.back().x + ShortWay(open.back().lon, open.front().lon) - plane[0].x;
  const long turns = std::lround(winding / 360.0);
  if (turns != 0) {
    // Once round a pole: close the ring over the pole on the side of its
    // points (the zone lies in that polar cap).
    const double pole = meanLat >= 0 ? 90.0 : -90.0;
    const double x0 = plane[0].x;
    const double y0 = plane[0].y;
    // In the plane such a ring ends a full turn away from its start. Vertices at x = 0, 120 and
    // 240 on latitude 70 are completed by (360,70), (360,90) and (0,90), so the area up to the
    // pole is enclosed.
    plane.push_back({x0 + 360.0 * static_cast<double>(turns), y0});
    plane.push_back({x0 + 360.0 * static_cast<double>(turns), pole});
    plane.push_back({x0, pole});
  }
  // SplitAtLine relies on the counter-clockwise direction. The test has to follow the closing over
  // the pole, since only then does the ring have its final area.
  if (SignedArea(plane) < 0) std::reverse(plane.begin(), plane.end());

  double xMin = plane[0].x;
  double xMax = plane[0].x;
  for (const XY& p : plane) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
  }
  std::vector<PlaneRing> done;
  std::vector<PlaneRing> pending{plane};
  // Works from west to east, cutting at the right edge of strip m. What lies left of it is
  // finished, and the rest goes on to the next strip. A ring from x = 170 to 190 covers strips 0
  // and 1 and is cut at 180.
  for (int m = StripOf(xMin); m <= StripOf(xMax); ++m) {
    const double c = 180.0 + 360.0 * m;
    std::vector<PlaneRing> next;
    for (const PlaneRing& r : pending) {
      SplitRings s = SplitAtLine(r, c);
      done.insert(done.end(), s.left.begin(), s.left.end());
      next.insert(next.end(), s.right.begin(), s.right.end());
    }
    pending = std::move(next);
  }
  done.insert(done.end(), pending.begin(), pending.end());

  for (const PlaneRing& r : done) {
    double lo = r[0].x;
    double hi = r[0].x;
    for (const XY& p : r) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
    // The middle of the piece decides its strip, because vertices on the border would count as the
    // next one. A piece from 170 to 180 has its middle at 175 and stays; one from 180 to 190 has
    // it at 185 and moves to -180 to -170.
    const double shift = 360.0 * StripOf((lo + hi) / 2);
    GeoLine g;
    for (const XY& p : r) g.push_back({p.x - shift, p.y});
    DropRepeats(g);
    if (g.size() >= 2 && std::fabs(g.front().lon - g.back().lon) < 1e-9 &&
        std::fabs(g.front().lat - g.back().lat) < 1e-9) {
      g.pop_back();
    }
    // Fewer than three distinct vertices enclose no area. The pieces kept get their first vertex
    // again at the end, as GeoJSON and KML want closed rings.
    if (g.size() < 3) continue;
    g.push_back(g.front());
    result.push_back(std::move(g));
  }
  return result;
}

std::vector<ZoneFeature> ZoneFeatures(const CentralLineList& list) {
  std::vector<ZoneFeature> features;
  // Kinds for which no line or area came out are left out, so the result holds no feature without
  // parts.
  auto add = [&](std::optional<ZoneFeature> f) {
    if (f) features.push_back(std::move(*f));
  };
  add(CentralLineFeature(list, "central_line"));
  add(LineFeature(list, "northern_limit",
                  [](const CentralLinePoint& p) { return UmbralLimit(p, true); }));
  add(LineFeature(list, "southern_limit",
                  [](const CentralLinePoint& p) { return UmbralLimit(p, false); }));
  if (list.partialPhases) {
    // Slot 0 of the penumbra lies on the side +n of the axis, the north.
    const char* partialKinds[] = {"partial_northern_limit", "partial_southern_limit"};
    for (int slot = 0; slot < 2; ++slot) {
      add(LineFeature(list, partialKinds[slot], [slot](const CentralLinePoint& p) {
        // Type 0 is enough for a penumbral edge, whereas the umbral edges need a type above 0.
        return p.shadowType >= 0 ? Valid(p.penumbraEdge[slot]) : std::nullopt;
      }));
    }
    for (int slot = 2; slot < 4; ++slot) {
      // Slots 2 and 3 share one kind name but remain two features, each with its own time span.
      add(LineFeature(list, "rise_set_curve", [slot](const CentralLinePoint& p) {
        return p.shadowType >= 0 ? Valid(p.penumbraEdge[slot]) : std::nullopt;
      }));
    }
  }
  // These curves belong to the umbra and are therefore added even when the list has no partial
  // phases.
  for (int slot = 2; slot < 4; ++slot) {
    add(LineFeature(list, "umbra_rise_set_curve", [slot](const CentralLinePoint& p) {
      return p.shadowType > 0 ? Valid(p.umbraEdge[slot]) : std::nullopt;
    }));
  }
  add(CentralZoneFeature(list));
  return features;
}

std::optional<ZoneFeature> CentralLineFeature(const CentralLineList& list,
                                              const std::string& kind) {
  return LineFeature(list, kind, [](const CentralLinePoint& p) -> std::optional<EdgePoint> {
    if (!eclipse::shadow::IsCentralStep(p.shadowType)) return std::nullopt;
    // Latitude comes first here, unlike in LonLat, where longitude does.
    return EdgePoint{p.centerLat, p.centerLon};
  });
}

std::string ZoneEclipseKind(const CentralLineList& list) {
  bool total = false;
  bool annular = false;
  for (const CentralLinePoint& p : list.points) {
    // One total and one annular step anywhere in the list are enough for "hybrid". A list without
    // any step above 0, an empty one included, is "partial".
    if (p.shadowType <= 0) continue;
    (eclipse::shadow::IsTotal(p.shadowType) ? total : annular) = true;
  }
  if (total && annular) return "hybrid";
  if (total) return "total";
  if (annular) return "annular";
  return "partial";
}

std::string IsoUtOfJulianDay(double jdUt) {
  // Rounded to the whole second first, so that 59.6 s carries into the minute.
  const double seconds = std::nearbyint((jdUt + 0.5 - std::floor(jdUt + 0.5)) * 86400.0);
  astro::DateAndHours d = astro::DateFromJulianDay(std::floor(jdUt + 0.5) - 0.5);
  long s = std::lround(seconds);
  // Rounding in the last half second of a day can give 86400. The time then becomes 00:00:00 of
  // the following day in place of an hour 24.
  if (s >= 86400) {
    d = astro::DateFromJulianDay(std::floor(jdUt + 0.5) + 0.5);
    s -= 86400;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%sT%02ld:%02ld:%02ldZ", DateText(d.date).c_str(), s / 3600,
                (s / 60) % 60, s % 60);
  return buf;
}

std::string ZoneGeoJson(const std::vector<ZoneFeature>& features, const ZoneExportInfo& info) {
  std::string out = "{\"type\":\"FeatureCollection\",\"features\":[\n";
  for (std::size_t i = 0; i < features.size(); ++i) {
    const ZoneFeature& f = features[i];
    std::string props = "\"kind\":" + JsonText(f.kind) +
                        ",\"eclipse\":" + JsonText(info.eclipseKind) +
                        ",\"date\":" + JsonText(DateText(info.date)) +
                        ",\"ut_begin\":" + JsonText(IsoUtOfJulianDay(f.utBeginJd)) +
                        ",\"ut_end\":" + JsonText(IsoUtOfJulianDay(f.utEndJd)) +
                        ",\"delta_t\":" + Number(info.deltaTSeconds, 1);
    // The key is missing altogether when no uncertainty is set, so a reader can tell that from a
    // value of 0.
    if (info.deltaTSigma) props += ",\"delta_t_sigma\":" + Number(*info.deltaTSigma, 1);
    props += ",\"program\":" + JsonText(info.programVersion);
    out += "{\"type\":\"Feature\",\"properties\":{";
    out += props;
    out += "},\"geometry\":";
    out += JsonGeometry(f);
    out += '}';
    // JSON allows no comma after the last element.
    out += i + 1 < features.size() ? ",\n" : "\n";
  }
  return out + "]}\n";
}

namespace {

// KML colours are aabbggrr; the settings keep 0x00BBGGRR.
std::string KmlColour(ColourRef c, unsigned alpha) {
  char buf[16];
  // A pure green of 128 at full opacity becomes ff008000. The fixed width of two digits for each
  // part keeps the parts in their places.
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", alpha & 0xFF, BlueOf(c), GreenOf(c), RedOf(c));
  return buf;
}

std::string KmlCoordinates(const GeoLine& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i > 0) out += " ";
    // KML separates the tuples by spaces, so there is none inside a tuple. The third number is the
    // altitude.
    out += Coordinate(line[i]) + ",0";
  }
  return out;
}

std::string KmlStyleOf(const ZoneFeature& f, const std::string& eclipseKind) {
  if (f.polygon) return "zone";
  // Testing only the beginning of the name also gives the two Delta-T band lines the style of the
  // central line.
  if (f.kind.rfind("central_line", 0) == 0) return "centralLine";
  if (f.kind == "northern_limit" || f.kind == "southern_limit" || f.kind == "umbra_rise_set_curve") {
    // A hybrid eclipse has its limits drawn in the style of a total one. The names returned here
    // must match the style ids that ZoneKml writes.
    return eclipseKind == "annular" ? "annularLimit" : "totalLimit";
  }
  return "partialLine";
}

}  // namespace

std::string ZoneKml(const std::vector<ZoneFeature>& features, const ZoneExportInfo& info,
                    const Settings& colours) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
  out +=
      "<name>" + astro::MarkupEscaped(info.eclipseKind + " " + DateText(info.date)) + "</name>\n";
  auto lineStyle = [&](const char* id, ColourRef c) {
    out += std::string("<Style id=\"") + id + "\"><LineStyle><color>" + KmlColour(c, 0xFF) +
           "</color><width>2</width></LineStyle></Style>\n";
  };
  lineStyle("centralLine", colours.Color_CLine);
  lineStyle("totalLimit", colours.Color_BTotal);
  lineStyle("annularLimit", colours.Color_BAnnular);
  lineStyle("partialLine", colours.Color_PartLine);
  // The area has no outline of its own, and the alpha of 0x80 lets the map show through at about
  // half strength.
  out += "<Style id=\"zone\"><LineStyle><width>0</width></LineStyle><PolyStyle><color>" +
         KmlColour(colours.Color_Umbra, 0x80) + "</color></PolyStyle></Style>\n";
  for (const ZoneFeature& f : features) {
    out += "<Placemark><name>" + astro::MarkupEscaped(f.kind) + "</name>";
    out += "<styleUrl>#" + KmlStyleOf(f, info.eclipseKind) + "</styleUrl>";
    out += "<ExtendedData>";
    auto data = [&](const char* name, const std::string& value) {
      out += std::string("<Data name=\"") + name + "\"><value>" + astro::MarkupEscaped(value) +
             "</value></Data>";
    };
    data("eclipse", info.eclipseKind);
    data("date", DateText(info.date));
    data("ut_begin", IsoUtOfJulianDay(f.utBeginJd));
    data("ut_end", IsoUtOfJulianDay(f.utEndJd));
    data("delta_t", Number(info.deltaTSeconds, 1));
    if (info.deltaTSigma) data("delta_t_sigma", Number(*info.deltaTSigma, 1));
    data("program", info.programVersion);
    out += "</ExtendedData>";
    // All parts go into one geometry, so a line cut at the 180 degree meridian remains a single
    // placemark with one set of data.
    out += "<MultiGeometry>";
    for (const GeoLine& part : f.parts) {
      if (f.polygon) {
        out += "<Polygon><tessellate>1</tessellate><outerBoundaryIs><LinearRing><coordinates>" +
               KmlCoordinates(part) + "</coordinates></LinearRing></outerBoundaryIs></Polygon>";
      } else {
        out += "<LineString><tessellate>1</tessellate><coordinates>" + KmlCoordinates(part) +
               "</coordinates></LineString>";
      }
    }
    out += "</MultiGeometry></Placemark>\n";
  }
  return out + "</Document>\n</kml>\n";
}

double DeltaTSigmaSeconds(double year) {
  // A parabola around 1820, growing towards both past and future: 2020 gives u = 2 and 3.2 s, 1020
  // gives u = -8 and 51.2 s.
  const double u = (year - 1820.0) / 100.0;
  return 0.8 * u * u;
}

DeltaTBand ComputeDeltaTBand(const eclipse::SolarPathSetup& setup, const CentralLineList& list) {
  DeltaTBand band;
  // Julian centuries from 1900.0: the year of greatest eclipse.
  band.sigmaSeconds = DeltaTSigmaSeconds(1900.0 + list.greatestT * 100.0);
  const double deltaTHours = list.deltaTCenturies * astro::kHoursPerCentury;
  // The whole path is computed twice from the same setup and starting time, so the two results
  // differ only through the Delta-T value passed in. Sigma is in seconds and is divided by 3600 to
  // match the hours.
  for (const double sign : {1.0, -1.0}) {
    CentralLineList& out = sign > 0 ? band.plus : band.minus;
    out.step = list.step;
    // AddDeltaTBand draws nothing but the central line from these lists, so the penumbra is not
    // asked for.
    out.partialPhases = false;
    astro::DateAndHours clock = astro::DateFromCenturies(list.greatestT + list.deltaTCenturies);
    eclipse::SilentProgress progress;
    eclipse::ComputeSolarPath(setup, clock.date, clock.hours,
                              deltaTHours + sign * band.sigmaSeconds / 3600.0, out, progress);
  }
  return band;
}

void AddDeltaTBand(const DeltaTBand& band, std::vector<ZoneFeature>& features,
                   ZoneExportInfo& info) {
  // The pairs hold pointers, which saves copying the two point lists.
  for (const auto& [lines, kind] : {std::pair{&band.plus, "central_line_delta_t_plus_sigma"},
                                    std::pair{&band.minus, "central_line_delta_t_minus_sigma"}}) {
    if (const std::optional<ZoneFeature> line = CentralLineFeature(*lines, kind)) {
      features.push_back(*line);
    }
  }
  // Set even when neither line could be drawn. Both export functions write this value with every
  // feature, so the band has to be added before they are called.
  info.deltaTSigma = band.sigmaSeconds;
}

}  // namespace app
