/*
 * Checks the calendar arithmetic and the built-in Delta-T rule against tables of known values and
 * by round trips. Dates use astronomical year numbers with a year 0, the Julian calendar up to 4
 * October 1582 and the Gregorian from 15 October. JulianDay and DateFromJulianDay are tested as
 * inverses of each other, and JulianDay then serves as the yardstick for AddDays. Functions that
 * change their arguments in place are given copies, so the table entry stays available for the
 * failure message.
 */
#include "core/astro/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/astro/delta_t.h"
#include "tests/core/astro/date_printer.h"

namespace astro {
namespace {

// The casts are needed because brace initialisation refuses narrowing from int. Nothing is
// validated, which the tests rely on to build dates such as 29.2.1900 or month 13; a year must fit
// 16 bits.
CalendarDate Date(int day, int month, int year) {
  return CalendarDate{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

std::string Show(const CalendarDate& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

TEST(JulianDay, ReferenceDates) {
  // Meeus, Astronomical Formulae for Calculators, ch. 3, and the reform of 1582.
  struct Case {
    CalendarDate date;
    double jd;
  };
  // A Julian day starts at noon, so a date at 0h has a value ending in .5.
  const Case cases[] = {
      {Date(4, 10, 1582), 2299159.5},   // last Julian day
      {Date(15, 10, 1582), 2299160.5},  // first Gregorian day
      {Date(5, 10, 1582), 2299160.5},   // did not exist: counts as Julian
      {Date(14, 10, 1582), 2299169.5}, {Date(1, 1, 2000), 2451544.5},
      {Date(1, 1, 0), 1721057.5},      {Date(1, 1, -4712), -0.5},
      {Date(31, 12, 1899), 2415019.5}, {Date(28, 5, -584), 1507899.5},
      {Date(1, 1, -4000), 260057.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.date));
    EXPECT_DOUBLE_EQ(JulianDay(c.date), c.jd);
  }
}

TEST(DateFromJulianDay, ReferenceInstants) {
  struct Case {
    double jd;
    CalendarDate date;
    double hours;
  };
  // The fraction is counted from midnight: 2451544.75 lies 0.25 day after 2451544.5, giving 6h.
  // Below zero the day must be rounded down, not towards zero: -0.75 lies 0.25 day before -0.5, so
  // it belongs to the previous day at 18h.
  const Case cases[] = {
      {2299160.5, Date(15, 10, 1582), 0.0},    {2299159.5, Date(4, 10, 1582), 0.0},
      {2451545.0, Date(1, 1, 2000), 12.0},     {2415020.0, Date(31, 12, 1899), 12.0},
      {-0.5, Date(1, 1, -4712), 0.0},          {2451544.75, Date(1, 1, 2000), 6.0},
      {-0.75, Date(31, 12, -4713), 18.0},  // before the epoch of the Julian days
      {-10247184.5, Date(27, 9, -32768), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jd);
    const DateAndHours r = DateFromJulianDay(c.jd);
    EXPECT_EQ(r.date, c.date) << Show(r.date);
    EXPECT_NEAR(r.hours, c.hours, 1e-6);
  }
  // Values far outside the calendar still give some valid date, without
  // undefined conversions.
  for (const double jd : {double(NAN), double(INFINITY), -double(INFINITY), 1e300, -1e300, 4e9}) {
    const DateAndHours r = DateFromJulianDay(jd);
    EXPECT_GE(r.date.month, 1) << jd;
    EXPECT_LE(r.date.month, 12) << jd;
  }
  // Zero centuries is Julian day 2415020.0, noon of 31 December 1899, as in the table above.
  const DateAndHours t0 = DateFromCenturies(0.0);
  EXPECT_EQ(t0.date, Date(31, 12, 1899));
  EXPECT_NEAR(t0.hours, 12.0, 1e-6);
}

// Every valid date of -4000 ... 9999 maps to the next Julian day after its
// predecessor and back onto itself; the ten days of the reform gap are left
// out. This covers the Julian leap days 29.2.1500 and 29.2.-100 and 29.2.2000.
TEST(JulianDay, RoundTripOfEveryDate) {
  // The day before the first one tested, so that the comparison with the predecessor also holds
  // for 1.1.-4000.
  double previous = JulianDay(Date(31, 12, -4001));
  int failures = 0;
  // The failure limit is looked at once per year, so one bad year is still reported in full before
  // the loop stops.
  for (int year = -4000; year <= 9999 && failures < 5; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(month, year); ++day) {
        // With 5 to 14 October skipped, 15 October must follow 4 October by exactly one Julian
        // day.
        if (year == 1582 && month == 10 && day > 4 && day < 15) continue;
        const CalendarDate date = Date(day, month, year);
        const double jd = JulianDay(date);
        const DateAndHours back = DateFromJulianDay(jd);
        // Exact comparison is sound here: the values are whole numbers plus one half, which a
        // double holds without rounding at this size.
        if (jd != previous + 1.0 || back.date != date || back.hours != 0.0) {
          ADD_FAILURE() << Show(date) << " jd " << jd << " back " << Show(back.date);
          ++failures;
        }
        previous = jd;
      }
    }
  }
}

// Before the epoch of the Julian days and up to the end of the 16-bit years:
// every day of a sample of years.
TEST(JulianDay, RoundTripAtTheEndsOfTheYearRange) {
  // Steps of 97 years outside -4000 ... 9999 and of 10000 inside, which the test above covers: the
  // samples run from -32768 to -3959, then 6041, 16041 and on by 97. As 97 leaves 1 when divided
  // by 4, the samples pass through each place in the leap-year cycle.
  for (int year = -32768; year <= 32767; year += (year < -4000 || year > 9999) ? 97 : 10000) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(month, year); ++day) {
        const CalendarDate date = Date(day, month, year);
        const DateAndHours back = DateFromJulianDay(JulianDay(date) + 0.25);
        ASSERT_EQ(back.date, date);
        ASSERT_NEAR(back.hours, 6.0, 1e-6);
      }
    }
  }
  // The loop's last sample is 32725, so the final day of the range is tested here on its own.
  EXPECT_EQ(DateFromJulianDay(JulianDay(Date(31, 12, 32767))).date, Date(31, 12, 32767));
  EXPECT_EQ(DateFromJulianDay(JulianDay(Date(1, 1, -32768))).date, Date(1, 1, -32768));
  EXPECT_EQ(JulianDay(Date(1, 1, -32768)), -10247454.5);
  // Days beyond the 16-bit years are held at the first or last date of the range.
  EXPECT_EQ(DateFromJulianDay(1e300).date, Date(31, 12, 32767));
  EXPECT_EQ(DateFromJulianDay(-1e300).date, Date(1, 1, -32768));
}

