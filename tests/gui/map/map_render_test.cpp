// Draws the plain map (coastlines, lakes, borders, graticule, ocean) on the
// three projections through the platform canvas and checks land and sea at
// known places. The pictures are written as PNG to $SELNARA_MAP_PNG_DIR when
// it is set, for looking at them.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/map/map_painting.h"
#include "platform/map/map_layer_resources.h"
#include "platform/map/platform_map_canvas.h"
#include "platform/system.h"

namespace {

using namespace worldmap;

const platform::Colour kOcean = platform::Rgb(150, 200, 250);
const platform::Colour kCoast = platform::Rgb(0, 0, 0);
const platform::Colour kBorder = platform::Rgb(255, 148, 148);
const platform::Colour kGrid = platform::Rgb(200, 200, 200);
const ScreenMetrics kScreen{1024, 768, 16, 16};

struct Picture {
  QImage image;
  MapProjection proj;
};

// Ocean seeds of the fill: the open oceans and inland seas.
const GeoPoint kSeeds[] = {{0, -30}, {-40, -20}, {30, -40}, {0, -140}, {30, 160}, {-40, 170}, {-30, 80},
                           {10, 65}, {-60, 0},   {-60, 120}, {-60, -100}, {80, 0}, {35, 18}, {43, 35}};

Picture Draw(int kind, double zoom, double lat, double lon, bool filled) {
  static const StepTable fine = BuildStepTable(kFineStepDeg);
  static const std::vector<MapLayer> layers = LoadFineLayers(fine);
  Picture pic{QImage(1024, 768, QImage::Format_RGB32), CreateMapProjection(kScreen, kind)};
  pic.image.fill(Qt::white);
  platform::Canvas dc(&pic.image);
  PlatformMapCanvas c(dc);
  MapView view;
  view.zoom = zoom;
  view.centerLat = lat;
  view.centerLon = lon;
  SetView(pic.proj, view, {0, 0, 1024, 768}, 1024.0 / 768.0);
  c.SelectPen(kCoast);
  DrawMapBackground(c, pic.proj, filled, kOcean);
  if (filled) c.SelectWhiteBrush();
  for (std::size_t k = 0; k < layers.size(); ++k) {
    const MapLayer& l = layers[k];
    if (l.kind == kKindCoastline) {
      c.SelectPen(kCoast);
      if (filled) {
        DrawLayerFilled(c, pic.proj, l);
      } else {
        DrawLayerOutline(c, pic.proj, l);
      }
    } else if (l.kind == kKindInlandWater) {
      if (k == 7 && !filled) {
        c.SelectBrush(kOcean);
        for (const GeoPoint& s : kSeeds) FloodFillAt(c, pic.proj, s.latDeg, s.lonDeg, kCoast);
      }
      c.SelectPen(kOcean);
      DrawLayerOutline(c, pic.proj, l);
    } else {
      c.SelectPen(kBorder);
      DrawLayerOutline(c, pic.proj, l);
    }
  }
  dc.SetBkMode(platform::TRANSPARENT);
  dc.SetTextColor(kGrid);
  c.SelectPen(kGrid);
  DrawGraticule(c, pic.proj);
  return pic;
}

void Save(const Picture& pic, const char* name) {
  if (const char* dir = std::getenv("SELNARA_MAP_PNG_DIR")) {
    QDir().mkpath(dir);
    pic.image.save(QString::fromUtf8(dir) + "/" + name + ".png");
  }
}

// Colour at a place, looked at on a 3 x 3 block so that a line drawn through
// the place does not decide.
bool ColourNear(const Picture& pic, double lat, double lon, platform::Colour colour) {
  const auto pt = Project(pic.proj, lat, lon);
  if (!pt) return false;
  if (!pic.image.rect().adjusted(1, 1, -1, -1).contains(pt->x, pt->y)) return false;
  int hits = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) hits += (pic.image.pixel(pt->x + dx, pt->y + dy) & 0xFFFFFF) ==
                                             (QColor(platform::RedOf(colour), platform::GreenOf(colour),
                                                     platform::BlueOf(colour))
                                                  .rgb() &
                                              0xFFFFFF);
  return hits >= 5;
}

struct Place {
  const char* name;
  double lat, lon;
  bool land;
};
// Away from graticule lines (every 10 degrees of latitude, 20 of longitude).
const Place kPlaces[] = {
    {"Sahara", 23, 10, true},           {"Congo basin", -3, 24, true},     {"Siberia", 62, 100, true},
    {"Brazil", -12, -52, true},         {"Canada", 52, -110, true},        {"Australia", -25, 133, true},
    {"Mid Atlantic", 3, -25, false},    {"Indian Ocean", -25, 75, false},  {"North Pacific", 25, -155, false},
    {"Mediterranean", 35, 18, false},   {"Gulf of Mexico", 25, -92, false},
};

TEST(MapRender, WorldMapShowsLandAndSeaWhereTheyBelong) {
  const Picture pic = Draw(kWorldMap, 0, 0, 0, false);
  Save(pic, "world_map");
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(ColourNear(pic, p.lat, p.lon, p.land ? platform::Rgb(255, 255, 255) : kOcean));
  }
}

