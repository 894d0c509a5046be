// Umbral contacts of real lunar eclipses through the lunar library, the
// dialog's fields, the contact buttons, the Saros step and the map's lunar
// mode.
//
// Published contacts: F. Espenak, NASA Eclipse Web Site / EclipseWise,
// "Total Lunar Eclipse of 2018 Jul 27" (U1 18:24:27, U2 19:30:15, U3
// 21:13:12, U4 22:19:00 UT1; TD - UT1 = 69 s), "Total Lunar Eclipse of 2019
// Jan 21" (U1 03:33:54, U2 04:41:17, U3 05:43:15, U4 06:50:39 UT1), "Partial
// Lunar Eclipse of 2021 Nov 19" (U1 07:18:42, greatest 09:02:55, U4 10:47:06
// UT1) and the penumbral eclipse of 2020 Jan 10 (greatest 19:10 UT1).
// Sub-lunar point: tests/data/local/local_reference.txt (astronomy-engine).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "core/eclipse/lunar_eclipse.h"
#include "core/eclipse/search.h"
#include "tests/core/eclipse/local_test_support.h"

namespace eclipse {
namespace {

using namespace local_test;
namespace ld = lunar_dialog;

// Espenak's TD - UT1 for these years, seconds.
constexpr double kPublishedDeltaT = 69.0;
// The umbra here is enlarged by 1/50 (Chauvenet), Espenak's by Danjon's rule:
// the two radii differ by about 15", which the Moon's centre crosses in about
// 30 s (2018: U1, U2 33 s early, U3, U4 37 s late); the theories add some
// seconds more. The inner contacts of a shallow totality come where the
// Moon's limb meets the shadow's edge at a slant, which stretches the same
// difference (2019: U2 67 s early).
constexpr double kContactS = 60.0;
constexpr double kInnerContactS = 75.0;

const EclipseEntry* FindEntry(const EclipseList& list, int day, int month, int year) {
  for (const EclipseEntry& e : list) {
    if (e.day == day && e.month == month && e.year == year) return &e;
  }
  return nullptr;
}

class LunarEclipse : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BindLunor());
    SearchEclipses(2018, 2022, true, list_);
  }
  LunarDialogContent Contacts(int day, int month, int year) {
    const EclipseEntry* e = FindEntry(list_, day, month, year);
    EXPECT_NE(e, nullptr) << day << "." << month << "." << year;
    if (e == nullptr) return {};
    LocalState state = MakeState();
    return ComputeLunarContacts(state, {e->day, e->month, e->year}, e->time / 100.0);
  }
  EclipseList list_;
};

