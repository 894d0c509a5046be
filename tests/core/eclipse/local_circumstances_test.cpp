// Local circumstances of real solar eclipses at real places, computed through
// the lunar library loaded at run time, by both methods of the central phase.
//
// References: tests/data/local/local_reference.txt (astronomy-engine 2.1.19,
// the program's Delta-T rule on both sides, UT); for Dallas also the
// published times of F. Espenak's predictions for the 2024 eclipse as
// announced for the city (partial phase 17:23-20:02 UT, totality 18:40:43 to
// 18:44:34 UT, 3 min 51 s). Instants of greatest eclipse (TD) from Espenak
// and Meeus, "Five Millennium Canon of Solar Eclipses" (NASA/TP-2006-214141).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/astro/text_forms.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_circumstances.h"
#include "core/eclipse/local_contacts.h"
#include "tests/core/eclipse/local_test_support.h"

namespace eclipse {
namespace {

using namespace local_test;
namespace dw = data_window;

struct PlaceCase {
  const char* id;  // as in the reference file
  astro::CalendarDate date;
  double greatestTd;     // Canon, hours TD
  bool central;          // the place lies in the umbral (antumbral) path
  bool beginsAtSunrise;  // the eclipse is in progress at sunrise
  bool endsAtSunset;     // the Sun sets during the eclipse
  const char* phase;     // text of control 235
  int phaseLevel;
  double centralContactS;  // tolerance of the second and third contact
  double durationS;        // tolerance of the central duration
};

// Tolerances from the accuracy of the theories behind the program (the Moon
// to some arc seconds, the low-precision Sun to about 10"): the Moon moves
// its own diameter in an hour, so 10" are 20 s for the outer contacts, which
// pass slowly and at a shallow angle. The same error shifts the path by about
// 10 km (the path tests see 10 km median): near the central line that
// changes the duration by a few seconds only, but half-way to a limit (Dallas
// lies 49 km off the line of a 198 km path) the duration changes by 1.5 s per
// km, and the contacts by half of that.
constexpr double kOuterContactS = 60.0;
constexpr double kNearLineContactS = 20.0;
constexpr double kNearLineDurationS = 5.0;
constexpr double kOffLineContactS = 30.0;
constexpr double kOffLineDurationS = 20.0;
constexpr double kObscurationPercent = 1.0;

const PlaceCase kPlaces[] = {
    {"1999-08-11-stuttgart",
     {11, 8, 1999},
     Hms(11, 4, 9),
     true,
     false,
     false,
     "total",
     7,
     kNearLineContactS,
     kNearLineDurationS},
    {"1999-08-11-berlin", {11, 8, 1999}, Hms(11, 4, 9), false, false, false, "partiell", 3, 0, 0},
    {"1999-08-11-kolkata", {11, 8, 1999}, Hms(11, 4, 9), false, false, true, "partiell", 3, 0, 0},
    {"1999-08-11-halifax", {11, 8, 1999}, Hms(11, 4, 9), false, true, false, "partiell", 3, 0, 0},
    {"2024-04-08-dallas",
     {8, 4, 2024},
     Hms(18, 18, 29),
     true,
     false,
     false,
     "total",
     7,
     kOffLineContactS,
     kOffLineDurationS},
    {"2023-10-14-albuquerque",
     {14, 10, 2023},
     Hms(18, 0, 41),
     true,
     false,
     false,
     "ringförmig",
     7,
     kNearLineContactS,
     kNearLineDurationS},
};

double DurationSecondsOfText(const std::string& text) {
  // "  m.ss": minutes and seconds.
  const double packed = std::stod(text);
  return astro::FromPacked(packed) * 60.0;
}

class LocalCircumstances : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(BindLunor()); }
};

