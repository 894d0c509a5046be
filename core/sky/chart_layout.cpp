/*
 * Turns a computed SkyChart into device pixels, shapes and texts. ComputeLayout comes first,
 * because projection, disk sizes, the Moon's polygon and the pick threshold rest on its results.
 * Projection takes places of date: the chart's own objects already are, while catalogue stars must
 * go through StarsOfDate first. Picking runs the other way, from a pixel through NearestHit to an
 * index that ObjectText and AngularDistanceDeg resolve with ChartObject. Nothing is kept between
 * calls.
 */
#include "core/sky/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "core/astro/precession.h"
#include "core/astro/text_forms.h"

namespace starchart {

namespace {

// The chart's scale: the horizon lies 90 degrees from the zenith.
constexpr double kHorizonDeg = 90.0;
// Scroll bar range of the pan bars (positions -9000 ... 9000).
constexpr double kPanRange = 9000.0;
// Epoch of the catalogue.
constexpr double kCatalogueEpoch = 2000.0;
// Points per pixel of the Moon's terminator: n = trunc(50 sqrt radius).
constexpr double kMoonPolygonDensity = 50.0;
// Distance of the points that show where north lies at the Moon, degrees.
constexpr double kNorthProbeDeg = 5.0;
constexpr int kMagnitudeWidth = 5;
constexpr int kRadiusWidth = 5;
constexpr int kDistanceWidth = 4;

int Trunc(double x) {
  return astro::TruncToInt<int>(x);
}

}  // namespace

ChartLayout ComputeLayout(const LayoutInput& in) {
  ChartLayout l;
  l.halfW = (in.width - in.scrollBarHeight - kChartMargin) / 2;
  l.halfH = (in.height - kChartMargin - in.statusHeight) / 2;
  l.maxJump = in.width / 2 + 2;
  l.sx = l.halfW * in.zoom / kHorizonDeg;
  l.sy = l.halfH * in.zoom / kHorizonDeg;
  // The smaller scale serves both axes, so at zoom 1 and square pixels the horizon circle fits the
  // area: half sizes of 494 and 364 pixels give 364 / 90 = 4.04 pixels per degree. The pixel
  // aspect is divided out after this choice, so that it changes sx only.
  l.sx = l.sy = std::min(l.sx, l.sy);
  l.sx /= in.pixelAspect;
  l.lineStep = Trunc(900.0 / in.zoom);
  l.pageStep = Trunc(9000.0 / in.zoom);
  // The factor 1 - zoom makes panning idle at zoom 1. At zoom 2 and panX = 9000 the centre moves
  // left by halfW, which brings a horizon 2 halfW from the centre just to the right edge of the
  // area.
  l.cx = l.halfW + kChartMargin + Trunc(l.halfW * (1.0 - in.zoom) * in.panX / kPanRange);
  l.cy = l.halfH + kChartMargin + Trunc(l.halfH * (1.0 - in.zoom) * in.panY / kPanRange);
  l.resolutionX = in.resolutionX;
  l.r170 = in.resolutionX / 170;
  // Compared with squared distances in NearestHit: a width of 1024 gives 16, so a hit must be
  // closer than 4 pixels.
  l.pickThreshold = in.resolutionX / 64;
  l.pixelAspect = in.pixelAspect;
  l.northDown = in.northDown;
  return l;
}

double ChartEpoch(const astro::CalendarDate& date) {
  // Dividing by 30.6 treats the months as equally long, which is close enough for precession: 1
  // July 2000 gives 2000 + (6 + 0.033) / 12 = 2000.503.
  return date.year + (date.month - 1 + date.day / 30.6) / 12.0;
}

std::optional<Pixel> ProjectToChart(const ChartLayout& layout, const SkyChart& chart,
                                    double raHours, double decDeg) {
  const Horizontal h = HorizontalOf(chart, raHours, decDeg);
  if (h.altitudeDeg < 0) return std::nullopt;
  double r = kHorizonDeg - h.altitudeDeg;
  // A negative radius flips both offsets, which is the turn by 180 degrees.
  if (layout.northDown) r = -r;
  const double a = h.azimuthSouthDeg * astro::kDegToRad;
  return Pixel{layout.cx + Trunc(std::sin(a) * r * layout.sx),
               layout.cy + Trunc(std::cos(a) * r * layout.sy)};
}

DiskBox StarDisk(const ChartLayout& l, Pixel p, double m) {
  // The disk reaches resolutionX div a to the left and up and div b to the
  // right and down, for magnitudes below `below`.
  struct DiskSize {
    double below;
    int a, b;
  };
  constexpr DiskSize kSizes[] = {
      {0, 256, 340}, {1, 340, 340}, {2, 512, 340}, {3, 512, 512}, {4, 1024, 512}};
  // The first row whose limit lies above m wins, so the rows must stay in ascending order;
  // magnitude 4 and fainter keep this preset. At a width of 1024, magnitude 1.5 takes the row {2,
  // 512, 340}: a = 2, b = 3, a box 5 pixels wide.
  DiskSize size{0, 1024, 1024};
  for (const DiskSize& s : kSizes) {
    if (m < s.below) {
      size = s;
      break;
    }
  }
  const int a = l.resolutionX / size.a;
  const int b = l.resolutionX / size.b;
  return {p.x - a, p.y - a, p.x + b, p.y + b};
}

int MoonRadiusPixels(const ChartLayout& layout, const SkyChart& chart, double moonEarthRadii) {
  const int r = astro::RoundToInt<int>(MoonRadiusDeg(chart, moonEarthRadii) * layout.sx);
  // At true scale the disk would nearly vanish: 0.26 degrees at 4 pixels per degree rounds to 1
  // pixel, while a width of 1024 gives a floor of 6.
  return std::max(r, layout.r170);
}

int SunRadiusPixels(const ChartLayout& layout, const SkyChart& chart) {
  return std::max(astro::RoundToInt<int>(SunRadiusDeg(chart) * layout.sx), layout.r170);
}

std::vector<Pixel> LitMoonPolygon(const ChartLayout& layout, const SkyChart& chart, Pixel centre,
                                  int radius) {
  if (radius < 1) return {};
  const astro::SkyObject& sun = chart.objects[0];
  const astro::SkyObject& moon = chart.objects[1];
  const double moonRa = moon.rightAscensionHours;
  const double moonDec = moon.declinationDeg;
  // The direction of the Sun at the Moon, from north through east, then
  // turned by the direction in which north lies on the chart.
  double e =
      astro::Bearing(15.0 * moonRa, moonDec, 15.0 * sun.rightAscensionHours, sun.declinationDeg);
  // North is found by projecting a probe point, so northDown and the tilt of the sky need no case
  // of their own. If the northern probe is below the horizon, the southern one serves, with both
  // differences reversed to give the same angle. With neither above it, e stays the plain bearing.
  if (const auto north = ProjectToChart(layout, chart, moonRa, moonDec + kNorthProbeDeg)) {
    e += astro::Atan2Positive(centre.y - north->y, centre.x - north->x);
  } else if (const auto south = ProjectToChart(layout, chart, moonRa, moonDec - kNorthProbeDeg)) {
    e += astro::Atan2Positive(south->y - centre.y, south->x - centre.x);
  }
  const double rho = radius;
  // The sign of t tells crescent from gibbous: phase 0 gives t = rho, so the terminator falls on
  // the limb and encloses nothing; 0.5 gives a straight line; 1 gives -rho and the full disk.
  // Radius 100 at phase 0.25 has t = 50 and n = 500.
  const double t = rho * (1.0 - 2.0 * chart.moonPhase);
  const int n = Trunc(kMoonPolygonDensity * std::sqrt(rho));
  const double f = layout.pixelAspect;
  const double ce = std::cos(e);
  const double se = std::sin(e);
  const double x0 = centre.x;
  const double y0 = centre.y;
  std::vector<Pixel> points;
  points.reserve(static_cast<std::size_t>(2 * n));
  points.push_back({Trunc(x0 + rho * ce), Trunc(y0 - f * rho * se)});
  // Follows the terminator from the limb point at angle e to the opposite one. The next loop
  // returns along the bright limb without its two ends, which are already stored, so the points
  // form one outline in order.
  for (int j = 1; j <= n; ++j) {
    const double phi = j * astro::kPi / n;
    points.push_back({Trunc(x0 + ce * rho * std::cos(phi) - se * t * std::sin(phi)),
                      Trunc(y0 + f * (-ce * t * std::sin(phi) - se * rho * std::cos(phi)))});
  }
  for (int k = 1; k < n; ++k) {
    const double angle = e + astro::kPi - k * astro::kPi / n;
    points.push_back({Trunc(x0 + rho * std::cos(angle)), Trunc(y0 - f * rho * std::sin(angle))});
  }
  return points;
}

int NearestHit(const std::vector<Hit>& hits, int x, int y, int threshold) {
  int best = kNoObject;
  // Starting at the threshold lets one comparison test both reach and nearness; being strict, it
  // keeps the earlier of two equal hits.
  long long bestDistance = threshold;
  for (const Hit& h : hits) {
    const long long dx = h.x - x;
    const long long dy = h.y - y;
    const long long d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = h.index;
    }
  }
  return best;
}