TEST_F(LunarEclipse, TotalEclipsesAgainstPublishedContacts) {
  const struct {
    int day, month, year;
    double u1, u2, u3, u4;  // UT1
  } cases[] = {
      {27, 7, 2018, Hms(18, 24, 27), Hms(19, 30, 15), Hms(21, 13, 12), Hms(22, 19, 0)},
      {21, 1, 2019, Hms(3, 33, 54), Hms(4, 41, 17), Hms(5, 43, 15), Hms(6, 50, 39)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const LunarDialogContent d = Contacts(c.day, c.month, c.year);
    const LunarContactSet& s = d.contacts;
    const double td = kPublishedDeltaT / 3600.0;  // the contacts come in ET
    EXPECT_LT(SecondsApart(s.partialBegin, c.u1 + td), kContactS);
    EXPECT_LT(SecondsApart(s.totalBegin, c.u2 + td), kInnerContactS);
    EXPECT_LT(SecondsApart(s.totalEnd, c.u3 + td), kInnerContactS);
    EXPECT_LT(SecondsApart(s.partialEnd, c.u4 + td), kContactS);
    EXPECT_NEAR(s.greatestTime, s.totalEnd, 1e-6);  // the clock is left at the end of totality
    std::printf("%d: U1 %+.0f s, U2 %+.0f s, U3 %+.0f s, U4 %+.0f s\n", c.year,
                (s.partialBegin - c.u1 - td) * 3600, (s.totalBegin - c.u2 - td) * 3600,
                (s.totalEnd - c.u3 - td) * 3600, (s.partialEnd - c.u4 - td) * 3600);
    EXPECT_EQ(d.texts.at(ld::kPartialBegin), TimeText(s.partialBegin));
    EXPECT_EQ(d.texts.at(ld::kTotalBegin), TimeText(s.totalBegin));
    EXPECT_EQ(d.texts.at(ld::kTotalEnd), TimeText(s.totalEnd));
    EXPECT_EQ(d.texts.at(ld::kPartialEnd), TimeText(s.partialEnd));
    EXPECT_EQ(d.texts.at(ld::kTotalEndLabel), "Ende:");
    EXPECT_TRUE(d.enabled.at(ld::kTotalBegin));
    // Pressing 215 puts the first umbral contact in UT into the fields.
    EXPECT_EQ(d.pressed, ld::kPartialBegin);
    const double deltaT = std::stod(d.texts.at(ld::kDeltaT));
    EXPECT_NEAR(deltaT, 71.0, 1.5);  // the built-in rule in these years
    const double u1Ut = astro::FromPacked(std::stod(d.texts.at(ld::kTime)));
    EXPECT_LT(SecondsApart(u1Ut, c.u1), kContactS + 60.0);  // the field holds minutes only
    EXPECT_EQ(d.texts.at(ld::kDate), astro::FormatDate({static_cast<std::int16_t>(c.day),
                                                        static_cast<std::int16_t>(c.month),
                                                        static_cast<std::int16_t>(c.year)}));
  }
}

// The Delta-T text follows the rule of the state, the built-in one unless
// another is handed in.
TEST_F(LunarEclipse, DeltaTTextFollowsTheStatesRule) {
  const EclipseEntry* e = FindEntry(list_, 27, 7, 2018);
  ASSERT_NE(e, nullptr);
  const astro::CalendarDate date{e->day, e->month, e->year};
  const double packed = e->time / 100.0;
  LocalState builtIn = MakeState();
  const double seconds =
      astro::BuiltInDeltaT(astro::CenturiesFromDate(date, astro::FromPacked(packed)));
  EXPECT_EQ(ComputeLunarContacts(builtIn, date, packed).texts.at(ld::kDeltaT),
            astro::RemoveBlanks(astro::RealToText(seconds, 6, 1)));
  LocalState given = MakeState();
  given.deltaT = astro::DeltaTRule([](double) { return 123.44; });
  EXPECT_EQ(ComputeLunarContacts(given, date, packed).texts.at(ld::kDeltaT), "123.4");
}

TEST_F(LunarEclipse, PartialEclipseHasNoTotality) {
  const LunarDialogContent d = Contacts(19, 11, 2021);
  const double td = kPublishedDeltaT / 3600.0;
  EXPECT_LT(SecondsApart(d.contacts.partialBegin, Hms(7, 18, 42) + td), kContactS);
  EXPECT_LT(SecondsApart(d.contacts.partialEnd, Hms(10, 47, 6) + td), kContactS);
  EXPECT_EQ(d.contacts.totalBegin, -1);
  EXPECT_LT(SecondsApart(d.contacts.greatestTime, Hms(9, 2, 55) + td), kContactS);
  EXPECT_DOUBLE_EQ(d.contacts.totalEnd, d.contacts.greatestTime);
  EXPECT_EQ(d.texts.at(ld::kTotalBegin), "keine Totalität");
  EXPECT_FALSE(d.enabled.at(ld::kTotalBegin));
  EXPECT_EQ(d.texts.at(ld::kTotalEndLabel), "Maximum:");
  EXPECT_EQ(d.texts.at(ld::kTotalEnd), TimeText(d.contacts.greatestTime));
  EXPECT_GT(d.contacts.maxObscuration, 95.0);  // 97.4 % of the diameter, more of the area
  EXPECT_LT(d.contacts.maxObscuration, 100.0);
}

TEST_F(LunarEclipse, PenumbralEclipseShowsOnlyTheMaximum) {
  const LunarDialogContent d = Contacts(10, 1, 2020);
  EXPECT_EQ(d.texts.at(ld::kPartialBegin), "Halbschatten");
  EXPECT_EQ(d.texts.at(ld::kPartialEnd), "");
  EXPECT_EQ(d.texts.at(ld::kTotalBegin), "");
  EXPECT_FALSE(d.enabled.at(ld::kPartialBegin));
  EXPECT_FALSE(d.enabled.at(ld::kTotalBegin));
  EXPECT_FALSE(d.enabled.at(ld::kPartialEnd));
  EXPECT_EQ(d.texts.at(ld::kTotalEndLabel), "Maximum:");
  EXPECT_EQ(d.pressed, ld::kTotalEnd);
  EXPECT_EQ(d.contacts.maxObscuration, 0.0);
  // The clock stops at the smallest separation: the greatest eclipse.
  EXPECT_LT(SecondsApart(d.contacts.totalEnd, Hms(19, 10, 0) + kPublishedDeltaT / 3600.0), 120.0);
  EXPECT_EQ(d.texts.at(ld::kTotalEnd), TimeText(d.contacts.totalEnd));
}

TEST(LunarContactButtons, DateFollowsTheContactAcrossMidnight) {
  const astro::CalendarDate day{9, 11, 2003};
  struct Case {
    const char* name;
    double contact;
    double greatest;
    double deltaTSeconds;
    astro::CalendarDate date;
    const char* time;
  };
  const Case cases[] = {
      {"contact after midnight, greatest before", 0.8, 23.5, 0, {10, 11, 2003}, "0.48"},
      {"contact before midnight, greatest after", 23.2, 0.5, 0, {8, 11, 2003}, "23.12"},
      {"Delta-T moves the greatest eclipse before midnight",
       23.2,
       0.5,
       3600,
       {8, 11, 2003},
       "22.12"},
      {"Delta-T zero keeps the contact", 20.25, 21.0, 0, day, "20.15"},
  };
  for (const Case& c : cases) {
    LunarContactSet s;
    s.partialEnd = c.contact;
    s.greatestTime = c.greatest;
    s.date = day;
    const std::optional<ContactInstant> at =
        ContactButtonInstant(s, ld::kPartialEnd, c.deltaTSeconds);
    ASSERT_TRUE(at) << c.name;
    EXPECT_EQ(at->date, c.date) << c.name;
    EXPECT_EQ(at->dateText, astro::FormatDate(c.date)) << c.name;
    EXPECT_EQ(at->timeText, std::string(5 - std::string(c.time).size(), ' ') + c.time) << c.name;
  }
  // Seconds that round the minutes up to 60 carry into the next hour (the
  // time field refuses "20.60"), across midnight onto the next day's date
  // text; the instant itself is kept.
  struct Carry {
    double contact;
    const char* dateText;
    const char* time;
  };
  for (const Carry& c : {Carry{20.0 + 59.0 / 60 + 55.0 / 3600, "09.11.2003", "21.00"},
                         Carry{23.0 + 59.0 / 60 + 55.0 / 3600, "10.11.2003", " 0.00"},
                         Carry{20.0 + 59.0 / 60 + 40.0 / 3600, "09.11.2003", "20.59"}}) {
    LunarContactSet s;
    s.partialEnd = c.contact;
    s.greatestTime = 23.5;
    s.date = day;
    const std::optional<ContactInstant> at = ContactButtonInstant(s, ld::kPartialEnd, 0);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->timeText, c.time);
    EXPECT_EQ(at->dateText, c.dateText);
    EXPECT_EQ(at->date, day);
    EXPECT_DOUBLE_EQ(at->hours, c.contact);
  }
  LunarContactSet none;
  EXPECT_FALSE(ContactButtonInstant(none, ld::kTotalBegin, 0));
  EXPECT_FALSE(ContactButtonInstant(none, 999, 0));
}

