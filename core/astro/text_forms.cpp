/*
 * Converts between numbers, the packed sexagesimal form and text. The formatters split a value
 * into fields and, where the input is packed, pass them through CarrySexagesimal; ParsePackedAngle
 * and ParseClockTime share ReadDigitGroups and differ in how they weight the groups. NextInteger
 * and NextNumber move a caller's position forward, so repeated calls walk through one text. Packed
 * decimals are rarely exact in binary, which is why several truncations first add a small margin.
 */
#include "core/astro/text_forms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "core/astro/math_util.h"

namespace astro {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string CutTo(std::string text, std::size_t maxLength) {
  // Cuts bytes, not characters; the texts passed in here are pure ASCII, so the two agree.
  if (text.size() > maxLength) text.resize(maxLength);
  return text;
}

std::string PadLeft(std::string text, int width, char fill) {
  // The test for a positive width comes first because a negative one would turn into a huge
  // size_t.
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), fill);
  }
  return text;
}

// At least two digits, a leading "0" below 10.
std::string TwoDigits(long long n) {
  std::string s = std::to_string(n);
  return (n >= 0 && n < 10) ? "0" + s : s;
}

// A whole number held in a double (possibly beyond the range of any integer
// type), without decimals; at least minDigits digits.
std::string WholeNumberText(double value, int minDigits) {
  char buffer[400];  // the longest double written without decimals has 309 digits
  // "%.0f" would round, but callers pass values already truncated to whole numbers.
  std::snprintf(buffer, sizeof buffer, "%0*.0f", minDigits, value);
  return buffer;
}

// Carries seconds of 60 or more into the minutes and minutes of 60 or more
// into the hours (or degrees), once each, as the written forms do.
void CarrySexagesimal(double& h, int& m, int& s) {
  // Seconds go first so that the minute they yield can carry on: 10, 59, 60 becomes 11, 0, 0.
  if (s >= 60) {
    s -= 60;
    m += 1;
  }
  if (m >= 60) {
    m -= 60;
    h += 1.0;
  }
}

// Shared by FormatTime and FormatAngle.
std::string FormatSexagesimal(double packed, bool wrapHours) {
  std::string text = (packed < 0.0) ? "-" : "";
  const double a = std::fabs(packed);
  double h = Trunc(a);
  // For infinity a - h is not a number; 0 keeps that out of the integer conversions.
  const double frac = std::isfinite(a) ? a - h : 0.0;
  // The margin of 0.1 lifts a value stored just below a whole number. Packed 48.1160 gives m = 11
  // and s = 60, which the carry turns into 48.12.00.
  int m = TruncToInt<int>(100.0 * frac + 0.1);
  int s = TruncToInt<int>(100.0 * (100.0 * frac - m) + 0.1);
  CarrySexagesimal(h, m, s);
  // Comes after the carry, which can itself produce 24: 23.5960 is written as 00.00.00.
  if (wrapHours && h >= 24.0) h -= 24.0;
  text += WholeNumberText(h, wrapHours ? 2 : 1) + "." + TwoDigits(m) + "." + TwoDigits(s);
  return CutTo(text, kShortTextLength);
}

// Up to four groups of one to three digits, see ParsePackedAngle.
struct DigitGroups {
  // Held apart from the groups so that "-0.30" keeps its minus although its first group is 0.
  double sign = 1.0;
  std::array<double, 4> value{};
};

DigitGroups ReadDigitGroups(std::string_view text) {
  DigitGroups groups;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && !IsDigit(text[i])) ++i;
  if (i == n) return groups;
  if (i > 0 && text[i - 1] == '-') groups.sign = -1.0;
  for (std::size_t k = 0; k < groups.value.size(); ++k) {
    int digits = 0;
    double v = 0.0;
    // A fourth digit in a row starts the next group without a separator: "1234" gives 123 and 4.
    while (i < n && digits < 3 && IsDigit(text[i])) {
      v = 10.0 * v + (text[i] - '0');
      ++i;
      ++digits;
    }
    groups.value[k] = v;
    if (i >= n) break;
    if (!IsDigit(text[i])) ++i;  // exactly one separator; a second one makes an empty group
  }
  return groups;
}

}  // namespace

