// The data window's texts, formatted from the numbers of a local result:
// central, partial, none and the lunar mode's place and time; the rounding
// of durations to whole seconds and of the precise instants to the nearest
// second against the cut of the default methods.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/eclipse/data_window_content.h"

namespace eclipse {
namespace {

namespace dw = data_window;

// One second in hours, the unit of the instants in LocalResult.
constexpr double kSecond = 1.0 / 3600.0;

// A complete central result whose third contact is left unset, so that the placeholder text for a
// missing contact shows up beside real times. Tests change single fields of it.
LocalResult CentralSample(std::int16_t shadowType) {
  LocalResult r;
  r.phase = shadow::IsTotal(shadowType) ? LocalPhase::kTotal : LocalPhase::kAnnular;
  r.latitude = 48.5;
  r.longitude = -9.25;
  r.date = {11, 8, 1999};
  r.timeUt = 10.5;
  r.first.hoursUt = 9.25;
  r.second.hoursUt = 10.48;
  r.fourth.hoursUt = 11.9;
  r.durationSeconds = 137;
  r.speedKmH = 2456.7;
  r.shadowDiameterKm = 112.5;
  r.pathWidthKm = 110.6;
  r.distanceKm = 12.34;
  r.shadowType = shadowType;
  return r;
}

TEST(DataWindowContent, CentralTextsAndStoredPoint) {
  const DataWindowContent c = DataWindowContentOf(CentralSample(shadow::kTotal));
  EXPECT_EQ(c.caption, "12.3 km von Zentrallinie");
  // Angles and times are shown in base 60, not as decimals: 48.5 degrees become 48.30, -9.25
  // become -9.15, and 10.48 h are 10 h 28.8 min, hence 10.28.48. The 137 s are 2 min 17 s.
  const std::map<int, std::string> expected = {{dw::kValueLabel, "Dauer [mm.ss]:"},
                                               {dw::kLatitude, "  48.30"},
                                               {dw::kLongitude, "  -9.15"},
                                               {dw::kTime, "10.30.00"},
                                               {dw::kDate, "11.08.1999"},
                                               {dw::kBegin, "09.15.00"},
                                               {dw::kEnd, "11.54.00"},
                                               {dw::kSecondContact, "10.28.48"},
                                               {dw::kThirdContact, " ------ "},
                                               {dw::kShadowDiameter, " 112.5 / 110.6"},
                                               {dw::kDurationOrObscuration, "  2.17"},
                                               {dw::kSpeed, "2456.7"},
                                               {dw::kPhase, "total"}};
  // Comparing the whole map also catches a text that is missing or was added for another control.
  EXPECT_EQ(c.texts, expected);
  EXPECT_EQ(c.phaseLevel, kPhaseLevelDeep);
  EXPECT_DOUBLE_EQ(c.firstContact, 9.25);
  // The point the local view, the star chart and the place dialogs read back.
  EXPECT_EQ(c.point.duration, 217);
  // Speed and shadow diameter are stored as whole tenths: 2456.7 becomes 24567 and 112.5 becomes
  // 1125.
  EXPECT_EQ(c.point.speed, 24567);
  EXPECT_EQ(c.point.shadowDiameter, 1125);
  EXPECT_EQ(c.point.shadowType, shadow::kTotal);
  EXPECT_EQ(c.point.timeUt, 10.5f);
  EXPECT_EQ(c.point.centerLat, 48.5);
  EXPECT_EQ(c.point.date, (astro::CalendarDate{11, 8, 1999}));

  // The result's phase only tells total from annular, so the suffix for the non-central kinds has
  // to come from the shadow type.
  const struct {
    std::int16_t type;
    const char* phase;
  } phases[] = {{shadow::kTotal, "total"},
                {shadow::kTotalNonCentral, "total (NZ)"},
                {shadow::kAnnular, "ringförmig"},
                {shadow::kAnnularNonCentral, "ringförmig (NZ)"}};
  for (const auto& p : phases) {
    EXPECT_EQ(DataWindowContentOf(CentralSample(p.type)).texts.at(dw::kPhase), p.phase);
  }
  // A distance of zero is a valid value and must still give the caption with the distance.
  LocalResult onTheLine = CentralSample(shadow::kTotal);
  onTheLine.distanceKm = 0;
  EXPECT_EQ(DataWindowContentOf(onTheLine).caption, "0.0 km von Zentrallinie");
}

// Durations are rounded to whole seconds (halves to even) before they are
// packed: 2 min 59.7 s shows 3.00, never 2.60.
TEST(DataWindowContent, DurationRoundsToWholeSecondsAcrossTheMinute) {
  // The packed form is minutes times 100 plus seconds: 179.7 s round to 180 s, which is 3 min and
  // packs to 300. The two halves go to the even neighbour, 59.5 up to 60 and 58.5 down to 58.
  const struct {
    double seconds;
    const char* text;
    std::int16_t packed;
  } cases[] = {{137.0, "  2.17", 217}, {179.7, "  3.00", 300}, {59.5, "  1.00", 100},
               {58.5, "  0.58", 58},   {0.4, "  0.00", 0},     {599.6, " 10.00", 1000}};
  for (const auto& c : cases) {
    LocalResult r = CentralSample(shadow::kTotal);
    r.durationSeconds = c.seconds;
    const DataWindowContent w = DataWindowContentOf(r);
    EXPECT_EQ(w.texts.at(dw::kDurationOrObscuration), c.text) << c.seconds;
    EXPECT_EQ(w.point.duration, c.packed) << c.seconds;
  }
}

// The default methods' instants are cut to the second; the precise ones
// are rounded to the nearest second, in the texts, the stored point and
// the first contact alike.
TEST(DataWindowContent, PreciseInstantsToTheNearestSecond) {
  const double justBefore11 = 11.0 - 0.4 * kSecond;  // 10:59:59.6
  const struct {
    bool nearestSecond;
    const char* time;
    const char* begin;
    const char* third;
  } cases[] = {{false, "10.59.59", "09.15.29", "10.59.59"},
               {true, "11.00.00", "09.15.30", "11.00.00"}};
  for (const auto& c : cases) {
    LocalResult r = CentralSample(shadow::kTotal);
    r.nearestSecond = c.nearestSecond;
    r.timeUt = justBefore11;
    // Slightly more than half a second past 09:15:29, so that cutting gives 29 and rounding gives
    // 30 without hanging on how an exact half is represented.
    r.first.hoursUt = 9.25 + 29.5001 * kSecond;
    r.third.hoursUt = justBefore11;
    const DataWindowContent w = DataWindowContentOf(r);
    EXPECT_EQ(w.texts.at(dw::kTime), c.time) << c.nearestSecond;
    EXPECT_EQ(w.texts.at(dw::kBegin), c.begin) << c.nearestSecond;
    EXPECT_EQ(w.texts.at(dw::kThirdContact), c.third) << c.nearestSecond;
    EXPECT_EQ(w.texts.at(dw::kEnd), "11.54.00");
    // By default only the texts are cut; the stored point and the first contact keep the fraction
    // of a second. With nearestSecond the rounded instant itself is stored, here exactly 11.0.
    EXPECT_EQ(w.point.timeUt, static_cast<float>(c.nearestSecond ? 11.0 : justBefore11));
    EXPECT_DOUBLE_EQ(w.firstContact, c.nearestSecond ? 9.25 + 30 * kSecond : r.first.hoursUt);
  }
}

// The obscuration to 0.1 %; what it rounds to decides caption, phase and
// level: more than 99.0 % counts as deep, 0.0 % as no eclipse.
TEST(DataWindowContent, PartialTextsAndPhaseLevels) {
  // The rows sit on both sides of each limit. 99.06 rounds to 99.1 and is deep, while 99.0 is not
  // above the limit. 0.04 rounds to 0.0 and is shown as no eclipse although the result's phase is
  // partial.
  const struct {
    double percent;
    const char* value;
    const char* caption;
    const char* phase;
    int level;
  } cases[] = {
      {97.3, " 97.3 %", "Partielle Finsternis", "partiell", kPhaseLevelPartial},
      {99.0, " 99.0 %", "Partielle Finsternis", "partiell", kPhaseLevelPartial},
      {99.06, " 99.1 %", "Partielle Finsternis", "partiell", kPhaseLevelDeep},
      {0.1, "  0.1 %", "Partielle Finsternis", "partiell", kPhaseLevelPartial},
      {0.04, "  0.0 %", "Keine Finsternis", "Keine Finsternis", kPhaseLevelNone},
  };
  for (const auto& c : cases) {
    LocalResult r;
    r.phase = LocalPhase::kPartial;
    r.latitude = 48.5;
    r.longitude = -9.25;
    r.date = {11, 8, 1999};
    r.timeUt = 10.5;
    r.first.hoursUt = 9.25;
    r.fourth.hoursUt = 11.9;
    r.obscurationPercent = c.percent;
    const DataWindowContent w = DataWindowContentOf(r);
    EXPECT_EQ(w.texts.at(dw::kDurationOrObscuration), c.value);
    EXPECT_EQ(w.caption, c.caption);
    EXPECT_EQ(w.texts.at(dw::kPhase), c.phase);
    EXPECT_EQ(w.phaseLevel, c.level) << c.percent;
    EXPECT_EQ(w.texts.at(dw::kValueLabel), "Bedeckungsgrad:");
    // Values that exist only for a central eclipse get three dashes, whereas the missing contacts
    // get the longer placeholder.
    EXPECT_EQ(w.texts.at(dw::kShadowDiameter), "---");
    EXPECT_EQ(w.texts.at(dw::kSpeed), "---");
    EXPECT_EQ(w.texts.at(dw::kSecondContact), " ------ ");
    EXPECT_EQ(w.texts.at(dw::kThirdContact), " ------ ");
    EXPECT_EQ(w.texts.at(dw::kTime), "10.30.00");
    EXPECT_EQ(w.texts.at(dw::kBegin), "09.15.00");
    EXPECT_EQ(w.texts.at(dw::kEnd), "11.54.00");
    // Without a central phase the duration field carries the obscuration in tenths of a percent:
    // 97.3 is stored as 973 and 99.06 as 991.
    EXPECT_EQ(w.point.duration, static_cast<std::int16_t>(std::lround(10 * c.percent)));
    EXPECT_EQ(w.point.shadowType, 0);
  }
}

// Without an eclipse begin and end show the instant the search ended at,
// cut to the second; so does the time of 233, from the stored float.
TEST(DataWindowContent, NoEclipseShowsTheInstantAsBeginAndEnd) {
  // No phase is set, so this also pins that a default result means no eclipse.
  LocalResult r;
  r.latitude = -34.0;
  r.longitude = 151.0;
  r.date = {11, 8, 1999};
  // With 59.7 s cutting shows 10.30.59, where rounding would show 10.31.00.
  r.timeUt = 10.5 + 59.7 * kSecond;
  const DataWindowContent w = DataWindowContentOf(r);
  EXPECT_EQ(w.caption, "Keine Finsternis");
  EXPECT_EQ(w.phaseLevel, kPhaseLevelNone);
  EXPECT_EQ(w.texts.at(dw::kBegin), "10.30.59");
  EXPECT_EQ(w.texts.at(dw::kEnd), "10.30.59");
  EXPECT_EQ(w.texts.at(dw::kTime), "10.30.59");
  EXPECT_EQ(w.point.timeUt, static_cast<float>(r.timeUt));
  EXPECT_EQ(w.texts.at(dw::kDurationOrObscuration), "  0.0 %");
  // The first contact falls back to the instant itself, uncut, unlike the text for the begin.
  EXPECT_DOUBLE_EQ(w.firstContact, r.timeUt);
}

TEST(DataWindowContent, PlaceAndTimeOnly) {
  LocalResult r;
  // This flag alone selects the mode; the phase is left at its default.
  r.placeAndTimeOnly = true;
  r.latitude = 48.5;
  r.longitude = -9.25;
  r.date = {11, 8, 1999};
  r.timeUt = 20.5;
  const DataWindowContent c = DataWindowContentOf(r);
  EXPECT_EQ(c.caption, "Mondfinsternis");
  EXPECT_EQ(c.texts.at(dw::kTime), "20.30.00");
  EXPECT_EQ(c.texts.at(dw::kDate), "11.08.1999");
  EXPECT_EQ(c.texts.at(dw::kPhase), "---");
  EXPECT_EQ(c.texts.at(dw::kValueLabel), "Dauer [mm.ss]:");
  for (int id : {dw::kBegin, dw::kEnd, dw::kShadowDiameter, dw::kDurationOrObscuration, dw::kSpeed,
                 dw::kSecondContact, dw::kThirdContact}) {
    // The unused controls must be present with dashes: at() throws on a missing key, which fails
    // the test.
    EXPECT_EQ(c.texts.at(id), "---") << id;
  }
  // The level is deep here although no phase was given, so it must not be read as a sign of a
  // central solar eclipse. The shadow type checked next tells the two apart.
  EXPECT_EQ(c.phaseLevel, kPhaseLevelDeep);
  EXPECT_EQ(c.point.shadowType, kPlaceAndTimeOnly);
  EXPECT_DOUBLE_EQ(c.firstContact, 20.5);
}

}  // namespace
}  // namespace eclipse
