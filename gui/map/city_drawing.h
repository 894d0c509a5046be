#pragma once
// The cities on the main map: their markers and names, the list of the
// labels drawn (which the mouse handling searches), the label placement and
// deletion commands, and the great-circle distance line.

#include <cstdint>
#include <vector>

#include "core/astro/geometry.h"
#include "core/map/map_projection.h"
#include "core/program/city_collection.h"
#include "platform/canvas.h"

namespace worldmap {

// Cities are drawn on the globe and the Lambert map from this zoom on.
inline constexpr double kMinCityZoom = 0.7;
// FindCityLabel's result when no marker is near.
inline constexpr int kNoCityLabel = -32768;

// One city drawn on the map: its marker's pixel and its index in the city
// collection.
struct CityLabel {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cityIndex = 0;
};

// The labels of the last map drawing, in the order drawn (the order of the
// city collection).
class CityLabelList {
 public:
  void Clear() {
    labels_.clear();
    foundPosition_ = -1;
  }
  void Add(const CityLabel& label) { labels_.push_back(label); }
  int Count() const { return static_cast<int>(labels_.size()); }
  bool Empty() const { return labels_.empty(); }
  const CityLabel& At(int position) const { return labels_[static_cast<std::size_t>(position)]; }
  CityLabel& At(int position) { return labels_[static_cast<std::size_t>(position)]; }
  void RemoveAt(int position) { labels_.erase(labels_.begin() + position); }

  // The city index of the nearest marker whose squared pixel distance from
  // (x, y) is below 15 (of equal distances the first drawn), kNoCityLabel
  // when there is none. A find keeps the label's position (FoundPosition).
  int FindCityLabel(int x, int y);
  int FoundPosition() const { return foundPosition_; }

 private:
  std::vector<CityLabel> labels_;
  int foundPosition_ = -1;
};

// Character height in pixels of the city names: trunc(dpi * 1.4 * points / 72 / 2)
// (the CitySize setting of 11 points gives 10 pixels at 96 dpi).
int CityFontHeight(int logPixelsY, int citySizePoints);
platform::Font CityFont(int logPixelsY, int citySizePoints);

// Draws the city's marker (circle of its radius about (x, y)) with the
// current pen and brush, and its name in the current font and text colour at
// the side its label placement code says: 0 right and below, 1 left and
// above, 2 left and below, 3 right and above. Leaves the text alignment set.
void DrawCity(platform::Canvas& dc, int x, int y, const app::City& city);

// Empties the label list, then, when the view shows cities on the globe or
// the Lambert map at zoom kMinCityZoom or more, draws every city whose
// pixel falls inside the device and records its label.
void DrawCities(platform::Canvas& dc, const MapProjection& proj, const MapView& view,
                const app::CityCollection& cities, int citySizePoints, CityLabelList& labels);

// Removes the city of the label at position (0 ... labels.Count() - 1) from
// the collection and its label from the list; the labels behind it that
// refer to later cities have their indexes lowered, so that they still name
// their cities.
void DeleteLabeledCity(CityLabelList& labels, int position, app::CityCollection& cities);

// Gives the city of the label at position the label placement code (0 ... 3)
// and redraws it at once on dc: the old name overdrawn in white, then the
// city and every label within 40 pixels of it in black (the white overdraw
// may have touched their names). False, and nothing drawn, when the city has
// that placement already.
bool SetLabelPlacement(platform::Canvas& dc, const CityLabelList& labels, int position,
                       app::CityCollection& cities, int code, int citySizePoints);

// Geographic latitude and longitude (degrees) <-> the unit vector of the
// direction from the Earth's centre, with the flattening of the Earth
// (axis ratio 0.996647, geographic minus geocentric latitude 0.1924 deg
// sin 2b'). Each is the inverse of the other.
astro::Vec3 GeographicToDirection(double latDeg, double lonDeg);
GeoPoint DirectionToGeographic(const astro::Vec3& v);

// Great-circle distance in km (equatorial radius times the separation of the
// two places) between place 1 and place 2 (degrees); draws the great circle
// from place 2 to place 1 in the colour, in at least 11 points, nothing
// when the places are less than 0.0001 rad apart. On the world map a line
// across the date line is continued from the other edge.
double DrawDistanceLine(platform::Canvas& dc, double lon1, double lat1, double lon2, double lat2,
                        const MapProjection& proj, platform::Colour colour);

}  // namespace worldmap
