#include "core/astro/calendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/astro/math_util.h"

namespace astro {

double JulianDay(const CalendarDate& date) {
  int day = date.day;
  int month = date.month;
  int year = date.year;
  if (month <= 2) {
    month += 12;
    year -= 1;
  }
  // The reform instant in the same form, so that 15 October 1582 compares
  // exactly equal and counts as Gregorian.
  constexpr double kDaysPerYear = 365.2422;
  const double when = year + month / 12.0 + day / kDaysPerYear;
  const double reform = 1582 + 10 / 12.0 + 15 / kDaysPerYear;
  long b = 0;
  if (when >= reform) {
    const long a = year / 100;  // truncates toward zero
    b = 2 - a + a / 4;
  }
  const double c = (year < 0) ? Trunc(365.25 * year - 0.75) : Trunc(365.25 * year);
  const double d = Trunc(30.6001 * (month + 1));
  return static_cast<double>(b) + c + d + day + 1720994.5;
}

DateAndHours DateFromJulianDay(double jd) {
  // Instants beyond the 16-bit years are held at the ends of that range:
  // JD -10247454.5 is 1 January -32768 (Julian), JD 13689325.5 is 1 January
  // 32768 (Gregorian), the first day after it.
  constexpr double kMinX = -10247454.0;
  constexpr double kMaxX = 13689326.0 - 1e-6;
  constexpr double kDaysPerJulianCycle = 1461.0;  // four Julian years
  double x = jd + 0.5;
  if (std::isnan(x)) x = 0.0;
  x = std::clamp(x, kMinX, kMaxX);
  // The algorithm needs x >= 0; earlier instants are moved forward by whole
  // four-year cycles of the Julian calendar and moved back afterwards.
  double cycles = 0.0;
  if (x < 0.0) {
    cycles = std::ceil(-x / kDaysPerJulianCycle);
    x += cycles * kDaysPerJulianCycle;
  }
  const double z = Trunc(x);
  const double f = x - z;
  double a = z;
  if (z >= 2299161) {
    const double alpha = Trunc((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - Trunc(alpha / 4);
  }
  const double b = a + 1524;
  const double c = Trunc((b - 122.1) / 365.25);
  const double d = Trunc(365.25 * c);
  const double e = Trunc((b - d) / 30.6001);
  const double month = (e <= 13) ? e - 1 : e - 13;
  const double year = ((month > 2) ? c - 4716 : c - 4715) - 4.0 * cycles;
  const double t = b - d - Trunc(30.6001 * e) + f;
  DateAndHours result;
  result.date.day = TruncToInt<std::int16_t>(Trunc(t));
  result.date.month = TruncToInt<std::int16_t>(month);
  result.date.year = TruncToInt<std::int16_t>(year);
  result.hours = Frac(t) * 24.0;
  return result;
}

DateAndHours DateFromCenturies(double t) {
  return DateFromJulianDay(kDaysPerJulianCentury * t + kJulianDay1900);
}

double CenturiesFromDate(const CalendarDate& date, double hours) {
  return (JulianDay(date) + hours / 24.0 - kJulianDay1900) / kDaysPerJulianCentury;
}

bool IsLeapYear(int year) {
  if (year < 1582) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return MonthDays[static_cast<std::size_t>(month - 1)];
}

void AddDays(CalendarDate& date, int days) {
  long long day = static_cast<long long>(date.day) + days;
  int month = date.month;
  int year = date.year;
  // Carry an out-of-range month into the year first.
  if (month < 1 || month > 12) {
    const int m0 = month - 1;
    const int carry = (m0 >= 0) ? m0 / 12 : -((-m0 + 11) / 12);
    year += carry;
    month = m0 - 12 * carry + 1;
  }
  while (day < 1) {
    if (--month < 1) {
      month = 12;
      --year;
    }
    day += DaysInMonth(month, year);
  }
  while (day > DaysInMonth(month, year)) {
    day -= DaysInMonth(month, year);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  date.day = static_cast<std::int16_t>(day);
  date.month = static_cast<std::int16_t>(month);
  date.year = static_cast<std::int16_t>(year);
}

int WeekdayIndex(const CalendarDate& date) {
  const double w = Frac((JulianDay(date) + 1.5) / 7.0) * 7.0;
  const int i = RoundToInt<int>(w) % 7;
  return (i < 0) ? i + 7 : i;  // before JD -1.5 the fraction is negative
}

std::string WeekdayName(const CalendarDate& date) {
  return std::string(WeekdayNames[static_cast<std::size_t>(WeekdayIndex(date))]);
}

void NormaliseClock(CalendarDate& date, double& hours) {
  // Beyond ten million days no date of the calendar could hold the result.
  constexpr double kMaxDays = 1e7;
  if (!std::isfinite(hours) || std::abs(hours) > 24.0 * kMaxDays) return;
  // Whole days at once; the loops take the last one that rounding may leave.
  const double days = std::floor(hours / 24.0);
  if (std::abs(days) > 1.0) {
    hours -= 24.0 * days;
    AddDays(date, static_cast<int>(days));
  }
  while (hours < 0.0) {
    hours += 24.0;
    AddDays(date, -1);
  }
  while (hours >= 24.0) {
    hours -= 24.0;
    AddDays(date, 1);
  }
}

void ShiftByZone(CalendarDate& date, double& hours, double longitude) {
  hours -= std::round(longitude / 15.0);  // std::round: halves away from zero
  NormaliseClock(date, hours);
}

}  // namespace astro