std::string ObjectText(const SkyChart& chart, const std::vector<astro::SkyObject>& catalogue,
                       int index, double moonEarthRadii) {
  const astro::SkyObject* o = ChartObject(chart, catalogue, index);
  if (o == nullptr) return {};
  const std::string magnitude = astro::RealToText(o->magnitude, kMagnitudeWidth, 1) + " Mag.";
  if (index > 0) {
    if (o->name.empty()) return "Index=" + std::to_string(index) + " " + o->designation;
    return o->name + " " + o->designation + " " + magnitude;
  }
  if (index == kSunIndex || index == kMoonIndex) {
    const double radiusDeg =
        index == kSunIndex ? SunRadiusDeg(chart) : MoonRadiusDeg(chart, moonEarthRadii);
    return o->name + " " + magnitude +
           " Radius [']:" + astro::RealToText(radiusDeg * 60.0, kRadiusWidth, 2);
  }
  return o->name + " " + magnitude;
}

std::optional<double> AngularDistanceDeg(const SkyChart& chart,
                                         const std::vector<astro::SkyObject>& catalogue, int from,
                                         int to) {
  struct Place {
    double ra, dec;
  };
  auto placeOf = [&](int index) -> std::optional<Place> {
    const astro::SkyObject* o = ChartObject(chart, catalogue, index);
    if (o == nullptr) return std::nullopt;
    Place p{o->rightAscensionHours, o->declinationDeg};
    // Only catalogue places need this; the chart's own are of date already. By 2050 precession
    // amounts to about 0.7 degrees, which would show in the distance.
    if (index > 0) astro::PrecessPosition(kCatalogueEpoch, ChartEpoch(chart.date), p.ra, p.dec);
    return p;
  };
  const auto a = placeOf(from);
  const auto b = placeOf(to);
  if (!a || !b) return std::nullopt;
  return astro::AngularSeparation(a->dec, 15.0 * a->ra, b->dec, 15.0 * b->ra) * astro::kRadToDeg;
}

std::string AngularDistanceText(double degrees) {
  return "Winkel=" + astro::RealToText(degrees, kDistanceWidth, 1);
}

std::vector<ChartStar> StarsOfDate(const SkyChart& chart,
                                   const std::vector<astro::SkyObject>& catalogue) {
  std::vector<ChartStar> stars;
  const double epoch = ChartEpoch(chart.date);
  for (std::size_t k = 1; k < catalogue.size(); ++k) {
    const astro::SkyObject& o = catalogue[k];
    if (o.kind != astro::SkyObjectKind::Star) continue;
    // k counts from 0 and record numbers from 1, so element 1 is record 2; ChartObject takes the
    // one off again.
    ChartStar s{static_cast<int>(k + 1), o.rightAscensionHours, o.declinationDeg, o.magnitude};
    astro::PrecessPosition(kCatalogueEpoch, epoch, s.raHours, s.decDeg);
    stars.push_back(s);
  }
  return stars;
}

}  // namespace starchart
