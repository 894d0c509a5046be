// The whole main-map picture of real eclipses on the platform canvas, checked
// at pixels: the central line, land and ocean, the night side. With
// $SELNARA_MAP_PNG_DIR set the pictures are written there as PNG.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/astro/geometry.h"
#include "core/eclipse/lunar_eclipse.h"
#include "core/map/eclipse_map.h"
#include "platform/canvas.h"
#include "platform/map/map_layer_resources.h"
#include "platform/map/platform_map_canvas.h"
#include "tests/core/eclipse/local_test_support.h"

namespace {

using namespace worldmap;

const ScreenMetrics kScreen{1024, 768, 16, 16};

const std::vector<MapLayer>& Layers() {
  static const StepTable fine = BuildStepTable(kFineStepDeg);
  static const std::vector<MapLayer> layers = LoadFineLayers(fine);
  return layers;
}

struct SolarCase {
  const char* name;
  astro::CalendarDate date;
  double etHours;  // greatest eclipse, ET, as the eclipse list gives it
};
const SolarCase k1999{"1999", {11, 8, 1999}, 11.07};
const SolarCase k2024{"2024", {8, 4, 2024}, 18.35};
const SolarCase k2023{"2023", {14, 10, 2023}, 18.0};

const eclipse::CentralLineList& PathOf(const SolarCase& c) {
  static std::map<std::string, eclipse::CentralLineList> paths;
  auto it = paths.find(c.name);
  if (it == paths.end()) {
    EXPECT_TRUE(eclipse::local_test::BindLunor());
    it = paths.emplace(c.name, eclipse::local_test::Path(c.date, c.etHours,
                                                         eclipse::local_test::DeltaTHours(c.date, c.etHours)))
             .first;
  }
  return it->second;
}

struct Picture {
  QImage image{1024, 768, QImage::Format_RGB32};
  MapProjection proj = CreateMapProjection(kScreen, kGlobe);
  MapDrawResult result = MapDrawResult::Nothing;
};

// A list of one point: the base map is composed, the zone draws nothing.
const eclipse::CentralLineList& NoZone() {
  static const eclipse::CentralLineList list = [] {
    eclipse::CentralLineList l;
    l.points.resize(1);
    return l;
  }();
  return list;
}

EclipseMapScene Scene(int kind, double lat, double lon, double zoom) {
  EclipseMapScene scene;
  scene.path = &NoZone();
  scene.view.projection = kind;
  scene.view.centerLat = lat;
  scene.view.centerLon = lon;
  scene.view.zoom = zoom;
  scene.view.showGrid = 1;
  scene.view.showCentralLine = 1;
  scene.view.showUmbra = 1;
  scene.view.showPenumbra = 1;
  scene.view.interval = 10;
  scene.routines.moon = eclipse::local_test::LunorMoon();
  return scene;
}

Picture Draw(const EclipseMapScene& scene, const MapStyle& style = MapStyle{}) {
  Picture pic;
  pic.image.fill(Qt::red);  // anything not drawn over would show
  pic.proj = CreateMapProjection(kScreen, scene.view.projection);
  pic.proj.realisticPenumbra = false;
  platform::Canvas dc(&pic.image);
  PlatformMapCanvas canvas(dc);
  pic.result = DrawEclipseMap(canvas, pic.proj, {0, 0, 1024, 768}, scene, style, Layers());
  return pic;
}

void Save(const Picture& pic, const std::string& name) {
  if (const char* dir = std::getenv("SELNARA_MAP_PNG_DIR")) {
    QDir().mkpath(dir);
    pic.image.save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + ".png");
  }
}

platform::Colour PixelAt(const Picture& pic, int x, int y) {
  const QRgb c = pic.image.pixel(x, y);
  return platform::Rgb(qRed(c), qGreen(c), qBlue(c));
}