TEST_F(LocalCircumstances, RealPlacesByBothMethods) {
  const std::vector<Record> reference = LoadReference();
  double worstOuter = 0;
  double worstCentral = 0;
  double worstDuration = 0;
  for (const PlaceCase& c : kPlaces) {
    const Record ref = FindRecord(reference, "local", c.id);
    const double lat = ref.Number("lat");
    const double lon = ref.Number("lon");
    const double dt = DeltaTHours(c.date, c.greatestTd);
    const CentralLineList list = Path(c.date, c.greatestTd, dt);
    ASSERT_FALSE(list.points.empty()) << c.id;
    for (int method = 0; method < 2; ++method) {
      SCOPED_TRACE(std::string(c.id) + (method == 0 ? " path method" : " outline method"));
      LocalState state = MakeState();
      const LocalResult r = method == 0 ? PathCircumstances(state, list, lat, lon, dt)
                                        : OutlineCircumstances(state, list, lat, lon, dt);
      const DataWindowContent w = DataWindowContentOf(r);
      EXPECT_EQ(r.first.atHorizon, c.beginsAtSunrise);
      EXPECT_EQ(r.fourth.atHorizon, c.endsAtSunset);
      EXPECT_EQ(w.texts.at(dw::kPhase), c.phase);
      EXPECT_EQ(w.phaseLevel, c.phaseLevel);
      EXPECT_DOUBLE_EQ(state.place.latitude, lat);

      const double begin = HoursOfText(w.texts.at(dw::kBegin));
      const double end = HoursOfText(w.texts.at(dw::kEnd));
      const double refBegin =
          HoursOfJd(c.beginsAtSunrise ? ref.Number("sunrise") : ref.Number("c1"));
      const double refEnd = HoursOfJd(c.endsAtSunset ? ref.Number("sunset") : ref.Number("c4"));
      EXPECT_LT(SecondsApart(begin, refBegin), kOuterContactS) << w.texts.at(dw::kBegin);
      EXPECT_LT(SecondsApart(end, refEnd), kOuterContactS) << w.texts.at(dw::kEnd);
      worstOuter = std::max({worstOuter, SecondsApart(begin, refBegin), SecondsApart(end, refEnd)});

      if (c.central) {
        EXPECT_EQ(w.texts.at(dw::kValueLabel), "Dauer [mm.ss]:");
        const double second = HoursOfText(w.texts.at(dw::kSecondContact));
        const double third = HoursOfText(w.texts.at(dw::kThirdContact));
        const double refSecond = HoursOfJd(ref.Number("c2"));
        const double refThird = HoursOfJd(ref.Number("c3"));
        EXPECT_LT(SecondsApart(second, refSecond), c.centralContactS)
            << w.texts.at(dw::kSecondContact);
        EXPECT_LT(SecondsApart(third, refThird), c.centralContactS)
            << w.texts.at(dw::kThirdContact);
        const double duration = DurationSecondsOfText(w.texts.at(dw::kDurationOrObscuration));
        const double refDuration = (ref.Number("c3") - ref.Number("c2")) * 86400.0;
        EXPECT_NEAR(duration, refDuration, c.durationS) << w.texts.at(dw::kDurationOrObscuration);
        worstCentral = std::max(
            {worstCentral, SecondsApart(second, refSecond), SecondsApart(third, refThird)});
        worstDuration = std::max(worstDuration, std::abs(duration - refDuration));
        EXPECT_NE(w.caption.find(" km von Zentrallinie"), std::string::npos) << w.caption;
      } else {
        EXPECT_EQ(w.texts.at(dw::kValueLabel), "Bedeckungsgrad:");
        EXPECT_EQ(w.caption, "Partielle Finsternis");
        EXPECT_EQ(w.texts.at(dw::kSecondContact), " ------ ");
        const double obscuration = std::stod(w.texts.at(dw::kDurationOrObscuration));
        EXPECT_NEAR(obscuration, ref.Number("obsc"), kObscurationPercent)
            << w.texts.at(dw::kDurationOrObscuration);
      }
    }
  }
  std::printf("worst errors: outer contacts %.1f s, central contacts %.1f s, duration %.1f s\n",
              worstOuter, worstCentral, worstDuration);
}

// The published times for Dallas, within their own rounding.
TEST_F(LocalCircumstances, DallasAgainstPublishedTimes) {
  const astro::CalendarDate date{8, 4, 2024};
  const double greatest = Hms(18, 18, 29);
  const double dt = DeltaTHours(date, greatest);
  const CentralLineList list = Path(date, greatest, dt);
  for (int method = 0; method < 2; ++method) {
    SCOPED_TRACE(method);
    LocalState state = MakeState();
    const DataWindowContent w =
        DataWindowContentOf(method == 0 ? PathCircumstances(state, list, 32.7767, -96.7970, dt)
                                        : OutlineCircumstances(state, list, 32.7767, -96.7970, dt));
    EXPECT_LT(SecondsApart(HoursOfText(w.texts.at(dw::kBegin)), Hms(17, 23, 30)), 90.0);
    EXPECT_LT(SecondsApart(HoursOfText(w.texts.at(dw::kEnd)), Hms(20, 2, 30)), 90.0);
    EXPECT_LT(SecondsApart(HoursOfText(w.texts.at(dw::kSecondContact)), Hms(18, 40, 43)),
              kOffLineContactS);
    EXPECT_LT(SecondsApart(HoursOfText(w.texts.at(dw::kThirdContact)), Hms(18, 44, 34)),
              kOffLineContactS);
    EXPECT_NEAR(DurationSecondsOfText(w.texts.at(dw::kDurationOrObscuration)), 231.0,
                kOffLineDurationS);
  }
}

