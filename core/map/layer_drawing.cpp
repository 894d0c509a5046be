/*
 * Turns the byte stream of a map layer into lines or polygons on a canvas. The stream is a run of
 * blocks, each a header with an absolute anchor followed by h.count one-byte steps; the drawing
 * loops walk it with p as read position and next as the offset of the coming header. Outlines go
 * through OutlineBuffer, in degrees on the world map and as sines and cosines on the sphere.
 * Filled drawing gathers whole polygons and jumps about the stream to split them at the cuts.
 */
#include "core/map/layer_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

namespace worldmap {

const CutLinePoint kCutLinePoints[6] = {
    {0.4389503068765739, 1.6080294357276916},  // 25 09 N  92 08 E
    {0.5579241659972713, 1.6042490525678719},  // 31 58 N  91 55 E
    {0.6952222369346572, 1.6027934479717088},  // 39 50 N  91 50 E
    {0.8642294497222762, 1.6033763879418748},  // 49 31 N  91 52 E
    {1.0096729722787197, 1.5958121309637314},  // 57 51 N  91 26 E
    {1.121955239047271, 1.5961036009488143},   // 64 17 N  91 27 E
};

namespace {

constexpr double kPi = std::numbers::pi;
// A point with cos c below this counts as near the limb in the filled drawing.
constexpr double kNearLimbCosC = 0.05;
// Points closer than this (pixels, in both directions) are merged.
constexpr int kOutlineMergePixels = 2;
// Point buffer reserved per drawing; it grows when a polyline needs more.
constexpr std::size_t kBufferPoints = 16380;

// Running position on the sphere as sines and cosines of the latitude and of
// the longitude relative to the projection centre.
struct SpherePos {
  double sinPhi = 0.0;
  double cosPhi = 1.0;
  double sinLam = 0.0;
  double cosLam = 1.0;

  // Codes 0 to 8191 span the full range: longitude from -pi to +pi, latitude from the south pole
  // to the north pole. lon0 is subtracted here, so later steps work relative to the centre.
  void SetAnchor(const BlockHeader& h, double lon0) {
    const double lam = h.lonCode / 8191.0 * 2.0 * kPi - kPi - lon0;
    const double phi = h.latCode / 8191.0 * kPi - kPi / 2.0;
    sinPhi = std::sin(phi);
    cosPhi = std::cos(phi);
    sinLam = std::sin(lam);
    cosLam = std::cos(lam);
  }

  // Adds one step by the angle-sum formulas, so no sine or cosine is computed per point. The low
  // four bits select the latitude step, the high four the longitude step: 0x52 uses latitude entry
  // 2 and longitude entry 5. All four results are formed before any is stored, because they need
  // the old values.
  void Step(int b, const StepTable& t) {
    const int kLat = b & 15;
    const int kLon = b >> 4;
    const double sp = sinPhi * t.latCos[kLat] + cosPhi * t.latSin[kLat];
    const double cp = cosPhi * t.latCos[kLat] - sinPhi * t.latSin[kLat];
    const double sl = sinLam * t.lonCos[kLon] + cosLam * t.lonSin[kLon];
    const double cl = cosLam * t.lonCos[kLon] - sinLam * t.lonSin[kLon];
    sinPhi = sp;
    cosPhi = cp;
    sinLam = sl;
    cosLam = cl;
  }
};

struct PlanePoint {
  double cosC;
  double x;  // k = 1 (orthographic), before rotation
  double y;
};

// cosC is the cosine of the angular distance from the projection centre, negative on the far
// hemisphere. y grows downwards as on the screen: with the centre on the equator it is -sinPhi, so
// north comes out on top.
PlanePoint Orthographic(const MapProjection& proj, const SpherePos& s) {
  return {s.cosLam * s.cosPhi * proj.cosLat0 + s.sinPhi * proj.sinLat0, s.cosPhi * s.sinLam,
          s.cosLam * s.cosPhi * proj.sinLat0 - s.sinPhi * proj.cosLat0};
}

void Rotate(const MapProjection& proj, double& x, double& y) {
  if (!proj.rotated) return;
  const double xr = x * proj.cosRot + y * proj.sinRot;
  y = y * proj.cosRot - x * proj.sinRot;
  x = xr;
}

bool Near(const Pixel& a, const Pixel& b, int limit) {
  return std::abs(a.x - b.x) < limit && std::abs(a.y - b.y) < limit;
}

// Collects the pixels of one polyline. A point merged with its predecessor is kept as pending: a
// later Push discards it, while a flush appends it, so that the drawn line still ends at its true
// last point.
class OutlineBuffer {
 public:
  explicit OutlineBuffer(MapCanvas& dc) : dc_(dc) { points_.reserve(kBufferPoints); }
  int size() const { return static_cast<int>(points_.size()); }
  const Pixel& last() const { return points_.back(); }
  void Push(const Pixel& p) {
    points_.push_back(p);
    pending_.reset();
  }
  void SetPending(const Pixel& p) { pending_ = p; }
  void TakePending() {
    if (pending_) points_.push_back(*pending_);
    pending_.reset();
  }
  void Draw() {
    if (points_.size() >= 2) dc_.Polyline(points_.data(), size());
  }
  // Draws what is buffered (with the pending point) and empties the buffer.
  void Flush() {
    if (!points_.empty()) {
      TakePending();
      Draw();
    }
    points_.clear();
    pending_.reset();
  }
  void KeepOnlyLast() {
    const Pixel p = points_.back();
    points_.assign(1, p);
  }
  void Clear() { points_.clear(); }

