// The precise contact mode with the precise lunar and solar libraries, against
// contacts found from JPL's DE431 with the same definitions (radii, Delta-T,
// sea-level observer, the Sun's true altitude for sunset; computed by
// tools/reference-precise/precise_reference.mjs into
// tests/data/precise/precise_reference.txt), and against the published
// duration of totality at Dallas in 2024.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/astro/text_forms.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_circumstances.h"
#include "core/eclipse/precise_contacts.h"
#include "tests/core/eclipse/local_test_support.h"

namespace eclipse {
namespace {

using namespace local_test;
namespace dw = data_window;

// The precise entries, bound once through the program's binding.
struct PreciseRoutines {
  lunar::PositionRoutine moon = nullptr;
  lunar::PositionRoutine sun = nullptr;
};

const PreciseRoutines& Precise() {
  static const PreciseRoutines routines = [] {
    static lunar::LibraryHandle moonHandle;
    static lunar::LibraryHandle sunHandle;
    auto fail = [](const std::string& text, const std::string& caption) {
      ADD_FAILURE() << caption << ": " << text;
    };
    const std::string dir = std::string(SELNARA_BIN_DIR) + "/";
    lunar::BindLunarLibrary(dir + SELNARA_LUNOR_ELP_FILE_NAME, moonHandle, fail);
    lunar::BindSolarLibrary(dir + SELNARA_SOL_VSOP87_FILE_NAME, sunHandle, fail);
    return PreciseRoutines{moonHandle.entry, sunHandle.entry};
  }();
  return routines;
}

LocalState PreciseState() {
  LocalState s;
  s.routines.moon = FromLibraryEntry(Precise().moon);
  s.routines.sun = FromLibraryEntry(Precise().sun);
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

TEST(PreciseContacts, FourContactsAndGreatestWithinTwoSecondsOfDe431) {
  ASSERT_NE(Precise().moon, nullptr);
  ASSERT_NE(Precise().sun, nullptr);
  const std::vector<Record> reference = LoadReference("precise/precise_reference.txt");
  std::vector<double> outer;
  std::vector<double> inner;
  int places = 0;
  for (const Record& ref : reference) {
    if (ref.kind != "local") continue;
    ++places;
    SCOPED_TRACE(ref.fields.at("id"));
    const double dt = ref.Number("delta_t_s") / 3600.0;
    LocalState state = PreciseState();
    astro::InitObserverPlace(ref.Number("lat"), ref.Number("lon"), state.place);
    // Start four hours before the reference's first contact.
    state.clock = astro::DateFromCenturies((ref.Number("c1") - 2415020.0 - 4.0 / 24.0) / 36525.0);
    const PreciseContactTimes r = PreciseLocalContacts(state, dt);
    ASSERT_EQ(r.phase, LocalPhase::kTotal);
    const double got[] = {r.contacts.first, r.contacts.second, r.greatest.hours, r.contacts.third,
                          r.contacts.fourth};
    // Nothing counts while the Sun is down: the eclipse is seen from sunrise
    // or until sunset where one falls between the outer contacts.
    const char* keys[] = {ref.Number("sunrise") > 0 ? "sunrise" : "c1", "c2", "greatest", "c3",
                          ref.Number("sunset") > 0 ? "sunset" : "c4"};
    for (int i = 0; i < 5; ++i) {
      const double err = SecondsApart(got[i], HoursOfJd(ref.Number(keys[i])));
      EXPECT_LT(err, 2.0) << keys[i];
      (i == 0 || i == 4 ? outer : inner).push_back(err);
    }
    EXPECT_EQ(r.contacts.maxObscuration, 100.0);
    // The clock is left at greatest eclipse.
    EXPECT_NEAR(state.clock.hours, r.greatest.hours, 1e-9);
  }
  EXPECT_EQ(places, 14);
  std::printf(
      "precise contacts - DE431: outer median %.2f s worst %.2f s, inner and greatest "
      "median %.2f s worst %.2f s (%d places)\n",
      Median(outer), *std::max_element(outer.begin(), outer.end()), Median(inner),
      *std::max_element(inner.begin(), inner.end()), places);
}

}  // namespace
}  // namespace eclipse

namespace eclipse {
namespace {

CentralLineList PrecisePath(const astro::CalendarDate& date, double etHours, double deltaTHours) {
  CentralLineList list;
  list.step = 0.2;
  list.partialPhases = true;
  SolarPathSetup setup;
  setup.routines = PreciseState().routines;
  astro::CalendarDate d = date;
  double t = etHours;
  SilentProgress progress;
  ComputeSolarPath(setup, d, t, deltaTHours, list, progress);
  return list;
}

// Dallas, 8 April 2024: F. Espenak's published local circumstances give
// totality from 18:40:43 to 18:44:34 UT, 3 min 51 s, computed with Delta-T
// 69.2 s and the Moon's radius 0.272281 Earth radii for the inner contacts;
// with both (MoonEarthRU set to that radius) the precise mode gives the same
// times. The data window shows the precise contacts with the nearest
// central-line point's speed and shadow size.
TEST(PreciseContacts, DallasTotalityAsPublished) {
  const double dt = 69.2 / 3600.0;
  const CentralLineList list = PrecisePath({8, 4, 2024}, Hms(18, 18, 29), dt);
  ASSERT_FALSE(list.points.empty());
  LocalState state = PreciseState();
  state.model.moonRadiusUmbra = 0.272281;
  const DataWindowContent w =
      DataWindowContentOf(LocalCircumstancesAt(state, list, 32.7767, -96.7970, dt, {0, true}));
  EXPECT_EQ(w.texts.at(dw::kPhase), "total");
  EXPECT_EQ(w.phaseLevel, kPhaseLevelDeep);
  EXPECT_EQ(w.texts.at(dw::kValueLabel), "Dauer [mm.ss]:");
  EXPECT_NE(w.caption.find("km von Zentrallinie"), std::string::npos);
  EXPECT_NE(w.texts.at(dw::kSpeed), "---");
  const double second = HoursOfText(w.texts.at(dw::kSecondContact));
  const double third = HoursOfText(w.texts.at(dw::kThirdContact));
  EXPECT_LT(SecondsApart(second, Hms(18, 40, 43)), 2.0);
  EXPECT_LT(SecondsApart(third, Hms(18, 44, 34)), 2.0);
  const double shown = astro::FromPacked(std::stod(w.texts.at(dw::kDurationOrObscuration))) * 60.0;
  EXPECT_NEAR(shown, 231.0, 2.0);
  // Each time shown is its contact to the nearest second, never cut: within
  // half a second of the contact computed at the place (the data window
  // starts its search four hours before the list's first point).
  LocalState direct = PreciseState();
  direct.model.moonRadiusUmbra = 0.272281;
  astro::InitObserverPlace(32.7767, -96.7970, direct.place);
  direct.clock = {list.points.front().date, list.points.front().timeUt - 4.0};
  astro::NormaliseClock(direct.clock);
  const PreciseContactTimes exact = PreciseLocalContacts(direct, dt);
  const struct {
    int id;
    double hours;
  } times[] = {{dw::kBegin, exact.contacts.first},
               {dw::kSecondContact, exact.contacts.second},
               {dw::kTime, exact.greatest.hours},
               {dw::kThirdContact, exact.contacts.third},
               {dw::kEnd, exact.contacts.fourth}};
  for (const auto& c : times) {
    EXPECT_LE(SecondsApart(HoursOfText(w.texts.at(c.id)), c.hours), 0.5 + 1e-3)
        << c.id << " " << w.texts.at(c.id);
  }
  std::printf(
      "Dallas 2024 (Delta-T 69.2 s, inner radius 0.272281): %s - %s, %s (published "
      "18.40.43 - 18.44.34, 3.51)\n",
      w.texts.at(dw::kSecondContact).c_str(), w.texts.at(dw::kThirdContact).c_str(),
      w.texts.at(dw::kDurationOrObscuration).c_str());
}

// Partial eclipses and the horizon, against astronomy-engine 2.1.19
// (tests/data/local/local_reference.txt): its Moon differs from DE431 by up
// to 8", which is some 10 s in these slow outer contacts.
TEST(PreciseContacts, PartialPhasesAndTheHorizon) {
  struct Case {
    const char* id;
    const char* begin;  // reference field of "Beginn"
    const char* end;    // reference field of "Ende"
  };
  const Case cases[] = {{"1999-08-11-berlin", "c1", "c4"},
                        {"1999-08-11-kolkata", "c1", "sunset"},
                        {"1999-08-11-halifax", "sunrise", "c4"}};
  const std::vector<Record> reference = LoadReference();
  const double dt = DeltaTHours({11, 8, 1999}, Hms(11, 4, 9));
  const CentralLineList list = PrecisePath({11, 8, 1999}, Hms(11, 4, 9), dt);
  ASSERT_FALSE(list.points.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Record ref = FindRecord(reference, "local", c.id);
    LocalState state = PreciseState();
    const LocalResult r =
        LocalCircumstancesAt(state, list, ref.Number("lat"), ref.Number("lon"), dt, {1, true});
    const DataWindowContent w = DataWindowContentOf(r);
    EXPECT_EQ(r.first.atHorizon, std::string(c.begin) == "sunrise");
    EXPECT_EQ(r.fourth.atHorizon, std::string(c.end) == "sunset");
    EXPECT_EQ(w.texts.at(dw::kPhase), "partiell");
    EXPECT_EQ(w.phaseLevel, kPhaseLevelPartial);
    EXPECT_EQ(w.texts.at(dw::kSecondContact), " ------ ");
    EXPECT_LT(SecondsApart(HoursOfText(w.texts.at(dw::kBegin)), HoursOfJd(ref.Number(c.begin))),
              10.0);
    EXPECT_LT(SecondsApart(HoursOfText(w.texts.at(dw::kEnd)), HoursOfJd(ref.Number(c.end))), 10.0);
    if (std::string(c.end) == "c4" && std::string(c.begin) == "c1") {
      EXPECT_LT(SecondsApart(HoursOfText(w.texts.at(dw::kTime)), HoursOfJd(ref.Number("peak"))),
                10.0);
      EXPECT_NEAR(std::stod(w.texts.at(dw::kDurationOrObscuration)), ref.Number("obsc"), 0.3);
    }
  }
  // No eclipse at all in Sydney.
  LocalState state = PreciseState();
  const DataWindowContent none =
      DataWindowContentOf(LocalCircumstancesAt(state, list, -34.0, 151.0, dt, {0, true}));
  EXPECT_EQ(none.caption, "Keine Finsternis");
  EXPECT_EQ(none.phaseLevel, kPhaseLevelNone);
  EXPECT_EQ(none.texts.at(dw::kBegin), none.texts.at(dw::kTime));
}

// West of where the central line of 8 April 2024 begins (at 16:40 UT, in
// the Pacific) the totality is under way when the Sun rises, some 40 s
// before its end: begin and second contact are both the sunrise, the third
// contact and the end are contacts of the disks.
TEST(PreciseContacts, TotalityUnderWayAtSunrise) {
  const double dt = 69.2 / 3600.0;
  const CentralLineList list = PrecisePath({8, 4, 2024}, Hms(18, 18, 29), dt);
  ASSERT_FALSE(list.points.empty());
  LocalState state = PreciseState();
  const LocalResult r = LocalCircumstancesAt(state, list, -7.31, -158.69, dt, {0, true});
  ASSERT_EQ(r.phase, LocalPhase::kTotal);
  EXPECT_TRUE(r.first.atHorizon);
  EXPECT_TRUE(r.second.atHorizon);
  EXPECT_FALSE(r.third.atHorizon);
  EXPECT_FALSE(r.fourth.atHorizon);
  EXPECT_EQ(r.first.hoursUt, r.second.hoursUt);
  EXPECT_GT(r.third.hoursUt, r.second.hoursUt + 20.0 / 3600.0);
  const DataWindowContent w = DataWindowContentOf(r);
  EXPECT_EQ(w.texts.at(dw::kBegin), w.texts.at(dw::kSecondContact));
}

// An annular phase is central too; with the partial phases not recorded the
// list begins with the central line, long after the place's first contact.
// Reference: astronomy-engine 2.1.19 (tests/data/local/local_reference.txt),
// whose Moon is some seconds of time off in these contacts.
TEST(PreciseContacts, AnnularPhaseFromAListWithoutPartialPhases) {
  const Record ref = FindRecord(LoadReference(), "local", "2023-10-14-albuquerque");
  const astro::CalendarDate date{14, 10, 2023};
  const double dt = DeltaTHours(date, Hms(18, 0, 41));
  CentralLineList list;
  list.step = 0.2;
  list.partialPhases = false;
  SolarPathSetup setup;
  setup.routines = PreciseState().routines;
  astro::CalendarDate d = date;
  double t = Hms(18, 0, 41);
  SilentProgress progress;
  ComputeSolarPath(setup, d, t, dt, list, progress);
  ASSERT_FALSE(list.points.empty());
  ASSERT_GT(list.points.front().timeUt, HoursOfJd(ref.Number("c1")));
  LocalState state = PreciseState();
  const DataWindowContent w = DataWindowContentOf(
      LocalCircumstancesAt(state, list, ref.Number("lat"), ref.Number("lon"), dt, {0, true}));
  EXPECT_EQ(w.texts.at(dw::kPhase), "ringförmig");
  EXPECT_EQ(w.phaseLevel, kPhaseLevelDeep);
  const char* keys[] = {"c1", "c2", "c3", "c4"};
  const int ids[] = {dw::kBegin, dw::kSecondContact, dw::kThirdContact, dw::kEnd};
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(SecondsApart(HoursOfText(w.texts.at(ids[i])), HoursOfJd(ref.Number(keys[i]))), 10.0)
        << keys[i];
  }
}

// The outer contacts follow MoonEarthRP alone, the inner ones MoonEarthRU
// alone: a larger radius begins the phase earlier and ends it later.
TEST(PreciseContacts, EachRadiusMovesItsOwnContacts) {
  const auto contactsWith = [](double rp, double ru) {
    LocalState state = PreciseState();
    state.model.moonRadiusPenumbra = rp;
    state.model.moonRadiusUmbra = ru;
    astro::InitObserverPlace(32.7767, -96.7970, state.place);
    state.clock = {{8, 4, 2024}, 14.0};
    return PreciseLocalContacts(state, 75.0 / 3600.0).contacts;
  };
  const ContactTimes base = contactsWith(0.2725076, 0.27249);
  const ContactTimes outer = contactsWith(0.2735076, 0.27249);
  const ContactTimes inner = contactsWith(0.2725076, 0.27349);
  EXPECT_LT(outer.first, base.first - 3.0 / 3600.0);
  EXPECT_GT(outer.fourth, base.fourth + 3.0 / 3600.0);
  EXPECT_NEAR(outer.second, base.second, 0.1 / 3600.0);
  EXPECT_NEAR(outer.third, base.third, 0.1 / 3600.0);
  EXPECT_LT(inner.second, base.second - 1.0 / 3600.0);
  EXPECT_GT(inner.third, base.third + 1.0 / 3600.0);
  EXPECT_NEAR(inner.first, base.first, 0.1 / 3600.0);
  EXPECT_NEAR(inner.fourth, base.fourth, 0.1 / 3600.0);
}

// With the precise mode off every result is the one of the method in force.
TEST(PreciseContacts, OffLeavesBothMethodsAsTheyAre) {
  ASSERT_TRUE(BindLunor());
  const astro::CalendarDate date{11, 8, 1999};
  const double dt = DeltaTHours(date, Hms(11, 4, 9));
  const CentralLineList list = Path(date, Hms(11, 4, 9), dt);
  for (int method = 0; method < 2; ++method) {
    LocalState a = MakeState();
    LocalState b = MakeState();
    const DataWindowContent direct =
        DataWindowContentOf(method == 0 ? PathCircumstances(a, list, 48.7758, 9.1829, dt)
                                        : OutlineCircumstances(a, list, 48.7758, 9.1829, dt));
    const DataWindowContent chosen =
        DataWindowContentOf(LocalCircumstancesAt(b, list, 48.7758, 9.1829, dt, {method, false}));
    EXPECT_EQ(direct.texts, chosen.texts) << method;
    EXPECT_EQ(direct.caption, chosen.caption);
    EXPECT_EQ(a.clock.hours, b.clock.hours);
  }
}

}  // namespace
}  // namespace eclipse
