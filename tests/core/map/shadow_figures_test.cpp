// The shadow outlines, the night side's globe polygon, the outline instants
// and the zone drawing, recorded on a canvas that keeps what it is asked to
// draw. The real eclipse of 8 April 2024 comes from the path computation and
// the lunar library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/astro/geometry.h"
#include "core/astro/sun.h"
#include "core/eclipse/apparent_places.h"
#include "core/map/eclipse_path_drawing.h"
#include "core/map/shadow_figures.h"
#include "tests/core/eclipse/local_test_support.h"
#include "tests/core/map/map_test_support.h"

namespace {

using namespace worldmap;
using maptest::RecordingCanvas;

constexpr double kEarthRadiusKm = 6378.14;
const ScreenMetrics kScreen{1024, 768, 16, 16};

MapProjection Fitted(int kind, double zoom, double lat, double lon) {
  MapProjection p = CreateMapProjection(kScreen, kind);
  p.realisticPenumbra = false;  // as the main map has it
  MapView v;
  v.zoom = zoom;
  v.centerLat = lat;
  v.centerLon = lon;
  SetView(p, v, {0, 0, 1024, 768}, 1024.0 / 768.0);
  return p;
}

double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
  return astro::AngularSeparation(lat1, lon1, lat2, lon2) * kEarthRadiusKm;
}

// The 2024 path (greatest eclipse 18:21 ET) and its point nearest greatest eclipse.
struct Eclipse2024 {
  eclipse::CentralLineList list;
  std::size_t greatest = 0;
};

const Eclipse2024& Path2024() {
  static const Eclipse2024 e = [] {
    Eclipse2024 r;
    const astro::CalendarDate date{8, 4, 2024};
    r.list = eclipse::local_test::Path(date, 18.35, eclipse::local_test::DeltaTHours(date, 18.35));
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < r.list.points.size(); ++i) {
      const auto& p = r.list.points[i];
      const double d = std::abs(astro::CenturiesFromDate(p.date, p.timeUt) - r.list.greatestT);
      if (d < best) {
        best = d;
        r.greatest = i;
      }
    }
    return r;
  }();
  return e;
}

struct Instant {
  eclipse::SunMoonPlace places;
  double sidereal = 0;
};

Instant PlacesAt(const eclipse::CentralLinePoint& p, double deltaTCenturies) {
  eclipse::EphemerisRoutines routines;
  routines.moon = eclipse::local_test::LunorMoon();
  astro::AstroContext context;
  astro::MeanObliquity(p.date, context);
  eclipse::ApparentPlacesSource source(routines, context);
  const double t = astro::CenturiesFromDate(p.date, p.timeUt);
  return {source.ApparentPlaces(t + deltaTCenturies), astro::GreenwichSiderealTime(t, p.timeUt)};
}