 private:
  MapCanvas& dc_;
  std::vector<Pixel> points_;
  std::optional<Pixel> pending_;
};

bool Stopped(const StopRequest& stop) { return stop && stop(); }

bool DrawOutlineWorldMap(MapCanvas& dc, const MapProjection& proj, const MapLayer& layer,
                         const StopRequest& stop) {
  const double s = layer.steps->stepDeg;
  const std::uint8_t* d = layer.data.data();
  const int n = layer.size;
  // scaleX is degrees per pixel here, so edge is half the map's width plus half a degree: at 0.5
  // degrees per pixel, 361 pixels either side of the centre.
  const int edge = RoundEven(180.5 / proj.scaleX);
  const int xL = proj.centerX - edge;
  const int xR = proj.centerX + edge;
  OutlineBuffer buf(dc);
  Pixel q;
  double lat = 0.0;
  double lon = 0.0;
  int p = 0;
  int next = 0;
  while (p < n) {
    bool anchor = false;
    if (p == next) {
      if (p + kBlockHeaderBytes > n) break;
      const BlockHeader h = ReadBlockHeader(d + p);
      if (buf.size() > 0) {
        buf.TakePending();
        buf.Draw();
        if (h.newLine) {
          buf.Clear();
        } else {
          // A block that continues the line starts from the last point drawn, so the two pieces
          // join.
          buf.KeepOnlyLast();
        }
      }
      lon = AnchorLonDeg(h.lonCode);
      lat = AnchorLatDeg(h.latCode);
      next = p + kBlockHeaderBytes + h.count;
      p += kBlockHeaderBytes;
      anchor = true;
    } else {
      const int b = d[p++];
      lat += LatStepDeg(b & 15, s);
      lon += LonStepDeg(b >> 4, s);
    }
    const Pixel pt = *Project(proj, lat, lon);
    if (buf.size() > 0 && std::abs(pt.x - q.x) > proj.wrapLimit) {
      // Across the map edge: to one edge, on from the other.
      buf.TakePending();
      buf.Draw();
      // Read after TakePending, so the stroke to the map edge leaves from the true last point even
      // when that one had been merged.
      q = buf.last();
      buf.Clear();
      dc.MoveTo(q.x, q.y);
      const int ym = (pt.y + q.y) / 2;
      if (q.x < pt.x) {
        dc.LineTo(xL, ym);
        dc.MoveTo(xR, ym);
      } else {
        dc.LineTo(xR, ym);
        dc.MoveTo(xL, ym);
      }
      dc.LineTo(pt.x, pt.y);
      buf.Push(pt);
      q = pt;
    } else if (anchor || buf.size() == 0 || !Near(pt, buf.last(), kOutlineMergePixels)) {
      buf.Push(pt);
      q = pt;
    } else {
      buf.SetPending(pt);
    }
    if (Stopped(stop)) {
      buf.Flush();
      return true;
    }
  }
  buf.Flush();
  return false;
}

bool DrawOutlineSphere(MapCanvas& dc, const MapProjection& proj, const MapLayer& layer,
                       const StopRequest& stop) {
  const StepTable& t = *layer.steps;
  const std::uint8_t* d = layer.data.data();
  const int n = layer.size;
  const bool lambert = proj.kind == kLambert;
  OutlineBuffer buf(dc);
  SpherePos pos;
  int p = 0;
  int next = 0;
  while (p < n) {
    if (p == next) {
      if (p + kBlockHeaderBytes > n) break;
      const BlockHeader h = ReadBlockHeader(d + p);
      if (h.newLine) buf.Flush();
      // Each anchor replaces the running sines and cosines, so rounding errors of the steps do not
      // build up beyond one block.
      pos.SetAnchor(h, proj.lon0);
      next = p + kBlockHeaderBytes + h.count;
      p += kBlockHeaderBytes;
    } else {
      pos.Step(d[p++], t);
    }
    PlanePoint pp = Orthographic(proj, pos);
    if (!VisibleCosC(proj.kind, pp.cosC)) {
      buf.Flush();
    } else {
      if (lambert) {
        // Dividing by k turns orthographic into Lambert azimuthal equal-area coordinates: at the
        // centre k is 1; 90 degrees away, with cosC = 0, k is 0.707 and a radius of 1 becomes
        // 1.414.
        const double k = std::sqrt((1.0 + pp.cosC) / 2.0);
        pp.x /= k;
        pp.y /= k;
      }
      Rotate(proj, pp.x, pp.y);
      const Pixel pt{proj.centerX + RoundEven(pp.x / proj.scaleX), proj.centerY + RoundEven(pp.y / proj.scaleY)};
      if (buf.size() > 0 && Near(pt, buf.last(), kOutlineMergePixels)) {
        buf.SetPending(pt);
      } else if (buf.size() > 0 &&
                 (std::abs(pt.x - buf.last().x) > proj.centerX || std::abs(pt.y - buf.last().y) > proj.centerY)) {
        buf.Flush();
      } else {
        buf.Push(pt);
      }
    }
    if (Stopped(stop)) {
      buf.Flush();
      return true;
    }
  }
  buf.Flush();
  return false;
}

}  // namespace

bool DrawLayerOutline(MapCanvas& dc, const MapProjection& proj, const MapLayer& layer, const StopRequest& stop) {
  if (layer.steps == nullptr || layer.size == 0) return false;
  if (proj.kind == kWorldMap) return DrawOutlineWorldMap(dc, proj, layer, stop);
  return DrawOutlineSphere(dc, proj, layer, stop);
}

namespace {

class FilledDrawing {
 public:
  FilledDrawing(MapCanvas& dc, const MapProjection& proj, const MapLayer& layer)
      : dc_(dc), proj_(proj), layer_(layer) {
    points_.reserve(kBufferPoints);
    // The cut line is always placed on the limb circle.
    for (int k = 0; k < 6; ++k) {
      SpherePos s;
      const double lam = kCutLinePoints[k].lon - proj.lon0;
      s.sinPhi = std::sin(kCutLinePoints[k].lat);
      s.cosPhi = std::cos(kCutLinePoints[k].lat);
      s.sinLam = std::sin(lam);
      s.cosLam = std::cos(lam);
      PlanePoint pp = Orthographic(proj, s);
      // One cut-line point on the near hemisphere is enough to make Run skip the first cut, since
      // its line is only usable along the limb.
      if (pp.cosC >= 0.0) cutLineVisible_ = true;
      OntoLimb(pp);
      cutLine_[k] = ToScreen(pp);
    }
  }

