// The building blocks of the local circumstances on fixtures whose answers
// are known in closed form: the obscuration of a Moon in the zenith, a Moon
// that never leaves the umbra, the crossing test of the umbra outline, the
// merging of central and outer contacts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/astro/math_util.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"
#include "core/eclipse/local_circumstances.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/umbra_outline.h"

namespace eclipse {
namespace {

class FixedPlaces : public EphemerisSource {
 public:
  explicit FixedPlaces(const SunMoonPlace& p) : p_(p) {}
  SunMoonPlace ApparentPlaces(double) override { return p_; }

 private:
  SunMoonPlace p_;
};

// The Moon 61 Earth radii from the centre, straight above an observer on the
// equator with the Sun behind it at 1 AU: the observer is 60 radii from the
// Moon, and the covered part of the Sun is the ratio of the disk areas.
TEST(ObscurationAt, MoonInTheZenithIsOneEarthRadiusNearer) {
  SunMoonPlace p;
  p.sunRaHours = 6.0;
  p.moonRaHours = 6.0;
  p.moonDistEarthRadii = 61.0;
  p.sunDistEarthRadii = 23454.8;
  FixedPlaces source(p);
  EphemerisCache cache;
  const double t = 1.2;
  FitEphemeris(t, cache, source);
  const double hours = 10.0;
  const double lon = (6.0 - astro::GreenwichSiderealTime(t, hours)) * 15.0;
  const astro::ObserverPlace place = astro::InitObserverPlace(0.0, lon);

  const ObscurationSample o = ObscurationAt(cache, EclipseMode::kSolar, t, hours, 0.0, place);
  const double moonSd = 15.612478 / 60.0;
  const double sunSd = 0.266564;
  EXPECT_TRUE(o.sunUp);
  EXPECT_NEAR(o.separation, 0.0, 1e-6);
  EXPECT_NEAR(o.obscuration, 100.0 * moonSd * moonSd / (sunSd * sunSd), 1e-6);

  // Lunar mode ignores the place and the horizon: the Moon on the Sun's side
  // of the sky is far from the umbra.
  const ObscurationSample l = ObscurationAt(cache, EclipseMode::kLunar, t, hours, 0.0, place);
  EXPECT_TRUE(l.sunUp);
  EXPECT_NEAR(l.separation, 180.0, 1e-6);
  EXPECT_EQ(l.obscuration, 0.0);
}

// A Moon kept at the centre of the umbra is eclipsed for the whole window:
// the search ends with the window (and looks at nothing before it), the first
// and second contact at its start and no fourth contact.
TEST(LocalContacts, EclipseLastingBeyondTheWindowEndsWithIt) {
  LocalState state;
  state.routines.moon = [](double t, double& lon, double& lat, double& dist) {
    astro::AstroContext sun;
    astro::SunPosition(t, sun);
    lon = sun.trueLongitude + astro::kPi;
    lat = 0;
    dist = 60.0;
  };
  state.clock = {{21, 1, 2019}, 2.0};
  const ContactTimes c = LocalContacts(state, EclipseMode::kLunar, 0.0);
  EXPECT_DOUBLE_EQ(c.maxObscuration, 100.0);
  EXPECT_NEAR(c.first, 2.0, 1e-9);
  EXPECT_NEAR(c.second, 2.0, kFineStepHours + 1e-9);
  EXPECT_EQ(c.fourth, -1);
}

std::vector<OutlineVertex> Ring(std::vector<std::pair<float, float>> xy) {
  std::vector<OutlineVertex> r;
  for (auto [x, y] : xy) r.push_back({x, y, false});
  return r;
}

TEST(InsideOutline, CrossingsOfTheLineThroughTheObserver) {
  struct Case {
    const char* name;
    std::vector<OutlineVertex> ring;
    bool inside;
    double distance;  // when outside
  };
  const std::vector<Case> cases = {
      {"square around", Ring({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}), true, 2.0},
      {"square to the right", Ring({{0.5, -1}, {2, -1}, {2, 1}, {0.5, 1}}), false, 0.5},
      {"square above", Ring({{-1, 0.25}, {1, 0.25}, {1, 2}, {-1, 2}}), false, 0.25},
      // The line through the observer passes through a vertex where the ring
      // turns back: two touches, outside.
      {"vertex touching the line", Ring({{1, 0}, {2, 1}, {1, 2}, {0.5, 1}}), false,
       1 / std::sqrt(1.25)},
      // A vertex on the line where the ring goes on across: one crossing on
      // each side, inside.
      {"vertex on the line, crossing", Ring({{-1, 0}, {0, -1}, {1, 0}, {0, 1}}), true, 2.0},
      // An edge along the line through the observer: inside at once.
      {"edge through the observer", Ring({{-1, 0}, {1, 0}, {1, 1}, {-1, 1}}), true, 2.0},
  };
  for (const Case& c : cases) {
    const InsideTest t = InsideOutline(c.ring);
    EXPECT_EQ(t.inside, c.inside) << c.name;
    EXPECT_FALSE(t.empty) << c.name;
    EXPECT_NEAR(t.distance, c.distance, 1e-6) << c.name;
  }
  const InsideTest empty = InsideOutline(Ring({{-1, -1}, {1, 1}}));
  EXPECT_TRUE(empty.empty);
  EXPECT_FALSE(empty.inside);
}

TEST(MergeCentralContacts, SecondOrThirdWithinTwoHoursReplaceTheOuterContacts) {
  struct Case {
    double first, second, third, fourth;
    double mergedFirst, mergedFourth;
  };
  const double m = 1.0 / 60.0;
  const Case cases[] = {
      {10.0, 11.0, 11.1, 12.0, 10.0, 12.0},  // ordered: nothing changes
      {12.0, 12.0 - 1.0 - 59 * m, 12.2, 12.5, 12.0 - 1.0 - 59 * m, 12.5},  // 1 h 59 min before
      {12.0, 10.0, 12.2, 12.5, 12.0, 12.5},                                // 2 h before: kept
      {10.0, 11.0, 11.5, 11.0, 10.0, 11.5},  // fourth before the third
      {0.1, 23.9, 0.05, 1.0, 23.9, 1.0},     // across midnight
  };
  for (const Case& c : cases) {
    double first = c.first;
    double fourth = c.fourth;
    MergeCentralContacts(first, c.second, c.third, fourth);
    EXPECT_NEAR(first, c.mergedFirst, 1e-12) << c.first << " " << c.second;
    EXPECT_NEAR(fourth, c.mergedFourth, 1e-12) << c.third << " " << c.fourth;
  }
}

TEST(DurationFactor, ChordOfTheShadowOffTheCentralLine) {
  const astro::Vec3 a{0, 0, 0};
  const astro::Vec3 b{100, 0, 0};
  const astro::Vec3 limit{30, 50, 0};
  EXPECT_DOUBLE_EQ(ComputeDurationFactor({50, 0, 0}, a, b, limit).factor, 1.0);
  EXPECT_DOUBLE_EQ(ComputeDurationFactor({50, 30, 0}, a, b, limit).factor, 0.8);
  const DurationFactor outside = ComputeDurationFactor({50, 60, 0}, a, b, limit);
  EXPECT_EQ(outside.factor, -1);
  EXPECT_DOUBLE_EQ(outside.halfWidthKm, 50.0);
  EXPECT_DOUBLE_EQ(outside.placeKm, 60.0);
  EXPECT_EQ(ComputeDurationFactor({150, 10, 0}, a, b, limit).factor, -1);  // beyond b
}

}  // namespace
}  // namespace eclipse
