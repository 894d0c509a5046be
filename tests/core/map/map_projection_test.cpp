/*
 * Checks how a map projection is fitted to a window, turned into pixels and back, and used for
 * drawing, on the world map, globe and Lambert types. Most tests get their projection from Fitted,
 * which creates it and then applies a view, and compare Project or Unproject with values worked
 * out by hand. The drawing tests pass such a projection to a RecordingCanvas and inspect the
 * recorded texts and fills. The tests share nothing but constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/map/map_background.h"
#include "core/map/map_projection.h"
#include "tests/core/map/map_test_support.h"

namespace {

using namespace worldmap;

const ScreenMetrics kScreen{640, 480, 16, 16};
const double kDefaultAspectXY = 640.0 / 480.0;

MapProjection Fitted(int kind, double zoom, double lat, double lon, MapRect rect = {0, 0, 600, 400},
                     double aspectXY = kDefaultAspectXY) {
  MapProjection p = CreateMapProjection(kScreen, kind);
  MapView v;
  v.zoom = zoom;
  v.centerLat = lat;
  v.centerLon = lon;
  SetView(p, v, rect, aspectXY);
  return p;
}

TEST(MapProjection, GlobeFitsTheWorkedExample) {
  const MapProjection p = Fitted(kGlobe, 0.0, 30.0, 40.0);
  EXPECT_EQ(p.area.left, 17);
  EXPECT_EQ(p.area.top, 17);
  EXPECT_EQ(p.area.right, 583);
  EXPECT_EQ(p.area.bottom, 399);
  // 382 is the height 399 - 17, smaller than the width 566, so it decides the scale for a disk 2
  // earth radii across. The centre follows as 17 + 566 / 2 = 300 and 17 + 382 / 2 = 208.
  EXPECT_DOUBLE_EQ(p.scaleX, 2.0 / 382.0);
  EXPECT_DOUBLE_EQ(p.scaleY, 2.0 / 382.0);
  EXPECT_EQ(static_cast<int>(std::trunc(1.0 / p.scaleX)), 191);
  EXPECT_EQ(p.centerX, 300);
  EXPECT_EQ(p.centerY, 208);
  EXPECT_EQ(p.wrapLimit, 2 * 566 / 3);
  EXPECT_EQ(p.screenDiagonal, 800);
  // The centre projects onto the centre pixel, the north pole above it.
  EXPECT_EQ(Project(p, 30.0, 40.0)->x, 300);
  EXPECT_EQ(Project(p, 30.0, 40.0)->y, 208);
  EXPECT_EQ(Project(p, 90.0, 0.0)->x, 300);
  EXPECT_EQ(Project(p, 90.0, 0.0)->y, 208 - RoundEven(std::cos(30.0 * M_PI / 180) * 191.0));
}

TEST(MapProjection, FittingOfTheOtherTypesAndTheAspectFactor) {
  const MapProjection w = Fitted(kWorldMap, 3.0, 50.0, 10.0);
  EXPECT_EQ(w.area.left, 1);
  EXPECT_EQ(w.area.top, 17);
  EXPECT_EQ(w.area.right, 599);
  EXPECT_EQ(w.area.bottom, 399);
  // Degrees per pixel: 361 / 598 = 0.604 exceeds 181 / 382 = 0.474, and the larger value is needed
  // for both directions to fit. The zoom of 3 does not enter.
  EXPECT_DOUBLE_EQ(w.scaleX, std::max(361.0 / 598.0, 181.0 / 382.0));
  const MapProjection odd = Fitted(kWorldMap, 0.0, 0.0, 0.0, {0, 0, 601, 401});
  EXPECT_EQ(odd.area.right, 599);  // 1 + 600 is odd: the width is made even
  EXPECT_EQ(odd.area.bottom, 399);
  EXPECT_EQ(Project(w, 0.0, 0.0)->x, w.centerX);
  EXPECT_EQ(Project(w, 45.0, 90.0)->y, w.centerY - RoundEven(45.0 / w.scaleY));
  const MapProjection l = Fitted(kLambert, 0.0, 0.0, 0.0);
  EXPECT_EQ(l.area.left, 0);
  EXPECT_EQ(l.area.top, 0);
  EXPECT_DOUBLE_EQ(l.scaleX, 3.0 / 600.0);  // the smaller scale: fills the area
  // A ratio above the default enlarges scaleX, one below it enlarges scaleY. Neither scale drops
  // under the fitted 2 / 382, so the stretched picture still fits the area.
  const MapProjection a = Fitted(kGlobe, 0.0, 0.0, 0.0, {0, 0, 600, 400}, 1.2 * kDefaultAspectXY);
  EXPECT_DOUBLE_EQ(a.scaleX, 1.2 * 2.0 / 382.0);
  EXPECT_DOUBLE_EQ(a.scaleY, 2.0 / 382.0);
  const MapProjection b = Fitted(kGlobe, 0.0, 0.0, 0.0, {0, 0, 600, 400}, kDefaultAspectXY / 1.25);
  EXPECT_DOUBLE_EQ(b.scaleY, 2.0 / 382.0 * 1.25);
}

TEST(MapProjection, EmptyAreaKeepsTheScalesFinite) {
  for (int kind : {kWorldMap, kGlobe, kLambert}) {
    const MapProjection p = Fitted(kind, 0.0, 0.0, 0.0, {10, 10, 10, 10});
    EXPECT_TRUE(std::isfinite(p.scaleX) && std::isfinite(p.scaleY)) << kind;
    EXPECT_TRUE(Project(p, 0.0, 0.0)) << kind;
  }
}

TEST(MapProjection, LatitudesAndLongitudesOutOfRangeAreBroughtBack) {
  const MapProjection p = Fitted(kGlobe, 1.0, 0.0, 0.0);
  // Latitude wraps by 180 deg with the longitude kept: 100 becomes -80 on the same meridian, not
  // 80 on the opposite one as a path over the pole would give.
  EXPECT_EQ(Project(p, 100.0, 10.0)->x, Project(p, -80.0, 10.0)->x);
  EXPECT_EQ(Project(p, 100.0, 10.0)->y, Project(p, -80.0, 10.0)->y);
  EXPECT_EQ(Project(p, 10.0, 370.0)->x, Project(p, 10.0, 10.0)->x);
  const MapProjection w = Fitted(kWorldMap, 0.0, 0.0, 0.0);
  EXPECT_EQ(Project(w, 100.0, -190.0)->y, Project(w, -80.0, 170.0)->y);
  EXPECT_EQ(Project(w, 100.0, -190.0)->x, Project(w, -80.0, 170.0)->x);
}

TEST(MapProjection, VisibilityLimits) {
  const MapProjection g = Fitted(kGlobe, 0.0, 0.0, 0.0);
  EXPECT_TRUE(Project(g, 0.0, 89.9));
  EXPECT_FALSE(Project(g, 0.0, 90.1));
  const MapProjection l = Fitted(kLambert, 0.0, 0.0, 0.0);
  // The Lambert formula divides by 1 + cos c, which goes to zero at the antipode, so a small cap
  // around it is cut off; the limit lies between 179.7 and 179.8 deg from the centre.
  EXPECT_TRUE(Project(l, 0.0, 179.7));
  EXPECT_FALSE(Project(l, 0.0, 179.8));
  EXPECT_FALSE(Project(l, 0.0, 180.0));  // the antipode
  EXPECT_TRUE(Project(l, 0.0, -179.7));
}

TEST(MapProjection, UnprojectOutsideTheMap) {
  const MapProjection g = Fitted(kGlobe, 0.0, 0.0, 0.0);
  // Far right of the disk: the limb point on the equator at 90 E.
  const auto r = Unproject(g, g.centerX + 1000, g.centerY);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->latDeg, 0.0, 1e-9);
  EXPECT_NEAR(r->lonDeg, 90.0, 1e-9);
  const auto up = Unproject(g, g.centerX, g.centerY - 1000);
  EXPECT_NEAR(up->latDeg, 90.0, 1e-6);
  const MapProjection w = Fitted(kWorldMap, 0.0, 0.0, 0.0);
  EXPECT_FALSE(Unproject(w, w.centerX + RoundEven(181.0 / w.scaleX), w.centerY));
  EXPECT_FALSE(Unproject(w, w.centerX, w.centerY - RoundEven(91.0 / w.scaleY)));
  EXPECT_TRUE(Unproject(w, w.centerX + 10, w.centerY - 10));
}

// Forward then inverse on a grid: the pixel comes back to the point within
// half a pixel in each direction (the projection rounds to whole pixels).
TEST(MapProjection, RoundTripsOnAllThreeProjections) {
  struct Case {
    int kind;
    double zoom, lat0, lon0;
  };
  const Case cases[] = {{kWorldMap, 0, 0, 0}, {kGlobe, 0, 30, 40}, {kGlobe, 4, -60, -170}, {kLambert, 0, 45, 10},
                        {kLambert, 2, -20, 120}, {kGlobe, 1, 90, 0}};
  for (const Case& c : cases) {
    const MapProjection p = Fitted(c.kind, c.zoom, c.lat0, c.lon0, {0, 0, 1024, 768});
    int tested = 0;
    double worst = 0.0;
    for (int lat = -85; lat <= 85; lat += 5) {
      for (int lon = -175; lon <= 175; lon += 5) {
        const auto px = Project(p, lat, lon);
        if (!px) continue;
        const double cosLat = std::cos(lat * M_PI / 180);
        // Cosine of the angular distance c from the view centre, by the spherical law of cosines;
        // p.lon0 is in radians.
        const double cosC = std::sin(lat * M_PI / 180) * p.sinLat0 +
                            cosLat * p.cosLat0 * std::cos(lon * M_PI / 180 - p.lon0);
        if (c.kind == kGlobe && cosC < 0.2) continue;     // pixels are coarse near the limb
        if (c.kind == kLambert && cosC < -0.8) continue;  // and near the Lambert rim
        const auto back = Unproject(p, px->x, px->y);
        ASSERT_TRUE(back);
        const auto again = Project(p, back->latDeg, back->lonDeg);
        ASSERT_TRUE(again);
        EXPECT_LE(std::abs(again->x - px->x), 1);
        EXPECT_LE(std::abs(again->y - px->y), 1);
        // And in angle: within the ground size of 1.5 pixels there (radial
        // scale cos c on the globe, cos(c/2) on the Lambert projection).
        const double dLat = back->latDeg - lat;
        // The remainder folds the difference into -180..180, so 179 against -179 counts as 2 deg
        // and not 358; cosLat turns it into degrees along the ground.
        const double dLon = std::remainder(back->lonDeg - lon, 360.0) * cosLat;
        double radial = 1.0;
        if (c.kind == kGlobe) radial = cosC;
        if (c.kind == kLambert) radial = std::cos(std::acos(cosC) / 2.0);
        // The world map's scale is already in degrees per pixel; the others are in earth radii per
        // pixel and need 180 / pi. Dividing by radial widens the limit: at cos c = 0.5 a globe
        // pixel covers twice the ground it does at the centre.
        const double pixelDeg = c.kind == kWorldMap ? p.scaleX : p.scaleX * 180.0 / M_PI / radial;
        worst = std::max(worst, std::hypot(dLat, dLon) / (1.5 * pixelDeg));
        ++tested;
      }
    }
    // If every point were skipped, worst would stay 0 and the check below would pass with nothing
    // tested.
    EXPECT_GT(tested, 50) << c.kind;
    EXPECT_LT(worst, 1.0) << "kind " << c.kind << " zoom " << c.zoom;
  }
}

TEST(MapProjection, RotationTurnsThePictureAboutTheCentre) {
  MapProjection p = Fitted(kGlobe, 0.0, 0.0, 0.0);
  const auto east = *Project(p, 0.0, 30.0);
  SetRotation(p, 90.0);
  EXPECT_TRUE(p.rotated);
  const auto turned = *Project(p, 0.0, 30.0);
  EXPECT_EQ(turned.x, p.centerX);
  // A positive angle turns counter-clockwise on the screen: the offset to the right becomes the
  // same offset upwards, with a minus because y grows downwards. Equal pixel offsets need scaleX
  // and scaleY to be equal.
  EXPECT_EQ(turned.y, p.centerY - (east.x - p.centerX));
  SetRotation(p, 0.0);
  EXPECT_FALSE(p.rotated);
}

TEST(MapProjection, GraticuleSpacingsAndLabels) {
  EXPECT_EQ(GraticuleSpacingFor(kGlobe, 3.0).line, 5);
  EXPECT_EQ(GraticuleSpacingFor(kGlobe, 3.0).point, 2);
  EXPECT_EQ(GraticuleSpacingFor(kGlobe, 1.0).line, 10);
  EXPECT_EQ(GraticuleSpacingFor(kLambert, 0.5).line, 20);
  EXPECT_EQ(GraticuleSpacingFor(kWorldMap, 4.0).line, 20);

  // Longitude labels sit on the equator, latitude labels 4 pixels above
  // their parallel.
  maptest::RecordingCanvas world;
  const MapProjection w = Fitted(kWorldMap, 0.0, 0.0, 0.0);
  DrawGraticule(world, w);
  std::set<std::string> latLabels, lonLabels;
  // Sorting by height works because the equator's own latitude label stands 4 pixels above centerY
  // and so is not taken for a longitude.
  for (const auto& t : world.texts) (t.first.y == w.centerY ? lonLabels : latLabels).insert(t.second);
  EXPECT_EQ(latLabels.count("  0"), 1u);
  EXPECT_EQ(latLabels.count("-80"), 1u);
  EXPECT_EQ(latLabels.count(" 80"), 1u);
  EXPECT_EQ(latLabels.count("-90"), 0u);  // only every 20th parallel carries a label on the world map
  EXPECT_EQ(lonLabels.count("-160"), 1u);
  EXPECT_EQ(lonLabels.count("180"), 1u);
  EXPECT_EQ(lonLabels.count("-180"), 0u);

  maptest::RecordingCanvas globe;
  DrawGraticule(globe, Fitted(kGlobe, 3.0, 89.0, 0.0, {0, 0, 600, 400}));
  std::set<std::string> labels;
  for (const auto& t : globe.texts) labels.insert(t.second);
  EXPECT_EQ(labels.count(" 90"), 1u);
  EXPECT_EQ(labels.count(" 80"), 1u);
  EXPECT_EQ(labels.count(" 85"), 0u);
}

TEST(MapProjection, ScrollStepsFollowTheZoom) {
  EXPECT_EQ(CenterScrollSteps(0.0).line, 5);
  EXPECT_EQ(CenterScrollSteps(0.0).page, 30);
  EXPECT_EQ(CenterScrollSteps(4.0).line, 1);
  EXPECT_EQ(CenterScrollSteps(4.0).page, 2);
  // Straight lines between the end values would give 2.5 and 12.5 here; the steps are the whole
  // numbers 2 and 12.
  EXPECT_EQ(CenterScrollSteps(2.5).line, 2);
  EXPECT_EQ(CenterScrollSteps(2.5).page, 12);
  MapView v;
  v.centerLon = 40.04;
  v.centerLat = -12.25;  // -122.5 tenths: halves go to the even neighbour
  v.zoom = 2.5;
  const ScrollPositions s = ScrollPositionsFor(v);
  // Longitude positions are negated tenths of a degree: 40.04 gives 400.4, rounded to 400, then
  // -400. Latitude keeps its sign, and zoom counts thousandths.
  EXPECT_EQ(s.lon, -400);
  EXPECT_EQ(s.lat, -122);
  EXPECT_EQ(s.zoom, 2500);
  // And back from the positions.
  MapView w;
  ApplyScrollPosition(w, kScrollLon, s.lon);
  ApplyScrollPosition(w, kScrollLat, s.lat);
  ApplyScrollPosition(w, kScrollZoom, s.zoom);
  EXPECT_DOUBLE_EQ(w.centerLon, 40.0);
  EXPECT_DOUBLE_EQ(w.centerLat, -12.2);
  EXPECT_DOUBLE_EQ(w.zoom, 2.5);
  ApplyScrollPosition(w, kScrollZoom, 9999);
  EXPECT_DOUBLE_EQ(w.zoom, 4.0);
}

// Halves go to the even neighbour, on both sides of zero; rounding half up
// or away from zero fails here.
TEST(MapProjection, RoundEvenTakesHalvesToTheEvenNeighbour) {
  const struct {
    double v;
    int rounded;
  } cases[] = {{2.5, 2}, {0.5, 0}, {-1.5, -2}, {-0.5, 0}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}};
  for (const auto& c : cases) EXPECT_EQ(RoundEven(c.v), c.rounded) << c.v;

  // 0.25 and 12.25 are exact in binary, so ten times each is a true half and the rounding rule
  // alone decides.
  MapView v;
  v.centerLon = 0.25;   // 2.5 tenths, negated: -2
  v.centerLat = 12.25;  // 122.5 tenths: 122
  const ScrollPositions s = ScrollPositionsFor(v);
  EXPECT_EQ(s.lon, -2);
  EXPECT_EQ(s.lat, 122);
}

TEST(MapProjection, BackgroundAndFloodFill) {
  MapProjection g = Fitted(kGlobe, 0.0, 0.0, 0.0);
  maptest::RecordingCanvas dc;
  // Comes before the fills because it stores the squared disk radius in g, shrunk from 191 to 189
  // pixels; g is therefore not const.
  DrawMapBackground(dc, g, true, MakeRgb(150, 200, 250));
  EXPECT_EQ(g.radiusXSq, 189 * 189);
  FloodFillAt(dc, g, 0.0, 0.0, kBlack);
  EXPECT_EQ(dc.floodFills, 1);
  // The sine of 89.9 deg times 191 rounds to 191, beyond the radius of 189.
  FloodFillAt(dc, g, 0.0, 89.9, kBlack);  // visible, but outside the shrunk disk
  FloodFillAt(dc, g, 0.0, 120.0, kBlack);  // behind the globe
  // GetPixel now reports black everywhere, so the fill at the centre that worked above is refused
  // and the count stays 1.
  dc.pixel = kBlack;
  FloodFillAt(dc, g, 0.0, 0.0, kBlack);  // not white
  EXPECT_EQ(dc.floodFills, 1);
}

}  // namespace
