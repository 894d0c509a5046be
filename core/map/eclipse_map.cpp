#include "core/map/eclipse_map.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/map/layer_drawing.h"
#include "core/map/map_background.h"
#include "core/map/world_data_bank.h"

namespace worldmap {

namespace {

// Seeds of the ocean fill (latitude, longitude in degrees): the open oceans
// and the larger seas. The fill finds white only, inside the globe's disk and
// up to the coastline colour, so a seed on land or in a sea already filled
// does nothing.
constexpr GeoPoint kOceanSeeds[] = {
    {33, 32},   {39, 6},    {46, 36.5}, {42, 16.5}, {51.6, 2.3}, {25, -110}, {0, 5},     {0, -45},
    {-30, -49}, {0, -100},  {0, 50},    {19, 38.5}, {26, 52},    {43, 32},   {56, 19},   {60, -90},
    {24, -94},  {10, 110},  {0, -85},   {80, 179},  {28, -78},   {-74, -174}, {-35, 130}, {0, -150},
    {-27, -75},
};
// Used only when zoomed in (Zoom > 0).
constexpr GeoPoint kZoomedOceanSeeds[] = {
    {19, 65}, {18, 90}, {40.7, 28.2}, {43, 33}, {12, -94}, {35, 19}, {-42, -78}, {50, -133}, {-26, -45}, {11, -81},
};
// Enclosed seas that a small globe cuts off from the seeds above, where the
// coastline pixels of their straits close them: the Gulf of Bothnia, the Gulf
// of Finland, the White Sea, the Irish Sea and James Bay. Each lies some tens
// of kilometres from every coast, so that even a small globe does not put it
// on land.
constexpr GeoPoint kEnclosedSeaSeeds[] = {
    {62.5, 19.5}, {59.8, 25.5}, {65.5, 38.5}, {53.7, -5.0}, {52.5, -80.5},
};

bool Go(const MapDrawControl& control) {
  return !control.step || control.step();
}

}  // namespace

std::span<const GeoPoint> OceanSeeds() {
  return kOceanSeeds;
}

void FloodFillOcean(MapCanvas& c, const MapProjection& proj, const MapStyle& style) {
  c.SelectBrush(style.ocean);
  c.SaveState(MapCanvas::kStateDrawMode);
  c.SetMaskPenMode();
  for (const GeoPoint& s : kOceanSeeds) FloodFillAt(c, proj, s.latDeg, s.lonDeg, style.coast);
  if (proj.zoom > 0.0)
    for (const GeoPoint& s : kZoomedOceanSeeds) FloodFillAt(c, proj, s.latDeg, s.lonDeg, style.coast);
  for (const GeoPoint& s : kEnclosedSeaSeeds) FloodFillAt(c, proj, s.latDeg, s.lonDeg, style.coast);
  c.SelectWhiteBrush();
  c.RestoreState();
}

MapDrawResult DrawBaseMap(MapCanvas& c, MapProjection& proj, const MapView& view, const MapStyle& style,
                          const std::vector<MapLayer>& layers, CityOverlay* cities,
                          const MapDrawControl& control) {
  MapDrawResult result = MapDrawResult::Complete;
  c.SelectPen(style.coast);
  DrawMapBackground(c, proj, style.newDrawMethod, style.ocean);
  const bool filledLand = style.newDrawMethod && proj.kind == kGlobe;
  if (filledLand) c.SelectWhiteBrush();
  const StopRequest skip = control.skipLayers ? control.skipLayers : StopRequest([] { return false; });
  for (std::size_t k = 0; k < layers.size(); ++k) {
    const MapLayer& layer = layers[k];
    bool skipped = false;
    if (layer.kind == kKindCoastline) {
      c.SelectPen(style.coast);
      skipped = filledLand ? DrawLayerFilled(c, proj, layer, skip) : DrawLayerOutline(c, proj, layer, skip);
    } else if (layer.kind == kKindBorder) {
      if (!style.showBorders) continue;
      c.SelectPen(style.border);
      skipped = DrawLayerOutline(c, proj, layer, skip);
    } else {
      // The first layer after the seven coastline layers: the coast is
      // closed, the oceans can be filled (on the globe only where the disk
      // is not ocean already and the seeds still fall on sea).
      if (k == 7 && (proj.kind != kGlobe || (proj.zoom < 1.0 && !style.newDrawMethod)))
        FloodFillOcean(c, proj, style);
      c.SelectPen(style.ocean);
      skipped = DrawLayerOutline(c, proj, layer, skip);
    }
    if (skipped) {
      result = MapDrawResult::LayersSkipped;
      break;
    }
    if (!Go(control)) return MapDrawResult::Stopped;
  }
  c.SelectNullPen();
  for (const std::string& file : style.worldDataBankFiles)
    DrawWorldDataBankFile(c, proj, file, style.border, control.message);
  if (view.showGrid == 1) {
    c.SaveState(MapCanvas::kStateBackground | MapCanvas::kStateTextColour);
    c.SetTransparentBackground();
    c.SetTextColour(style.grid);
    c.SelectPen(style.grid);
    DrawGraticule(c, proj);
    c.RestoreState();
  }
  c.SelectBlackPen();
  // Cities and their labels (the label list is rebuilt by every base map).
  if (cities != nullptr) {
    cities->ClearLabels();
    if (view.showCities == 1 && proj.kind != kWorldMap && view.zoom >= 0.7 && cities->HasCities())
      cities->DrawOn(c, proj, view);
  }
  return result;
}

bool DrawEclipsePath(MapCanvas& c, const MapProjection& proj, const MapView& view,
                     const eclipse::CentralLineList& list, const EclipseMapScene& scene, const MapStyle& style,
                     const MapDrawControl& control) {
  PathDrawing drawing;
  drawing.colours = style.path;
  drawing.routines = scene.routines;
  drawing.model = scene.model;
  drawing.step = control.step;
  const int labelHeight = OutlineLabelHeight(c.DotsPerInchY(), view.zoom, view.showCities);
  drawing.labels = labelHeight > 0;
  if (drawing.labels) {
    c.SaveState(MapCanvas::kStateFont | MapCanvas::kStateTextAlign | MapCanvas::kStateBackground);
    c.SelectFontOfHeight(labelHeight);
    c.SetTextCentredOnBaseline();
    c.SetTransparentBackground();
  }
  const bool completed = DrawEclipsePath(c, view, proj, list, drawing);
  if (drawing.labels) c.RestoreState();
  return completed;
}

void FitMapView(MapProjection& proj, const MapView& view, const MapRect& rect, const MapStyle& style) {
  const double aspectXY = style.aspectXY > 0.0 ? style.aspectXY
                                               : static_cast<double>(proj.metrics.screenWidth) /
                                                     proj.metrics.screenHeight;
  SetView(proj, view, rect, aspectXY);
}

MapDrawResult DrawEclipseMap(MapCanvas& dc, MapProjection& proj, const MapRect& rect,
                             const EclipseMapScene& scene, const MapStyle& style,
                             const std::vector<MapLayer>& layers, const MapDrawControl& control) {
  const bool solar = scene.viewMode == kViewSolar && scene.path != nullptr && !scene.path->points.empty();
  if (!solar && scene.viewMode != kViewLunar) return MapDrawResult::Nothing;
  // A new picture starts white: nothing of an earlier one shows through.
  dc.FillWhite(rect.left, rect.top, rect.right, rect.bottom);
  FitMapView(proj, scene.view, rect, style);
  MapDrawResult result = DrawBaseMap(dc, proj, scene.view, style, layers, scene.cities, control);
  if (result == MapDrawResult::Stopped) return result;
  if (solar) {
    if (!DrawEclipsePath(dc, proj, scene.view, *scene.path, scene, style, control)) return MapDrawResult::Stopped;
    if (scene.view.showDeltaTSigma == 1) {
      for (const eclipse::CentralLineList* band : {scene.sigmaPlus, scene.sigmaMinus}) {
        if (band != nullptr) DrawDashedCentralLine(dc, proj, *band, style.path.centralLine);
      }
    }
  } else if (proj.kind != kGlobe) {
    // On the globe the visible disk already is the Moon's hemisphere.
    DrawNightSide(dc, proj, scene.view.centerLat, scene.view.centerLon, style.night);
  }
  return result;
}

void DrawDashedCentralLine(MapCanvas& dc, const MapProjection& proj, const eclipse::CentralLineList& list,
                           Rgb colour) {
  dc.SaveState(MapCanvas::kStatePen | MapCanvas::kStateBackground);
  dc.SelectDashedPen(colour);
  // The gaps show the map, not the background colour.
  dc.SetTransparentBackground();
  // Each unbroken run is one polyline, so that the dashes run on across its
  // short segments.
  std::vector<Pixel> run;
  auto flush = [&] {
    if (run.size() >= 2) dc.Polyline(run.data(), static_cast<int>(run.size()));
    run.clear();
  };
  for (const eclipse::CentralLinePoint& p : list.points) {
    const bool central = eclipse::shadow::IsCentralStep(p.shadowType);
    const std::optional<Pixel> at =
        central ? Project(proj, p.centerLat, p.centerLon) : std::optional<Pixel>{};
    if (!at || (!run.empty() && proj.kind == kWorldMap && std::abs(at->x - run.back().x) >= proj.wrapLimit)) {
      flush();
    }
    if (at) run.push_back(*at);
  }
  flush();
  dc.RestoreState();
}

MapRect MapPicturePlacement(int deviceWidth, int deviceHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  const double sx = static_cast<double>(deviceWidth) / pictureWidth;
  const double sy = static_cast<double>(deviceHeight) / pictureHeight;
  int w = deviceWidth;
  int h = deviceHeight;
  if (sy >= sx) {
    h = RoundEven(pictureHeight * sx);
  } else {
    w = RoundEven(pictureWidth * sy);
  }
  const int left = (deviceWidth - w) / 2;
  const int top = (deviceHeight - h) / 2;
  return {left, top, left + w, top + h};
}

Pixel ShownPicturePixel(const MapRect& placement, int pictureWidth, int pictureHeight, int x, int y) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {x, y};
  return {placement.left + RoundEven(static_cast<double>(x) * (placement.right - placement.left) / pictureWidth),
          placement.top + RoundEven(static_cast<double>(y) * (placement.bottom - placement.top) / pictureHeight)};
}

Pixel PicturePixelShownAt(const MapRect& placement, int pictureWidth, int pictureHeight, int x, int y) {
  const int w = placement.right - placement.left;
  const int h = placement.bottom - placement.top;
  if (w <= 0 || h <= 0) return {x, y};
  return {RoundEven(static_cast<double>(x - placement.left) * pictureWidth / w),
          RoundEven(static_cast<double>(y - placement.top) * pictureHeight / h)};
}

}  // namespace worldmap