// The umbra outline at greatest eclipse lies at half the shadow diameter of
// the path's point around its central point, and the partial limits of that
// step lie on the penumbra outline.
TEST(ShadowFigures, OutlinesOf2024MeetThePathGeometry) {
  ASSERT_TRUE(eclipse::local_test::BindLunor());
  const Eclipse2024& e = Path2024();
  ASSERT_GT(e.list.points.size(), 100u);
  const eclipse::CentralLinePoint& p = e.list.points[e.greatest];
  ASSERT_EQ(p.shadowType, eclipse::shadow::kTotal);
  const Instant at = PlacesAt(p, e.list.deltaTCenturies);
  const eclipse::ShadowModel model;

  // Zoomed in (about 0.8 km per pixel) on the central point.
  const MapProjection near = Fitted(kGlobe, 4.0, p.centerLat, p.centerLon);
  RecordingCanvas umbra;
  DrawShadowFigures(umbra, near, kUmbraOutline, at.places, at.sidereal, model);
  ASSERT_EQ(umbra.polygons.size(), 1u);
  ASSERT_EQ(umbra.polygons[0].size(), 13u);
  EXPECT_FALSE(umbra.maskMode);
  const double radiusKm = p.shadowDiameter / 20.0;
  ASSERT_GT(radiusKm, 80.0);
  for (const Pixel& px : umbra.polygons[0]) {
    const auto g = Unproject(near, px.x, px.y);
    ASSERT_TRUE(g);
    // The outline is an ellipse on the ground (the Sun stands about 70 deg high).
    EXPECT_NEAR(DistanceKm(g->latDeg, g->lonDeg, p.centerLat, p.centerLon), radiusKm, 0.12 * radiusKm);
  }

  const MapProjection globe = Fitted(kGlobe, 0.0, p.centerLat, p.centerLon);
  RecordingCanvas penumbra;
  DrawShadowFigures(penumbra, globe, kPenumbraOutline, at.places, at.sidereal, model);
  ASSERT_GT(penumbra.lines.size(), 50u);
  EXPECT_TRUE(penumbra.polygons.empty());
  int limits = 0;
  for (int k = 0; k < 2; ++k) {
    const eclipse::EdgePoint& limit = p.penumbraEdge[k];
    if (!eclipse::HasPoint(limit) || !Project(globe, limit.lat, limit.lon)) continue;
    double nearest = std::numeric_limits<double>::max();
    for (const auto& s : penumbra.lines) {
      const auto g = Unproject(globe, s.b.x, s.b.y);
      nearest = std::min(nearest, DistanceKm(g->latDeg, g->lonDeg, limit.lat, limit.lon));
    }
    // Samples 2 deg apart on a circle of about 3500 km, pixels of 17 km.
    EXPECT_LT(nearest, 100.0) << "partial limit " << k;
    ++limits;
  }
  EXPECT_GT(limits, 0);
}

// An instant with the shadow axis at 180 deg longitude (Sun and Moon at
// 12h right ascension, sidereal time 0), the Moon made larger so that the
// umbra spans some degrees.
struct DateLine {
  eclipse::SunMoonPlace places{12.0, 0.0, 57.0, 12.0, 0.0, 23455.0};
  eclipse::ShadowModel model{0.35, 0.2725076, 109.164};
};

TEST(ShadowFigures, UmbraAcrossTheDateLineIsDrawnAsTwoPieces) {
  const DateLine d;
  const MapProjection world = Fitted(kWorldMap, 0, 0, 0);
  RecordingCanvas c;
  DrawShadowFigures(c, world, kUmbraOutline | kPenumbraOutline, d.places, 0.0, d.model);
  ASSERT_EQ(c.polygons.size(), 2u);
  const int left = world.centerX - RoundEven(180.0 / world.scaleX);
  const int right = world.centerX + RoundEven(180.0 / world.scaleX);
  int atLeft = 0;
  int atRight = 0;
  for (const auto& poly : c.polygons) {
    const auto [lo, hi] = std::minmax_element(poly.begin(), poly.end(),
                                              [](const Pixel& a, const Pixel& b) { return a.x < b.x; });
    EXPECT_LT(hi->x - lo->x, 40) << "a piece spans the map";
    atLeft += lo->x == left;
    atRight += hi->x == right;
  }
  EXPECT_EQ(atLeft, 1);
  EXPECT_EQ(atRight, 1);
  // The penumbra's arcs do not cross the map either.
  ASSERT_FALSE(c.lines.empty());
  for (const auto& s : c.lines) EXPECT_LT(std::abs(s.b.x - s.a.x), world.centerX);
}