TEST(LunarSaros, NextAndPreviousEclipseOfTheSeries) {
  EclipseList later;
  SearchEclipses(2030, 2040, true, later);
  const SarosTarget next = SarosStep(later, {27, 7, 2018}, 20.22, +1);
  EXPECT_EQ(next.date, (astro::CalendarDate{7, 8, 2036}));
  ASSERT_TRUE(next.entry);
  EXPECT_EQ(later[*next.entry].day, 7);
  EXPECT_EQ(later[*next.entry].month, 8);
  EXPECT_EQ(next.dateText, "07.08.2036");
  EXPECT_EQ(next.timeText, astro::RealToText(next.packedTime, 5, 2));

  // The predecessor is not in this list: no entry, but the new date and time.
  const SarosTarget previous = SarosStep(later, {27, 7, 2018}, 20.22, -1);
  EXPECT_EQ(previous.date, (astro::CalendarDate{16, 7, 2000}));
  EXPECT_FALSE(previous.entry);
  // 6585.32 days earlier: 20h22m - 7h40.8m.
  EXPECT_NEAR(astro::FromPacked(previous.packedTime), 20.0 + 22.0 / 60 - 0.32 * 24, 1.0 / 60);

  EclipseList around;
  SearchEclipses(2018, 2020, true, around);
  const std::optional<std::size_t> nearest = NearestEntryIndex(around, {1, 8, 2018});
  ASSERT_TRUE(nearest);
  EXPECT_EQ(around[*nearest].day, 27);
  EXPECT_EQ(around[*nearest].month, 7);
  EXPECT_FALSE(NearestEntryIndex(EclipseList{}, {1, 8, 2018}));
}