TEST(Calendar, LeapYearsAndMonthLengths) {
  struct Case {
    int year;
    bool leap;
  };
  const Case cases[] = {{-100, true},  {-4, true},    {-1, false},  {0, true},     {1500, true},
                        {1581, false}, {1582, false}, {1600, true}, {1700, false}, {1900, false},
                        {2000, true},  {2023, false}, {2024, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(IsLeapYear(c.year), c.leap);
    EXPECT_EQ(DaysInMonth(2, c.year), c.leap ? 29 : 28);
  }
  // A month outside 1 to 12 has no days, and no table is read out of bounds for it.
  EXPECT_EQ(DaysInMonth(0, 2000), 0);
  EXPECT_EQ(DaysInMonth(13, 2000), 0);
  // 29 February 1900 does not exist: it becomes 1 March.
  EXPECT_EQ(DateFromJulianDay(JulianDay(Date(29, 2, 1900))).date, Date(1, 3, 1900));
}

TEST(AddDays, MovesAcrossMonthsYearsAndTheReform) {
  struct Case {
    CalendarDate from;
    int days;
    CalendarDate to;
  };
  // Days are counted within the calendar of the date itself, so 4.10.1582 plus 1 is 5.10.1582 and
  // the reform gap is not jumped. Adding 0 days still normalises: day 0 of May becomes 30 April,
  // month 13 January of the next year.
  const Case cases[] = {
      {Date(1, 3, 1500), -1, Date(29, 2, 1500)},  {Date(1, 3, 1900), -1, Date(28, 2, 1900)},
      {Date(31, 12, 1999), 1, Date(1, 1, 2000)},  {Date(1, 1, 0), -1, Date(31, 12, -1)},
      {Date(4, 10, 1582), 1, Date(5, 10, 1582)},  {Date(1, 1, 2000), 366, Date(1, 1, 2001)},
      {Date(1, 1, 2000), 0, Date(1, 1, 2000)},    {Date(15, 6, 2000), -365, Date(16, 6, 1999)},
      {Date(0, 5, 2000), 0, Date(30, 4, 2000)},   {Date(10, 13, 2000), 0, Date(10, 1, 2001)},
      {Date(10, 0, 2000), 0, Date(10, 12, 1999)}, {Date(1, 1, 2000), 36525, Date(1, 1, 2100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.from) + " + " + std::to_string(c.days));
    CalendarDate d = c.from;
    AddDays(d, c.days);
    EXPECT_EQ(d, c.to) << Show(d);
  }
}

TEST(AddDays, AgreesWithJulianDayWithinOneCalendar) {
  const CalendarDate start = Date(17, 8, 1700);
  // 40000 days are about 109.5 years, so the range starts in 1591, after the reform, and stays in
  // the Gregorian calendar. Across the reform the two counts would differ by the ten dropped days.
  for (int n = -40000; n <= 40000; n += 997) {
    CalendarDate d = start;
    AddDays(d, n);
    EXPECT_EQ(JulianDay(d) - JulianDay(start), n) << n;
  }
}

TEST(Weekday, NamesAndIndex) {
  struct Case {
    CalendarDate date;
    const char* name;
  };
  const Case cases[] = {
      {Date(1, 1, 2000), " Samstag  "},   {Date(15, 10, 1582), " Freitag  "},
      {Date(4, 10, 1582), "Donnerstag"},  {Date(1, 1, -4712), " Montag   "},
      {Date(1, 1, -4713), " Sonntag  "},  // Julian day below zero
      {Date(22, 12, 2026), " Dienstag "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.date));
    EXPECT_EQ(WeekdayName(c.date), c.name);
  }
  // Names are padded with blanks to one width of ten, so the comparisons above include the blanks.
  for (const auto& name : WeekdayNames) EXPECT_EQ(name.size(), 10u);
}