TEST(ShadowFigures, AxisAlongTheEarthsAxisAndRealisticPenumbra) {
  // Sun and Moon above the north pole: the direction across the axis is
  // taken as (d_z, 0, 0); the outlines are rings about the pole.
  const eclipse::SunMoonPlace polar{0.0, 90.0, 57.0, 0.0, 90.0, 23455.0};
  MapProjection globe = Fitted(kGlobe, 0, 90, 0);
  RecordingCanvas c;
  DrawShadowFigures(c, globe, kUmbraOutline, polar, 0.0, DateLine{}.model);
  ASSERT_EQ(c.polygons.size(), 1u);
  ASSERT_EQ(c.polygons[0].size(), 13u);
  const auto first = Unproject(globe, c.polygons[0][0].x, c.polygons[0][0].y);
  EXPECT_LT(first->latDeg, 88.0);
  for (const Pixel& px : c.polygons[0]) EXPECT_NEAR(Unproject(globe, px.x, px.y)->latDeg, first->latDeg, 0.3);
  // Realistic penumbra: hits and near misses completed by their opposite
  // points form one closed polygon.
  globe.realisticPenumbra = true;
  // With a style of its own (the moving shadow) it is filled with that brush.
  RecordingCanvas r;
  const PenumbraStyle style{MakeRgb(0, 0, 0), MakeRgb(192, 192, 192)};
  DrawShadowFigures(r, globe, kPenumbraOutline, polar, 0.0, DateLine{}.model, &style);
  ASSERT_EQ(r.polygons.size(), 1u);
  EXPECT_EQ(r.polygons[0].size(), 181u);
  EXPECT_EQ(r.polygonBrushes[0], style.brush);
  EXPECT_TRUE(r.lines.empty());
}

TEST(NightSide, GlobeCapPolygon) {
  RecordingCanvas tiny;
  HemisphereCapPolygon(tiny, 100, 100, 0, 0.0, 0.0, 1.0);
  EXPECT_TRUE(tiny.polygons.empty());
  // The point at the view centre (w = -R): the whole limb circle.
  RecordingCanvas full;
  HemisphereCapPolygon(full, 300, 200, 150, -150.0, 0.7, 1.0);
  ASSERT_EQ(full.polygons.size(), 1u);
  EXPECT_EQ(full.polygons[0].size(), 2u * static_cast<std::size_t>(50 * std::sqrt(150.0)));
  for (const Pixel& px : full.polygons[0]) EXPECT_NEAR(std::hypot(px.x - 300, px.y - 200), 150.0, 1.5);
  // The point on the limb (w = 0): half the disk, on its side.
  const MapProjection globe = Fitted(kGlobe, 0, 0, 0);
  RecordingCanvas half;
  DrawNightSide(half, globe, 0.0, 90.0, NightColours{});
  ASSERT_EQ(half.polygons.size(), 1u);
  for (const Pixel& px : half.polygons[0]) EXPECT_GE(px.x, globe.centerX - 1);
  EXPECT_FALSE(half.maskMode);
}

struct InstantCase {
  const char* name;
  double firstMinute;  // UT minute of the day of the first point
  double stepMinutes;
  int points;
  int interval;
  int firstInstant;  // minute of the day
  int count;
};

