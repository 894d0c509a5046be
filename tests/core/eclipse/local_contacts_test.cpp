// The building blocks of the local circumstances on fixtures whose answers
// are known in closed form: the obscuration of a Moon in the zenith, a Moon
// that never leaves the umbra, the crossing test of the umbra outline, the
// merging of central and outer contacts, and the texts of the data window.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/astro/math_util.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_circumstances.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/umbra_outline.h"

namespace eclipse {
namespace {

namespace dw = data_window;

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

CentralLinePoint SamplePoint(std::int16_t type) {
  CentralLinePoint p;
  p.centerLat = 48.5;
  p.centerLon = -9.25;
  p.date = {11, 8, 1999};
  p.timeUt = 10.5f;
  p.duration = 217;
  p.speed = 24567;
  p.shadowDiameter = 1125;
  p.shadowType = type;
  return p;
}

TEST(DataWindowContent, CentralTexts) {
  const DataWindowContent c = ShowCentralData(SamplePoint(7), 9.25, 10.48, -1, 11.9, 55.3, 12.34);
  EXPECT_EQ(c.caption, "12.3 km von Zentrallinie");
  EXPECT_EQ(c.texts.at(dw::kValueLabel), "Dauer [mm.ss]:");
  EXPECT_EQ(c.texts.at(dw::kLatitude), "  48.30");
  EXPECT_EQ(c.texts.at(dw::kLongitude), "  -9.15");
  EXPECT_EQ(c.texts.at(dw::kTime), "10.30.00");
  EXPECT_EQ(c.texts.at(dw::kDate), "11.08.1999");
  EXPECT_EQ(c.texts.at(dw::kBegin), "09.15.00");
  EXPECT_EQ(c.texts.at(dw::kEnd), "11.54.00");
  EXPECT_EQ(c.texts.at(dw::kSecondContact), "10.28.48");
  EXPECT_EQ(c.texts.at(dw::kThirdContact), " ------ ");
  EXPECT_EQ(c.texts.at(dw::kShadowDiameter), " 112.5 / 110.6");
  EXPECT_EQ(c.texts.at(dw::kDurationOrObscuration), "  2.17");
  EXPECT_EQ(c.texts.at(dw::kSpeed), "2456.7");
  EXPECT_EQ(c.texts.at(dw::kPhase), "total");
  EXPECT_EQ(c.phaseLevel, kPhaseLevelDeep);
  EXPECT_DOUBLE_EQ(c.firstContact, 9.25);
  EXPECT_EQ(c.point.duration, 217);

  const struct {
    std::int16_t type;
    const char* phase;
  } phases[] = {{7, "total"}, {6, "total (NZ)"}, {3, "ringförmig"}, {2, "ringförmig (NZ)"}};
  for (const auto& p : phases) {
    EXPECT_EQ(ShowCentralData(SamplePoint(p.type), 9, 10, 10.1, 11, 1, 0).texts.at(dw::kPhase),
              p.phase);
  }
  EXPECT_EQ(ShowCentralData(SamplePoint(7), 9, 10, 10.1, 11, 1, 0).caption,
            "0.0 km von Zentrallinie");
}

TEST(DataWindowContent, PlaceAndTimeOnly) {
  const DataWindowContent c =
      ShowCentralData(SamplePoint(kPlaceAndTimeOnly), 20.5, -1, -1, -1, 0, 0);
  EXPECT_EQ(c.caption, "Mondfinsternis");
  EXPECT_EQ(c.texts.at(dw::kTime), "20.30.00");
  EXPECT_EQ(c.texts.at(dw::kDate), "11.08.1999");
  EXPECT_EQ(c.texts.at(dw::kPhase), "---");
  for (int id : {dw::kBegin, dw::kEnd, dw::kShadowDiameter, dw::kDurationOrObscuration, dw::kSpeed,
                 dw::kSecondContact, dw::kThirdContact}) {
    EXPECT_EQ(c.texts.at(id), "---") << id;
  }
  EXPECT_EQ(c.phaseLevel, kPhaseLevelDeep);
}

TEST(DataWindowContent, PartialTextsAndPhaseLevels) {
  const struct {
    std::int16_t tenths;
    const char* value;
    const char* caption;
    const char* phase;
    int level;
  } cases[] = {
      {973, " 97.3 %", "Partielle Finsternis", "partiell", kPhaseLevelPartial},
      {990, " 99.0 %", "Partielle Finsternis", "partiell", kPhaseLevelPartial},
      {991, " 99.1 %", "Partielle Finsternis", "partiell", kPhaseLevelDeep},
      {1, "  0.1 %", "Partielle Finsternis", "partiell", kPhaseLevelPartial},
      {0, "  0.0 %", "Keine Finsternis", "Keine Finsternis", kPhaseLevelNone},
  };
  for (const auto& c : cases) {
    CentralLinePoint p = SamplePoint(0);
    p.duration = c.tenths;
    const DataWindowContent w = ShowPartialData(p, 9.25, 11.9);
    EXPECT_EQ(w.texts.at(dw::kDurationOrObscuration), c.value);
    EXPECT_EQ(w.caption, c.caption);
    EXPECT_EQ(w.texts.at(dw::kPhase), c.phase);
    EXPECT_EQ(w.phaseLevel, c.level) << c.tenths;
    EXPECT_EQ(w.texts.at(dw::kValueLabel), "Bedeckungsgrad:");
    EXPECT_EQ(w.texts.at(dw::kShadowDiameter), "---");
    EXPECT_EQ(w.texts.at(dw::kSpeed), "---");
    EXPECT_EQ(w.texts.at(dw::kSecondContact), " ------ ");
    EXPECT_EQ(w.texts.at(dw::kThirdContact), " ------ ");
    EXPECT_EQ(w.texts.at(dw::kTime), "10.30.00");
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
