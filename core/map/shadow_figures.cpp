#include "core/map/shadow_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"

namespace worldmap {

namespace {

using eclipse::Vec3;

constexpr double kPi = std::numbers::pi;

astro::Matrix3 TurnAbout(const Vec3& axis, double angleRad) {
  return astro::AxisRotationMatrix(axis.x, axis.y, axis.z, angleRad);
}

Vec3 Turn(const astro::Matrix3& m, const Vec3& v) {
  const astro::Vec3 r = astro::RotateVector(m, {v.x, v.y, v.z});
  return {r.x, r.y, r.z};
}

Vec3 Normalised(const Vec3& v) {
  const double n = eclipse::Norm(v);
  return n == 0.0 ? v : (1.0 / n) * v;
}

// A direction across the unit vector a (its length does not matter).
Vec3 Across(const Vec3& a) {
  if (a.x == 0.0 && a.y == 0.0) return {a.z, 0.0, 0.0};
  return {a.y, -a.x, 0.0};
}

// Geodetic latitude of a vector of the scaled frame.
double GeodeticOfScaled(Vec3 p) {
  p.z *= eclipse::kPolarRatio;
  return eclipse::GeodeticLatitudeDeg(p);
}

double LongitudeOf(const Vec3& p) {
  return astro::Atan2Positive(p.x, p.y) * astro::kRadToDeg;
}

// Sutherland-Hodgman clip of a closed polygon in (lon, lat) degrees against
// lon >= bound (keepAbove) or lon <= bound.
std::vector<GeoPoint> ClipAtMeridian(const std::vector<GeoPoint>& poly, double bound, bool keepAbove) {
  std::vector<GeoPoint> out;
  const std::size_t n = poly.size();
  auto inside = [&](const GeoPoint& p) { return keepAbove ? p.lonDeg >= bound : p.lonDeg <= bound; };
  for (std::size_t i = 0; i < n; ++i) {
    const GeoPoint& a = poly[i];
    const GeoPoint& b = poly[(i + 1) % n];
    const bool ina = inside(a);
    const bool inb = inside(b);
    if (ina) out.push_back(a);
    if (ina != inb) {
      const double f = (bound - a.lonDeg) / (b.lonDeg - a.lonDeg);
      out.push_back({a.latDeg + f * (b.latDeg - a.latDeg), bound});
    }
  }
  return out;
}

void PolygonOfPixels(MapCanvas& dc, const std::vector<Pixel>& pixels) {
  dc.Polygon(pixels.data(), static_cast<int>(pixels.size()));
}

// The umbra outline on the world map: the longitudes are made continuous,
// and what lies beyond one map edge is drawn shifted by a whole turn, so that
// an outline across 180 degrees becomes one piece at each edge instead of a
// band across the whole map.
void DrawWorldMapOutline(MapCanvas& dc, const MapProjection& proj, std::vector<GeoPoint> ring) {
  if (ring.size() > 1) ring.pop_back();  // the closing repetition of the first point
  if (ring.empty()) return;
  ring[0].lonDeg = std::remainder(ring[0].lonDeg, 360.0);
  for (std::size_t i = 1; i < ring.size(); ++i)
    ring[i].lonDeg = ring[i - 1].lonDeg + std::remainder(ring[i].lonDeg - ring[i - 1].lonDeg, 360.0);
  if (std::abs(ring.front().lonDeg - ring.back().lonDeg) > 180.0) {
    // The outline goes round a pole: close it along that pole's edge.
    double meanLat = 0.0;
    for (const GeoPoint& p : ring) meanLat += p.latDeg;
    const double pole = meanLat >= 0.0 ? 90.0 : -90.0;
    const double endLon = ring.back().lonDeg;
    const double startLon = ring.front().lonDeg;
    ring.push_back({pole, endLon});
    ring.push_back({pole, startLon});
  }
  for (int turn = -1; turn <= 1; ++turn) {
    const double lo = turn * 360.0 - 180.0;
    std::vector<GeoPoint> piece = ClipAtMeridian(ClipAtMeridian(ring, lo, true), lo + 360.0, false);
    if (piece.size() < 3) continue;
    std::vector<Pixel> pixels;
    for (const GeoPoint& p : piece) {
      // Exactly on an edge the shifted longitude stays at its own edge.
      double lon = p.lonDeg - turn * 360.0;
      lon = std::clamp(lon, -180.0, 180.0);
      if (auto px = Project(proj, p.latDeg, lon)) pixels.push_back(*px);
    }
    PolygonOfPixels(dc, pixels);
  }
}

// Widens a run of hits by its neighbour when the flag allows it (the flag
// keeps two neighbouring changes from both widening one gap point).
void WidenPair(bool& a, bool& b, bool& flag) {
  if (a != b && flag) {
    a = true;
    b = true;
    flag = false;
  } else {
    flag = true;
  }
}

// A polyline through the visible points, lifted where a point is missing or
// the step to it is as long as half the map (a wrap across an edge).
class BrokenLine {
 public:
  BrokenLine(MapCanvas& dc, const MapProjection& proj) : dc_(dc), proj_(proj) {}
  void Lift() { down_ = false; }
  void To(const Pixel& p) {
    if (down_ && std::abs(p.x - last_.x) < proj_.centerX && std::abs(p.y - last_.y) < proj_.centerY) {
      dc_.LineTo(p.x, p.y);
    } else {
      dc_.MoveTo(p.x, p.y);
      down_ = true;
    }
    last_ = p;
  }

