#pragma once
// Text forms of dates, times and angles, the packed sexagesimal form and the
// number readers of the input fields, the settings and the city files.
//
// Packed sexagesimal form: integer part degrees (or hours), the first two
// decimals minutes, the next two seconds and, where present, two more for
// hundredths of seconds: 48 deg 12' 30" is 48.1230. The sign of the value is
// the sign of the angle.
//
// Texts are byte strings (UTF-8 inside the program); the readers look at
// ASCII digits, signs, "." and "E" only and never read past the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/astro/calendar.h"

namespace astro {

// Texts marked "cut to 15" below are cut to this many characters.
inline constexpr std::size_t kShortTextLength = 15;

// Decimal degrees or hours -> packed form (the fraction of a second kept).
double ToPacked(double x);

// Packed form -> decimal degrees or hours. Fractions of a second are dropped.
double FromPacked(double p);

// "hh.mm.ss" of a packed time, seconds and minutes carried, hours wrapped
// below 24; "-" in front when negative. Cut to 15.
std::string FormatTime(double packed);

// "d.mm.ss" of a packed angle: degrees without leading zeros and without a
// wrap, minutes and seconds with two digits. Cut to 15.
std::string FormatAngle(double packed);

// "hh:mm:ss.cc" of a packed time (carries as FormatTime).
std::string FormatClockPacked(double packed);

// "hh:mm:ss.cc" of decimal hours, every field truncated.
std::string FormatClock(double hours);

// "tt.mm.jjjj": day and month with two digits, the year plain. Cut to 15.
std::string FormatDate(const CalendarDate& date);

// Reads "tt.mm.jjjj" (only the first 15 characters count). A text without
// "." sets day 0 and reads the year only, leaving the month as it was. No
// check of the date; fields that cannot be read become 32767.
void ParseDate(std::string_view text, CalendarDate& date);

// Packed value of up to four digit groups ("48.12", "-16.22.30",
// "12.34.56.78"); "-" directly before the first digit makes it negative.
double ParsePackedAngle(std::string_view text);

struct ClockTime {
  double hours = 0.0;  // decimal hours
  bool valid = false;  // false when h > 23, m > 59 or s > 59
};

// Decimal hours of "hh.mm.ss.cc" (groups as ParsePackedAngle; the fourth
// group is hundredths of seconds). The value is computed even when invalid.
ClockTime ParseClockTime(std::string_view text);

// Value NextInteger gives for a text it cannot convert.
inline constexpr std::int16_t kNoInteger = 32767;

// Reads the next signed 16-bit integer of the text from position pos (the
// number of characters already consumed): skips up to a digit, "+" or "-",
// reads digits, and leaves pos after the character that ended the number,
// so that the next call continues behind it. kNoInteger on failure.
std::int16_t NextInteger(std::string_view text, std::size_t& pos);

enum class NumberKind : std::uint8_t {
  kReal = 0,
  kSmallInteger = 1,  // |value| <= 32767, no point, no exponent
  kLongInteger = 2,   // |value| <= 2147483647, no point, no exponent
  kError = 255,       // no number could be converted; the value is 0
};

struct NumberRead {
  double value = 0.0;
  NumberKind kind = NumberKind::kError;
};

// Reads the next number (digits, one ".", exponent "E" with sign, case
// ignored) from position pos as NextInteger does.
NumberRead NextNumber(std::string_view text, std::size_t& pos);

// Decimal digits of n ("-" when negative), right-aligned in width characters
// with blanks; a longer text is not cut.
std::string IntToText(long long n, int width);

// As IntToText, with every blank turned into "0" (for non-negative fields).
std::string IntToTextZeroPadded(long long n, int width);

// Fixed-point text with the given decimals, right-aligned in width, when
// 0.0001 <= |x| < 100000 or x = 0; otherwise scientific notation with the
// same number of mantissa decimals, right-aligned in decimals + 7
// characters, its exponent written without leading zeros ("E+7", "E-12").
std::string RealToText(double x, int width, int decimals);

// RealToText of a packed value cut to the minute (2 decimals) or to the
// second (4 decimals), where rounding that reaches 60 seconds or 60 minutes
// is carried as the sexagesimal forms carry it: 32.5956 (32.999 deg) gives
// "33.00", not "32.60".
std::string PackedToText(double packed, int width, int decimals);

}  // namespace astro