// LocalContacts alone: the total phase at Stuttgart, the clock it leaves,
// and the partial result (second -1, third near the maximum) at Berlin.
TEST_F(LocalCircumstances, ContactsAndTheClockTheyLeave) {
  const std::vector<Record> reference = LoadReference();
  const astro::CalendarDate date{11, 8, 1999};
  const double greatest = Hms(11, 4, 9);
  const double dt = DeltaTHours(date, greatest);

  const Record stuttgart = FindRecord(reference, "local", "1999-08-11-stuttgart");
  LocalState state = MakeState();
  astro::InitObserverPlace(stuttgart.Number("lat"), stuttgart.Number("lon"), state.place);
  state.clock = {date, greatest - 6.0 - dt};
  const ContactTimes total = LocalContacts(state, EclipseMode::kSolar, dt);
  EXPECT_DOUBLE_EQ(total.maxObscuration, 100.0);
  EXPECT_LT(SecondsApart(total.second, HoursOfJd(stuttgart.Number("c2"))), kNearLineContactS);
  EXPECT_LT(SecondsApart(total.third, HoursOfJd(stuttgart.Number("c3"))), kNearLineContactS);
  EXPECT_LT(SecondsApart(total.first, HoursOfJd(stuttgart.Number("c1"))), kOuterContactS);
  EXPECT_LT(SecondsApart(total.fourth, HoursOfJd(stuttgart.Number("c4"))), kOuterContactS);
  EXPECT_EQ(state.clock.date, date);
  EXPECT_NEAR(state.clock.hours, total.third, 1e-6);  // left at the end of totality

  const Record berlin = FindRecord(reference, "local", "1999-08-11-berlin");
  astro::InitObserverPlace(berlin.Number("lat"), berlin.Number("lon"), state.place);
  state.clock = {date, greatest - 6.0 - dt};
  const ContactTimes partial = LocalContacts(state, EclipseMode::kSolar, dt);
  EXPECT_EQ(partial.second, -1);
  EXPECT_NEAR(partial.maxObscuration, berlin.Number("obsc"), kObscurationPercent);
  const double peak = HoursOfJd(berlin.Number("peak"));
  EXPECT_LT(SecondsApart(partial.third, peak), 60.0);      // the coarse maximum
  EXPECT_LT(SecondsApart(state.clock.hours, peak), 60.0);  // the clock at greatest eclipse

  // Far from any shadow: nothing, and the clock at the smallest separation.
  astro::InitObserverPlace(-34.0, 151.0, state.place);
  state.clock = {date, greatest - 6.0 - dt};
  const ContactTimes none = LocalContacts(state, EclipseMode::kSolar, dt);
  EXPECT_EQ(none.first, -1);
  EXPECT_EQ(none.fourth, -1);
  EXPECT_EQ(none.maxObscuration, 0);
}

// Far from the shadow a place shows "Keine Finsternis" with the current time
// as first and fourth contact; just outside the path it is partial.
TEST_F(LocalCircumstances, NoEclipseAndJustOutsideThePath) {
  const astro::CalendarDate date{11, 8, 1999};
  const double greatest = Hms(11, 4, 9);
  const double dt = DeltaTHours(date, greatest);
  const CentralLineList list = Path(date, greatest, dt);

  LocalState state = MakeState();
  const DataWindowContent none =
      DataWindowContentOf(PathCircumstances(state, list, -34.0, 151.0, dt));
  EXPECT_EQ(none.caption, "Keine Finsternis");
  EXPECT_EQ(none.texts.at(dw::kPhase), "Keine Finsternis");
  EXPECT_EQ(none.phaseLevel, kPhaseLevelNone);
  EXPECT_EQ(none.texts.at(dw::kBegin), none.texts.at(dw::kTime));
  EXPECT_EQ(none.texts.at(dw::kEnd), none.texts.at(dw::kTime));
  EXPECT_EQ(none.texts.at(dw::kDurationOrObscuration), "  0.0 %");

  // Munich-Nord, about 20 km north of the northern limit near Nuremberg's
  // latitude: deep partial, not central, by both methods.
  for (int method = 0; method < 2; ++method) {
    const DataWindowContent near =
        DataWindowContentOf(method == 0 ? PathCircumstances(state, list, 49.6, 11.1, dt)
                                        : OutlineCircumstances(state, list, 49.6, 11.1, dt));
    EXPECT_EQ(near.texts.at(dw::kValueLabel), "Bedeckungsgrad:") << method;
    const double obscuration = std::stod(near.texts.at(dw::kDurationOrObscuration));
    EXPECT_GT(obscuration, 95.0);
    EXPECT_LT(obscuration, 100.0);
    EXPECT_EQ(near.phaseLevel, obscuration > 99.0 ? kPhaseLevelDeep : kPhaseLevelPartial);
  }
}

