#pragma once

// The picture of the main map: the world map with its layers and the eclipse
// of the current view mode, composed on any MapCanvas (the window's memory
// picture, the window itself, a printer page, an exported picture, the
// command line's picture). Nothing here reads window state or settings:
// everything the picture depends on comes in as arguments.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/shadow_geometry.h"
#include "core/eclipse/solar_path.h"
#include "core/map/eclipse_path_drawing.h"
#include "core/map/map_canvas.h"
#include "core/map/map_layer.h"
#include "core/map/map_projection.h"
#include "core/map/shadow_figures.h"

namespace worldmap {

// View modes of the main window the map composes.
inline constexpr int kViewSolar = 0;    // one solar eclipse (or the plain map)
inline constexpr int kViewLunar = 1;    // a lunar eclipse: centred on the sub-lunar point
inline constexpr int kViewSeveral = 3;  // several solar eclipses: the kept picture only

// Colours and switches of the picture.
struct MapStyle {
  Rgb coast = MakeRgb(0, 0, 0);
  Rgb ocean = MakeRgb(150, 200, 250);
  Rgb border = MakeRgb(255, 148, 148);
  Rgb grid = MakeRgb(240, 240, 240);
  PathColours path;
  NightColours night;
  bool newDrawMethod = true;  // globe: ocean-coloured disk with white land polygons
  bool showBorders = true;    // the border layer
  double aspectXY = 0.0;      // width-to-height ratio; 0: the screen's own ratio
  std::vector<std::string> worldDataBankFiles;
};

// Where the cities and their labels go: the last thing of the base map,
// drawn over the layers and the graticule but under the eclipse.
class CityOverlay {
 public:
  virtual ~CityOverlay() = default;
  // At the start of every base map: the label list of the last picture is
  // no longer valid.
  virtual void ClearLabels() = 0;
  virtual bool HasCities() const = 0;
  // Draws the cities and records their labels; asked on the globe and the
  // Lambert map at zoom 0.7 or more with the view's ShowCities set.
  virtual void DrawOn(MapCanvas& dc, const MapProjection& proj, const MapView& view) = 0;
};

// What the picture shows.
struct EclipseMapScene {
  int viewMode = kViewSolar;
  // Zoom, centre, display flags and interval; in lunar mode the centre is
  // the sub-lunar point, which is also the centre of the shaded hemisphere.
  MapView view;
  // The zone of view mode 0 (not owned; must stay unchanged while drawing).
  const eclipse::CentralLineList* path = nullptr;
  // Ephemeris of the shadow outlines; without a Moon routine none are drawn.
  eclipse::EphemerisRoutines routines;
  eclipse::ShadowModel model;
  CityOverlay* cities = nullptr;  // none: no cities
  // The zone computed with Delta-T + sigma and - sigma (not owned): their
  // central lines are drawn dashed in the central line's colour when the
  // view's showDeltaTSigma is set.
  const eclipse::CentralLineList* sigmaPlus = nullptr;
  const eclipse::CentralLineList* sigmaMinus = nullptr;
};

// How a drawing talks to its surroundings. All may be empty.
struct MapDrawControl {
  // Asked after every point of a layer: true skips the remaining layers
  // (the Escape key in the program).
  std::function<bool()> skipLayers;
  // Called after every layer and every point of the outline pass, so that
  // the window stays responsive; false stops the drawing.
  std::function<bool()> step;
  // Shows a message of the World Data Bank reader (a wrong file magic).
  std::function<void(const std::string&)> message;
};

enum class MapDrawResult {
  Nothing,     // view mode 0 without a path, or mode 3: nothing to compose
  Complete,
  LayersSkipped,  // skipLayers() cut the layers short; the rest was drawn
  Stopped,        // step() asked to stop
};

// SetView with the style's width-to-height ratio (0: the screen's own).
void FitMapView(MapProjection& proj, const MapView& view, const MapRect& rect, const MapStyle& style);

// Composes the picture of view modes 0 and 1 into rect of dc: clears rect to
// white, fits proj to rect (SetView), draws the base map and then the zone
// (mode 0) or, except on the globe, the night side (mode 1). layers are the
// ten fine layers in the order the program loads them (coastlines 1 ... 7,
// lakes 1 and 2, borders). Mode 0 without a path and mode 3 draw nothing.
MapDrawResult DrawEclipseMap(MapCanvas& dc, MapProjection& proj, const MapRect& rect,
                             const EclipseMapScene& scene, const MapStyle& style,
                             const std::vector<MapLayer>& layers, const MapDrawControl& control = {});

// The map without the eclipse, on a fitted projection: background, coastlines
// (filled on the globe with the new drawing method), ocean fill, lakes,
// borders, World Data Bank files, graticule, cities.
MapDrawResult DrawBaseMap(MapCanvas& dc, MapProjection& proj, const MapView& view, const MapStyle& style,
                          const std::vector<MapLayer>& layers, CityOverlay* cities,
                          const MapDrawControl& control = {});

// Fills the oceans from fixed seed points (the further ones when zoomed).
// OceanSeeds: the 25 seeds used at every zoom, in the order of the fill
// (the moving shadow's coarse map numbers them from 1 and takes 18 of them).
std::span<const GeoPoint> OceanSeeds();
void FloodFillOcean(MapCanvas& dc, const MapProjection& proj, const MapStyle& style);

// The zone and the outlines of one solar eclipse on a fitted projection, with
// the outline time labels in their font when the view asks for them; also
// the entry of the several-eclipses picture (one path after the other into
// one off-screen picture). Returns false when control.step stopped it.
bool DrawEclipsePath(MapCanvas& dc, const MapProjection& proj, const MapView& view,
                     const eclipse::CentralLineList& list, const EclipseMapScene& scene, const MapStyle& style,
                     const MapDrawControl& control = {});

// The central line of a path as a dashed line in colour (the Delta-T
// uncertainty band), broken where a point is not visible and, on the world
// map, where a segment would cross the whole map.
void DrawDashedCentralLine(MapCanvas& dc, const MapProjection& proj, const eclipse::CentralLineList& list,
                           Rgb colour);

// Where a kept picture of that size is shown on a device of that size:
// scaled with its proportions kept and centred (1:1 at the origin when the
// sizes agree); and a pixel of the picture where it is shown there and back
// (the marks of the several-eclipses picture and the clicks on them).
MapRect MapPicturePlacement(int deviceWidth, int deviceHeight, int pictureWidth, int pictureHeight);
Pixel ShownPicturePixel(const MapRect& placement, int pictureWidth, int pictureHeight, int x, int y);
Pixel PicturePixelShownAt(const MapRect& placement, int pictureWidth, int pictureHeight, int x, int y);

}  // namespace worldmap