// Colour at a place on a 3 x 3 block, so that one line through it does not decide.
bool Mostly(const Picture& pic, double lat, double lon, platform::Colour colour) {
  const auto p = Project(pic.proj, lat, lon);
  if (!p || !pic.image.rect().adjusted(1, 1, -1, -1).contains(p->x, p->y)) return false;
  int hits = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) hits += PixelAt(pic, p->x + dx, p->y + dy) == colour;
  return hits >= 5;
}

struct ViewCase {
  const SolarCase* eclipse;
  int kind;
  double lat, lon;
  const char* file;
};

// Every eclipse on every projection: the picture is complete, and the central
// line carries its colour at the projected central points (with the outlines
// off, which are drawn over the line in black).
TEST(EclipseMap, CentralLinePixelsOnEveryProjection) {
  const ViewCase views[] = {
      {&k1999, kWorldMap, 0, 0, "eclipse_1999_world"}, {&k1999, kGlobe, 45, 30, "eclipse_1999_globe"},
      {&k1999, kLambert, 40, 20, "eclipse_1999_lambert"}, {&k2024, kWorldMap, 0, 0, "eclipse_2024_world"},
      {&k2024, kGlobe, 30, -95, "eclipse_2024_globe"},   {&k2024, kLambert, 30, -90, "eclipse_2024_lambert"},
      {&k2023, kWorldMap, 0, 0, "eclipse_2023_world"}, {&k2023, kGlobe, 15, -85, "eclipse_2023_globe"},
      {&k2023, kLambert, 10, -80, "eclipse_2023_lambert"},
  };
  const MapStyle style;
  for (const ViewCase& v : views) {
    SCOPED_TRACE(v.file);
    const eclipse::CentralLineList& list = PathOf(*v.eclipse);
    ASSERT_GT(list.points.size(), 100u);
    EclipseMapScene scene = Scene(v.kind, v.lat, v.lon, 0.0);
    scene.path = &list;
    const Picture full = Draw(scene);
    EXPECT_EQ(full.result, MapDrawResult::Complete);
    Save(full, v.file);
    int untouched = 0;
    for (int y = 0; y < full.image.height(); ++y)
      for (int x = 0; x < full.image.width(); ++x) untouched += (full.image.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    EXPECT_EQ(untouched, 0) << "pixels the picture left as they were";

    scene.view.showUmbra = 0;
    scene.view.showPenumbra = 0;
    const Picture lines = Draw(scene);
    int checked = 0;
    int coloured = 0;
    for (std::size_t i = 0; i + 2 < list.points.size(); ++i) {
      const eclipse::CentralLinePoint& p = list.points[i];
      const eclipse::CentralLinePoint& q = list.points[i + 1];
      // At the end of the umbra its closing stroke along the limb meets the
      // line's last points.
      if (p.shadowType <= 0 || q.shadowType <= 0 || list.points[i + 2].shadowType <= 0) continue;
      // A segment leaves out its end pixel: p is drawn as the start of p-q.
      const auto px = Project(lines.proj, p.centerLat, p.centerLon);
      const auto qx = Project(lines.proj, q.centerLat, q.centerLon);
      if (!px || !qx || !lines.image.rect().contains(px->x, px->y)) continue;
      if (v.kind == kWorldMap && std::abs(qx->x - px->x) >= lines.proj.wrapLimit) continue;
      ++checked;
      coloured += PixelAt(lines, px->x, px->y) == style.path.centralLine;

    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ(coloured, checked);
  }
}

// The zones lie where the published maps have them.
TEST(EclipseMap, ZonesWhereTheyBelong) {
  struct Where {
    const SolarCase* eclipse;
    double lat, lon;  // a place on the central line (published maps)
  };
  // Greatest eclipse as the published predictions give it.
  const Where places[] = {{&k1999, 45.07, 24.30},     // Romania
                          {&k2024, 25.29, -104.13},   // Durango, Mexico
                          {&k2023, 11.37, -83.10}};  // Nicaragua
  for (const Where& w : places) {
    const eclipse::CentralLineList& list = PathOf(*w.eclipse);
    double nearest = 1e9;
    for (const auto& p : list.points)
      if (p.shadowType > 0)
        nearest = std::min(nearest, astro::AngularSeparation(p.centerLat, p.centerLon, w.lat, w.lon) * 6378.0);
    EXPECT_LT(nearest, 25.0) << w.eclipse->name << " " << w.lat << " " << w.lon;
  }
}

// Land white and sea ocean-coloured on the globe, with the filled land of the
// new drawing method and with the ocean fill of the outline drawing.
TEST(EclipseMap, GlobeLandAndOcean) {
  MapStyle filled;
  MapStyle outline;
  outline.newDrawMethod = false;
  struct Check {
    double lat, lon;
    bool sea;
  };
  // Pacific, Atlantic, Indian Ocean; Sahara, Congo, Namibia.
  const Check pacific[] = {{15, -130, true}, {-25, -150, true}, {35, -145, true}};
  const Check africa[] = {{23, 12, false}, {3, 24, false}, {-23, 17, false}, {-33, 75, true}, {5, -25, true}};
  for (const MapStyle* style : {&filled, &outline}) {
    SCOPED_TRACE(style->newDrawMethod ? "filled land" : "ocean fill");
    const Picture west = Draw(Scene(kGlobe, 10, -120, 0.0), *style);
    const Picture east = Draw(Scene(kGlobe, 0, 20, 0.0), *style);
    EXPECT_EQ(west.result, MapDrawResult::Complete);
    Save(east, style->newDrawMethod ? "globe_africa_filled" : "globe_africa_ocean_fill");
    for (const Check& c : pacific) EXPECT_TRUE(Mostly(west, c.lat, c.lon, c.sea ? style->ocean : platform::Rgb(255, 255, 255)));
    for (const Check& c : africa)
      EXPECT_TRUE(Mostly(east, c.lat, c.lon, c.sea ? style->ocean : platform::Rgb(255, 255, 255)))
          << c.lat << " " << c.lon;
  }
  // Enclosed seas on a small globe (a 400 x 300 window) are sea, not white.
  const GeoPoint seas[] = {{62.5, 19.5}, {59.8, 25.5}, {65.5, 38.5}, {53.7, -5.0}, {55.5, 18.0}, {43, 34}};
  for (const double lon : {0.0, 40.0, 100.0}) {
    Picture small;
    small.image = QImage(400, 300, QImage::Format_RGB32);
    small.proj = CreateMapProjection(kScreen, kGlobe);
    platform::Canvas dc(&small.image);
    PlatformMapCanvas canvas(dc);
    EclipseMapScene scene = Scene(kGlobe, 50, lon, 0.0);
    scene.view.showGrid = 0;
    DrawEclipseMap(canvas, small.proj, {0, 0, 400, 300}, scene, outline, Layers());
    if (lon == 40.0) Save(small, "globe_europe_small_ocean_fill");
    for (const GeoPoint& s : seas) {
      const auto p = Project(small.proj, s.latDeg, s.lonDeg);
      if (!p || std::hypot(p->x - small.proj.centerX, p->y - small.proj.centerY) > 0.9 / small.proj.scaleX) continue;
      EXPECT_EQ(PixelAt(small, p->x, p->y), outline.ocean) << s.latDeg << " " << s.lonDeg << " view " << lon;
    }
  }
}

// The lunar view of 27 July 2018: the hemisphere facing the Moon is masked
// with the night colour, its boundary 90 deg from the sub-lunar point.
TEST(EclipseMap, NightSideOfTheLunarEclipse2018) {
  ASSERT_TRUE(eclipse::local_test::BindLunor());
  eclipse::LocalState state = eclipse::local_test::MakeState();
  const astro::CalendarDate date{27, 7, 2018};
  const double hours = 20.0 + 22.0 / 60.0;  // greatest eclipse, UT
  const eclipse::LunarView lunar = eclipse::ComputeLunarView(state, date, hours, 69.0);
  // The sub-lunar point of a total lunar eclipse lies near the anti-solar point: south of
  // the equator (the Sun at +19 deg) over the Indian Ocean.
  EXPECT_NEAR(lunar.subLunarLat, -19.0, 1.5);
  EXPECT_NEAR(lunar.subLunarLon, 57.0, 2.0);
  const MapStyle style;
  for (const int kind : {kWorldMap, kLambert}) {
    for (const double zoom : {0.0, 1.0}) {
      if (kind == kWorldMap && zoom > 0) continue;
      SCOPED_TRACE(kind * 10 + zoom);
      EclipseMapScene scene = Scene(kind, lunar.subLunarLat, lunar.subLunarLon, zoom);
      scene.viewMode = kViewLunar;
      const Picture night = Draw(scene);
      EXPECT_EQ(night.result, MapDrawResult::Complete);
      Save(night, kind == kWorldMap ? "lunar_2018_world" : zoom > 0 ? "lunar_2018_lambert_zoom" : "lunar_2018_lambert");
      scene.viewMode = kViewSolar;  // the same map without the night side
      const Picture day = Draw(scene);
      auto shaded = [&](int x, int y) {
        const QRgb n = night.image.pixel(x, y);
        const QRgb d = day.image.pixel(x, y);
        const platform::Colour masked =
            platform::Rgb(qRed(d), qGreen(d), qBlue(d)) & style.night.night;
        return platform::Rgb(qRed(n), qGreen(n), qBlue(n)) == masked && masked != platform::Rgb(qRed(d), qGreen(d), qBlue(d));
      };
      // The centre of the view (mend for zoomed Lambert maps) and, along
      // eight azimuths, the distance where the shading ends.
      EXPECT_TRUE(shaded(night.proj.centerX + 3, night.proj.centerY + 3));
      int measured = 0;
      for (int az = 0; az < 360; az += 45) {
        double lastShaded = -1;
        for (double dist = 80; dist <= 100; dist += 0.25) {
          const double a = az * M_PI / 180;
          const double la = lunar.subLunarLat * M_PI / 180;
          const double d = dist * M_PI / 180;
          const double lat = std::asin(std::sin(la) * std::cos(d) + std::cos(la) * std::sin(d) * std::cos(a));
          const double lon = lunar.subLunarLon * M_PI / 180 +
                             std::atan2(std::sin(a) * std::sin(d) * std::cos(la),
                                        std::cos(d) - std::sin(la) * std::sin(lat));
          const auto px = Project(night.proj, lat * 180 / M_PI, lon * 180 / M_PI);
          if (!px || !night.image.rect().adjusted(2, 2, -2, -2).contains(px->x, px->y)) {
            lastShaded = -2;
            break;
          }
          if (shaded(px->x, px->y)) lastShaded = dist;
        }
        if (lastShaded < 0) continue;
        ++measured;
        EXPECT_NEAR(lastShaded, 90.0, 1.0) << "azimuth " << az;
      }
      if (zoom == 0) {
        EXPECT_GT(measured, 2);
      }
    }
  }
}

// The Delta-T band: with the switch on, the central lines of the zones for
// Delta-T +- sigma are drawn dashed in the central line's colour along their
// own points; with it off, nothing of them. A large sigma (600 s, as in
// antiquity) sets them 2.5 degrees of longitude apart.
TEST(EclipseMap, DeltaTBandDashedAlongItsOwnCentralLines) {
  const eclipse::CentralLineList& list = PathOf(k2024);
  const double deltaTHours = eclipse::local_test::DeltaTHours(k2024.date, k2024.etHours);
  const eclipse::CentralLineList plus =
      eclipse::local_test::Path(k2024.date, k2024.etHours, deltaTHours + 600.0 / 3600.0);
  const eclipse::CentralLineList minus =
      eclipse::local_test::Path(k2024.date, k2024.etHours, deltaTHours - 600.0 / 3600.0);
  const MapStyle style;
  EclipseMapScene scene = Scene(kGlobe, 35, -90, 1.0);
  scene.path = &list;
  scene.view.showCentralLine = 0;
  scene.view.showUmbra = 0;
  scene.view.showPenumbra = 0;
  scene.sigmaPlus = &plus;
  scene.sigmaMinus = &minus;
  const Picture off = Draw(scene, style);
  scene.view.showDeltaTSigma = 1;
  const Picture on = Draw(scene, style);
  Save(on, "delta_t_band_2024");

  auto countColoured = [&](const Picture& pic) {
    int n = 0;
    for (int y = 0; y < pic.image.height(); ++y)
      for (int x = 0; x < pic.image.width(); ++x) n += PixelAt(pic, x, y) == style.path.centralLine;
    return n;
  };
  EXPECT_EQ(countColoured(off), 0);
  EXPECT_GT(countColoured(on), 500);
  // Every changed pixel lies on (within a pixel of) one of the band lines.
  auto nearBand = [&](int x, int y) {
    for (const eclipse::CentralLineList* band : {&plus, &minus}) {
      for (std::size_t i = 0; i + 1 < band->points.size(); ++i) {
        const auto a = Project(on.proj, band->points[i].centerLat, band->points[i].centerLon);
        const auto b = Project(on.proj, band->points[i + 1].centerLat, band->points[i + 1].centerLon);
        if (!a || !b) continue;
        const double dx = b->x - a->x;
        const double dy = b->y - a->y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - a->x) * dx + (y - a->y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        if (std::hypot(a->x + t * dx - x, a->y + t * dy - y) <= 1.5) return true;
      }
    }
    return false;
  };
  int changed = 0;
  int stray = 0;
  for (int y = 0; y < on.image.height(); ++y) {
    for (int x = 0; x < on.image.width(); ++x) {
      if (on.image.pixel(x, y) == off.image.pixel(x, y)) continue;
      ++changed;
      stray += !nearBand(x, y);
    }
  }
  EXPECT_GT(changed, 500);
  EXPECT_EQ(stray, 0);
}

// A kept picture shown on a device of another size: scaled with its
// proportions, centred, and its pixels found again where they are shown.
TEST(EclipseMap, KeptPicturePlacementAndItsPixels) {
  struct Case {
    int deviceW, deviceH, pictureW, pictureH;
    MapRect placement;
    Pixel picture, shown;
  };
  const Case cases[] = {
      {900, 640, 900, 640, {0, 0, 900, 640}, {200, 150}, {200, 150}},     // the same size: 1:1
      {910, 640, 900, 640, {5, 0, 905, 640}, {200, 150}, {205, 150}},     // wider: centred
      {450, 640, 900, 640, {0, 160, 450, 480}, {200, 150}, {100, 235}},   // half as wide: halved
      {1800, 1280, 900, 640, {0, 0, 1800, 1280}, {0, 639}, {0, 1278}},    // twice the size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.deviceW) + "x" + std::to_string(c.deviceH));
    const MapRect r = MapPicturePlacement(c.deviceW, c.deviceH, c.pictureW, c.pictureH);
    EXPECT_EQ(r.left, c.placement.left);
    EXPECT_EQ(r.top, c.placement.top);
    EXPECT_EQ(r.right, c.placement.right);
    EXPECT_EQ(r.bottom, c.placement.bottom);
    const Pixel shown = ShownPicturePixel(r, c.pictureW, c.pictureH, c.picture.x, c.picture.y);
    EXPECT_EQ(shown.x, c.shown.x);
    EXPECT_EQ(shown.y, c.shown.y);
    const Pixel back = PicturePixelShownAt(r, c.pictureW, c.pictureH, shown.x, shown.y);
    EXPECT_EQ(back.x, c.picture.x);
    EXPECT_EQ(back.y, c.picture.y);
  }
}

}  // namespace