 private:
  MapCanvas& dc_;
  const MapProjection& proj_;
  bool down_ = false;
  Pixel last_;
};

}  // namespace

ConeHit ShadowEdgePoint(const eclipse::ShadowAxis& axis, double tanF, double l, const Vec3& u,
                        bool realisticPenumbra) {
  const Vec3 g = axis.d + tanF * u;  // the generator line's direction
  const Vec3 p0 = axis.k + l * u;    // where it crosses the fundamental plane
  const double g2 = 1.0 + tanF * tanF;
  const double h = eclipse::Dot(g, p0) / g2;
  const double q = (eclipse::Dot(p0, p0) - 1.0) / g2;
  const double disc = h * h - q;
  ConeHit r;
  Vec3 p = p0;
  if (disc >= 0.0) {
    r.hit = true;
    p = p0 - (h + std::sqrt(disc)) * g;  // the intersection on the Sun's side
  } else {
    r.hit = realisticPenumbra && disc > -0.04 * std::max(std::abs(h), 1.0);
  }
  r.latDeg = GeodeticOfScaled(p);
  r.lonDeg = LongitudeOf(p) - 15.0 * axis.siderealHours;
  return r;
}

void DrawShadowFigures(MapCanvas& dc, const MapProjection& proj, int mode, const eclipse::SunMoonPlace& places,
                       double siderealHours, const eclipse::ShadowModel& model,
                       const PenumbraStyle* penumbraStyle) {
  const eclipse::ShadowFrame frame = eclipse::MakeShadowFrame(places, siderealHours);
  const eclipse::ShadowAxis& axis = frame.axis;
  const double apexDistance = places.sunDistEarthRadii - places.moonDistEarthRadii;
  Vec3 u = Normalised(Across(axis.d));
  dc.SetMaskPenMode();

  if ((mode & kUmbraOutline) != 0 && proj.umbraOutlinePoints > 1) {
    const int n = proj.umbraOutlinePoints;
    const double tanF = (model.sunRadius - model.moonRadiusUmbra) / apexDistance;
    const double l = frame.z0 * tanF - model.moonRadiusUmbra;  // < 0 umbra, > 0 antumbra
    const astro::Matrix3 a = TurnAbout(axis.d, 2.0 * kPi / (n - 1));
    std::vector<GeoPoint> ring;
    for (int i = 0; i < n; ++i) {
      // The hit flag is not used: a point of a missing generator still gives
      // the outline's direction.
      const ConeHit e = ShadowEdgePoint(axis, tanF, l, u, proj.realisticPenumbra);
      ring.push_back({e.latDeg, e.lonDeg});
      u = Turn(a, u);
    }
    if (proj.kind == kWorldMap) {
      DrawWorldMapOutline(dc, proj, ring);
    } else {
      std::vector<Pixel> pixels;
      for (const GeoPoint& p : ring)
        if (auto px = Project(proj, p.latDeg, p.lonDeg)) pixels.push_back(*px);
      PolygonOfPixels(dc, pixels);
    }
  }

  if ((mode & kPenumbraOutline) != 0 && proj.penumbraOutlinePoints > 0) {
    const int n = proj.penumbraOutlinePoints;
    const double tanF = (model.sunRadius + model.moonRadiusPenumbra) / apexDistance;
    const double l = frame.z0 * tanF + model.moonRadiusPenumbra;
    const astro::Matrix3 b = TurnAbout(axis.d, 2.0 * kPi / n);
    if (penumbraStyle != nullptr) {
      dc.SelectPen(penumbraStyle->pen);
      dc.SelectBrush(penumbraStyle->brush);
    }
    BrokenLine line(dc, proj);
    if (proj.kind == kWorldMap) {
      for (int j = 0; j < n; ++j) {
        const ConeHit e = ShadowEdgePoint(axis, tanF, l, u, proj.realisticPenumbra);
        if (e.hit) {
          line.To(*Project(proj, e.latDeg, e.lonDeg));
        } else {
          line.Lift();
        }
        u = Turn(b, u);
      }
    } else {
      std::vector<ConeHit> hits(static_cast<std::size_t>(n));
      bool widen = true;
      for (int j = 0; j < n; ++j) {
        hits[j] = ShadowEdgePoint(axis, tanF, l, u, proj.realisticPenumbra);
        if (j > 0 && !proj.realisticPenumbra) WidenPair(hits[j - 1].hit, hits[j].hit, widen);
        u = Turn(b, u);
      }
      if (proj.realisticPenumbra) {
        // Complete the circle by the opposite samples (marks made earlier in
        // this pass count), then one closed polygon.
        for (int j = 0; j < n; ++j)
          if (hits[j].hit) hits[(j + n / 2) % n].hit = true;
        std::vector<Pixel> pixels;
        for (const ConeHit& e : hits)
          if (e.hit)
            if (auto px = Project(proj, e.latDeg, e.lonDeg)) pixels.push_back(*px);
        PolygonOfPixels(dc, pixels);
      } else {
        WidenPair(hits[n - 1].hit, hits[0].hit, widen);
        for (int j = 0; j <= n; ++j) {
          const ConeHit& e = hits[j % n];
          const auto px = e.hit ? Project(proj, e.latDeg, e.lonDeg) : std::nullopt;
          if (px) {
            line.To(*px);
          } else {
            line.Lift();
          }
        }
      }
    }
  }
  dc.SetCopyPenMode();
}

void HemisphereCapPolygon(MapCanvas& dc, int cx, int cy, int r, double w, double alpha, double rho) {
  if (r < 1) return;
  const int n = static_cast<int>(50.0 * std::sqrt(static_cast<double>(r)));
  const double beta = kPi / n;
  std::vector<Pixel> p(static_cast<std::size_t>(2 * n));
  const double ca = std::cos(alpha);
  const double sa = std::sin(alpha);
  p[0] = {static_cast<int>(cx + r * ca), static_cast<int>(cy - rho * r * sa)};
  // sin and cos of k beta by the angle-addition recurrence.
  const double sb = std::sin(beta);
  const double cb = std::cos(beta);
  double ak = 0.0;
  double bk = 1.0;
  for (int k = 1; k <= n; ++k) {
    const double a = ak * cb + bk * sb;
    bk = bk * cb - ak * sb;
    ak = a;
    const double q = r * bk;
    const double s = -w * ak;
    const double x = q * ca + s * sa;
    const double y = s * ca - q * sa;
    p[k] = {static_cast<int>(cx + x), static_cast<int>(cy + rho * y)};
  }
  for (int k = n + 1; k < 2 * n; ++k) {
    const double phi = alpha + kPi - (k - n) * beta;
    p[k] = {static_cast<int>(cx + r * std::cos(phi)), static_cast<int>(cy - rho * r * std::sin(phi))};
  }
  PolygonOfPixels(dc, p);
}

void DrawNightSide(MapCanvas& dc, const MapProjection& proj, double latDeg, double lonDeg,
                   const NightColours& colours) {
  dc.SelectPen(colours.boundary);
  const double phi = latDeg * astro::kDegToRad;
  const double lambda = lonDeg * astro::kDegToRad;
  if (proj.kind == kGlobe) {
    const int r = RoundEven(1.0 / proj.scaleX);
    const double dl = lambda - proj.lon0;
    // Minus R times the cosine of the point's distance from the view centre.
    const double w = -r * (std::cos(phi) * proj.cosLat0 * std::cos(dl) + std::sin(phi) * proj.sinLat0);
    // Screen direction towards one of the two limb points of the boundary.
    const double alpha = 2.0 * kPi -
                         astro::Atan2Positive(proj.cosLat0 * std::sin(phi) - proj.sinLat0 * std::cos(phi) * std::cos(dl),
                                              std::sin(dl) * std::cos(phi)) +
                         proj.rotationAngle * astro::kDegToRad;
    dc.SelectBrush(colours.night);
    dc.SetMaskPenMode();
    HemisphereCapPolygon(dc, proj.centerX, proj.centerY, r, w, alpha, proj.scaleX / proj.scaleY);
  } else {
    const astro::Vec3 pc = astro::SphericalToCartesian(1.0, phi, lambda);
    const Vec3 p{pc.x, pc.y, pc.z};
    Vec3 u = Across(p);
    // A seed a few degrees inside the hemisphere: v . p = 0.06.
    Vec3 v{0.5773, 0.5773, 0.5773};
    if (std::abs(p.x) > 0.1) {
      v.x = (0.06 - p.y * v.y - p.z * v.z) / p.x;
    } else if (std::abs(p.y) > 0.1) {
      v.y = (0.06 - p.x * v.x - p.z * v.z) / p.y;
    } else {
      v.z = (0.06 - p.x * v.x - p.y * v.y) / p.z;
    }
    // A frame in the boundary colour closes the shaded region at the edges.
    int left = 0;
    int right = 0;
    dc.SelectNullBrush();
    if (proj.kind == kWorldMap) {
      left = proj.centerX - RoundEven(180.5 / proj.scaleX);
      right = proj.centerX + RoundEven(180.5 / proj.scaleX);
      dc.Rectangle(left, proj.centerY - RoundEven(90.0 / proj.scaleY), right,
                   proj.centerY + RoundEven(90.0 / proj.scaleY));
    } else {
      left = proj.area.left;
      right = proj.area.right;
      dc.Rectangle(proj.area.left, proj.area.top, proj.area.right, proj.area.bottom);
    }
    // The boundary great circle in 2 degree steps; where it crosses the
    // world map's edge it is drawn to the frame at the mean height and
    // continued from the other side.
    const astro::Matrix3 t2 = TurnAbout(p, 2.0 * astro::kDegToRad);
    bool down = false;
    Pixel last;
    for (int i = 0; i < 181; ++i) {
      const auto px = Project(proj, GeodeticOfScaled(u), LongitudeOf(u));
      if (!px) {
        down = false;
      } else if (down) {
        if (std::abs(px->x - last.x) >= proj.centerX) {
          const int mid = (px->y + last.y) / 2;
          dc.LineTo(last.x < px->x ? left : right, mid);
          dc.MoveTo(last.x < px->x ? right : left, mid);
        }
        dc.LineTo(px->x, px->y);
      } else {
        dc.MoveTo(px->x, px->y);
        down = true;
      }
      if (px) last = *px;
      u = Turn(t2, u);
    }
    // The seeds, 40 degrees apart round the boundary, just inside it.
    const astro::Matrix3 t40 = TurnAbout(p, 40.0 * astro::kDegToRad);
    std::vector<Pixel> seeds;
    int fills = 0;
    for (int i = 1; i <= 9; ++i) {
      if (const auto px = Project(proj, GeodeticOfScaled(v), LongitudeOf(v))) {
        seeds.push_back(*px);
        // The world map's hemisphere is found from fewer seeds: after every
        // second fill three seeds are skipped.
        if (proj.kind == kWorldMap && ++fills > 1) {
          fills = 0;
          for (int k = 0; k < 3; ++k) v = Turn(t40, v);
          i += 3;
        }
      }
      v = Turn(t40, v);
    }
    // A seed whose pixel an earlier fill has already masked lies in a region
    // that is shaded: filling it again would change nothing.
    std::vector<Rgb> unshaded;
    for (const Pixel& s : seeds) unshaded.push_back(dc.GetPixel(s.x, s.y));
    dc.SelectBrush(colours.night);
    dc.SetMaskPenMode();
    if (proj.kind == kLambert) {
      // Zoomed in, every seed near the boundary may lie outside the picture:
      // the centre pixel is filled as well when it lies on the hemisphere.
      const double cosCentre = std::cos(phi) * proj.cosLat0 * std::cos(lambda - proj.lon0) +
                               std::sin(phi) * proj.sinLat0;
      if (cosCentre > 0.0 && dc.GetPixel(proj.centerX, proj.centerY) != colours.boundary)
        dc.FloodFill(proj.centerX, proj.centerY, colours.boundary);
    }
    for (std::size_t k = 0; k < seeds.size(); ++k) {
      if (dc.GetPixel(seeds[k].x, seeds[k].y) == unshaded[k])
        dc.FloodFill(seeds[k].x, seeds[k].y, colours.boundary);
    }
  }
  dc.SetCopyPenMode();
  dc.SelectNullBrush();
  dc.SelectBlackPen();
}

}  // namespace worldmap