std::string PackedToText(double packed, int width, int decimals) {
  // Rounding happens first and the carry works on the rounded digits read back from the text:
  // 10.59596 with four decimals becomes "10.5960" and then "11.0000".
  const std::string text = RealToText(packed, width, decimals);
  const std::size_t point = text.find('.');
  // Without two decimals there are no minutes to carry, and in scientific notation the digits
  // after the point are not minutes. This also guarantees that the digit positions read below
  // exist.
  if (decimals < 2 || point == std::string::npos || text.find('E') != std::string::npos) {
    return text;
  }
  const auto digitsAt = [&](std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
  };
  double whole = 0;
  for (std::size_t i = 0; i < point; ++i) {
    if (IsDigit(text[i])) whole = 10.0 * whole + (text[i] - '0');
  }
  double h = whole;
  int m = digitsAt(point + 1);
  int s = decimals >= 4 ? digitsAt(point + 3) : 0;
  CarrySexagesimal(h, m, s);
  // Seconds need no comparison, since a carry out of them also changes m.
  if (h == whole && m == digitsAt(point + 1)) return text;
  // The carried value, its further decimals (below the second) all zero.
  const double magnitude = h + m / 100.0 + s / 10000.0;
  // The sign comes from the text because whole is built from digits alone and would lose it for
  // values such as -0.5960.
  return RealToText(text.find('-') != std::string::npos ? -magnitude : magnitude, width, decimals);
}

double ToPacked(double x) {
  const double s = Sign(x);
  const double a = std::fabs(x);
  // For 48.208333... this is 750 seconds, split into 12 minutes and 30 seconds and packed as
  // 48.1230.
  const double f = Frac(a) * 3600.0;
  const double m = Trunc(f / 60.0);
  const double sec = f - 60.0 * m;
  return s * (Trunc(a) + m / 100.0 + sec / 10000.0);
}

double FromPacked(double p) {
  const double a = std::fabs(p);
  const double d = Trunc(a);
  // For 48.1230 the sum is 12.6, so m = 12. Seconds below 60 add less than 0.6 here, so the margin
  // of 0.3 cannot push m to the next minute.
  const double m = Trunc(100.0 * Frac(a) + 0.3);
  const double sec = Trunc(100.0 * (100.0 * Frac(a) - m) + 0.1);
  return Sign(p) * (d + m / 60.0 + sec / 3600.0);
}

std::string FormatTime(double packed) {
  return FormatSexagesimal(packed, true);
}

std::string FormatAngle(double packed) {
  return FormatSexagesimal(packed, false);
}

std::string FormatClockPacked(double packed) {
  std::string text = (packed < 0.0) ? "-" : "";
  const double a = std::fabs(packed);
  double h = Trunc(a);
  const double x = std::isfinite(a) ? 100.0 * (a - h) : 0.0;
  int m = TruncToInt<int>(x);
  int s = TruncToInt<int>(100.0 * (x - m));
  CarrySexagesimal(h, m, s);
  if (h >= 24.0) h -= 24.0;
  // Taken from x, not from s, so the carry leaves it alone: x = 12.3045 gives 1230.45 and hence
  // 45.
  const int cc = TruncToInt<int>(100.0 * Frac(100.0 * x));
  return text + WholeNumberText(h, 2) + ":" + TwoDigits(m) + ":" + TwoDigits(s) + "." +
         TwoDigits(cc);
}

std::string FormatClock(double hours) {
  std::string text = (hours < 0.0) ? "-" : "";
  const double a = std::fabs(hours);
  const double h = Trunc(a);
  // Each field is cut from the fraction left by the one before, with nothing rounded up, so no
  // carry is run. 5.2578125 hours leave 15.46875 minutes, then 28.125 seconds: 05:15:28.12.
  double r = std::isfinite(a) ? (a - h) * 60.0 : 0.0;
  const int m = TruncToInt<int>(r);
  r = (r - m) * 60.0;
  const int s = TruncToInt<int>(r);
  const int cc = TruncToInt<int>((r - s) * 100.0);
  return text + WholeNumberText(h, 2) + ":" + TwoDigits(m) + ":" + TwoDigits(s) + "." +
         TwoDigits(cc);
}

std::string FormatDate(const CalendarDate& date) {
  return CutTo(TwoDigits(date.day) + "." + TwoDigits(date.month) + "." + std::to_string(date.year),
               kShortTextLength);
}

void ParseDate(std::string_view text, CalendarDate& date) {
  // The first 15 characters: a UTF-8 continuation byte does not start one.
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // True at the first byte of the sixteenth character, so the cut does not split a multi-byte
    // character.
    if (chars++ == kShortTextLength) {
      text = text.substr(0, i);
      break;
    }
  }
  std::string_view rest = text;
  std::size_t pos = 0;
  if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
    date.day = NextInteger(text.substr(0, dot), pos);
    rest = text.substr(dot + 1);
  } else {
    date.day = 0;
  }
  if (const std::size_t dot = rest.find('.'); dot != std::string_view::npos) {
    // Each piece is a view of its own, so the position restarts at 0. With a single dot, as in
    // "3.1987", the day is 3, the year 1987 and the month stays as it was.
    pos = 0;
    date.month = NextInteger(rest.substr(0, dot), pos);
    pos = 0;
    date.year = NextInteger(rest.substr(dot + 1), pos);
  } else {
    pos = 0;
    date.year = NextInteger(rest, pos);
  }
}

