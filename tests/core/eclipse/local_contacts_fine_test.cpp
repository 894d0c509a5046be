// The fine pass of the contact search against instants known independently:
// a Moon moving at a constant rate straight through the umbra's centre, whose
// contacts follow from the disk radii alone, and a partial eclipse still
// growing at sunset, whose fourth contact is the sunset found by bisection;
// without an eclipse, the smallest separation found by sampling every minute.

#include <gtest/gtest.h>

#include <cmath>

#include "core/astro/calendar.h"
#include "core/astro/math_util.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"
#include "core/eclipse/apparent_places.h"
#include "core/eclipse/local_contacts.h"
#include "tests/core/eclipse/local_test_support.h"

namespace eclipse {
namespace {

using astro::kHoursPerCentury;

// The Moon at 60 Earth radii on the ecliptic, at the antisolar point at tMid
// (ET centuries) and moving away from it by rateDegPerHour: its separation
// from the umbra's centre is rate * |t - tMid| exactly.
LocalState CrossingMoon(double tMid, double rateDegPerHour) {
  LocalState s;
  s.routines.moon = [tMid, rateDegPerHour](double t, double& lon, double& lat, double& dist) {
    astro::AstroContext sun;
    astro::SunPosition(t, sun);
    const double offsetDeg = rateDegPerHour * (t - tMid) * kHoursPerCentury;
    lon = sun.trueLongitude - kSolarAberrationRad + astro::kPi + offsetDeg * astro::kDegToRad;
    lat = 0;
    dist = 60.0;
  };
  return s;
}

// The umbra's and the Moon's angular radii (degrees) for a Moon at 60 Earth
// radii: the umbra 1.02 atan(1/60 - 0.0046/R) with R the Sun's distance in
// AU, the Moon 0.27249 Earth radii seen from 60.
struct Radii {
  double umbra;
  double moon;
};

Radii RadiiAt(double t) {
  astro::AstroContext sun;
  astro::SunPosition(t, sun);
  const double umbra = 1.02 * std::atan(1.0 / 60.0 - 0.0046 / sun.radiusVector) * astro::kRadToDeg;
  const double moon = std::atan(0.27249 / 60.0) * astro::kRadToDeg;
  return {umbra, moon};
}

// The ephemeris as LocalContacts fits it for a search from start (UT) with
// Delta-T dt (hours).
EphemerisCache CacheOfTheSearch(LocalState& state, const astro::DateAndHours& start, double dt) {
  astro::MeanObliquity(start.date, state.context);
  ApparentPlacesSource source(state.routines, state.context);
  EphemerisCache cache;
  FitEphemeris(astro::CenturiesFromDate(start.date, start.hours) + dt / kHoursPerCentury, cache,
               source);
  return cache;
}

// Each contact is the first fine instant (0.9 s) after the disks touch: at
// most one step late, never early. Several starting instants put the
// contacts at different places between the steps.
TEST(LocalContactsFinePass, ContactsOfAStraightCrossingWithinOneFineStep) {
  const astro::CalendarDate date{21, 1, 2019};
  const double rate = 0.55;  // degrees per hour, about the Moon's
  for (double startHours : {1.0, 1.0 + 0.37 / 3600.0, 1.0 + 0.61 / 3600.0, 1.0 + 0.83 / 3600.0}) {
    SCOPED_TRACE(startHours);
    const double tStart = astro::CenturiesFromDate(date, startHours);
    const double tMid = tStart + 4.0 / kHoursPerCentury;
    LocalState state = CrossingMoon(tMid, rate);
    state.clock = {date, startHours};
    const ContactTimes c = LocalContacts(state, EclipseMode::kLunar, 0.0);

    const Radii r = RadiiAt(tMid);
    const double midHours = startHours + 4.0;
    const double outer = (r.umbra + r.moon) / rate;
    const double inner = (r.umbra - r.moon) / rate;
    const double expected[] = {midHours - outer, midHours - inner, midHours + inner,
                               midHours + outer};
    const double found[] = {c.first, c.second, c.third, c.fourth};
    for (int i = 0; i < 4; ++i) {
      const double lateSeconds = (found[i] - expected[i]) * 3600.0;
      EXPECT_GE(lateSeconds, -0.01) << "contact " << i + 1;
      EXPECT_LE(lateSeconds, 0.91) << "contact " << i + 1;
    }
    EXPECT_DOUBLE_EQ(c.maxObscuration, 100.0);
  }
}

// 11 August 2018 at 48.1 N, 131.3 E: the partial eclipse is still growing
// when the Sun sets, so the fourth contact is the sunset. It must be the
// first fine instant after the sunset, not the last coarse instant before it.
TEST(LocalContactsFinePass, FourthContactAtSunsetOfAGrowingEclipse) {
  ASSERT_TRUE(local_test::BindLunor());
  const astro::CalendarDate date{11, 8, 2018};
  const double etHours = 9.0 + 46.0 / 60.0;
  const double dt = local_test::DeltaTHours(date, etHours);
  LocalState state = local_test::MakeState();
  astro::InitObserverPlace(48.1, 131.3, state.place);
  state.clock = {date, etHours - 6.0 - dt};
  astro::NormaliseClock(state.clock);
  const astro::DateAndHours start = state.clock;
  const ContactTimes c = LocalContacts(state, EclipseMode::kSolar, dt);

  // Sunset by bisection on the Sun's altitude over the same ephemeris.
  const EphemerisCache cache = CacheOfTheSearch(state, start, dt);
  const double t0 = astro::CenturiesFromDate(start.date, start.hours);
  auto sunUp = [&](double hoursAfterStart) {
    return ObscurationAt(cache, EclipseMode::kSolar, t0 + hoursAfterStart / kHoursPerCentury,
                         start.hours + hoursAfterStart, dt, state.place)
        .sunUp;
  };
  double up = 6.0;
  double down = 7.0;
  ASSERT_TRUE(sunUp(up));
  ASSERT_FALSE(sunUp(down));
  while (down - up > 1e-7) {
    const double mid = (up + down) / 2.0;
    (sunUp(mid) ? up : down) = mid;
  }
  const double sunset = start.hours + down;

  ASSERT_GT(c.fourth, 0);
  const double lateSeconds = (c.fourth - sunset) * 3600.0;
  EXPECT_GE(lateSeconds, -0.01);
  EXPECT_LE(lateSeconds, 0.91);
  EXPECT_GT(c.maxObscuration, 42.17);  // the coarse pass's last value with the Sun up is 42.166
}

// Without an eclipse the search leaves the clock at the smallest separation
// with the Sun up on its one-minute lattice. The search steps over most of
// the lattice; the instant must be the one a sample of every minute finds.
TEST(LocalContactsFinePass, NoEclipseLeavesTheClockAtTheSmallestSeparation) {
  ASSERT_TRUE(local_test::BindLunor());
  const astro::CalendarDate date{11, 8, 1999};
  const double etHours = 11.0 + 4.0 / 60.0;
  const double dt = local_test::DeltaTHours(date, etHours);
  const struct {
    double lat;
    double lon;
  } places[] = {{-33.9, 18.4}, {-54.8, -68.3}, {35.68, 139.69}, {-37.8, 145.0}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.lat);
    LocalState state = local_test::MakeState();
    astro::InitObserverPlace(place.lat, place.lon, state.place);
    state.clock = {date, etHours - 6.0 - dt};
    astro::NormaliseClock(state.clock);
    const astro::DateAndHours start = state.clock;
    const ContactTimes c = LocalContacts(state, EclipseMode::kSolar, dt);
    ASSERT_EQ(c.maxObscuration, 0.0);

    const EphemerisCache cache = CacheOfTheSearch(state, start, dt);
    const double t0 = astro::CenturiesFromDate(start.date, start.hours);
    // The lattice as the search builds it: the same additions, the time of
    // day wrapped at 24 h.
    const double tEnd = t0 + kContactWindowHours / kHoursPerCentury;
    double t = t0;
    double hours = start.hours;
    double smallest = 100;
    double smallestT = 0;
    while (t <= tEnd) {
      const ObscurationSample o = ObscurationAt(cache, EclipseMode::kSolar, t, hours, dt, state.place);
      EXPECT_EQ(o.sunUp ? o.obscuration : 0.0, 0.0);
      if (o.sunUp && o.separation < smallest) {
        smallest = o.separation;
        smallestT = t;
      }
      t += kCoarseStepHours / kHoursPerCentury;
      hours += kCoarseStepHours;
      if (hours >= 24.0) hours -= 24.0;
    }
    ASSERT_LT(smallest, 100.0);
    const astro::DateAndHours expected = astro::DateFromCenturies(smallestT);
    EXPECT_EQ(state.clock.date, expected.date);
    EXPECT_EQ(state.clock.hours, expected.hours);
  }
}

}  // namespace
}  // namespace eclipse
