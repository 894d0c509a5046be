/*
 * Draws the map frame or globe disc, the grid of meridians and parallels with its degree labels,
 * and flood fills from given seed points. DrawMapBackground also writes the limits radiusXSq and
 * radiusYSq into the projection; on the globe FloodFillAt reads them, so the background has to be
 * drawn first with the same projection.
 */
#include "core/map/map_background.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace worldmap {

void DrawMapBackground(MapCanvas& dc, MapProjection& proj, bool oceanFill, Rgb ocean) {
  const bool oceanBrush = oceanFill && proj.kind == kGlobe;
  if (oceanBrush) {
    dc.SelectBrush(ocean);
  } else {
    dc.SelectWhiteBrush();
  }
  dc.SetCopyPenMode();
  const int cx = proj.centerX;
  const int cy = proj.centerY;
  if (proj.kind == kLambert) {
    dc.Rectangle(proj.area.left, proj.area.top, proj.area.right, proj.area.bottom);
    const std::int32_t rx = cx - 2;
    const std::int32_t ry = cy - 2;
    proj.radiusXSq = rx * rx;
    proj.radiusYSq = ry * ry;
  } else if (proj.kind == kGlobe) {
    // Globe scales are in sphere radii per pixel, so 1/scale is the disc's radius: 0.003 gives 333
    // pixels. The stored limit is 2 pixels smaller, 331 squared, which keeps fill seeds off the
    // rim.
    const int rx = static_cast<int>(std::trunc(1.0 / proj.scaleX));
    const int ry = static_cast<int>(std::trunc(1.0 / proj.scaleY));
    const int d = proj.screenDiagonal;
    dc.Ellipse(std::max(cx - rx, -d), std::max(cy - ry, -d), std::min(cx + rx, d), std::min(cy + ry, d));
    proj.radiusXSq = (rx - 2) * (rx - 2);
    proj.radiusYSq = (ry - 2) * (ry - 2);
  } else {
    proj.radiusXSq = cx;
    proj.radiusYSq = cy;
    dc.Rectangle(cx - RoundEven(180.0 / proj.scaleX), cy - RoundEven(90.0 / proj.scaleY),
                 cx + RoundEven(180.0 / proj.scaleX), cy + RoundEven(90.0 / proj.scaleY));
  }
  if (oceanBrush) dc.SelectNullBrush();
}

void DrawGraticule(MapCanvas& dc, const MapProjection& proj) {
  const GraticuleSpacing g = GraticuleSpacingFor(proj.kind, proj.zoom);
  const int jump = proj.kind == kLambert ? proj.wrapLimit / 4 : proj.wrapLimit;
  char text[16];
  auto trace = [&](auto pointAt, int from, int to, int step) {
    bool lifted = true;
    Pixel prev;
    for (int v = from; v <= to; v += step) {
      const auto pt = pointAt(v);
      if (!pt) {
        lifted = true;
        continue;
      }
      // A hidden point, or a jump too wide for neighbouring points, lifts the pen, so that no
      // stroke is drawn across the map.
      if (lifted || std::abs(pt->x - prev.x) > jump || std::abs(pt->y - prev.y) > jump) {
        dc.MoveTo(pt->x, pt->y);
        lifted = false;
      } else {
        dc.LineTo(pt->x, pt->y);
      }
      prev = *pt;
    }
  };
  for (int lon = -180; lon <= 180; lon += g.line) {
    trace([&](int lat) { return Project(proj, lat, lon); }, -90, 90, g.point);
    // -180 and 180 are the same meridian, so only the latter gets a label.
    if (lon > -180) {
      if (const auto pt = Project(proj, 0.0, lon)) {
        std::snprintf(text, sizeof text, "%d", lon);
        dc.TextOut(pt->x, pt->y, text);
      }
    }
  }
  // Parallels are spaced half as far apart as meridians, and only multiples of g.line are
  // labelled: with 30, the lines at 15 and 45 stay bare. g.line must be at least 2, or the step
  // becomes 0 and the loop never ends.
  for (int lat = -90; lat <= 90; lat += g.line / 2) {
    trace(
        [&](int lon) {
          const auto pt = Project(proj, lat, lon);
          if (pt && lat % g.line == 0 && (lon == 0 || lon == 180)) {
            std::snprintf(text, sizeof text, "%3d", lat);
            dc.TextOut(pt->x, pt->y - 4, text);
          }
          return pt;
        },
        -180, 180, g.point);
  }
}

void FloodFillAt(MapCanvas& dc, const MapProjection& proj, double latDeg, double lonDeg, Rgb coast) {
  const auto pt = Project(proj, latDeg, lonDeg);
  if (!pt) return;
  if (dc.GetPixel(pt->x, pt->y) != kWhite) return;
  if (proj.kind == kGlobe) {
    const double dx = pt->x - proj.centerX;
    const double dy = pt->y - proj.centerY;
    if (proj.radiusXSq <= 0 || proj.radiusYSq <= 0 ||
        dx * dx / proj.radiusXSq + dy * dy / proj.radiusYSq >= 1.0)
      return;
  }
  dc.FloodFill(pt->x, pt->y, coast);
}

}  // namespace worldmap
