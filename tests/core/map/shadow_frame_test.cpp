// The moving shadow's frames without a window: stride and start of a run, the
// steps through the list, the status texts, and the frames of the total
// eclipse of 8 April 2024 (path computed through the lunar library) against
// a Sun and a sidereal time computed here independently.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/astro/geometry.h"
#include "core/astro/sun.h"
#include "core/eclipse/apparent_places.h"
#include "core/map/shadow_figures.h"
#include "core/map/shadow_frame.h"
#include "tests/core/eclipse/local_test_support.h"
#include "tests/core/map/map_test_support.h"

namespace {

using eclipse::CentralLineList;
using eclipse::CentralLinePoint;
using namespace views;

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kEarthRadiusKm = 6378.14;

// A list of n points at the given step (minutes) from startHours on 8.4.2024.
CentralLineList Fixture(int n, double stepMinutes, double startHours) {
  CentralLineList list;
  list.step = stepMinutes;
  for (int i = 0; i < n; ++i) {
    CentralLinePoint p;
    p.date = {8, 4, 2024};
    p.timeUt = static_cast<float>(std::fmod(startHours + i * stepMinutes / 60.0, 24.0));
    list.points.push_back(p);
  }
  return list;
}

TEST(ShadowRun, StrideFromTheListStep) {
  struct Case {
    int points;
    double listStep;  // minutes
    double start;     // hours
    double step;      // minutes
    int stride;
  };
  const Case cases[] = {
      {100, 0.2, 17.0, 1.2, 6},   // the default step on a 0.2 min list
      {100, 0.2, 17.0, 0.1, 1},   // a step below the list's
      {100, 0.2, 17.0, 0.2, 1},   // equal steps
      {100, 0.2, 23.99, 1.2, 6},  // points 0 and 3 on both sides of midnight
      {100, 0.2, 17.0, 1.15, 6},  // 5.75 rounds to 6
      {100, 0.2, 17.0, 1.05, 5},  // 5.25 rounds to 5
      {100, 1.0, 10.0, 9.0, 9},  {3, 0.2, 17.0, 1.2, 6},  // short lists take their last point
      {2, 0.2, 17.0, 1.2, 6},    {1, 0.2, 17.0, 1.2, 1},
  };
  for (const Case& c : cases) {
    const CentralLineList list = Fixture(c.points, c.listStep, c.start);
    EXPECT_EQ(ShadowStride(list, c.step), c.stride)
        << c.points << " points of " << c.listStep << " min from " << c.start << " h, step "
        << c.step;
  }
}

TEST(ShadowRun, StartTakesPointZeroAndTheListsDeltaT) {
  CentralLineList list = Fixture(10, 0.2, 17.25);
  list.deltaTCenturies = 69.0 / 3600.0 / 876600.0;
  const auto start = StartOfShadowRun(list, 1.2);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->date.year, 2024);
  EXPECT_NEAR(start->timeUt, 17.25, 1e-6);
  EXPECT_NEAR(start->deltaTSeconds, 69.0, 1e-9);
  EXPECT_EQ(start->stride, 6);
  EXPECT_FALSE(StartOfShadowRun(CentralLineList{}, 1.2));
}

// The frames a run forward from point 0 shows: every stride-th point up to
// the last one in the list, then the end (a step onto the list's size is
// past its end); backwards from 0 ends at once; an empty list always ends.
TEST(ShadowRun, StepsThroughTheList) {
  struct Case {
    int stride;
    std::size_t count;
    int last;  // the last frame shown
  };
  const Case cases[] = {
      {6, 100, 96},  // 102 lies beyond the list
      {6, 96, 90},   // 96 is one past the last point
      {1, 3, 2},
  };
  for (const Case& c : cases) {
    std::vector<int> shown;
    int index = 0;
    while (StepShadowIndex(index, c.stride, false, c.count)) shown.push_back(index);
    std::vector<int> expected;
    for (int i = c.stride; i <= c.last; i += c.stride) expected.push_back(i);
    EXPECT_EQ(shown, expected) << c.stride << " through " << c.count;
    EXPECT_EQ(index, c.last) << c.stride << " through " << c.count;
  }
  int index = 0;
  EXPECT_FALSE(StepShadowIndex(index, 1, true, 100));
  EXPECT_EQ(index, 0);
  index = 12;
  EXPECT_TRUE(StepShadowIndex(index, 6, true, 100));
  EXPECT_EQ(index, 6);
  index = 0;
  EXPECT_FALSE(StepShadowIndex(index, 1, false, 0));
  // An index beyond a list that has shrunk meanwhile ends the run too.
  index = 50;
  EXPECT_FALSE(StepShadowIndex(index, 6, false, 20));
}