TEST(MapRender, FilledGlobesShowLandAndSea) {
  struct View {
    const char* file;
    double lat, lon;
  };
  // Europe/Africa, the Pacific (cuts taken), the Americas, South Atlantic.
  const View views[] = {{"globe_europe", 30, 20}, {"globe_pacific", 0, -150}, {"globe_americas", 10, -80},
                        {"globe_south_atlantic", -20, -40}, {"globe_asia", 40, 100}};
  for (const View& v : views) {
    SCOPED_TRACE(v.file);
    const Picture pic = Draw(kGlobe, 0, v.lat, v.lon, true);
    Save(pic, v.file);
    int checked = 0;
    for (const Place& p : kPlaces) {
      const auto pt = Project(pic.proj, p.lat, p.lon);
      if (!pt) continue;
      const double d = std::hypot(pt->x - pic.proj.centerX, pt->y - pic.proj.centerY);
      if (d > 0.85 / pic.proj.scaleX) continue;  // near the limb pixels are coarse
      SCOPED_TRACE(p.name);
      EXPECT_TRUE(ColourNear(pic, p.lat, p.lon, p.land ? platform::Rgb(255, 255, 255) : kOcean));
      ++checked;
    }
    EXPECT_GT(checked, 0) << "no place of the table lies well inside this view";
  }
}

TEST(MapRender, OutlineGlobeAndLambert) {
  const Picture globe = Draw(kGlobe, 0.5, 50, 10, false);
  Save(globe, "globe_outline_zoom");
  EXPECT_TRUE(ColourNear(globe, 35, 18, kOcean));
  EXPECT_TRUE(ColourNear(globe, 50, 30, platform::Rgb(255, 255, 255)));
  const Picture lambert = Draw(kLambert, 0, 0, 0, false);
  Save(lambert, "lambert");
  int lambertChecked = 0;
  for (const Place& p : kPlaces) {
    // Towards the rim the picture is squeezed too much for the check.
    if (std::cos(p.lat * M_PI / 180) * std::cos(p.lon * M_PI / 180) < -0.3) continue;
    const auto pt = Project(lambert.proj, p.lat, p.lon);
    if (!pt || !lambert.image.rect().contains(pt->x, pt->y)) continue;
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(ColourNear(lambert, p.lat, p.lon, p.land ? platform::Rgb(255, 255, 255) : kOcean));
    ++lambertChecked;
  }
  EXPECT_GE(lambertChecked, 5);
}

// The embedded resources are found by the names the program builds, without
// regard to case, and hold the files of resources/map.
TEST(MapRender, EmbeddedLayersAreFoundByName) {
  static const StepTable fine = BuildStepTable(kFineStepDeg);
  const char* names[][2] = {{"Erde_1", "erde_1"}, {"Erde_7", "erde_7"},   {"Lake_1", "lake_1"},
                            {"Lake_2", "lake_2"}, {"Grenze_1", "grenze_1"}, {"erde_s1", "erde_s1"},
                            {"erde_p1", "erde_p1"}};
  for (const auto& n : names) {
    SCOPED_TRACE(n[0]);
    const MapLayer embedded = LoadMapLayer(QString::fromUtf8(n[0]), fine);
    const std::string path = std::string(SELNARA_SOURCE_ROOT) + "/resources/map/" + n[1] + ".bin";
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    const MapLayer file = LoadMapLayerFile(path, fine);
    EXPECT_EQ(embedded.data, file.data);
    EXPECT_EQ(embedded.tolerance, 2);
  }
  const std::vector<MapLayer> layers = LoadFineLayers(fine);
  ASSERT_EQ(layers.size(), 10u);
  EXPECT_TRUE(CutsAreValid(layers[0]));
  EXPECT_EQ(layers[0].kind, kKindCoastline);
  EXPECT_EQ(layers[7].kind, kKindInlandWater);
  EXPECT_EQ(layers[9].kind, kKindBorder);
  EXPECT_GT(layers[9].size, 0);
  EXPECT_EQ(LoadMapLayer("Erde_9", fine).size, 0);
}

TEST(MapRender, PreviewDrawsTheCoarseCoastInTheMapArea) {
  static const StepTable coarse = BuildStepTable(kCoarseStepDeg);
  const MapLayer s1 = LoadMapLayer("erde_s1", coarse);
  ASSERT_GT(s1.size, 0);
  QImage image(600, 400, QImage::Format_RGB32);
  image.fill(Qt::red);
  platform::Canvas dc(&image);
  MapProjection proj = CreateMapProjection({640, 480, 16, 16}, kGlobe);
  MapView view;
  view.showGrid = 1;
  DrawPreview(dc, proj, view, {0, 0, 600, 400}, s1, PreviewStyle{});
  Save({image, proj}, "preview");
  // The scroll bar strips are left alone, the corner of the map area is white.
  EXPECT_EQ(image.pixel(5, 200) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(300, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(20, 390) & 0xFFFFFF, 0xFFFFFFu);
  // Ocean disk with white land: Africa at 0 N 20 E lies inside the view.
  const auto africa = Project(proj, 7, 25);
  ASSERT_TRUE(africa);
  EXPECT_EQ(image.pixel(africa->x, africa->y) & 0xFFFFFF, 0xFFFFFFu);
  const auto indian = Project(proj, -5, 65);
  ASSERT_TRUE(indian);
  EXPECT_EQ(image.pixel(indian->x, indian->y) & 0xFFFFFF, QColor(150, 200, 250).rgb() & 0xFFFFFF);
}

}  // namespace
