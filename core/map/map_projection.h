#pragma once

#include <cstdint>
#include <optional>

namespace worldmap {

// Projection types as the user interface numbers them.
inline constexpr int kWorldMap = 0;  // equirectangular, whole world
inline constexpr int kGlobe = 1;     // orthographic
inline constexpr int kLambert = 2;   // Lambert azimuthal equal-area

struct MapRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Pixel {
  int x = 0;
  int y = 0;
};

struct GeoPoint {
  double latDeg = 0.0;
  double lonDeg = 0.0;
};

// Screen facts the fitting needs (the window system's metrics).
struct ScreenMetrics {
  int screenWidth = 640;
  int screenHeight = 480;
  int hScrollHeight = 16;  // height of a horizontal scroll bar
  int vScrollWidth = 16;   // width of a vertical scroll bar
};

// The view of the main map; also the transfer record of its view dialog.
struct MapView {
  double zoom = 0.0;
  double centerLat = 30.0;  // degrees
  double centerLon = 40.0;  // degrees
  int showGrid = 0;
  int showCentralLine = 0;
  int showUmbra = 0;
  int showPenumbra = 0;
  std::int32_t interval = 0;  // minutes
  int showCities = 0;
  int projection = kGlobe;
  // The central line again for Delta-T + sigma and Delta-T - sigma (dashed).
  int showDeltaTSigma = 0;
};

// State of one map projection fitted to a drawing area.
// Types 1 and 2 map the unit sphere (Earth radius 1) about the centre
// (Lat0, Lon0) onto the plane; ScaleX/ScaleY are Earth radii per pixel. Type 0
// maps longitude and latitude linearly; the scales are degrees per pixel.
// Snyder, Map Projections: A Working Manual (1987), ch. 20 (orthographic) and
// ch. 24 (Lambert azimuthal equal-area).
struct MapProjection {
  double scaleX = 0.0;
  double scaleY = 0.0;
  MapRect area;
  int centerX = 0;
  int centerY = 0;
  int wrapLimit = 0;
  double sinLat0 = 0.0;
  double cosLat0 = 0.0;
  double lon0 = 0.0;  // radians
  int kind = 0;
  double zoom = 0.0;
  double aspect = 0.0;
  int umbraOutlinePoints = 13;
  int penumbraOutlinePoints = 181;
  // Pen and brush of the penumbra outline, as opaque handles of the drawing
  // layer (0: none); the moving-shadow window sets them.
  std::uintptr_t shadowBrush = 0;
  std::uintptr_t shadowPen = 0;
  std::int32_t radiusXSq = 0;
  std::int32_t radiusYSq = 0;
  bool rotated = false;
  double rotationAngle = 0.0;  // degrees
  double cosRot = 0.0;
  double sinRot = 0.0;
  bool realisticPenumbra = true;
  int screenDiagonal = 0;  // pixels
  ScreenMetrics metrics;
};

// A projection as created by its owner: zoom 0, outline point counts 13 and
// 181, realistic penumbra, no rotation, screen diagonal from the metrics.
MapProjection CreateMapProjection(const ScreenMetrics& metrics, int kind);

// Fits the projection to a drawing area (window client rectangle or page).
// aspectXY: the width-to-height ratio setting; screenWidth/screenHeight
// gives a correction factor of 1.
void SetView(MapProjection& proj, const MapView& view, const MapRect& rect, double aspectXY);

// Latitude and longitude in degrees (any range; brought into range by whole
// turns) to the pixel; empty when the point is not visible.
std::optional<Pixel> Project(const MapProjection& proj, double latDeg, double lonDeg);

// Pixel to latitude and longitude in degrees; empty when outside the world
// map (type 0). On the globe pixels outside the disk fall on the limb. The
// rotation is not undone.
std::optional<GeoPoint> Unproject(const MapProjection& proj, int x, int y);

void SetRotation(MapProjection& proj, double angleDeg);

// Visibility of a point given cos c, c its angular distance from the centre.
inline bool VisibleCosC(int kind, double cosC) {
  return cosC >= 0.0 || (kind == kLambert && cosC > -0.99999);
}

// Graticule spacings in degrees for a projection type and zoom.
struct GraticuleSpacing {
  int line = 20;
  int point = 10;
};
GraticuleSpacing GraticuleSpacingFor(int kind, double zoom);

// Scroll steps of the centre scroll bars (tenths of a degree) for a zoom.
struct ScrollSteps {
  int line = 0;
  int page = 0;
};
ScrollSteps CenterScrollSteps(double zoom);
inline constexpr ScrollSteps kZoomScrollSteps{1, 10};

// Scroll bar positions for a view: 501 longitude, 502 latitude, 504 zoom.
struct ScrollPositions {
  int lon = 0;
  int lat = 0;
  int zoom = 0;
};
ScrollPositions ScrollPositionsFor(const MapView& view);

// Scroll bars of the main map: 501 longitude (-1800..1800, CenterLon =
// -position/10), 502 latitude (-900..900, CenterLat = position/10), 504 zoom
// (0..4000, Zoom = position/1000).
inline constexpr int kScrollLon = 501;
inline constexpr int kScrollLat = 502;
inline constexpr int kScrollZoom = 504;
struct ScrollRange {
  int min = 0;
  int max = 0;
};
ScrollRange ScrollRangeOf(int control);
// Stores the value of a scroll bar position in the view (positions outside
// the range are brought into it).
void ApplyScrollPosition(MapView& view, int control, int position);

// Rounds halves to the even neighbour.
int RoundEven(double v);

}  // namespace worldmap