TEST(ShadowFrameText, TimeAndPhase) {
  EXPECT_EQ(ShadowTimeText(10.0 + 31.0 / 60.0 + 5.0 / 3600.0), "Zeit (UT): 10.31.05");
  struct Case {
    std::int16_t type;
    const char* text;
  };
  const Case cases[] = {
      {7, " Phase: total"},           {6, " Phase: total (NZ)"}, {3, " Phase: ringförmig"},
      {2, " Phase: ringförmig (NZ)"}, {0, " Phase: partiell"},   {-1, " Phase: "},
  };
  for (const Case& c : cases) EXPECT_EQ(ShadowPhaseText(c.type), c.text) << c.type;
}

TEST(ShadowFrameText, CrossOnlyForNarrowCentralShadows) {
  CentralLinePoint p;
  p.shadowType = eclipse::shadow::kTotal;
  p.shadowDiameter = 1980;                           // 198 km
  const double earthRadiiPerPixel = 198.0 / 6378.2;  // the shadow one pixel wide
  EXPECT_TRUE(ShadowNeedsCross(p, earthRadiiPerPixel));
  EXPECT_FALSE(ShadowNeedsCross(p, earthRadiiPerPixel / 1.5));  // exactly 1.5 pixels
  EXPECT_FALSE(ShadowNeedsCross(p, earthRadiiPerPixel / 2.0));
  p.shadowType = eclipse::shadow::kTotalNonCentral;
  EXPECT_FALSE(ShadowNeedsCross(p, earthRadiiPerPixel));
  p.shadowType = eclipse::shadow::kPartial;
  EXPECT_FALSE(ShadowNeedsCross(p, earthRadiiPerPixel));
  p.shadowType = eclipse::shadow::kAnnular;
  EXPECT_FALSE(ShadowNeedsCross(p, 0.0));  // scales not set yet
}

TEST(ShadowProjection, ScalesFitThePicture) {
  worldmap::MapProjection proj =
      worldmap::CreateMapProjection({1024, 768, 16, 16}, worldmap::kGlobe);
  const double screenRatio = 1024.0 / 768.0;
  SetShadowScales(proj, worldmap::kGlobe, 800, 600, screenRatio);
  EXPECT_DOUBLE_EQ(proj.scaleX, 2.02 / 600);
  EXPECT_DOUBLE_EQ(proj.scaleY, 2.02 / 600);
  SetShadowScales(proj, worldmap::kLambert, 300, 600, screenRatio);
  EXPECT_EQ(proj.kind, worldmap::kLambert);
  EXPECT_DOUBLE_EQ(proj.scaleX, 3.0 / 300);
  // A screen twice as wide per pixel as high stretches x.
  SetShadowScales(proj, worldmap::kGlobe, 800, 600, 2.0 * screenRatio);
  EXPECT_DOUBLE_EQ(proj.scaleX, 2.0 * 2.02 / 600);
  EXPECT_DOUBLE_EQ(proj.scaleY, 2.02 / 600);
  SetShadowScales(proj, worldmap::kGlobe, 800, 600, 0.5 * screenRatio);
  EXPECT_DOUBLE_EQ(proj.scaleY, 2.0 * 2.02 / 600);
  // Below 2 x 2 pixels nothing changes (no division by a zero size).
  const worldmap::MapProjection before = proj;
  SetShadowScales(proj, worldmap::kLambert, 1, 600, screenRatio);
  SetShadowScales(proj, worldmap::kLambert, 600, 0, screenRatio);
  EXPECT_EQ(proj.kind, before.kind);
  EXPECT_EQ(proj.scaleX, before.scaleX);
}