  bool Run(const StopRequest& stop);

 private:
  // Scales the point to radius 1, the rim of the orthographic disc, keeping its direction: (0.3,
  // 0.4) becomes (0.6, 0.8).
  static void OntoLimb(PlanePoint& pp) {
    const double rho = std::sqrt(pp.x * pp.x + pp.y * pp.y);
    if (rho > 0.0) {
      pp.x /= rho;
      pp.y /= rho;
    } else {
      // Exactly opposite the centre: no direction; put it on the limb at the
      // right.
      pp.x = 1.0;
      pp.y = 0.0;
    }
  }

  Pixel ToScreen(PlanePoint pp) const {
    Rotate(proj_, pp.x, pp.y);
    const int d = proj_.screenDiagonal;
    const int x = proj_.centerX + static_cast<int>(std::trunc(pp.x / proj_.scaleX + 0.5));
    const int y = proj_.centerY + static_cast<int>(std::trunc(pp.y / proj_.scaleY + 0.5));
    return {std::clamp(x, 0, d), std::clamp(y, 0, d)};
  }

  // Projects and buffers one point; returns whether it is near the limb.
  bool Process(const SpherePos& s) {
    PlanePoint pp = Orthographic(proj_, s);
    const bool nearLimb = pp.cosC < kNearLimbCosC;
    if (pp.cosC < 0.0) OntoLimb(pp);
    const Pixel pt = ToScreen(pp);
    const int tol = layer_.tolerance;
    const std::size_t n = points_.size();
    // Comparing with the point before last as well also merges a return to where the line was two
    // points ago, as along a narrow spike.
    if ((n > 0 && Near(pt, points_[n - 1], tol)) || (n > 1 && Near(pt, points_[n - 2], tol))) {
      pending_ = pt;
    } else {
      points_.push_back(pt);
      pending_.reset();
      if (!nearLimb) ++inside_;
    }
    return nearLimb;
  }

  void AppendCutLine(bool southToNorth) {
    for (int k = 0; k < 6; ++k) points_.push_back(cutLine_[southToNorth ? k : 5 - k]);
  }

