// The composition of the eclipse map picture as a recorder sees it: what it
// asks of the canvas and of the cities. Its pixels are checked on the
// platform canvas (tests/gui/map).

#include "core/map/eclipse_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/map/map_test_support.h"

namespace {

using namespace worldmap;
using maptest::RecordingCanvas;

const ScreenMetrics kScreen{1024, 768, 16, 16};
const MapRect kRect{0, 0, 1024, 768};

// The ten fine layers in the order and with the kinds the program gives them.
const std::vector<MapLayer>& FineLayers() {
  static const StepTable fine = BuildStepTable(kFineStepDeg);
  static const std::vector<MapLayer> layers = [] {
    std::vector<MapLayer> v;
    for (int k = 1; k <= 7; ++k) {
      v.push_back(LoadMapLayerFile(maptest::ResourcePath("erde_" + std::to_string(k)), fine));
      v.back().kind = kKindCoastline;
    }
    SetContinentCuts(v[0]);
    for (const char* name : {"lake_1", "lake_2"}) {
      v.push_back(LoadMapLayerFile(maptest::ResourcePath(name), fine));
      v.back().kind = kKindInlandWater;
    }
    v.push_back(LoadMapLayerFile(maptest::ResourcePath("grenze_1"), fine));
    v.back().kind = kKindBorder;
    return v;
  }();
  return layers;
}

// A central line along latitude 40 from longitude -100 to -80.
eclipse::CentralLineList Path(double latDeg) {
  eclipse::CentralLineList list;
  for (int lon = -100; lon <= -80; ++lon) {
    eclipse::CentralLinePoint p;
    p.centerLat = latDeg;
    p.centerLon = lon;
    p.shadowType = 1;
    list.points.push_back(p);
  }
  return list;
}

class CountingCities : public CityOverlay {
 public:
  bool has = true;
  int cleared = 0;
  int drawn = 0;
  void ClearLabels() override { ++cleared; }
  bool HasCities() const override { return has; }
  void DrawOn(MapCanvas&, const MapProjection&, const MapView&) override { ++drawn; }
};

TEST(EclipseMapComposition, ModesWithoutAPictureDrawNothing) {
  const eclipse::CentralLineList empty;
  struct Case {
    const char* name;
    int viewMode;
    const eclipse::CentralLineList* path;
  };
  const eclipse::CentralLineList path = Path(40);
  for (const Case& c : {Case{"solar without a path", kViewSolar, nullptr},
                        Case{"solar with an empty path", kViewSolar, &empty},
                        Case{"several eclipses", kViewSeveral, &path}}) {
    SCOPED_TRACE(c.name);
    EclipseMapScene scene;
    scene.viewMode = c.viewMode;
    scene.path = c.path;
    RecordingCanvas dc;
    MapProjection proj = CreateMapProjection(kScreen, kGlobe);
    EXPECT_EQ(DrawEclipseMap(dc, proj, kRect, scene, MapStyle{}, FineLayers()), MapDrawResult::Nothing);
    EXPECT_TRUE(dc.whiteFills.empty());
    EXPECT_TRUE(dc.polylines.empty() && dc.polygons.empty() && dc.lines.empty());
  }
}

// Every picture starts white over its rectangle, and every state a part of
// it changes for itself (drawing mode, text colour and background, the label
// font, the dashed pen) is given back. The outline labels take their height
// from the device's resolution (a printer's labels are larger); the Delta-T
// band is two dashed lines in the central line's colour.
TEST(EclipseMapComposition, StartsWhiteAndGivesBackTheStatesItChanges) {
  const eclipse::CentralLineList path = Path(40);
  const eclipse::CentralLineList plus = Path(41);
  const eclipse::CentralLineList minus = Path(39);
  struct Case {
    const char* name;
    int viewMode;
    int projection;
    int dotsPerInch;
    int deltaTSigma;
    int labelHeight;  // 0: no label font selected
  };
  const Case cases[] = {
      {"solar globe on the screen", kViewSolar, kGlobe, 96, 0, 0},
      {"solar globe on a printer, with the band", kViewSolar, kGlobe, 300, 1, 9},
      {"solar world map with the band", kViewSolar, kWorldMap, 96, 1, 0},
      {"lunar world map", kViewLunar, kWorldMap, 96, 0, 0},
      {"lunar globe", kViewLunar, kGlobe, 96, 0, 0},
  };
  MapStyle style;
  style.newDrawMethod = false;  // the ocean fill on every projection
  style.path.centralLine = MakeRgb(200, 100, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EclipseMapScene scene;
    scene.viewMode = c.viewMode;
    scene.path = &path;
    scene.sigmaPlus = &plus;
    scene.sigmaMinus = &minus;
    scene.view.projection = c.projection;
    scene.view.zoom = 0.9;  // the globe's ocean fill stops at zoom 1
    scene.view.centerLat = 40;
    scene.view.centerLon = -90;
    scene.view.showGrid = 1;
    scene.view.showCities = 1;
    scene.view.showDeltaTSigma = c.deltaTSigma;
    RecordingCanvas dc;
    dc.dotsPerInch = c.dotsPerInch;
    MapProjection proj = CreateMapProjection(kScreen, c.projection);
    EXPECT_EQ(DrawEclipseMap(dc, proj, kRect, scene, style, FineLayers()), MapDrawResult::Complete);
    ASSERT_EQ(dc.whiteFills.size(), 1u);
    EXPECT_EQ(dc.whiteFills[0].left, 0);
    EXPECT_EQ(dc.whiteFills[0].top, 0);
    EXPECT_EQ(dc.whiteFills[0].right, 1024);
    EXPECT_EQ(dc.whiteFills[0].bottom, 768);
    EXPECT_GT(dc.floodFills, 0);
    EXPECT_TRUE(dc.savedStates.empty());
    EXPECT_EQ(dc.unmatchedRestores, 0);
    EXPECT_EQ(dc.fontHeight, c.labelHeight);
    const std::vector<Rgb> band{style.path.centralLine, style.path.centralLine};
    EXPECT_EQ(dc.dashedPens, c.deltaTSigma == 1 ? band : std::vector<Rgb>{});
  }
}

TEST(EclipseMapComposition, OceanFillGivesBackTheDrawingMode) {
  MapProjection proj = CreateMapProjection(kScreen, kWorldMap);
  MapView view;
  view.projection = kWorldMap;
  FitMapView(proj, view, kRect, MapStyle{});
  RecordingCanvas dc;
  dc.SetCopyPenMode();
  FloodFillOcean(dc, proj, MapStyle{});
  EXPECT_GT(dc.floodFills, 0);
  EXPECT_FALSE(dc.maskMode);
  EXPECT_TRUE(dc.savedStates.empty());
}

// The cities come last in every base map: their labels are always cleared,
// and they are drawn on the globe and the Lambert map from zoom 0.7 on when
// the view shows cities and there are any.
TEST(EclipseMapComposition, CitiesDrawnOnlyWhereTheViewShowsThem) {
  struct Case {
    const char* name;
    int projection;
    double zoom;
    int showCities;
    bool hasCities;
    int drawn;
  };
  const Case cases[] = {
      {"globe at zoom 0.7", kGlobe, 0.7, 1, true, 1},
      {"Lambert map at zoom 1", kLambert, 1.0, 1, true, 1},
      {"globe just below zoom 0.7", kGlobe, 0.69, 1, true, 0},
      {"world map", kWorldMap, 1.0, 1, true, 0},
      {"cities switched off", kGlobe, 1.0, 0, true, 0},
      {"no cities", kGlobe, 1.0, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapView view;
    view.projection = c.projection;
    view.zoom = c.zoom;
    view.showCities = c.showCities;
    MapProjection proj = CreateMapProjection(kScreen, c.projection);
    FitMapView(proj, view, kRect, MapStyle{});
    CountingCities cities;
    cities.has = c.hasCities;
    RecordingCanvas dc;
    EXPECT_EQ(DrawBaseMap(dc, proj, view, MapStyle{}, {}, &cities), MapDrawResult::Complete);
    EXPECT_EQ(cities.cleared, 1);
    EXPECT_EQ(cities.drawn, c.drawn);
  }
}

}  // namespace