TEST(ShadowProjection, ViewsAndTheirProjections) {
  EXPECT_EQ(ProjectionKindOfView(kViewFromSun), worldmap::kGlobe);
  EXPECT_EQ(ProjectionKindOfView(kViewMiddle), worldmap::kGlobe);
  EXPECT_EQ(ProjectionKindOfView(kViewLambert), worldmap::kLambert);
  EXPECT_FALSE(ViewShowsNightSide(kViewFromSun));
  for (int v : {1, 2, 3}) EXPECT_TRUE(ViewShowsNightSide(v));
  // A view no list offers (or no choice, -1) shows greatest eclipse on the globe.
  for (int v : {-1, 4, 99}) {
    EXPECT_EQ(EffectiveView(v), kViewMiddle);
    EXPECT_TRUE(ViewHasBackground(v));
  }
}

// Records the pen of every line.
class PenCanvas : public maptest::RecordingCanvas {
 public:
  std::vector<worldmap::Rgb> lineColours;
  worldmap::Rgb pen = worldmap::kBlack;
  void SelectPen(worldmap::Rgb c) override { pen = c; }
  void SelectBlackPen() override { pen = worldmap::kBlack; }
  void LineTo(int x, int y) override {
    RecordingCanvas::LineTo(x, y);
    lineColours.push_back(pen);
  }
};

TEST(ShadowTrace, JoinsThePassedLimitsAndBreaksAtGaps) {
  worldmap::MapProjection proj =
      worldmap::CreateMapProjection({1024, 768, 16, 16}, worldmap::kGlobe);
  SetShadowScales(proj, worldmap::kGlobe, 400, 400, 1024.0 / 768.0);
  proj.centerX = 200;
  proj.centerY = 200;
  proj.wrapLimit = 200;
  SetShadowCentre(proj, 30.0, -90.0);
  CentralLineList list = Fixture(5, 1.0, 17.0);
  for (int i = 0; i < 5; ++i) {
    auto& p = list.points[i];
    p.shadowType = i == 3 ? eclipse::shadow::kPartial : eclipse::shadow::kTotal;
    for (int k = 0; k < 4; ++k) {
      p.umbraEdge[k] = {30.0 + k, -100.0 + 2.0 * i};
      p.penumbraEdge[k] = {20.0 + 5 * k, -100.0 + 2.0 * i};
    }
  }
  list.points[1].umbraEdge[0].lat = eclipse::kNoPoint;
  const TracePens pens{worldmap::MakeRgb(0, 128, 0), worldmap::MakeRgb(0, 63, 127),
                       worldmap::MakeRgb(120, 0, 50)};

  PenCanvas dc;
  DrawShadowTrace(dc, proj, list, 1, true, pens);
  EXPECT_TRUE(dc.lines.empty());  // one point: no trace yet

  // Points 0 to 4: umbral line 0 breaks at point 1 (no point) and restarts
  // (2-3 skips the partial point 3, so 2 joins 4); lines 1 to 3 join
  // 0-1-2-4. The partial limits join every neighbour.
  DrawShadowTrace(dc, proj, list, 5, false, pens);
  EXPECT_EQ(dc.lines.size(), 1u + 3u * 3u);
  for (worldmap::Rgb c : dc.lineColours) EXPECT_EQ(c, pens.total);

  PenCanvas withPartial;
  DrawShadowTrace(withPartial, proj, list, 99, true, pens);  // cut to the list
  EXPECT_EQ(withPartial.lines.size(), 10u + 4u * 4u);
  EXPECT_EQ(
      std::count(withPartial.lineColours.begin(), withPartial.lineColours.end(), pens.partial), 16);
}

// --- The frames of 8 April 2024 -------------------------------------------