TEST_F(LunarEclipse, MapModeAtTheSubLunarPoint) {
  const std::vector<Record> reference = LoadReference();
  const Record ref = FindRecord(reference, "sublunar", "2018-07-27");
  const astro::CalendarDate date{27, 7, 2018};
  const double hours = Hms(20, 21, 44);
  LocalState state = MakeState();
  const LunarView v = ComputeLunarView(state, date, hours, DeltaTHours(date, hours) * 3600.0);
  // Mean against apparent sidereal time: up to 0.005 degree; the Moon's theory
  // some arc seconds.
  EXPECT_NEAR(v.subLunarLat, ref.Number("lat"), 0.02);
  EXPECT_NEAR(v.subLunarLon, ref.Number("lon"), 0.02);
  EXPECT_EQ(v.horizontalScroll, -static_cast<int>(std::nearbyint(10 * v.subLunarLon)));
  EXPECT_EQ(v.verticalScroll, static_cast<int>(std::nearbyint(10 * v.subLunarLat)));
  EXPECT_EQ(v.statusDate, "Sichtbarkeit Mondfinsternis: 27.07.2018");
  EXPECT_EQ(v.statusTime, "UT:20.21.44");
  EXPECT_EQ(v.point.shadowType, kPlaceAndTimeOnly);
  EXPECT_NEAR(v.firstContact, hours - 0.1, 1e-12);
  EXPECT_NEAR(v.greatestT, astro::CenturiesFromDate(date, hours), 1e-15);

  const DataWindowContent w = DataWindowContentOf(PlaceAndTime(48.5, 9.25, date, hours));
  EXPECT_EQ(w.caption, "Mondfinsternis");
  EXPECT_EQ(w.texts.at(data_window::kTime), "20.21.44");
  EXPECT_EQ(w.point.shadowType, kPlaceAndTimeOnly);
}

}  // namespace
}  // namespace eclipse
