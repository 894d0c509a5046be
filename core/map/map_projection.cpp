/*
 * Fits a projection to a drawing area, converts between degrees and pixels in both directions, and
 * ties the view to scroll bar positions. SetView has to follow CreateMapProjection and precede
 * Project and Unproject, since it fills the scales, the centre pixel and the centre's sine and
 * cosine that they read. Rotation is separate state that SetView leaves alone.
 */
#include "core/map/map_projection.h"

#include <algorithm>
#include <cmath>

#include "core/astro/math_util.h"

namespace worldmap {

namespace {

using astro::kDegToRad;
using astro::kRadToDeg;
// Lambert: the antipode is a circle on the plane; points this close to it
// are not drawn.
constexpr double kLambertCosCLimit = -0.99999;
constexpr int kMinAreaPixels = 2;

double NormaliseLonDeg(double lon) {
  while (std::fabs(lon) > 180.0) lon -= std::copysign(360.0, lon);
  return lon;
}

double NormaliseLatDeg(double lat) {
  while (std::fabs(lat) > 90.0) lat -= std::copysign(180.0, lat);
  return lat;
}

// Rounding can push a computed sine just past 1, where asin would give NaN.
double ClampUnit(double v) { return std::clamp(v, -1.0, 1.0); }

}  // namespace

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

MapProjection CreateMapProjection(const ScreenMetrics& metrics, int kind) {
  MapProjection p;
  p.metrics = metrics;
  p.kind = kind;
  const double w = metrics.screenWidth;
  const double h = metrics.screenHeight;
  p.screenDiagonal = static_cast<int>(std::trunc(std::sqrt(w * w + h * h) + 0.5));
  return p;
}

void SetView(MapProjection& proj, const MapView& view, const MapRect& rect, double aspectXY) {
  proj.zoom = view.zoom;
  MapRect a = rect;
  double f = 1.0;
  // f is half the visible extent in Earth radii. On the globe zoom 0 gives 1, the whole disk, and
  // zoom 4 gives 1/17; for Lambert the same zooms give 1.5 and 0.3.
  if (proj.kind == kGlobe) f = 1.0 / (4.0 * proj.zoom + 1.0);
  if (proj.kind == kLambert) f = 1.5 / (proj.zoom + 1.0);
  if (proj.kind != kLambert) {
    a.left += 1;
    a.top += 1;
    a.right -= 1;
    a.bottom -= 1;
    a.top += proj.metrics.hScrollHeight;
  }
  if (proj.kind == kGlobe) {
    a.left += proj.metrics.vScrollWidth;
    a.right -= proj.metrics.vScrollWidth;
  }
  // An even sum of the edges lets the centre divide without remainder: 1 and 640 become 1 and 639,
  // with the centre at 320.
  if ((a.left + a.right) % 2 != 0) a.right -= 1;
  if ((a.top + a.bottom) % 2 != 0) a.bottom -= 1;
  // A drawing area without width or height (a minimised window) is treated
  // as 2 pixels wide or high, so that the scales stay finite.
  if (a.right - a.left < kMinAreaPixels) a.right = a.left + kMinAreaPixels;
  if (a.bottom - a.top < kMinAreaPixels) a.bottom = a.top + kMinAreaPixels;
  if (proj.kind == kWorldMap) {
    // The extra degree keeps the map's edge inside the area. A width of 722 gives 0.5 degrees per
    // pixel, so longitude 180 lies 360 pixels from the centre, one short of the border.
    proj.scaleX = 361.0 / (a.right - a.left);
    proj.scaleY = 181.0 / (a.bottom - a.top);
  } else {
    proj.scaleX = 2.0 * f / (a.right - a.left);
    proj.scaleY = 2.0 * f / (a.bottom - a.top);
  }
  // A larger scale means a smaller picture. The maximum makes the figure fit in both directions,
  // while the minimum lets the Lambert map fill the area and be cropped along the shorter side.
  const double s = proj.kind == kLambert ? std::min(proj.scaleX, proj.scaleY)
                                         : std::max(proj.scaleX, proj.scaleY);
  proj.scaleX = s;
  proj.scaleY = s;
  proj.aspect = static_cast<double>(proj.metrics.screenHeight) * aspectXY / proj.metrics.screenWidth;
  // Either branch only enlarges a scale, so the correction shrinks one direction and never pushes
  // the figure past the fitted size.
  if (proj.aspect >= 1.0) {
    proj.scaleX *= proj.aspect;
  } else {
    proj.scaleY /= proj.aspect;
  }
  proj.area = a;
  proj.lon0 = view.centerLon * kDegToRad;
  proj.sinLat0 = std::sin(view.centerLat * kDegToRad);
  proj.cosLat0 = std::cos(view.centerLat * kDegToRad);
  proj.wrapLimit = 2 * (a.right - a.left) / 3;
  proj.centerX = (a.right + a.left) / 2;
  proj.centerY = (a.bottom + a.top) / 2;
}

std::optional<Pixel> Project(const MapProjection& proj, double latDeg, double lonDeg) {
  const double lon = NormaliseLonDeg(lonDeg);
  const double lat = NormaliseLatDeg(latDeg);
  if (proj.kind == kWorldMap) {
    return Pixel{proj.centerX + RoundEven(lon / proj.scaleX), proj.centerY - RoundEven(lat / proj.scaleY)};
  }
  const double phi = lat * kDegToRad;
  const double lam = lon * kDegToRad - proj.lon0;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  const double cosLam = std::cos(lam);
  // Cosine of the angular distance from the view centre; below zero the point is on the far
  // hemisphere.
  const double cosC = cosLam * cosPhi * proj.cosLat0 + sinPhi * proj.sinLat0;
  // Stopping short of the antipode also keeps k, the divisor below, away from zero.
  if (cosC < 0.0 && !(proj.kind == kLambert && cosC > kLambertCosCLimit)) return std::nullopt;
  const double k = proj.kind == kGlobe ? 1.0 : std::sqrt((cosC + 1.0) / 2.0);
  double x = std::sin(lam) * cosPhi / k;
  // y already grows southwards like the pixel rows, so it is added to centerY, unlike the latitude
  // of the world map.
  double y = (cosLam * cosPhi * proj.sinLat0 - sinPhi * proj.cosLat0) / k;
  if (proj.rotated) {
    // xr is kept apart because the next line still needs the unrotated x. A positive angle turns
    // the picture anticlockwise on the screen.
    const double xr = x * proj.cosRot + y * proj.sinRot;
    y = y * proj.cosRot - x * proj.sinRot;
    x = xr;
  }
  return Pixel{proj.centerX + RoundEven(x / proj.scaleX), proj.centerY + RoundEven(y / proj.scaleY)};
}

std::optional<GeoPoint> Unproject(const MapProjection& proj, int x, int y) {
  const double u = (x - proj.centerX) * proj.scaleX;
  const double v = (proj.centerY - y) * proj.scaleY;
  if (proj.kind == kWorldMap) {
    if (std::fabs(v) > 90.0 || std::fabs(u) > 180.0) return std::nullopt;
    return GeoPoint{v, u};
  }
  // rho is the sine of the angular distance c on the globe and 2 sin(c/2) for Lambert, hence the
  // two inverse formulas.
  const double rho = std::sqrt(u * u + v * v);
  // h: elevation of the point above the horizon of the centre, radians.
  const double h = proj.kind == kGlobe ? std::acos(std::min(rho, 1.0))
                                       : std::asin(ClampUnit(1.0 - rho * rho / 2.0));
  double az = std::atan2(v, u) * kRadToDeg;
  if (az < 0.0) az += 360.0;
  // The quarter turn makes the angle count anticlockwise from straight down: right is 90, up is
  // 180, and down comes out as 360 and is folded to 0.
  az += 90.0;
  az = NormaliseLonDeg(az);
  if (az < 0.0) az += 360.0;
  const double sh = std::sin(h);
  const double ch = std::cos(h);
  const double sa = std::sin(az * kDegToRad);
  const double ca = std::cos(az * kDegToRad);
  const double t = proj.sinLat0 * ch * ca + proj.cosLat0 * sh;
  const double cl = std::cos(proj.lon0);
  const double sl = std::sin(proj.lon0);
  // a and b are the equatorial components of the point, turned by the centre longitude. At the
  // centre pixel ch vanishes and they reduce to the direction of lon0.
  const double a = cl * t - sl * ch * sa;
  const double b = sl * t + cl * ch * sa;
  GeoPoint g;
  g.latDeg = std::asin(ClampUnit(proj.sinLat0 * sh - proj.cosLat0 * ch * ca)) * kRadToDeg;
  double lon = std::atan2(b, a) * kRadToDeg;
  // The two folds together only change -180, which becomes 180.
  if (lon < 0.0) lon += 360.0;
  if (lon > 180.0) lon -= 360.0;
  g.lonDeg = lon;
  return g;
}

void SetRotation(MapProjection& proj, double angleDeg) {
  proj.rotationAngle = angleDeg;
  if (angleDeg != 0.0) {
    proj.sinRot = std::sin(angleDeg * kDegToRad);
    proj.cosRot = std::cos(angleDeg * kDegToRad);
    proj.rotated = true;
  } else {
    // The old sine and cosine stay stored, so readers must check the flag first.
    proj.rotated = false;
  }
}

GraticuleSpacing GraticuleSpacingFor(int kind, double zoom) {
  GraticuleSpacing g;
  if (kind != kWorldMap && zoom > 0.5) {
    g = {10, 5};
    // The integer division makes the point spacing 2 degrees.
    if (zoom > 2.5) g = {5, 5 / 2};
  }
  return g;
}

ScrollSteps CenterScrollSteps(double zoom) {
  // The added constants keep the steps above zero at full zoom: zoom 0 gives 5 and 30, zoom 4
  // gives 1 and 2.
  return {static_cast<int>(std::trunc(4.0 - zoom)) + 1, static_cast<int>(std::trunc((4.0 - zoom) * 7.0)) + 2};
}

ScrollPositions ScrollPositionsFor(const MapView& view) {
  // The longitude is negated here and again in ApplyScrollPosition, so 40 degrees becomes -400 and
  // returns as 40.
  return {-RoundEven(view.centerLon * 10.0), RoundEven(view.centerLat * 10.0), RoundEven(view.zoom * 1000.0)};
}

ScrollRange ScrollRangeOf(int control) {
  switch (control) {
    case kScrollLon:
      return {-1800, 1800};
    case kScrollLat:
      return {-900, 900};
    case kScrollZoom:
      return {0, 4000};
    default:
      return {};
  }
}

void ApplyScrollPosition(MapView& view, int control, int position) {
  // An unknown control gets the range 0 to 0 and matches no branch below, so the view stays
  // unchanged.
  const ScrollRange r = ScrollRangeOf(control);
  const int pos = std::clamp(position, r.min, r.max);
  if (control == kScrollLon) view.centerLon = -pos / 10.0;
  if (control == kScrollLat) view.centerLat = pos / 10.0;
  if (control == kScrollZoom) view.zoom = pos / 1000.0;
}

}  // namespace worldmap
