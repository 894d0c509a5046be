// The eclipse search over ranges of years, its classification, the stepping
// from one eclipse to the next and the list texts.
#include "core/eclipse/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"

namespace eclipse {
namespace {

// One row of an expected list. The braces in the tables run day, month, year, whereas EclipseEntry
// is filled year, month, day, time, kind, so rows cannot be copied between the two.
struct Expected {
  int day;
  int month;
  int year;
  int kind;
  int time = -1;  // hours * 100 + minutes ET; -1: not checked
};

// Text for failure messages, without zero padding and with the time still packed: the eclipse of
// August 1999 reads "11.8.1999 1104 kind 7".
std::string Describe(const EclipseEntry& e) {
  return std::to_string(e.day) + "." + std::to_string(e.month) + "." + std::to_string(e.year) +
         " " + std::to_string(e.time) + " kind " + std::to_string(e.kind);
}

// Eclipses as listed in the canons of F. Espenak and J. Meeus (NASA, 2006 and
// 2009), by date of greatest eclipse: the list of a search must
// hold exactly these, in order.
struct SearchCase {
  const char* name;
  int startYear;
  // Added to startYear to give the end year of the search. The list runs on to the first eclipse
  // of that end year: 1999 with 2 years searches up to 2001 and closes with 21 June 2001.
  int years;
  bool lunar;
  std::vector<Expected> entries;
};

TEST(SearchEclipses, FindsTheKnownEclipsesOfARange) {
  const SearchCase cases[] = {
      {"solar 1999, 2 years",
       1999,
       2,
       false,
       {{16, 2, 1999, kSolarAnnular, 635},
        {11, 8, 1999, kSolarTotal, 1104},
        {5, 2, 2000, kSolarPartial},
        {1, 7, 2000, kSolarPartial},
        {31, 7, 2000, kSolarPartial},
        {25, 12, 2000, kSolarPartial},
        {21, 6, 2001, kSolarTotal}}},
      {"solar 2020, 1 year: the list starts in December 2019",
       2020,
       1,
       false,
       {{26, 12, 2019, kSolarAnnular},
        {21, 6, 2020, kSolarAnnular},
        {14, 12, 2020, kSolarTotal},
        {10, 6, 2021, kSolarAnnular}}},
      {"solar 2023, 1 year: a hybrid eclipse",
       2023,
       1,
       false,
       {{20, 4, 2023, kSolarHybrid}, {14, 10, 2023, kSolarAnnular}, {8, 4, 2024, kSolarTotal}}},
      {"solar 2014, 1 year: annular but not central",
       2014,
       1,
       false,
       {{29, 4, 2014, kSolarAnnularNonCentral},
        {23, 10, 2014, kSolarPartial},
        {20, 3, 2015, kSolarTotal}}},
      {"solar 2043, 1 year: total and annular but not central",
       2043,
       1,
       false,
       {{9, 4, 2043, kSolarTotalNonCentral},
        {3, 10, 2043, kSolarAnnularNonCentral},
        {28, 2, 2044, kSolarAnnular}}},
      {"lunar 2019, 1 year",
       2019,
       1,
       true,
       {{21, 1, 2019, kLunarTotal}, {16, 7, 2019, kLunarPartial}, {10, 1, 2020, kLunarPenumbral}}},
      {"lunar 2020, 1 year",
       2020,
       1,
       true,
       {{10, 1, 2020, kLunarPenumbral},
        {5, 6, 2020, kLunarPenumbral},
        {5, 7, 2020, kLunarPenumbral},
        {30, 11, 2020, kLunarPenumbral},
        {26, 5, 2021, kLunarTotal}}},
      {"lunar 2018, 1 year",
       2018,
       1,
       true,
       {{31, 1, 2018, kLunarTotal}, {27, 7, 2018, kLunarTotal}, {21, 1, 2019, kLunarTotal}}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EclipseList list;
    ASSERT_TRUE(SearchEclipses(c.startYear, c.startYear + c.years, c.lunar, list));
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(list.size(), c.entries.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      const EclipseEntry& got = list[i];
      const Expected& want = c.entries[i];
      SCOPED_TRACE(Describe(got));
      EXPECT_EQ(got.day, want.day);
      EXPECT_EQ(got.month, want.month);
      EXPECT_EQ(got.year, want.year);
      EXPECT_EQ(got.kind, want.kind);
      // Rows without a time keep the default -1 and are compared by date and kind alone.
      if (want.time >= 0) {
        EXPECT_EQ(got.time, want.time);
      }
      // A search fills in date, time and kind but leaves the map mark and the duration at their
      // "none" values.
      EXPECT_EQ(got.markX, kNoMark);
      EXPECT_EQ(got.markY, kNoMark);
      EXPECT_EQ(got.longestDuration, kNoDuration);
    }
  }
}

// Julian day of an entry on the ET scale, good to the minute because the entry holds no seconds.
// The time 1104 becomes 11.04 in packed hours.minutes, which FromPacked turns into 11 + 4/60 =
// 11.067 hours before the division by 24.
double JulianDayOf(const EclipseEntry& e) {
  const double packed = e.time / 100.0;
  return astro::JulianDay({e.day, e.month, e.year}) + astro::FromPacked(packed) / 24.0;
}

TEST(SearchEclipses, ListsEveryYearOfTheRangeAndTheFirstEclipseAfterIt) {
  EclipseList list;
  ASSERT_TRUE(SearchEclipses(2000, 2005, false, list));
  // Four solar eclipses in 2000 and two in each year from 2001 to 2004 make 12; the first one of
  // 2005 is the 13th.
  EXPECT_EQ(list.size(), 13u);
  EXPECT_EQ(list[list.size() - 1].year, 2005);
  EXPECT_EQ(list[list.size() - 2].year, 2004);

  // A new search empties the list first.
  ASSERT_TRUE(SearchEclipses(2018, 2019, true, list));
  // The three lunar eclipses from January 2018 to January 2019; had the 13 solar entries stayed,
  // the size would be 16.
  EXPECT_EQ(list.size(), 3u);
}

TEST(SearchEclipses, AncientDatesAreJulian) {
  // The eclipse of 28 May 585 BC (astronomical year -584), Julian calendar.
  EclipseList thales;
  ASSERT_TRUE(SearchEclipses(-584, -583, false, thales));
  bool found = false;
  for (const EclipseEntry& e : thales) {
    found = found || (e.year == -584 && e.month == 5 && e.day == 28 && e.kind == kSolarTotal);
  }
  EXPECT_TRUE(found);

  EclipseList list;
  ASSERT_TRUE(SearchEclipses(-500, -495, false, list));
  ASSERT_GE(list.size(), 10u);
  EXPECT_EQ(list[0].year, -500);
  EXPECT_EQ(list[list.size() - 1].year, -495);
  for (std::size_t i = 1; i < list.size(); ++i) {
    // New moons follow each other after about 29.5 days, so a gap under 25 days means an eclipse
    // listed twice or out of order. The bound cannot be much wider, since two eclipses may fall on
    // successive new moons, as on 1 and 31 July 2000.
    EXPECT_GT(JulianDayOf(list[i]), JulianDayOf(list[i - 1]) + 25.0) << Describe(list[i]);
    EXPECT_GE(list[i].year, -500);
  }
}

TEST(SearchEclipses, LongestRangeStaysWithinTheListLimit) {
  for (const bool lunar : {false, true}) {
    EclipseList list;
    ASSERT_TRUE(SearchEclipses(-4000, -2000, lunar, list));
    // Every year has at least two solar and two lunar eclipses, which gives some 4000 entries as
    // the floor for 2000 years.
    EXPECT_GT(list.size(), 4000u);
    EXPECT_LT(list.size(), EclipseList::kLimit);
    EXPECT_EQ(list[list.size() - 1].year, -2000);
  }
}

TEST(SearchEclipses, StopsAtTheListLimitInsteadOfGrowingBeyondIt) {
  // About 2.4 eclipses a year: 16380 entries are reached long before 9000 years.
  EclipseList list;
  // At that rate 9000 years would need about 21600 entries. The search reports the overflow by
  // returning false, yet the entries found so far stay in the list.
  EXPECT_FALSE(SearchEclipses(-4000, 5000, false, list));
  EXPECT_EQ(list.size(), EclipseList::kLimit);
  EXPECT_TRUE(list.full());
  EXPECT_FALSE(list.Append(EclipseEntry{}));
}

TEST(FindEclipseAtLunation, LeavesAGivenKindUntouched) {
  // Lunation 1232 is the new moon of 11 August 1999 (total, central).
  int kind = 0;
  double jd = 0.0;
  ASSERT_TRUE(FindEclipseAtLunation(1232, kSolarPhase, kSolarGammaLimit, false, kind, jd));
  EXPECT_EQ(kind, kSolarTotal);
  const astro::DateAndHours when = astro::DateFromJulianDay(jd);
  EXPECT_EQ(when.date, (astro::CalendarDate{11, 8, 1999}));

  // A kind that is not 0 on entry is kept, while the instant is still computed and must equal that
  // of the first call exactly.
  int preset = -1;
  double jd2 = 0.0;
  ASSERT_TRUE(FindEclipseAtLunation(1232, kSolarPhase, kSolarGammaLimit, false, preset, jd2));
  EXPECT_EQ(preset, -1);
  EXPECT_EQ(jd2, jd);

  // The next new moon is no eclipse.
  EXPECT_FALSE(FindEclipseAtLunation(1233, kSolarPhase, kSolarGammaLimit, false, kind, jd));
}

// Stepping from each eclipse must give its neighbours of the search list,
// forward and backward, for fifty and more steps.
TEST(StepToEclipse, VisitsTheEclipsesInSearchOrder) {
  for (const bool lunar : {false, true}) {
    SCOPED_TRACE(lunar ? "lunar" : "solar");
    EclipseList list;
    ASSERT_TRUE(SearchEclipses(1990, 2020, lunar, list));
    ASSERT_GT(list.size(), 55u);
    // StepToEclipse returns an exact instant but the list holds whole minutes, so the instant is
    // packed and truncated the same way before comparing: 11.067 hours becomes 11.04, then 1104.
    const auto same = [](double jd, const EclipseEntry& e) {
      const astro::DateAndHours when = astro::DateFromJulianDay(jd);
      return when.date == astro::CalendarDate{e.day, e.month, e.year} &&
             astro::TruncToInt<int>(100.0 * astro::ToPacked(when.hours)) == e.time;
    };
    // Converts a Julian day to Julian centuries from the epoch 2415020.0 (1900), the time argument
    // of StepToEclipse. This first start is rounded to the minute; later ones use the returned
    // instant, and neither may yield the same eclipse again.
    double t = (JulianDayOf(list[0]) - 2415020.0) / 36525.0;
    for (std::size_t i = 1; i < list.size(); ++i) {
      const std::optional<double> next = StepToEclipse(t, +1, lunar);
      ASSERT_TRUE(next.has_value());
      ASSERT_TRUE(same(*next, list[i])) << "step " << i << " to " << Describe(list[i]);
      t = (*next - 2415020.0) / 36525.0;
    }
    // Starts from the last eclipse, where the forward loop left t. The decrement inside the
    // condition makes size - 2 the first index and 0 the last, without the unsigned index wrapping
    // around.
    for (std::size_t i = list.size() - 1; i-- > 0;) {
      const std::optional<double> previous = StepToEclipse(t, -1, lunar);
      ASSERT_TRUE(previous.has_value());
      ASSERT_TRUE(same(*previous, list[i])) << "back to " << Describe(list[i]);
      t = (*previous - 2415020.0) / 36525.0;
    }
  }
}

TEST(StepToEclipse, RefusesMeaninglessArguments) {
  // The direction must be +1 or -1; other steps, a NaN time and a time far outside the usable
  // range give an empty optional.
  EXPECT_FALSE(StepToEclipse(1.0, 0, false).has_value());
  EXPECT_FALSE(StepToEclipse(1.0, 2, false).has_value());
  EXPECT_FALSE(StepToEclipse(std::numeric_limits<double>::quiet_NaN(), 1, false).has_value());
  EXPECT_FALSE(StepToEclipse(1e9, 1, true).has_value());
}

TEST(EclipseTexts, KindTextsAndListLines) {
  const struct {
    int kind;
    // Needed because solar and lunar kinds share numbers: 2 is a non-central annular eclipse of
    // the Sun but a total one of the Moon.
    bool solar;
    const char* text;
    bool umbral;
  } cases[] = {
      {0, true, "partiell", false},        {1, true, "partiell", false},
      {2, true, "NZringförmig", true},     {3, true, "ringförmig", true},
      {4, true, "NZringf-total", true},    {5, true, "ringf-total", true},
      {6, true, "NZtotal", true},          {7, true, "total", true},
      {0, false, "Halbschatten", false},   {1, false, "partiell", false},
      {2, false, "total", true},
  };
  for (const auto& c : cases) {
    EclipseEntry entry;
    entry.kind = static_cast<std::int16_t>(c.kind);
    EXPECT_EQ(EclipseKindText(entry, c.solar), c.text) << c.kind << (c.solar ? " solar" : " lunar");
    // HasUmbralPhase is checked for solar kinds, where it holds from 2 upwards.
    if (c.solar) {
      EXPECT_EQ(HasUmbralPhase(entry), c.umbral) << c.kind;
    }
  }

  EclipseEntry august{1999, 8, 11, 1104, kSolarTotal};
  EXPECT_EQ(EclipseEntryText(august, true), "11.08.1999, ET:11.04, total");
  EclipseEntry february{1999, 2, 16, 635, kSolarAnnular};
  // Hours below ten are padded with a blank, day and month with a zero.
  EXPECT_EQ(EclipseEntryText(february, true), "16.02.1999, ET: 6.35, ringförmig");
  EclipseEntry ancient{-584, 5, 28, 0, kLunarPenumbral};
  // A year before 0 keeps its minus sign and gets no padding.
  EXPECT_EQ(EclipseEntryText(ancient, false), "28.05.-584, ET: 0.00, Halbschatten");
}

}  // namespace
}  // namespace eclipse
