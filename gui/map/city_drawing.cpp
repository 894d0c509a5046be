/*
 * Draws the city markers, names and distance lines of the main map and keeps the list that ties
 * mouse positions to cities. DrawCities projects the cities and records a label for those inside
 * the device; FindCityLabel searches that list, and SetLabelPlacement and DeleteLabeledCity take a
 * position in it. Labels hold indexes into the city collection, so list and collection must change
 * together. DrawDistanceLine needs no labels: it turns a unit vector along the great circle and
 * projects the place at each step.
 */
#include "gui/map/city_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QString>

#include "core/astro/math_util.h"
#include "core/astro/transforms.h"
#include "core/eclipse/shadow_geometry.h"

namespace worldmap {
namespace {

// Squared pixel distance below which the mouse is over a marker.
constexpr std::int64_t kLabelHitSquared = 15;
// Labels this close to a changed one are drawn again.
constexpr int kRepairDistance = 40;
// Bits 6 and 7 of a city's options hold the placement code times 64, bits 0 to 4 the marker
// radius: 133 = 2 * 64 + 5 is code 2 with radius 5.
constexpr int kPlacementBits = 192;
constexpr int kRadiusBits = 31;
// Separations below this draw no distance line (radians, about 0.64 km).
constexpr double kMinSeparation = 0.0001;
constexpr int kMinDistanceSteps = 10;

int RoundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

// The comparison with best is strict: the offset (3, 2) with square 13 hits, (4, 0) with 16 does
// not. A miss leaves foundPosition_ at its earlier value, so read it only after a result other
// than kNoCityLabel.
int CityLabelList::FindCityLabel(int x, int y) {
  std::int64_t best = kLabelHitSquared;
  int result = kNoCityLabel;
  for (int k = 0; k < Count(); ++k) {
    const CityLabel& label = At(k);
    const std::int64_t dy = label.y - y;
    const std::int64_t dx = label.x - x;
    const std::int64_t d = dy * dy + dx * dx;
    if (d < best) {
      best = d;
      result = label.cityIndex;
      foundPosition_ = k;
    }
  }
  return result;
}

int CityFontHeight(int logPixelsY, int citySizePoints) {
  return static_cast<int>(std::trunc(logPixelsY * 1.4 * citySizePoints / 72.0 / 2.0));
}

platform::Font CityFont(int logPixelsY, int citySizePoints) {
  platform::Font font;
  font.height = -CityFontHeight(logPixelsY, citySizePoints);
  return font;
}

void DrawCity(platform::Canvas& dc, int x, int y, const app::City& city) {
  const int r = city.options & kRadiusBits;
  dc.Ellipse(x - r, y - r, x + r, y + r);
  if (city.name.empty()) return;
  const QString name = QString::fromStdString(city.name);
  switch (city.LabelPlacement()) {
    case 0:
      dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
      dc.TextOut(x + r - 1, y - 1, name);
      break;
    case 1:
      dc.SetTextAlign(platform::TA_RIGHT | platform::TA_BASELINE);
      dc.TextOut(x - r, y, name);
      break;
    case 2:
      dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
      dc.TextOut(x - r, y - 4, name);
      break;
    default:
      dc.SetTextAlign(platform::TA_LEFT | platform::TA_BASELINE);
      dc.TextOut(x + r - 1, y, name);
      break;
  }
}

void DrawCities(platform::Canvas& dc, const MapProjection& proj, const MapView& view,
                const app::CityCollection& cities, int citySizePoints, CityLabelList& labels) {
  // Cleared before the checks, so that a view without cities leaves no old markers for the mouse
  // to find.
  labels.Clear();
  if (view.showCities != 1 || proj.kind == kWorldMap || view.zoom < kMinCityZoom ||
      cities.Empty()) {
    return;
  }
  const platform::Font oldFont = dc.SelectFont(CityFont(dc.LogPixelsY(), citySizePoints));
  const int oldMode = dc.SetBkMode(platform::TRANSPARENT);
  const int w = dc.Width();
  const int v = dc.Height();
  for (int i = 0; i < cities.Count(); ++i) {
    const app::City& city = cities.At(i);
    const std::optional<Pixel> p = Project(proj, city.latitude, city.longitude);
    // This also keeps the pixels within the 16-bit label fields, as long as the device is at most
    // 32768 pixels wide and high.
    if (!p || p->x < 0 || p->x >= w || p->y < 0 || p->y >= v) continue;
    labels.Add(CityLabel{static_cast<std::int16_t>(p->x), static_cast<std::int16_t>(p->y),
                         static_cast<std::int16_t>(i)});
    DrawCity(dc, p->x, p->y, city);
  }
  dc.SetBkMode(oldMode);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SelectFont(oldFont);
}

void DeleteLabeledCity(CityLabelList& labels, int position, app::CityCollection& cities) {
  const CityLabel removed = labels.At(position);
  labels.RemoveAt(position);
  // Labels are added in ascending city order, so those before position need no change: deleting
  // city 5 from labels 2, 5, 9 leaves 2, 8.
  for (int k = position; k < labels.Count(); ++k) {
    if (labels.At(k).cityIndex > removed.cityIndex) --labels.At(k).cityIndex;
  }
  cities.Remove(removed.cityIndex);
}

bool SetLabelPlacement(platform::Canvas& dc, const CityLabelList& labels, int position,
                       app::CityCollection& cities, int code, int citySizePoints) {
  const CityLabel& changed = labels.At(position);
  const int bits = code * 64;
  const std::uint16_t options = cities.At(changed.cityIndex).options;
  if ((options & kPlacementBits) == bits) return false;

  const platform::Font oldFont = dc.SelectFont(CityFont(dc.LogPixelsY(), citySizePoints));
  const platform::Colour oldColour = dc.SetTextColor(platform::Rgb(255, 255, 255));
  const int oldMode = dc.SetBkMode(platform::TRANSPARENT);
  // Has to run before SetOptions: DrawCity takes the side from the city's stored placement, so
  // only now does the white name cover the old one.
  DrawCity(dc, changed.x, changed.y, cities.At(changed.cityIndex));
  dc.SetTextColor(platform::Rgb(0, 0, 0));
  // Bit 5 has no meaning and is cleared.
  cities.SetOptions(changed.cityIndex, static_cast<std::uint16_t>((options & kRadiusBits) + bits));
  const int oldRop = dc.SetROP2(platform::R2_COPYPEN);
  // The changed label is in the list too, at distance 0 from itself, so this loop also draws its
  // name on the new side.
  for (int k = 0; k < labels.Count(); ++k) {
    const CityLabel& near = labels.At(k);
    if (std::abs(changed.x - near.x) < kRepairDistance &&
        std::abs(changed.y - near.y) < kRepairDistance) {
      DrawCity(dc, near.x, near.y, cities.At(near.cityIndex));
    }
  }
  dc.SetROP2(oldRop);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldColour);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SelectFont(oldFont);
  return true;
}

astro::Vec3 GeographicToDirection(double latDeg, double lonDeg) {
  // b' + 0.1924 deg sin 2b' = latitude, solved by iteration (the correction
  // changes by at most 0.0067 per unit of b', so few steps suffice).
  const double lat = latDeg * astro::kDegToRad;
  // The latitude itself is off by at most 0.1924 degrees as a first guess; each pass shrinks the
  // error to 0.0067 of its size or less, so eight passes reach the precision of a double.
  double b = lat;
  for (int i = 0; i < 8; ++i) b = lat - eclipse::kLatitudeCorrectionRad * std::sin(2.0 * b);
  // tan b' = axis ratio * z / r.
  const double psi = std::atan2(std::sin(b), astro::kEarthAxisRatio * std::cos(b));
  return astro::SphericalToCartesian(1.0, psi, lonDeg * astro::kDegToRad);
}

GeoPoint DirectionToGeographic(const astro::Vec3& v) {
  const double r = std::sqrt(v.x * v.x + v.y * v.y);
  // On the axis r is 0 and the quotient undefined, so the sign of z picks the pole.
  const double b = (r == 0.0) ? std::copysign(astro::kPi / 2.0, v.z)
                              : std::atan(astro::kEarthAxisRatio * v.z / r);
  return GeoPoint{b * astro::kRadToDeg + eclipse::kLatitudeCorrectionDeg * std::sin(2.0 * b),
                  astro::Atan2Positive(v.x, v.y) * astro::kRadToDeg};
}

double DrawDistanceLine(platform::Canvas& dc, double lon1, double lat1, double lon2, double lat2,
                        const MapProjection& proj, platform::Colour colour) {
  const astro::Vec3 a = GeographicToDirection(lat1, lon1);
  astro::Vec3 b = GeographicToDirection(lat2, lon2);
  const double sigma = astro::AngularSeparation(lat1, lon1, lat2, lon2);
  const double distanceKm = astro::kEarthEquatorialRadiusKm * sigma;
  if (sigma < kMinSeparation) return distanceKm;

  astro::Vec3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  double norm = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
  // The walk turns b onto a: by the angle between the two directions.
  const double walk = std::atan2(norm, dot);
  if (norm < 1e-12) {
    // Antipodes: every great circle joins them; take the one through the pole
    // (or, for the poles themselves, through longitude 90).
    n = (std::fabs(b.z) < 0.9) ? astro::Vec3{b.y, -b.x, 0.0} : astro::Vec3{0.0, b.z, -b.y};
    // Both substitute axes are perpendicular to b, as b.y * b.x - b.x * b.y = 0 shows for the
    // first. The walk was taken from the old norm and stays at about pi.
    norm = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  }
  n = astro::Vec3{n.x / norm, n.y / norm, n.z / norm};
  // Steps are about one degree long, but never fewer than ten: 45.7 degrees give 45 steps, 5
  // degrees give 10. The loop runs once more than that, so that both end points are plotted.
  const int steps = std::max(kMinDistanceSteps, static_cast<int>(std::trunc(sigma * astro::kRadToDeg)));
  const astro::Matrix3 rotation = astro::AxisRotationMatrix(n.x, n.y, n.z, walk / steps);

  const platform::Pen oldPen = dc.SelectPen(platform::SolidPen(colour, 0));
  const bool worldMap = proj.kind == kWorldMap;
  // Half the width of the world map in pixels, with half a degree to spare: a scaleX of 0.5 gives
  // 361.
  const int edge = worldMap ? RoundToInt(180.5 / proj.scaleX) : 0;
  const int left = proj.centerX - edge;
  const int right = proj.centerX + edge;
  bool penDown = false;
  int previousX = 0;
  int previousY = 0;
  for (int i = 1; i <= steps + 1; ++i) {
    const GeoPoint place = DirectionToGeographic(b);
    const std::optional<Pixel> p = Project(proj, place.latDeg, place.lonDeg);
    if (!p) {
      // A place without a pixel lifts the pen, so the next one that has a pixel starts a new piece
      // instead of being joined across the gap.
      penDown = false;
    } else if (penDown) {
      // A jump this wide between neighbouring points means the line left by one edge and came back
      // at the other. With centerX 320, going from x = 5 to 630 ends the piece at the left edge
      // and resumes at the right, both at the mean height.
      if (worldMap && std::abs(p->x - previousX) >= proj.centerX) {
        const int mid = (p->y + previousY) / 2;
        if (previousX < p->x) {
          dc.LineTo(left, mid);
          dc.MoveTo(right, mid);
        } else {
          dc.LineTo(right, mid);
          dc.MoveTo(left, mid);
        }
      }
      dc.LineTo(p->x, p->y);
    } else {
      dc.MoveTo(p->x, p->y);
      penDown = true;
    }
    if (p) {
      previousX = p->x;
      previousY = p->y;
    }
    b = astro::RotateVector(rotation, b);
  }
  dc.SelectPen(oldPen);
  return distanceKm;
}

}  // namespace worldmap