  void Close() {
    if (pending_) points_.push_back(*pending_);
    pending_.reset();
    // A polygon with no stored point clear of the limb is dropped, as it would be hidden or
    // squeezed along the rim. Cut-line points do not count, since only Process raises inside_.
    if (inside_ > 0 && points_.size() > 2) dc_.Polygon(points_.data(), static_cast<int>(points_.size()));
    points_.clear();
    inside_ = 0;
  }

  MapCanvas& dc_;
  const MapProjection& proj_;
  const MapLayer& layer_;
  std::vector<Pixel> points_;
  std::optional<Pixel> pending_;
  int inside_ = 0;
  Pixel cutLine_[6];
  bool cutLineVisible_ = false;
};

// Reads the stream in order except around cuts. When a cut's start is near the limb, the polygon
// jumps to the cut's end and runs on from there (phase 1); then reading goes back to draw the
// skipped stretch as its own polygon (phase 2) and continues at resume. With a cut from 400 to 900
// in a polyline ending at 1500, it joins the parts before 400 and after 900, then draws 400 to
// 900, then goes on at 1500.
bool FilledDrawing::Run(const StopRequest& stop) {
  const StepTable& t = *layer_.steps;
  const std::uint8_t* d = layer_.data.data();
  const int n = layer_.size;
  const auto& cuts = layer_.cuts;
  int i = CutsAreValid(layer_) ? 0 : 3;  // current cut; none left at 3
  int phase = 0;  // 0 normal, 1 after the jump forward, 2 drawing the cut-off piece
  int resume = n;
  int trigger = -1;  // nested cut start
  int outerEnd = -1;
  SpherePos pos;
  int p = 0;
  int next = 0;
  for (;;) {
    const bool atHeader = p == next;
    const bool atEnd = p >= n || (atHeader && p + kBlockHeaderBytes > n);
    int o = p;
    BlockHeader h;
    if (atEnd || atHeader) {
      if (!atEnd) h = ReadBlockHeader(d + p);
      // The end of the stream ends a polyline like a new-line header.
      if (atEnd || h.newLine || (phase == 1 && o == outerEnd)) {
        if (!points_.empty() || pending_) {
          // Here the rest of the first cut's piece is complete after a nested cut, so the cut line
          // closes it. The pending point is dropped, or Close would append it after the cut line.
          if (o == outerEnd && !atEnd) {
            AppendCutLine(true);
            pending_.reset();
          }
          Close();
        }
        if (phase == 1) {
          phase = 2;
          // At outerEnd the earlier resume must stand, as it already points behind the whole outer
          // polyline.
          if (o != outerEnd || atEnd) resume = atEnd ? n : o;
          p = next = cuts[i].start;
          continue;
        }
      }
      if (atEnd) break;
      pos.SetAnchor(h, proj_.lon0);
      next = p + kBlockHeaderBytes + h.count;
      p += kBlockHeaderBytes;
    } else {
      pos.Step(d[p++], t);
    }
    const bool nearLimb = Process(pos);
    if (atHeader && i < 3) {
      if (o == cuts[i].start && o > 0 && phase == 0) {
        // The first cut also requires its line to be hidden; the other two join their ends
        // directly.
        if (nearLimb && (i != 0 || !cutLineVisible_)) {
          pending_.reset();
          if (i == 0) AppendCutLine(false);
          p = next = cuts[i].end;
          phase = 1;
          if (i == 0) trigger = cuts[1].start;
        } else {
          trigger = -1;
          ++i;
        }
      } else if (o == cuts[i].end && phase == 2) {
        if (i == 0) {
          AppendCutLine(true);
          pending_.reset();
        }
        Close();
        p = next = resume;
        phase = 0;
        ++i;
      } else if (o == trigger && o > 0 && phase == 2) {
        trigger = -1;
        // The second cut can start inside the stretch the first one skipped. It is then cut out of
        // that piece, and outerEnd remembers where the piece has to stop.
        if (nearLimb && i + 1 < 3) {
          outerEnd = cuts[i].end;
          ++i;
          p = next = cuts[i].end;
          phase = 1;
        } else {
          outerEnd = -1;
        }
      }
    }
    if (Stopped(stop)) {
      Close();
      return true;
    }
  }
  Close();
  return false;
}

}  // namespace

bool DrawLayerFilled(MapCanvas& dc, const MapProjection& proj, const MapLayer& layer, const StopRequest& stop) {
  if (proj.kind != kGlobe || layer.steps == nullptr || layer.size == 0) return false;
  FilledDrawing drawing(dc, proj, layer);
  return drawing.Run(stop);
}

}  // namespace worldmap
