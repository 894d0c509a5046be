#pragma once
// Calendar dates, Julian day numbers and the time argument T.
//
// Dates up to 4 October 1582 are Julian, dates from 15 October 1582 on are
// Gregorian; years are counted astronomically (year 0 = 1 BC, -1 = 2 BC).
// The conversions follow Meeus, "Astronomical Formulae for Calculators",
// chapter 3.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace astro {

struct CalendarDate {
  std::int16_t day = 1;
  std::int16_t month = 1;  // 1 = January
  std::int16_t year = 2000;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// A calendar date with a time of day in decimal hours.
struct DateAndHours {
  CalendarDate date;
  double hours = 0.0;
};

// Julian day of the epoch of the time argument T (1900 January 0, 12h).
inline constexpr double kJulianDay1900 = 2415020.0;
inline constexpr double kDaysPerJulianCentury = 36525.0;
inline constexpr double kHoursPerCentury = 24.0 * kDaysPerJulianCentury;

inline constexpr std::array<int, 12> MonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Sunday first, each exactly 10 characters, centred with blanks.
inline constexpr std::array<std::string_view, 7> WeekdayNames = {
    " Sonntag  ", " Montag   ", " Dienstag ", " Mittwoch ",
    "Donnerstag", " Freitag  ", " Samstag  "};

// Julian day at 0h of the date (a value ending in .5). Any 16-bit year; the
// dates 5 to 14 October 1582, which did not exist, count as Julian dates.
double JulianDay(const CalendarDate& date);

// Calendar date and decimal hours [0, 24) of a Julian day, for the instants
// of the 16-bit years (later or earlier ones are held at the ends); the date
// is one of the calendar in force at that instant.
DateAndHours DateFromJulianDay(double jd);

// Date and hours of the time argument T (Julian centuries from JD 2415020.0).
DateAndHours DateFromCenturies(double t);

// True when the year has a 29 February: Julian rule before 1582, Gregorian
// rule from 1582 on.
bool IsLeapYear(int year);

// Days in a month (1 ... 12) of a year, by IsLeapYear.
int DaysInMonth(int month, int year);

// Moves the date by a whole number of days (negative allowed), month by
// month through MonthDays. The reform gap is not skipped. A month outside
// 1 ... 12 is first carried into the year.
void AddDays(CalendarDate& date, int days);

// Brings a time of day (hours) into [0, 24) by whole days, however many,
// and moves the date with it. A time that is not finite or lies beyond ten
// million days is left as it is.
void NormaliseClock(CalendarDate& date, double& hours);
inline void NormaliseClock(DateAndHours& clock) {
  NormaliseClock(clock.date, clock.hours);
}

// Weekday text (an entry of WeekdayNames) of the date.
std::string WeekdayName(const CalendarDate& date);

// Index 0 (Sunday) ... 6 (Saturday) of the date's weekday.
int WeekdayIndex(const CalendarDate& date);

// Subtracts from the time of day (hours) the whole-hour zone nearest to the
// longitude (degrees east, halves away from zero) and brings the result
// into [0, 24) by NormaliseClock. With the east longitude of a place it
// turns zone time into UT; with the longitude negated, UT into zone time.
void ShiftByZone(CalendarDate& date, double& hours, double longitude);

// Time argument T of a date at 0h plus a time of day in hours.
double CenturiesFromDate(const CalendarDate& date, double hours);

}  // namespace astro
