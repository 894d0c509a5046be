// The step computation of the local eclipse view against astronomy-engine
// 2.1.19 (tests/data/eclipse/local_view_reference.txt): the solar eclipse of
// 1999 August 11 at Stuttgart (topocentric) and the lunar eclipse of 2018
// July 27 (geocentric); the clock, the picture scale and the dialog's zone
// time.

#include "core/eclipse/local_view_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "tests/core/eclipse/local_test_support.h"

namespace eclipse {
namespace {

using local_test::BindLunor;
using local_test::LoadReference;
using local_test::Record;

constexpr char kReference[] = "eclipse/local_view_reference.txt";

double AngleDiff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

const Record& Only(const std::vector<Record>& records, const std::string& kind) {
  static const Record none;
  for (const Record& r : records) {
    if (r.kind == kind) return r;
  }
  ADD_FAILURE() << "no record " << kind;
  return none;
}

EphemerisRoutines Routines() {
  EphemerisRoutines r;
  r.moon = local_test::LunorMoon();
  return r;
}

ViewState Stuttgart1999(const std::vector<Record>& ref, double ut, bool horizontal) {
  const Record& p = Only(ref, "P");
  ViewStartRecord start;
  start.date = {11, 8, 1999};
  start.time = ut;
  start.latitude = p.Number("lat");
  start.longitude = p.Number("lon");
  start.step = 0.1;
  start.deltaT = p.Number("deltaT") / 3600.0;
  start.horizontal = horizontal ? 1 : 0;
  start.equatorial = horizontal ? 0 : 1;
  return ViewStateFrom(start, true);
}

ViewState Lunar2018(const std::vector<Record>& ref, double ut) {
  ViewStartRecord start;
  start.date = {27, 7, 2018};
  start.time = ut;
  start.latitude = 48.7833;
  start.longitude = 9.1833;
  start.step = 0.1;
  start.deltaT = Only(ref, "Q").Number("deltaT") / 3600.0;
  start.horizontal = 0;
  start.equatorial = 1;
  return ViewStateFrom(start, false);
}

struct Contacts {
  double c1 = -1, c2 = -1, c3 = -1, c4 = -1;  // UT hours
};

// Steps the view until `endUt` and notes where the coverage starts, reaches
// 100 %, falls below it and ends; `seen` looks at every frame.
Contacts StepContacts(ViewState& state, double endUt,
                      const std::function<void(const ViewState&, const ViewFrame&)>& seen) {
  astro::AstroContext context;
  Contacts k;
  double previous = 0;
  while (state.time < endUt) {
    const ViewFrame f = ViewStep(state, false, Routines(), context);
    if (previous == 0 && f.coverage > 0) k.c1 = state.time;
    if (previous < 100 && f.coverage >= 100) k.c2 = state.time;
    if (previous >= 100 && f.coverage < 100) k.c3 = state.time;
    if (previous > 0 && f.coverage == 0) k.c4 = state.time;
    if (seen) seen(state, f);
    previous = f.coverage;
  }
  return k;
}

void ExpectContacts(const Contacts& got, const Record& want, double toleranceHours) {
  EXPECT_NEAR(got.c1, want.Number("c1"), toleranceHours);
  EXPECT_NEAR(got.c2, want.Number("c2"), toleranceHours);
  EXPECT_NEAR(got.c3, want.Number("c3"), toleranceHours);
  EXPECT_NEAR(got.c4, want.Number("c4"), toleranceHours);
  std::printf("  contacts: %+.1f %+.1f %+.1f %+.1f s\n", (got.c1 - want.Number("c1")) * 3600,
              (got.c2 - want.Number("c2")) * 3600, (got.c3 - want.Number("c3")) * 3600,
              (got.c4 - want.Number("c4")) * 3600);
}

struct Worst {
  const char* what;
  double tolerance;
  double value = 0;
  void See(double error) { value = std::max(value, std::fabs(error)); }
  ~Worst() { std::printf("  worst %-28s %9.4f (tolerance %g)\n", what, value, tolerance); }
};

// Separation, position angle, parallactic angle (as P - V), altitude,
// covered share and the Moon's distance from the observer through the
// eclipse. The Moon's place is good to about 10", which sets the
// separation's tolerance; position angles are compared where the centres
// are at least 5' apart.
TEST(LocalViewStep, SolarEclipseAtStuttgartMatchesIndependentComputation) {
  ASSERT_TRUE(BindLunor());
  const auto ref = LoadReference(kReference);
  Worst sep{"separation [arcmin]", 0.25};
  Worst pa{"position angle [deg]", 1.5};
  Worst q{"P - V - q [deg]", 0.05};
  Worst alt{"altitude [deg]", 0.02};
  Worst obsc{"covered share [%]", 1.5};
  Worst dist{"observer distance [R_E]", 0.004};
  int rows = 0;
  for (const Record& r : ref) {
    if (r.kind != "S") continue;
    ++rows;
    const double ut = r.Number("ut");
    astro::AstroContext context;
    const ViewFrame eq = ComputeViewFrame(Stuttgart1999(ref, ut, false), Routines(), context);
    const ViewFrame hz = ComputeViewFrame(Stuttgart1999(ref, ut, true), Routines(), context);
    SCOPED_TRACE(ut);
    sep.See(eq.separation * 60.0 - r.Number("sep"));
    EXPECT_NEAR(eq.separation * 60.0, r.Number("sep"), sep.tolerance);
    if (r.Number("sep") >= 5.0) {
      pa.See(AngleDiff(eq.positionAngle, r.Number("pa")));
      EXPECT_NEAR(AngleDiff(eq.positionAngle, r.Number("pa")), 0.0, pa.tolerance);
    }
    q.See(AngleDiff(hz.positionAngle - hz.vertexAngle, r.Number("q")));
    EXPECT_NEAR(AngleDiff(hz.positionAngle - hz.vertexAngle, r.Number("q")), 0.0, q.tolerance);
    alt.See(eq.altitude - r.Number("alt"));
    EXPECT_NEAR(eq.altitude, r.Number("alt"), alt.tolerance);
    obsc.See(eq.coverage - r.Number("obsc"));
    EXPECT_NEAR(eq.coverage, r.Number("obsc"), obsc.tolerance);
    dist.See(eq.moonObserverDistance - r.Number("dist"));
    EXPECT_NEAR(eq.moonObserverDistance, r.Number("dist"), dist.tolerance);

    // The picture's offset: the separation along the vertex angle
    // (horizontal) or the position angle (equatorial).
    for (const ViewFrame* f : {&eq, &hz}) {
      EXPECT_NEAR(std::hypot(f->dx, f->dy), f->separation, 1e-9);
      const double along = f == &hz ? hz.vertexAngle : eq.positionAngle;
      if (f->separation > 1e-6) {
        EXPECT_NEAR(AngleDiff(std::atan2(f->dx, f->dy) * astro::kRadToDeg, along), 0.0, 1e-6);
      }
    }
  }
  EXPECT_GE(rows, 15);
}

// Stepping the view through the eclipse: contacts from the covered share
// against the independent ones (tens of seconds, from the Moon's place),
// and a fully covered Sun all through totality.
TEST(LocalViewStep, SolarStepsCoverTheSunThroughTotality) {
  ASSERT_TRUE(BindLunor());
  const auto ref = LoadReference(kReference);
  const Record& c = local_test::FindRecord(ref, "C", "solar");
  ViewState state = Stuttgart1999(ref, 9.0, true);
  state.stepHours = 1.0 / 3600.0;  // one second
  double maxCoverage = 0;
  const Contacts got = StepContacts(state, 12.2, [&](const ViewState& s, const ViewFrame& f) {
    if (s.time > c.Number("c2") + 0.005 && s.time < c.Number("c3") - 0.005) {
      EXPECT_EQ(f.coverage, 100.0) << s.time;
      EXPECT_EQ(f.coverageText, "Bedeckung:100.00 %");
    }
    maxCoverage = std::max(maxCoverage, f.coverage);
  });
  ExpectContacts(got, c, 0.5 / 60.0);
  EXPECT_EQ(maxCoverage, 100.0);
}

// The status texts and the background at no and at full coverage.
TEST(LocalViewStep, StatusTextsAndBackground) {
  ASSERT_TRUE(BindLunor());
  const auto ref = LoadReference(kReference);
  astro::AstroContext context;
  const ViewFrame before = ComputeViewFrame(Stuttgart1999(ref, 9.0, true), Routines(), context);
  EXPECT_EQ(before.coverageText, "Bedeckung:  0.00 %");
  EXPECT_EQ(before.background.r, 232);
  EXPECT_EQ(before.background.b, 255);
  // 10:34 UT is 11:34 zone time at 9.18 deg east.
  const ViewFrame total =
      ComputeViewFrame(Stuttgart1999(ref, 10.0 + 34.0 / 60.0, true), Routines(), context);
  EXPECT_EQ(total.coverageText, "Bedeckung:100.00 %");
  EXPECT_EQ(total.timeText, "Ortszeit: 11.34.00, Höhe über Horizont:  54.7 °");
  EXPECT_EQ(total.background.r, 70);
  EXPECT_EQ(total.background.g, 70);
  EXPECT_EQ(total.background.b, 93);

  const std::string geo = CoordinateLine(total, true, true);
  const std::string topo = CoordinateLine(total, true, false);
  EXPECT_EQ(geo.rfind("Mond: RA=", 0), 0u) << geo;
  EXPECT_NE(geo.find("  Sonne: RA="), std::string::npos) << geo;
  EXPECT_NE(geo, topo);  // the Moon's parallax is almost a degree
}

// The lunar view: the Moon's geocentric separation from the shadow centre,
// and the Moon inside the umbra through totality. The umbral contacts
// depend on how the shadow's enlargement by the atmosphere is modelled
// (2 % here, an Earth radius raised by an atmosphere layer in the
// reference), so they agree to a minute.
TEST(LocalViewStep, LunarEclipseOf2018MatchesIndependentComputation) {
  ASSERT_TRUE(BindLunor());
  const auto ref = LoadReference(kReference);
  Worst sep{"lunar separation [arcmin]", 0.25};
  Worst pa{"lunar position angle [deg]", 1.5};
  for (const Record& r : ref) {
    if (r.kind != "L") continue;
    astro::AstroContext context;
    const ViewFrame f = ComputeViewFrame(Lunar2018(ref, r.Number("ut")), Routines(), context);
    SCOPED_TRACE(r.Number("ut"));
    sep.See(f.separation * 60.0 - r.Number("sep"));
    EXPECT_NEAR(f.separation * 60.0, r.Number("sep"), sep.tolerance);
    pa.See(AngleDiff(f.positionAngle, r.Number("pa")));
    EXPECT_NEAR(AngleDiff(f.positionAngle, r.Number("pa")), 0.0, pa.tolerance);
    // The Moon stays geocentric in the lunar view.
    EXPECT_EQ(f.moonTopoRa, f.moonRa);
    EXPECT_EQ(f.moonObserverDistance, f.moonDistance);
  }

  const Record& c = local_test::FindRecord(ref, "C", "lunar");
  ViewState state = Lunar2018(ref, 18.0);
  state.stepHours = 5.0 / 3600.0;
  ExpectContacts(StepContacts(state, 23.0, nullptr), c, 1.0 / 60.0);

  astro::AstroContext peakContext;
  const ViewFrame peak = ComputeViewFrame(Lunar2018(ref, c.Number("max")), Routines(), peakContext);
  EXPECT_EQ(peak.coverage, 100.0);
  EXPECT_LT(peak.separation + peak.moonRadius, peak.umbraRadius);
  EXPECT_GT(peak.penumbraRadius, peak.umbraRadius);
  const std::string line = CoordinateLine(peak, false, false);
  EXPECT_NE(line.find("  Kernschatten: RA="), std::string::npos) << line;
  EXPECT_EQ(line, CoordinateLine(peak, false, true));  // always geocentric
}

struct ClockCase {
  astro::CalendarDate date;
  double time;
  bool backwards;
  astro::CalendarDate wantDate;
  double wantTime;
};

TEST(LocalViewStep, ClockCrossesMidnightBothWays) {
  const double step = 10.0 / 60.0;
  const ClockCase cases[] = {
      {{11, 8, 1999}, 23.0 + 55.0 / 60.0, false, {12, 8, 1999}, 5.0 / 60.0},
      {{12, 8, 1999}, 5.0 / 60.0, true, {11, 8, 1999}, 23.0 + 55.0 / 60.0},
      {{31, 12, 1999}, 23.9, false, {1, 1, 2000}, 23.9 + step - 24.0},
      {{1, 3, 2000}, 0.1, true, {29, 2, 2000}, 0.1 - step + 24.0},
      {{11, 8, 1999}, 12.0, false, {11, 8, 1999}, 12.0 + step},
  };
  for (const ClockCase& c : cases) {
    ViewState s;
    s.date = c.date;
    s.time = c.time;
    s.stepHours = step;
    s.t = astro::CenturiesFromDate(s.date, s.time);
    const double t0 = s.t;
    AdvanceClock(s, c.backwards);
    EXPECT_EQ(s.date.day, c.wantDate.day);
    EXPECT_EQ(s.date.month, c.wantDate.month);
    EXPECT_EQ(s.date.year, c.wantDate.year);
    EXPECT_NEAR(s.time, c.wantTime, 1e-12);
    // T comes from the Julian day, good to about 1e-14 centuries (40 us).
    EXPECT_NEAR(s.t - t0, (c.backwards ? -step : step) / astro::kHoursPerCentury, 1e-13);
  }
}

TEST(LocalViewStep, GeometryScalesTheFieldToTheSmallerSide) {
  struct Case {
    int w, h, top;
    bool solar;
    double aspect;
    double sx, sy;
  };
  const Case cases[] = {
      {400, 318, 18, true, 1.0, 1.8 / 300, 1.8 / 300},     // height smaller
      {300, 518, 18, false, 1.0, 4.0 / 300, 4.0 / 300},    // width smaller
      {400, 318, 18, true, 1.25, 1.8 / 300 * 1.25, 1.8 / 300},
      {400, 318, 18, true, 0.8, 1.8 / 300, 1.8 / 300 / 0.8},
  };
  for (const Case& c : cases) {
    const ViewGeometry g = ComputeViewGeometry(c.w, c.h, c.top, c.solar, c.aspect);
    EXPECT_TRUE(g.Drawable());
    EXPECT_DOUBLE_EQ(g.degPerPixelX, c.sx);
    EXPECT_DOUBLE_EQ(g.degPerPixelY, c.sy);
    EXPECT_EQ(g.centreX, c.w / 2);
    EXPECT_EQ(g.centreY, (c.h - c.top) / 2);
  }

  // A picture below 2 x 2 pixels has no scale and draws nothing.
  ViewFrame frame;
  frame.moonRadius = 0.25;
  frame.sunRadius = 0.26;
  frame.dx = 0.1;
  for (const auto& [w, h] : {std::pair{1, 100}, {100, 19}, {0, 0}, {-5, 10}}) {
    const ViewGeometry g = ComputeViewGeometry(w, h, 18, true, 1.0);
    EXPECT_FALSE(g.Drawable());
    EXPECT_EQ(g.degPerPixelX, 0.0);
    const ViewPicture p = PictureOf(frame, g);
    EXPECT_EQ(p.moonRadius, 0);
    EXPECT_EQ(p.sunRadius, 0);
  }
}

TEST(LocalViewStep, FarMoonIsDrawnAtTheEdgeCoordinate) {
  const ViewGeometry g = ComputeViewGeometry(400, 318, 18, true, 1.0);
  ViewFrame frame;
  frame.dx = 30000 * g.degPerPixelX * 1.0001;
  frame.dy = -30000 * g.degPerPixelY * 1.0001;
  ViewPicture p = PictureOf(frame, g);
  EXPECT_EQ(p.moonX, 30000);
  EXPECT_EQ(p.moonY, 30000);
  frame.dx = 10 * g.degPerPixelX;   // 10 px to the left
  frame.dy = 20.5 * g.degPerPixelY;  // 20 px up
  p = PictureOf(frame, g);
  EXPECT_EQ(p.moonX, 190);
  EXPECT_EQ(p.moonY, 130);
  frame.altitude = -1.01;
  EXPECT_TRUE(PictureOf(frame, g).darkened);
  frame.altitude = -0.5;
  EXPECT_FALSE(PictureOf(frame, g).darkened);
}

// The dialog shows zone time and turns it back with the same rule, so the
// view starts at the instant shown, also where longitude/15 ends in .5.
TEST(LocalViewStep, CourseZoneTimeRoundTrips) {
  struct Case {
    double longitude;
    double ut;
    double zoneTime;
  };
  const Case cases[] = {
      {7.5, 10.0, 11.0}, {-7.5, 10.0, 9.0}, {22.5, 10.0, 12.0}, {9.1833, 23.5, 0.5},
      {-120.0, 3.0, 19.0},
  };
  for (const Case& c : cases) {
    ViewStartRecord r;
    r.date = {11, 8, 1999};
    r.time = c.ut;
    r.latitude = 48.5;
    r.longitude = c.longitude;
    r.step = 0.5;
    r.deltaT = 64.0 / 3600.0;
    r.refresh = 100;
    const CourseTransfer t = CourseTransferOf(r);
    EXPECT_NEAR(astro::FromPacked(t.packedTime), c.zoneTime, 1e-9) << c.longitude;
    EXPECT_DOUBLE_EQ(t.deltaTSeconds, 64.0);
    const ViewStartRecord back = RecordFromCourse(t);
    EXPECT_NEAR(back.time, c.ut, 1e-9) << c.longitude;
    EXPECT_EQ(back.date.day, 11);
    EXPECT_NEAR(back.longitude, c.longitude, 1.0 / 3600);  // packed to the second
    EXPECT_NEAR(back.deltaT, r.deltaT, 1e-12);
  }
}

TEST(LocalViewStep, CourseStartsAtTheFirstContact) {
  CentralLinePoint p;
  p.date = {11, 8, 1999};
  p.timeUt = 10.5f;
  astro::DateAndHours s = CourseStartInstant(p, 9.25);
  EXPECT_EQ(s.date.day, 11);
  EXPECT_NEAR(s.hours, 9.25, 1e-6);
  // A first contact before midnight of the point's date.
  p.timeUt = 0.05f;
  s = CourseStartInstant(p, 23.95);
  EXPECT_EQ(s.date.day, 10);
  EXPECT_NEAR(s.hours, 23.95, 1e-6);
}

}  // namespace
}  // namespace eclipse