double ParsePackedAngle(std::string_view text) {
  const DigitGroups g = ReadDigitGroups(text);
  // Groups are whole numbers, not decimal places: "48.5" means 5 minutes and gives 48.05.
  return g.sign * (g.value[0] + g.value[1] / 100.0 + g.value[2] / 10000.0 + g.value[3] / 1000000.0);
}

ClockTime ParseClockTime(std::string_view text) {
  const DigitGroups g = ReadDigitGroups(text);
  ClockTime result;
  result.hours =
      g.sign * (g.value[0] + g.value[1] / 60.0 + g.value[2] / 3600.0 + g.value[3] / 360000.0);
  // The sign and the fourth group play no part in this test. "24.00.00" yields 24 hours but is
  // marked invalid.
  result.valid = !(g.value[0] > 23 || g.value[1] > 59 || g.value[2] > 59);
  return result;
}

std::int16_t NextInteger(std::string_view text, std::size_t& pos) {
  std::string number;
  bool started = false;
  while (pos < text.size()) {
    // The character that ends the number is consumed too: in "12,34" the first call returns 12 and
    // leaves pos at 3, and the second returns 34.
    const char c = text[pos++];
    if (!started) {
      if (IsDigit(c) || c == '+' || c == '-') {
        started = true;
        number += c;
      }
      continue;
    }
    if (!IsDigit(c)) break;
    number += c;
  }
  std::string_view digits = number;
  // std::from_chars does not accept a leading plus sign.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int16_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A lone sign, an empty text and a value beyond 16 bits, such as 40000, all end here. A text
  // that really says 32767 gives the same result.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return kNoInteger;
  }
  return value;
}

NumberRead NextNumber(std::string_view text, std::size_t& pos) {
  int kind = 1;
  bool started = false;
  bool signAllowed = true;
  std::string number;
  while (pos < text.size()) {
    const char c = AsciiUpper(text[pos++]);
    // kind doubles as the memory of a point or exponent, so a second point ends the number. A sign
    // is accepted before the first digit and again right after an "E". An "E" that is the last
    // character of the text does not belong: "5E" reads as 5.
    const bool belongs = IsDigit(c) || ((c == '+' || c == '-') && signAllowed) ||
                         (c == '.' && kind == 1) || (c == 'E' && started && pos < text.size());
    if (!belongs) {
      if (started) break;
      continue;
    }
    started = true;
    number += c;
    if (IsDigit(c)) {
      signAllowed = false;
    } else if (c == 'E') {
      signAllowed = true;
      kind = 0;
    } else if (c == '.') {
      kind = 0;
    }
  }
  std::string_view digits = number;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::general);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return NumberRead{0.0, NumberKind::kError};
  }
  // 40000 becomes a long integer; 3000000000 passes through kind 2 and ends as a real on the next
  // line.
  if (std::fabs(value) > 32767.0 && kind == 1) kind = 2;
  if (std::fabs(value) > 2147483647.0) kind = 0;
  return NumberRead{value, static_cast<NumberKind>(kind)};
}

std::string IntToText(long long n, int width) {
  return PadLeft(std::to_string(n), width, ' ');
}

std::string IntToTextZeroPadded(long long n, int width) {
  // Blanks come from the padding alone: 7 in width 3 goes from two blanks and a 7 to "007".
  std::string text = IntToText(n, width);
  for (char& c : text) {
    if (c == ' ') c = '0';
  }
  return text;
}

std::string RealToText(double x, int width, int decimals) {
  constexpr int kMaxDecimals = 100;  // beyond any precision a double carries
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const double a = std::fabs(x);
  // The choice is made on the unrounded value, so 99999.96 with one decimal stays fixed and prints
  // as 100000.0. Not-a-number fails both comparisons and takes the other branch.
  const bool fixed = a < 100000.0 && (a >= 0.0001 || x == 0.0);
  char buffer[512];  // 309 integer digits, a point and kMaxDecimals decimals at most
  if (fixed) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*E", decimals, x);
  }
  std::string text = buffer;
  if (fixed) return PadLeft(std::move(text), width, ' ');
  // Exponent without leading zeros, at least one digit kept: E+0007 -> E+7.
  if (const std::size_t e = text.find('E'); e != std::string::npos) {
    std::size_t firstDigit = e + 1;
    if (firstDigit < text.size() && (text[firstDigit] == '+' || text[firstDigit] == '-')) {
      ++firstDigit;
    }
    std::size_t zeros = 0;
    while (firstDigit + zeros + 1 < text.size() && text[firstDigit + zeros] == '0') ++zeros;
    text.erase(firstDigit, zeros);
  }
  // width is ignored in this form: 1234567 with two decimals becomes "1.23E+6", padded to 9
  // characters.
  return PadLeft(std::move(text), decimals + 7, ' ');
}

}  // namespace astro
