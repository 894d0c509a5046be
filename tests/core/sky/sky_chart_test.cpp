// The star chart's computation without a window: the places of the Sun,
// the Moon and the planets against an independent computation, the Moon's
// phase, the layout and projection, the hit list, the texts and the
// angular distance.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/astro/math_util.h"
#include "core/sky/chart_layout.h"
#include "core/sky/sky_chart.h"
#include "lunar_lib/lunar_binding.h"

namespace starchart {
namespace {

eclipse::EphemerisRoutines Lunor() {
  static lunar::LibraryHandle handle;
  if (handle.entry == nullptr) {
    lunar::BindLunarLibrary(std::string(SELNARA_BIN_DIR) + "/lunor.dll", handle,
                            [](const std::string& text, const std::string& caption) {
                              ADD_FAILURE() << caption << ": " << text;
                            });
  }
  eclipse::EphemerisRoutines r;
  if (handle.entry != nullptr) r.moon = eclipse::FromLibraryEntry(handle.entry);
  return r;
}

SkyChart ChartAt(astro::CalendarDate date, double hours, double lat, double lon,
                 double deltaTSeconds) {
  SkyChart c;
  InitChart(c, lat, lon);
  c.date = date;
  c.timeHours = hours;
  c.deltaTHours = deltaTSeconds / 3600.0;
  ComputeChart(c, Lunor());
  return c;
}

struct ReferenceBody {
  std::string name;
  double ra, dec, alt, azNorth, magnitude, fraction;
};
struct ReferenceCase {
  std::string name;
  astro::CalendarDate date;
  double hours = 0, lat = 0, lon = 0, deltaT = 0;
  std::vector<ReferenceBody> bodies;
};

// tests/data/sky/sky_reference.txt: astronomy-engine 2.1.19, made by
// tools/reference/sky_reference.js.
std::vector<ReferenceCase> ReadReference() {
  std::ifstream in(std::string(SELNARA_TEST_DATA_DIR) + "/sky/sky_reference.txt");
  std::vector<ReferenceCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string kind;
    s >> kind;
    if (kind == "case") {
      ReferenceCase c;
      int hour = 0, minute = 0;
      s >> c.name >> c.date.day >> c.date.month >> c.date.year >> hour >> minute >> c.lat >>
          c.lon >> c.deltaT;
      c.hours = hour + minute / 60.0;
      cases.push_back(c);
    } else if (kind == "body" && !cases.empty()) {
      ReferenceBody b;
      s >> b.name >> b.ra >> b.dec >> b.alt >> b.azNorth >> b.magnitude >> b.fraction;
      cases.back().bodies.push_back(b);
    }
  }
  return cases;
}

double AzimuthDifferenceDeg(double a, double b) {
  return std::remainder(a - b, 360.0);
}

TEST(SkyChart, PlacesAgreeWithAnIndependentComputation) {
  const std::vector<ReferenceCase> cases = ReadReference();
  ASSERT_EQ(cases.size(), 3U);
  // Arc minutes of altitude and of azimuth along the sky. The Sun and the
  // Moon carry nutation and aberration (the Moon its short series, about
  // 10"); the planets are geometric places of the mean equinox, so
  // aberration, light time and nutation (up to about 1') stay in them.
  const std::map<std::string, double> toleranceArcmin = {{"Sonne", 1.0}, {"Mond", 1.0}};
  constexpr double kPlanetToleranceArcmin = 3.0;
  double worstPlanet = 0;
  double worstSunMoon = 0;
  double worstMagnitude = 0;
  for (const ReferenceCase& rc : cases) {
    const SkyChart chart = ChartAt(rc.date, rc.hours, rc.lat, rc.lon, rc.deltaT);
    ASSERT_EQ(rc.bodies.size(), chart.objects.size());
    for (std::size_t k = 0; k < chart.objects.size(); ++k) {
      const ReferenceBody& ref = rc.bodies[k];
      const astro::SkyObject& o = chart.objects[k];
      SCOPED_TRACE(rc.name + " " + ref.name);
      EXPECT_EQ(o.name, ref.name);
      const Horizontal h = HorizontalOf(chart, o.rightAscensionHours, o.declinationDeg);
      const double dAlt = (h.altitudeDeg - ref.alt) * 60.0;
      const double dAz = AzimuthDifferenceDeg(h.azimuthSouthDeg + 180.0, ref.azNorth) * 60.0 *
                         std::cos(ref.alt * astro::kDegToRad);
      const auto tol = toleranceArcmin.find(ref.name);
      const double tolerance = tol == toleranceArcmin.end() ? kPlanetToleranceArcmin : tol->second;
      EXPECT_NEAR(dAlt, 0.0, tolerance);
      EXPECT_NEAR(dAz, 0.0, tolerance);
      double& worst = tol == toleranceArcmin.end() ? worstPlanet : worstSunMoon;
      worst = std::max({worst, std::fabs(dAlt), std::fabs(dAz)});
      if (o.kind == astro::SkyObjectKind::Planet && ref.fraction > 0.5) {
        // Away from thin crescents both sides use the almanac's fits.
        EXPECT_NEAR(o.magnitude, ref.magnitude, 0.2);
        worstMagnitude = std::max(worstMagnitude, std::fabs(o.magnitude - ref.magnitude));
      }
      if (o.kind == astro::SkyObjectKind::Moon) {
        EXPECT_NEAR(chart.moonPhase, ref.fraction, 0.005);
      }
    }
  }
  std::printf("worst error: Sun and Moon %.2f', planets %.2f', magnitudes %.2f\n", worstSunMoon,
              worstPlanet, worstMagnitude);
}

TEST(SkyChart, MoonPhaseAtNewAndFullMoon) {
  // The total solar eclipse of 8 April 2024 and the total lunar eclipse of
  // 14 March 2025, both near greatest eclipse.
  const SkyChart newMoon = ChartAt({8, 4, 2024}, 18.3, 32.7767, -96.797, 69.2);
  EXPECT_LT(newMoon.moonPhase, 0.0005);
  EXPECT_NEAR(newMoon.objects[1].magnitude, 0.0, 0.01);
  const SkyChart fullMoon = ChartAt({14, 3, 2025}, 6.98, 40.0, -100.0, 69.2);
  EXPECT_GT(fullMoon.moonPhase, 0.9995);
  EXPECT_NEAR(fullMoon.objects[1].magnitude, -12.0, 0.01);
}

ChartLayout Screen(int width, int height, bool northDown = false) {
  LayoutInput in;
  in.width = width;
  in.height = height;
  in.scrollBarHeight = 17;
  in.statusHeight = 22;
  in.resolutionX = 1280;
  in.northDown = northDown;
  return ComputeLayout(in);
}

double Area(const std::vector<Pixel>& p) {
  double twice = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const Pixel& a = p[k];
    const Pixel& b = p[(k + 1) % p.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::fabs(twice) / 2.0;
}

TEST(SkyChart, LitPartOfTheMoon) {
  SkyChart chart = ChartAt({14, 3, 2025}, 6.98, 40.0, -100.0, 69.2);
  const ChartLayout layout = Screen(800, 600);
  const Pixel centre{400, 300};
  constexpr int kRadius = 40;
  const double disk = astro::kPi * kRadius * kRadius;
  chart.moonPhase = 0.0;
  const std::vector<Pixel> none = LitMoonPolygon(layout, chart, centre, kRadius);
  EXPECT_EQ(none.size(), 2U * static_cast<std::size_t>(50.0 * std::sqrt(kRadius)));
  EXPECT_LT(Area(none), 0.02 * disk);
  chart.moonPhase = 1.0;
  EXPECT_NEAR(Area(LitMoonPolygon(layout, chart, centre, kRadius)), disk, 0.02 * disk);
  chart.moonPhase = 0.5;
  EXPECT_NEAR(Area(LitMoonPolygon(layout, chart, centre, kRadius)), disk / 2, 0.02 * disk);
  EXPECT_TRUE(LitMoonPolygon(layout, chart, centre, 0).empty());
}

TEST(SkyChart, HalfMoonIsLitTowardsTheSun) {
  // First quarter on 5 April 2025, evening at Berlin: the
  // Moon high in the west, the Sun low; the lit side faces the Sun.
  SkyChart chart = ChartAt({5, 4, 2025}, 17.5, 52.52, 13.405, 69.2);
  const ChartLayout layout = Screen(900, 700);
  const auto& sun = chart.objects[0];
  const auto& moon = chart.objects[1];
  const auto moonPixel =
      ProjectToChart(layout, chart, moon.rightAscensionHours, moon.declinationDeg);
  const auto sunPixel = ProjectToChart(layout, chart, sun.rightAscensionHours, sun.declinationDeg);
  ASSERT_TRUE(moonPixel && sunPixel);
  const std::vector<Pixel> lit = LitMoonPolygon(layout, chart, *moonPixel, 30);
  double mx = 0;
  double my = 0;
  for (const Pixel& p : lit) {
    mx += p.x - moonPixel->x;
    my += p.y - moonPixel->y;
  }
  const double towardsSun = mx * (sunPixel->x - moonPixel->x) + my * (sunPixel->y - moonPixel->y);
  EXPECT_GT(towardsSun, 0.0);
}

TEST(SkyChart, LayoutAndProjection) {
  // Zoom 1, no panning: the horizon circle touches the narrower side 20
  // pixels from the window's top (landscape) or left edge (portrait).
  for (const auto& [w, h] : {std::pair{900, 600}, std::pair{500, 800}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const ChartLayout l = Screen(w, h);
    const double left = l.cx - 90.0 * l.sx;
    const double top = l.cy - 90.0 * l.sy;
    EXPECT_NEAR(w > h ? top : left, 20.0, 1.0);
    EXPECT_GE(w > h ? left : top, 20.0);
  }
  const SkyChart chart = ChartAt({8, 4, 2024}, 18.7, 32.7767, -96.797, 69.2);
  for (const bool northDown : {false, true}) {
    SCOPED_TRACE(northDown);
    const ChartLayout l = Screen(900, 600, northDown);
    // The zenith at the centre; the meridian's south point below it (above
    // when north is down), the west point at the right.
    const double zenithDec = chart.place.latitude;
    const double lst = chart.siderealTimeHours;
    EXPECT_EQ(ProjectToChart(l, chart, lst, zenithDec), (Pixel{l.cx, l.cy}));
    const auto south = ProjectToChart(l, chart, lst, zenithDec - 89.9);
    ASSERT_TRUE(south);
    EXPECT_NEAR(south->x, l.cx, 1);
    EXPECT_NEAR(south->y, l.cy + (northDown ? -1 : 1) * 89.9 * l.sy, 1);
    // Hour angle +5 h on the equator: low in the west.
    const auto west = ProjectToChart(l, chart, std::fmod(lst + 19.0, 24.0), 0.0);
    ASSERT_TRUE(west);
    EXPECT_GT((west->x - l.cx) * (northDown ? -1 : 1), 60.0 * l.sx);
    // Below the horizon: the nadir.
    EXPECT_FALSE(ProjectToChart(l, chart, std::fmod(lst + 12.0, 24.0), -zenithDec));
  }
}

TEST(SkyChart, StarDisksGrowWithBrightness) {
  const ChartLayout l = Screen(1280, 1000);
  int previous = 0;
  for (const double m : {5.0, 3.5, 2.5, 1.5, 0.5, -1.0}) {
    const DiskBox b = StarDisk(l, {100, 100}, m);
    EXPECT_GE(b.right - b.left, previous) << m;
    previous = b.right - b.left;
  }
  EXPECT_EQ(previous, 1280 / 256 + 1280 / 340);
}

astro::SkyObject Star(float ra, float dec, float magnitude, std::string name,
                      std::int16_t kind = astro::SkyObjectKind::Star) {
  astro::SkyObject o;
  o.rightAscensionHours = ra;
  o.declinationDeg = dec;
  o.magnitude = magnitude;
  o.name = std::move(name);
  o.designation = "Alp Tst";
  o.kind = kind;
  return o;
}

TEST(SkyChart, FirstRecordIsNeverDrawn) {
  // Even when its kind says star; records of other kinds are skipped too.
  const std::vector<astro::SkyObject> catalogue = {
      Star(1, 10, 1, "Kopf"), Star(2, 20, 2, "Zwei"),
      Star(3, 30, 3, "Planet", astro::SkyObjectKind::Planet), Star(4, 40, 4, "")};
  const SkyChart chart = ChartAt({1, 1, 2000}, 0, 50, 10, 64);
  const std::vector<ChartStar> stars = StarsOfDate(chart, catalogue);
  ASSERT_EQ(stars.size(), 2U);
  EXPECT_EQ(stars[0].index, 2);
  EXPECT_EQ(stars[1].index, 4);
}

TEST(SkyChart, NearestHitAndTexts) {
  const std::vector<Hit> hits = {{10, 10, 2}, {14, 10, 3}, {12, 10, kSunIndex}};
  // Squared distance below the threshold; the first of equal distances.
  EXPECT_EQ(NearestHit(hits, 12, 10, 20), kSunIndex);
  EXPECT_EQ(NearestHit(hits, 11, 10, 20), 2);
  EXPECT_EQ(NearestHit(hits, 12, 14, 16), kNoObject);
  EXPECT_EQ(NearestHit(hits, 12, 13, 16), kSunIndex);
  EXPECT_EQ(NearestHit({}, 0, 0, 16), kNoObject);

  const std::vector<astro::SkyObject> catalogue = {Star(0, 0, 0, ""), Star(6, 0, 0.5F, "Wega"),
                                                   Star(6, 30, 4.25F, "")};
  const SkyChart chart = ChartAt({8, 4, 2024}, 18.7, 32.7767, -96.797, 69.2);
  EXPECT_EQ(ObjectText(chart, catalogue, 2, 0.27249), "Wega Alp Tst   0.5 Mag.");
  EXPECT_EQ(ObjectText(chart, catalogue, 3, 0.27249), "Index=3 Alp Tst");
  EXPECT_EQ(ObjectText(chart, catalogue, PlanetIndex(astro::Planet::Venus), 0.27249),
            "Venus  -3.9 Mag.");
  EXPECT_EQ(ObjectText(chart, catalogue, kSunIndex, 0.27249), "Sonne -26.0 Mag. Radius [']:15.97");
  EXPECT_EQ(ObjectText(chart, catalogue, kNoObject, 0.27249), "");
  EXPECT_EQ(ObjectText(chart, catalogue, 4, 0.27249), "");
}

TEST(SkyChart, AngularDistance) {
  const std::vector<astro::SkyObject> catalogue = {Star(0, 0, 0, ""), Star(6, 0, 1, "A"),
                                                   Star(6, 30, 1, "B"), Star(18, 10, 1, "C")};
  const SkyChart chart = ChartAt({1, 7, 2030}, 12, 50, 10, 70);
  struct Case {
    int from, to;
    double degrees;
  };
  // Same hour circle; more than 90 degrees apart (up to 180); an object
  // with itself. Precession to the epoch keeps the distances of stars.
  for (const Case& c : {Case{2, 3, 30.0}, Case{2, 4, 170.0}, Case{4, 4, 0.0}}) {
    const auto d = AngularDistanceDeg(chart, catalogue, c.from, c.to);
    ASSERT_TRUE(d);
    EXPECT_NEAR(*d, c.degrees, 0.01) << c.from << " " << c.to;
  }
  // The chart's own objects, of date: the Sun and the Moon at the total
  // eclipse of 8 April 2024 over Dallas.
  const SkyChart eclipse = ChartAt({8, 4, 2024}, 18.7, 32.7767, -96.797, 69.2);
  const auto sunToMoon = AngularDistanceDeg(eclipse, catalogue, kSunIndex, kMoonIndex);
  ASSERT_TRUE(sunToMoon);
  EXPECT_LT(*sunToMoon, 0.05);
  EXPECT_FALSE(AngularDistanceDeg(chart, catalogue, kNoObject, 2));
  EXPECT_EQ(AngularDistanceText(170.04), "Winkel=170.0");
  EXPECT_EQ(AngularDistanceText(3.26), "Winkel= 3.3");
}

TEST(SkyChart, EpochCountsTheMonthFromJanuary) {
  EXPECT_NEAR(ChartEpoch({1, 1, 2024}), 2024.0 + 1 / 30.6 / 12, 1e-12);
  EXPECT_NEAR(ChartEpoch({30, 6, 2024}), 2024.0 + (5 + 30 / 30.6) / 12, 1e-12);
}

}  // namespace
}  // namespace starchart