// The Sun after Meeus, "Astronomical Algorithms" (1998), ch. 25 (low
// accuracy: apparent place within 0.01 deg) and the mean sidereal time of
// ch. 12 (12.4); jdUt and jdTt are Julian days.
struct IndependentSun {
  double raDeg;
  double decDeg;
};
IndependentSun MeeusSun(double jdTt) {
  const double t = (jdTt - 2451545.0) / 36525.0;
  const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * kDeg;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  const double omega = (125.04 - 1934.136 * t) * kDeg;
  const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * kDeg;
  const double eps0 = 23.0 + 26.0 / 60.0 + 21.448 / 3600.0 - 46.8150 / 3600.0 * t;
  const double eps = (eps0 + 0.00256 * std::cos(omega)) * kDeg;
  IndependentSun s;
  s.raDeg = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) / kDeg;
  s.decDeg = std::asin(std::sin(eps) * std::sin(lambda)) / kDeg;
  return s;
}
double MeeusSiderealDeg(double jdUt) {
  const double t = (jdUt - 2451545.0) / 36525.0;
  return 280.46061837 + 360.98564736629 * (jdUt - 2451545.0) + 0.000387933 * t * t -
         t * t * t / 38710000.0;
}

double LonDiff(double a, double b) {
  return std::remainder(a - b, 360.0);
}

struct Run2024 {
  CentralLineList list;
  ShadowRunStart start;
  eclipse::EphemerisCache cache;
};

const Run2024& The2024Run() {
  static const Run2024 run = [] {
    Run2024 r;
    EXPECT_TRUE(eclipse::local_test::BindLunor());
    const astro::CalendarDate date{8, 4, 2024};
    r.list = eclipse::local_test::Path(date, 18.35, eclipse::local_test::DeltaTHours(date, 18.35));
    r.start = *StartOfShadowRun(r.list, 1.2);
    // The ephemeris as the window fits it at the run's start.
    astro::AstroContext context;
    astro::MeanObliquity(r.start.date, context);
    eclipse::EphemerisRoutines routines;
    routines.moon = eclipse::local_test::LunorMoon();
    eclipse::ApparentPlacesSource source(routines, context);
    eclipse::FitEphemeris(EphemerisCenturies(r.start.date, r.start.timeUt, r.start.deltaTSeconds),
                          r.cache, source);
    return r;
  }();
  return run;
}

TEST(ShadowFrame2024, InstantsOfEachStride) {
  const Run2024& run = The2024Run();
  ASSERT_GT(run.list.points.size(), 1000u);
  EXPECT_EQ(run.start.stride, 6);  // 1.2 min on the 0.2 min list
  EXPECT_NEAR(
      run.start.deltaTSeconds,
      3600.0 * eclipse::local_test::DeltaTHours(run.list.points[0].date, run.list.points[0].timeUt),
      0.5);
  int index = 0;
  int frames = 0;
  double previous = run.start.timeUt;
  while (StepShadowIndex(index, run.start.stride, false, run.list.points.size())) {
    const auto f =
        ComputeShadowFrame(run.list, index, kViewMiddle, run.start.deltaTSeconds, run.cache);
    ASSERT_TRUE(f);
    // Each frame lies 1.2 minutes after the one before, at its own point.
    EXPECT_NEAR((f->timeUt - previous) * 60.0, 1.2, 1e-3) << index;
    EXPECT_EQ(f->point, &run.list.points[index]);
    EXPECT_EQ(f->timeText, ShadowTimeText(run.list.points[index].timeUt));
    EXPECT_EQ(f->phaseText, ShadowPhaseText(run.list.points[index].shadowType));
    EXPECT_FALSE(f->newCentre);  // view 2 keeps greatest eclipse
    EXPECT_TRUE(f->nightSide);
    previous = f->timeUt;
    ++frames;
  }
  EXPECT_EQ(frames, static_cast<int>((run.list.points.size() - 1) / 6));
  EXPECT_FALSE(
      ComputeShadowFrame(run.list, static_cast<int>(run.list.points.size()), 2, 0, run.cache));
  EXPECT_FALSE(ComputeShadowFrame(run.list, -1, 2, 0, run.cache));
}