// Instants stay at multiples of the interval whatever the step, cross
// midnight, and a zero interval from a settings file divides nothing.
TEST(EclipsePath, OutlineInstants) {
  const InstantCase cases[] = {
      {"fine step", 600.1, 0.2, 301, 10, 610, 6},  // 10:00.1 .. 11:00.1
      {"step above interval", 600.0, 3.0, 21, 1, 603, 20},
      {"step between intervals", 600.0, 3.0, 21, 5, 605, 12},
      {"midnight", 1435.2, 0.2, 100, 10, 0, 2},  // 23:55.2 .. 00:15
      {"interval 0", 600.0, 0.5, 5, 0, 601, 2},
      {"two points", 600.0, 0.5, 2, 1, 0, 0},
  };
  for (const InstantCase& c : cases) {
    SCOPED_TRACE(c.name);
    eclipse::CentralLineList list;
    for (int i = 0; i < c.points; ++i) {
      eclipse::CentralLinePoint p;
      const double m = std::fmod(c.firstMinute + i * c.stepMinutes, 1440.0);
      p.timeUt = static_cast<float>(m / 60.0);
      p.date = {static_cast<std::int16_t>(m < c.firstMinute ? 2 : 1), 1, 2000};
      list.points.push_back(p);
    }
    const auto instants = OutlineInstants(list, c.interval);
    ASSERT_EQ(static_cast<int>(instants.size()), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(instants[0].minuteOfDay, c.firstInstant);
    const int interval = std::max(1, c.interval);
    for (const OutlineInstant& at : instants) {
      const double pointMinute = list.points[at.point].timeUt * 60.0;
      EXPECT_EQ(at.minuteOfDay % interval, 0);
      // Drawn at the first point at or after the instant, within one step.
      double late = pointMinute - at.minuteOfDay;
      if (late < -720) late += 1440;
      EXPECT_GE(late, -1e-3);
      EXPECT_LT(late, c.stepMinutes + 1e-3);
      EXPECT_EQ(at.date.day, list.points[at.point].date.day);
    }
  }
}

TEST(EclipsePath, OutlineLabelHeight) {
  EXPECT_EQ(OutlineLabelHeight(96, 5.0 / 3.0 + 1e-9, 1), 7);
  EXPECT_EQ(OutlineLabelHeight(96, 1.6, 1), 0);
  EXPECT_EQ(OutlineLabelHeight(96, 4.0, 1), 9);
  EXPECT_EQ(OutlineLabelHeight(96, 4.0, 0), 0);
}

eclipse::CentralLinePoint ZonePoint(double lat, double lon, std::int16_t type) {
  eclipse::CentralLinePoint p;
  p.shadowType = type;
  p.centerLat = lat;
  p.centerLon = lon;
  p.umbraEdge = {{{lat + 1, lon}, {lat - 1, lon}, {100, 0}, {100, 0}}};
  p.penumbraEdge = {{{100, 0}, {100, 0}, {100, 0}, {100, 0}}};
  return p;
}

TEST(EclipsePath, ZoneSegmentsAndFills) {
  const MapProjection world = Fitted(kWorldMap, 0, 0, 0);
  MapView view;
  view.showCentralLine = 1;
  view.showUmbra = 1;
  PathDrawing drawing;
  drawing.routines.moon = [](double, double&, double&, double&) { FAIL() << "no outlines for two points"; };
  {
    // Two points: the limits and the central line, no outlines.
    eclipse::CentralLineList list;
    list.points = {ZonePoint(10, 0, 7), ZonePoint(10, 5, 7)};
    RecordingCanvas c;
    EXPECT_TRUE(DrawEclipsePath(c, view, world, list, drawing));
    EXPECT_EQ(c.lines.size(), 3u);
    EXPECT_EQ(c.polygons.size(), 1u);
  }
  {
    // A missing limit empties its slot: no quadrilateral for that point or
    // the next.
    eclipse::CentralLineList list;
    list.points = {ZonePoint(10, 0, 7),  ZonePoint(10, 5, 7),  ZonePoint(10, 10, 7),
                   ZonePoint(10, 15, 7), ZonePoint(10, 20, 7), ZonePoint(10, 25, 7)};
    list.points[3].umbraEdge[0].lat = 100;
    RecordingCanvas c;
    DrawEclipsePath(c, view, world, list, drawing);
    EXPECT_EQ(c.polygons.size(), 3u);
    EXPECT_FALSE(c.maskMode);
  }
  {
    // Across the date line neither a segment nor a fill spans the map.
    eclipse::CentralLineList list;
    list.points = {ZonePoint(10, 170, 7), ZonePoint(10, 175, 7), ZonePoint(10, 179, 7),
                   ZonePoint(10, -177, 7), ZonePoint(10, -172, 7)};
    RecordingCanvas c;
    DrawEclipsePath(c, view, world, list, drawing);
    EXPECT_EQ(c.polygons.size(), 3u);
    for (const auto& s : c.lines) EXPECT_LT(std::abs(s.b.x - s.a.x), world.wrapLimit);
    EXPECT_EQ(c.lines.size(), 3u * 3u);  // four steps of three lines, one of them across the edge
  }
}

}  // namespace