TEST(ShiftByZone, WholeHourZoneNearestToTheLongitude) {
  struct Case {
    CalendarDate date;
    double hours;
    double longitude;
    CalendarDate toDate;
    double toHours;
  };
  // The zone is longitude / 15 rounded to a whole number, halves away from zero, and is subtracted
  // from the hours. 16.37 gives 1, so 0.5h becomes -0.5h, which is 23.5h of the day before; 180
  // gives 12, and 1h becomes 13h of the day before.
  const Case cases[] = {
      {Date(1, 3, 2000), 0.5, 16.37, Date(29, 2, 2000), 23.5},
      {Date(31, 12, 1999), 23.5, -7.5, Date(1, 1, 2000), 0.5},  // -0.5 zones -> -1
      {Date(1, 1, 2000), 10.0, 7.5, Date(1, 1, 2000), 9.0},     // +0.5 zones -> +1
      {Date(1, 1, 2000), 10.0, 7.4, Date(1, 1, 2000), 10.0},
      {Date(1, 1, 2000), 10.0, -22.5, Date(1, 1, 2000), 12.0},
      {Date(1, 1, 2000), 1.0, 180.0, Date(31, 12, 1999), 13.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    CalendarDate d = c.date;
    double h = c.hours;
    ShiftByZone(d, h, c.longitude);
    EXPECT_EQ(d, c.toDate) << Show(d);
    EXPECT_DOUBLE_EQ(h, c.toHours);
  }
}

TEST(DeltaT, BuiltInRuleAndItsBranches) {
  struct Case {
    double t;
    double seconds;
  };
  // The values at -0.99, 0 and 1 follow 4.5027 + 51.63 t + 4.13 t^2. At -1 that would give
  // -42.9973, not -17.766, so this case pins -1 itself to the other branch.
  const Case cases[] = {
      {-1.0, -17.766}, {-0.99, -42.563187}, {0.0, 4.5027}, {1.0, 60.2627}, {-2.0, -0.228}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(BuiltInDeltaT(c.t), c.seconds, 1e-9);
    EXPECT_NEAR(DeltaTRule()(c.t), c.seconds, 1e-9);
  }
}

TEST(DeltaT, GivenRuleReplacesTheBuiltInOne) {
  const DeltaTRule rule([](double t) { return 100.0 + t; });
  EXPECT_FALSE(rule.IsBuiltIn());
  EXPECT_DOUBLE_EQ(rule(0.5), 100.5);
  // Making a rule must leave the built-in function and default-made rules as they were: the
  // replacement belongs to the one object.
  EXPECT_DOUBLE_EQ(BuiltInDeltaT(0.0), 4.5027);
  EXPECT_TRUE(DeltaTRule().IsBuiltIn());
  EXPECT_DOUBLE_EQ(DeltaTRule()(0.0), 4.5027);
}

}  // namespace
}  // namespace astro