// A place exactly on a central-line point: distance 0, the full duration of
// that point and its contacts half the duration either side of its instant
// (default method); LocalContacts alone never sees an annular phase as 100 %.
TEST_F(LocalCircumstances, OnTheCentralLineAndTheAnnularPhase) {
  const astro::CalendarDate date{14, 10, 2023};
  const double greatest = Hms(18, 0, 41);
  const double dt = DeltaTHours(date, greatest);
  const CentralLineList list = Path(date, greatest, dt);
  std::size_t k = list.points.size() / 2;
  while (k < list.points.size() && list.points[k].shadowType != 3) ++k;
  ASSERT_LT(k, list.points.size());
  const CentralLinePoint& p = list.points[k];
  LocalState state = MakeState();
  const DataWindowContent w =
      DataWindowContentOf(PathCircumstances(state, list, p.centerLat, p.centerLon, dt));
  EXPECT_EQ(w.caption, "0.0 km von Zentrallinie");
  EXPECT_EQ(w.texts.at(dw::kDurationOrObscuration), astro::RealToText(p.duration / 100.0, 6, 2));
  EXPECT_EQ(w.texts.at(dw::kPhase), "ringförmig");
  const double half = astro::FromPacked(p.duration / 100.0) / 120.0;
  EXPECT_EQ(w.texts.at(dw::kSecondContact), TimeText(p.timeUt - half));
  EXPECT_EQ(w.texts.at(dw::kThirdContact), TimeText(p.timeUt + half));
  EXPECT_EQ(w.point.duration, p.duration);

  astro::InitObserverPlace(p.centerLat, p.centerLon, state.place);
  state.clock = {date, greatest - 6.0 - dt};
  const ContactTimes c = LocalContacts(state, EclipseMode::kSolar, dt);
  EXPECT_EQ(c.second, -1);
  EXPECT_GT(c.maxObscuration, 85.0);
  EXPECT_LT(c.maxObscuration, 100.0);
}

// The Delta-T for which the eclipse is greatest at a place: starting an hour
// off (the Earth turned by 15 degrees under the shadow), the fit climbs back
// to a Delta-T with totality at Stuttgart (any Delta-T that keeps the place
// in the path will do: the path runs nearly east-west, and a Delta-T hours
// off puts an Atlantic stretch of it over the place); at a place the
// shadow never reaches within 12 hours of Delta-T it reports failure.
TEST_F(LocalCircumstances, FitDeltaTFromAPlace) {
  const astro::CalendarDate date{11, 8, 1999};
  const double greatest = Hms(11, 4, 9);
  const double dt = DeltaTHours(date, greatest);
  const CentralLineList list = Path(date, greatest, dt);
  const CentralLinePoint& middle = list.points[list.points.size() / 2];

  LocalState state = MakeState();
  astro::InitObserverPlace(48.7758, 9.1829, state.place);
  double fitted = dt + 1.0;
  EXPECT_LT(MaxObscurationFor(state, middle.date, middle.timeUt, fitted), 99.0);
  ASSERT_TRUE(FitDeltaT(state, fitted, middle.date, middle.timeUt));
  EXPECT_GT(MaxObscurationFor(state, middle.date, middle.timeUt, fitted), 99.0);
  EXPECT_EQ(DeltaTStatusText(63.5 / 3600.0), "Delta-T:     63.50");

  astro::InitObserverPlace(-75.0, 0.0, state.place);
  double none = dt;
  EXPECT_FALSE(FitDeltaT(state, none, middle.date, middle.timeUt));
}

}  // namespace
}  // namespace eclipse