TEST(ShadowFrame2024, SubSolarPointAgainstAnIndependentSun) {
  const Run2024& run = The2024Run();
  double worst = 0;
  for (std::size_t i = 0; i < run.list.points.size(); i += 60) {
    const auto f = ComputeShadowFrame(run.list, static_cast<int>(i), kViewFromSun,
                                      run.start.deltaTSeconds, run.cache);
    ASSERT_TRUE(f);
    const double jdUt = astro::JulianDay(f->date) + f->timeUt / 24.0;
    const IndependentSun sun = MeeusSun(jdUt + run.start.deltaTSeconds / 86400.0);
    const double lon = sun.raDeg - MeeusSiderealDeg(jdUt);
    ASSERT_TRUE(f->newCentre);
    EXPECT_NEAR(f->centreLat, sun.decDeg, 0.02) << f->timeText;
    EXPECT_NEAR(LonDiff(f->centreLon, lon), 0.0, 0.03) << f->timeText;
    EXPECT_LE(std::abs(f->centreLon), 180.0);
    EXPECT_FALSE(f->nightSide);
    // The night side of the other views is centred on the anti-solar point.
    EXPECT_NEAR(f->antiSolarLat, -sun.decDeg, 0.02);
    EXPECT_NEAR(LonDiff(f->antiSolarLon, lon + 180.0), 0.0, 0.03);
    worst = std::max(worst, std::abs(LonDiff(f->centreLon, lon)));
  }
  std::printf("sub-solar longitude: worst difference %.4f deg\n", worst);
}

// The umbra outline a frame draws is centred on the point's central point.
TEST(ShadowFrame2024, UmbraOutlineCentredOnTheCentralPoint) {
  const Run2024& run = The2024Run();
  const eclipse::ShadowModel model;
  int checked = 0;
  for (std::size_t i = 0; i < run.list.points.size(); i += 30) {
    const CentralLinePoint& p = run.list.points[i];
    // Where the Sun stands high (from 17:30 to 19:10 UT): near the limb the
    // outline is stretched along the ground.
    if (p.shadowType != eclipse::shadow::kTotal || p.timeUt < 17.5 || p.timeUt > 19.17) continue;
    const auto f = ComputeShadowFrame(run.list, static_cast<int>(i), kViewCurrentMaximum,
                                      run.start.deltaTSeconds, run.cache);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->centreLat, p.centerLat);
    EXPECT_DOUBLE_EQ(f->centreLon, p.centerLon);
    EXPECT_TRUE(f->totalPen);
    // A globe of 2 km per pixel centred as view 1 centres it.
    worldmap::MapProjection proj =
        worldmap::CreateMapProjection({1024, 768, 16, 16}, worldmap::kGlobe);
    proj.scaleX = proj.scaleY = 2.0 / kEarthRadiusKm;
    proj.centerX = proj.centerY = 0;
    SetShadowCentre(proj, f->centreLat, f->centreLon);
    maptest::RecordingCanvas dc;
    worldmap::DrawShadowFigures(dc, proj, worldmap::kUmbraOutline, f->places, f->siderealHours,
                                model);
    ASSERT_EQ(dc.polygons.size(), 1u);
    const auto& ring = dc.polygons[0];
    ASSERT_GE(ring.size(), 12u);
    double sx = 0;
    double sy = 0;
    for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
      sx += ring[k].x;
      sy += ring[k].y;
    }
    const double n = static_cast<double>(ring.size() - 1);
    const double offsetKm = std::hypot(sx / n, sy / n) * 2.0;
    // Within a tenth of the shadow's diameter (the outline is sampled at 12
    // points of a slightly oblique cone section).
    EXPECT_LT(offsetKm, 0.1 * p.shadowDiameter / 10.0) << f->timeText;
    ++checked;
  }
  EXPECT_GT(checked, 5);
}

}  // namespace
