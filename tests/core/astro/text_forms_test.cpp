/*
 * Tests the conversions between numbers and text for angles, times, dates and plain numbers. Many
 * use the packed form, in which pairs of digits after the point hold minutes and seconds: 48.1230
 * is 48 deg 12' 30". Most tests run a table of cases and name the failing input with SCOPED_TRACE.
 * NextInteger and NextNumber advance a position owned by the caller, so repeated calls walk
 * through a text; the last test feeds them and the parsers hostile input.
 */
#include "core/astro/text_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/core/astro/date_printer.h"

namespace astro {
namespace {

// The casts are needed because braces reject narrowing from int; arguments must fit into 16 bits.
CalendarDate Date(int day, int month, int year) {
  return CalendarDate{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

TEST(PackedForm, ToAndFrom) {
  struct Case {
    double decimal;
    double packed;
  };
  // The sign covers the whole value, so -0.5 gives -0.30. Fractions of a second follow as further
  // digits: 7.5 seconds become 0750.
  const Case toPacked[] = {{-0.5, -0.3},
                           {0.0, 0.0},
                           {48.0 + 12.0 / 60 + 30.0 / 3600, 48.1230},
                           {12.0 + 5.0 / 60 + 7.5 / 3600, 12.050750},
                           {-16.375, -16.2230}};
  for (const Case& c : toPacked) {
    SCOPED_TRACE(c.decimal);
    EXPECT_NEAR(ToPacked(c.decimal), c.packed, 1e-12);
  }
  const Case fromPacked[] = {{-0.5, -0.3},
                             {10.5125, 10.304550},  // the half second is dropped
                             {48.0 + 12.0 / 60 + 30.0 / 3600, 48.1230},
                             {0.0, 0.0}};
  for (const Case& c : fromPacked) {
    SCOPED_TRACE(c.packed);
    EXPECT_NEAR(FromPacked(c.packed), c.decimal, 1e-12);
  }
  // Whole seconds survive the round trip, whatever the sign.
  for (int seconds = -400000; seconds <= 400000; seconds += 1237) {
    const double x = seconds / 3600.0;
    ASSERT_NEAR(FromPacked(ToPacked(x)), x, 1e-9) << seconds;
  }
}

TEST(FormatTime, CarriesAndWrap) {
  struct Case {
    double packed;
    const char* text;
  };
  // In 23.595996 the seconds are 59.96. They round to 60, carry into the minutes and then the
  // hours, and 24 wraps to 00.
  const Case cases[] = {
      {9.0507, "09.05.07"},         {23.595996, "00.00.00"}, {ToPacked(23.99999), "00.00.00"},
      {ToPacked(12.5), "12.30.00"}, {-1.3, "-01.30.00"},     {0.0, "00.00.00"},
      {12.2959996, "12.30.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    EXPECT_EQ(FormatTime(c.packed), c.text);
  }
}

TEST(FormatAngle, NoLeadingZerosNoWrap) {
  struct Case {
    double packed;
    const char* text;
  };
  // Seconds of 60 carry here too, but 359.5960 ends at 360 and does not return to 0. The sign is
  // kept even when the degrees are zero.
  const Case cases[] = {{-48.1230, "-48.12.30"},
                        {5.0003, "5.00.03"},
                        {359.5960, "360.00.00"},
                        {0.0, "0.00.00"},
                        {-0.3, "-0.30.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    EXPECT_EQ(FormatAngle(c.packed), c.text);
  }
  // A value with too many digits is limited to the short text length.
  EXPECT_EQ(FormatAngle(1e20).size(), kShortTextLength);
}

TEST(FormatClock, PackedAndDecimal) {
  EXPECT_EQ(FormatClockPacked(12.050750), "12:05:07.50");
  EXPECT_EQ(FormatClockPacked(-0.3), "-00:30:00.00");
  EXPECT_EQ(FormatClockPacked(23.5960), "00:00:00.00");
  struct Case {
    double hours;
    const char* text;
  };
  // These are decimal hours, not packed ones: 12.5 means half past twelve. Large values keep their
  // hours, as 100.25 shows.
  const Case cases[] = {{12.5, "12:30:00.00"},
                        {100.25, "100:15:00.00"},
                        {-0.5, "-00:30:00.00"},
                        {1.0 + 2.0 / 60 + 3.25 / 3600, "01:02:03.25"},
                        {0.0, "00:00:00.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(FormatClock(c.hours), c.text);
  }
}

TEST(FormatDate, TwoDigitDayAndMonthPlainYear) {
  EXPECT_EQ(FormatDate(Date(5, 3, 1999)), "05.03.1999");
  EXPECT_EQ(FormatDate(Date(28, 5, -584)), "28.05.-584");
  EXPECT_EQ(FormatDate(Date(1, 1, -4000)), "01.01.-4000");
  EXPECT_EQ(FormatDate(Date(31, 12, 0)), "31.12.0");
  // In full this date would need 20 characters.
  EXPECT_EQ(FormatDate(Date(-32768, -32768, -32768)).size(), kShortTextLength);
}

TEST(ParseDate, FieldsAndMissingParts) {
  struct Case {
    const char* text;
    CalendarDate expected;  // parsed over a date of 9.7.1111
  };
  // The number of points decides which fields are read: a text without any is taken as the year,
  // sets the day to 0 and leaves the month. 32767 results both from a field without a number and
  // from one that is too large, such as 99999.
  const Case cases[] = {
      {"15.10.1582", Date(15, 10, 1582)},
      {"1582", Date(0, 7, 1582)},  // month stays
      {"3.4.-500", Date(3, 4, -500)},
      {" 1. 2. 2000", Date(1, 2, 2000)},
      {"", Date(0, 7, 32767)},
      {"ab.cd.ef", Date(32767, 32767, 32767)},
      {"1.2.99999", Date(1, 2, 32767)},
      // Only the first 15 characters count: "              1" has no point.
      {"              1.2.2000", Date(0, 7, 1)},
      // Characters, not bytes: fourteen two-byte letters, then "1".
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
       "\xC3\xA4\xC3\xA4\xC3\xA4"
       "1.2.2000",
       Date(0, 7, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // ParseDate changes the date in place and may keep the month, so each case needs a fresh start
    // value.
    CalendarDate d = Date(9, 7, 1111);
    ParseDate(c.text, d);
    EXPECT_EQ(d, c.expected) << d.day << "." << d.month << "." << d.year;
  }
}

TEST(ParsePackedAngle, DigitGroups) {
  struct Case {
    const char* text;
    double packed;
  };
  // Degrees take up to three digits, so "1234" splits into 123 and 4 minutes. In "12. 30" the
  // blank leaves the minutes empty and 30 becomes the seconds. A minus counts only directly before
  // a digit, and a fifth group is ignored.
  const Case cases[] = {
      {"48.12", 48.12},
      {"-16.22.30", -16.2230},
      {"12.34.56.78", 12.345678},
      {"-0.30", -0.30},
      {"- 0.30", 0.30},
      {"1234", 123.04},
      {"12. 30", 12.0030},
      {"", 0.0},
      {"abc", 0.0},
      {"x-5", -5.0},
      {"5:30", 5.30},
      {"1.2.3.4.5", 1.020304},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(ParsePackedAngle(c.text), c.packed, 1e-12);
  }
}

TEST(ParseClockTime, ValueAndValidity) {
  struct Case {
    const char* text;
    double hours;
    bool valid;
  };
  // The value is computed even when a field is out of range: "12.60" gives 12 + 60/60 = 13 hours
  // but is not valid. A fourth group holds hundredths of a second, hence 50 / 360000 hours.
  const Case cases[] = {
      {"24.00.00", 24.0, false},
      {"12.60", 13.0, false},
      {"23.59.59", 23.0 + 59.0 / 60 + 59.0 / 3600, true},
      {"12.30.15.50", 12.5 + 15.0 / 3600 + 50.0 / 360000, true},
      {"-1.30", -1.5, true},
      {"10.00.60", 10.0 + 1.0 / 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ClockTime r = ParseClockTime(c.text);
    EXPECT_NEAR(r.hours, c.hours, 1e-12);
    EXPECT_EQ(r.valid, c.valid);
  }
}

TEST(NextInteger, ReadsOneNumberAndStepsBehindIt) {
  // 40000 does not fit into 16 bits and the rest holds no number; these reads give 32767, while
  // -32768 is still a proper value.
  const std::string text = "a12;-7 +5 -32768 40000 - x";
  std::size_t pos = 0;
  const std::int16_t expected[] = {12, -7, 5, -32768, 32767, 32767, 32767};
  for (const std::int16_t e : expected) EXPECT_EQ(NextInteger(text, pos), e);
  EXPECT_EQ(pos, text.size());
  pos = 0;
  EXPECT_EQ(NextInteger("7;8", pos), 7);
  EXPECT_EQ(pos, 2u);  // the ";" that ended the number is consumed
}

TEST(NextNumber, ValuesAndKinds) {
  std::size_t pos = 0;
  const std::string text = "12;-3.5e2";
  NumberRead r = NextNumber(text, pos);
  EXPECT_EQ(r.value, 12.0);
  EXPECT_EQ(r.kind, NumberKind::kSmallInteger);
  r = NextNumber(text, pos);
  EXPECT_EQ(r.value, -350.0);
  EXPECT_EQ(r.kind, NumberKind::kReal);
  EXPECT_EQ(pos, text.size());

  struct Case {
    const char* text;
    double value;
    NumberKind kind;
  };
  // The kind follows from form and size: up to 32767 small, up to 2147483647 long, and 3000000000
  // is real although it has no point. An error, including overflow as in 1E999, comes with the
  // value 0.
  const Case cases[] = {
      {"-", 0.0, NumberKind::kError},
      {"no digits", 0.0, NumberKind::kError},
      {"", 0.0, NumberKind::kError},
      {"40000", 40000.0, NumberKind::kLongInteger},
      {"-2147483647", -2147483647.0, NumberKind::kLongInteger},
      {"3000000000", 3000000000.0, NumberKind::kReal},
      {"32767", 32767.0, NumberKind::kSmallInteger},
      {"x+16.37;", 16.37, NumberKind::kReal},
      {"1.5E", 1.5, NumberKind::kReal},  // "E" at the end does not belong
      {"2E+3", 2000.0, NumberKind::kReal},
      {".5", 0.5, NumberKind::kReal},
      {"1.2.3", 1.2, NumberKind::kReal},  // second point ends the number
      {"1E999", 0.0, NumberKind::kError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pos = 0;
    r = NextNumber(c.text, pos);
    EXPECT_DOUBLE_EQ(r.value, c.value);
    EXPECT_EQ(r.kind, c.kind);
  }
}

TEST(IntToText, BlanksAndZeros) {
  // The width is a minimum: shorter numbers are filled on the left and longer ones are never cut.
  EXPECT_EQ(IntToText(7, 3), "  7");
  EXPECT_EQ(IntToText(-12, 2), "-12");  // not cut
  EXPECT_EQ(IntToText(5, 0), "5");
  EXPECT_EQ(IntToText(-5, 4), "  -5");
  EXPECT_EQ(IntToTextZeroPadded(7, 2), "07");
  EXPECT_EQ(IntToTextZeroPadded(123, 2), "123");
  EXPECT_EQ(IntToTextZeroPadded(0, 3), "000");
}

TEST(RealToText, FixedAndScientific) {
  struct Case {
    double x;
    int width;
    int decimals;
    const char* text;
  };
  // From 0.0001 up to below 100000 the fixed form is used, and for zero. The scientific form does
  // not follow the width: 123456 with width 10 and 0.00001 with width 4 both give nine characters.
  const Case cases[] = {
      {0.0, 5, 2, " 0.00"},
      {0.0001, 8, 4, "  0.0001"},  // lower bound belongs to the
                                   // fixed range
      {-3.14159, 8, 3, "  -3.142"},
      {99999.5, 3, 1, "99999.5"},
      {123456.0, 10, 2, "  1.23E+5"},
      {100000.0, 10, 1, "  1.0E+5"},
      {0.00001, 4, 2, "  1.00E-5"},
      {-2.5e-300, 4, 2, "-2.50E-300"},
      {1e10, 0, 0, "  1E+10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(RealToText(c.x, c.width, c.decimals), c.text);
  }
}

// Rounding a packed value that reaches 60 seconds or minutes carries, as the
// sexagesimal forms do; every other value reads as RealToText gives it.
TEST(PackedToText, RoundingCarriesSixtyMinutesAndSeconds) {
  struct Case {
    double degrees;
    int decimals;
    const char* text;
  };
  // Two decimals round to the minute, four to the second. 32.999 is packed as 32.595640; plain
  // rounding would give 32.60, which is no valid minute, so it carries to 33.00.
  const Case cases[] = {
      {32.999, 2, "  33.00"},    // 32 deg 59' 56"
      {89.9999, 2, "  90.00"},   // 89 deg 59' 59.6"
      {-0.9999, 2, "  -1.00"},
      {-32.999, 2, " -33.00"},
      {32.7767, 2, "  32.46"},   // no carry: as RealToText
      {48.1234, 2, "  48.07"},
      {12.5999, 4, "12.3600"},   // 12 deg 35' 59.6" to the second
      {59.99999, 4, "60.0000"},  // seconds and minutes carried
      {0.0, 2, "   0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(PackedToText(ToPacked(c.degrees), 7, c.decimals), c.text);
  }
}

// The readers must stay inside their text and end with a defined value
// whatever they are given.
TEST(TextReaders, HostileInput) {
  std::vector<std::string> inputs = {"", std::string(10000, '9'), std::string(10000, '.'),
                                     std::string(10000, '-'), std::string(10000, 'E')};
  std::string high;
  // Bytes from 128 up are negative where char is signed, which would upset code that uses them as
  // an index.
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  inputs.push_back(high);
  std::string digitsE;
  for (int i = 0; i < 2000; ++i) digitsE += "1E";
  inputs.push_back(digitsE);
  // The fixed seed makes the inputs repeat from run to run.
  std::mt19937 random(12345);
  for (int i = 0; i < 300; ++i) {
    std::string s(random() % 40, '\0');
    for (char& c : s) c = "0123456789+-.E e,;\xC4\xFF"[random() % 19];
    inputs.push_back(s);
  }
  for (const std::string& s : inputs) {
    std::size_t pos = 0;
    while (pos < s.size()) {
      const std::size_t before = pos;
      NextInteger(s, pos);
      // Callers loop until the end of the text, so a read that does not move on would never let
      // them finish.
      ASSERT_GT(pos, before);
      ASSERT_LE(pos, s.size());
    }
    pos = 0;
    while (pos < s.size()) {
      const std::size_t before = pos;
      const NumberRead r = NextNumber(s, pos);
      ASSERT_GT(pos, before);
      ASSERT_LE(pos, s.size());
      const auto kind = static_cast<int>(r.kind);
      // These are the numeric values of NumberKind; a new kind has to be added here.
      ASSERT_TRUE(kind == 0 || kind == 1 || kind == 2 || kind == 255);
      if (r.kind == NumberKind::kError) {
        ASSERT_EQ(r.value, 0.0);
      }
    }
    CalendarDate d;
    // There is no result to check for a date; the call only has to return.
    ParseDate(s, d);
    const double p = ParsePackedAngle(s);
    ASSERT_TRUE(std::isfinite(p));
    const ClockTime t = ParseClockTime(s);
    ASSERT_TRUE(std::isfinite(t.hours));
  }
  // The formatters take any value.
  for (const double x : {double(NAN), double(INFINITY), -double(INFINITY), 1e300, -1e300, 5e-324}) {
    EXPECT_LE(FormatTime(x).size(), kShortTextLength);
    EXPECT_LE(FormatAngle(x).size(), kShortTextLength);
    EXPECT_FALSE(FormatClockPacked(x).empty());
    EXPECT_FALSE(FormatClock(x).empty());
    EXPECT_FALSE(RealToText(x, 10, 3).empty());
    // A finite input must stay finite; NaN and the infinities are exempt.
    EXPECT_TRUE(std::isfinite(FromPacked(x)) || !std::isfinite(x));
  }
  // One digit, the point and 100 decimals make 102 characters, far beyond the width of 3.
  EXPECT_EQ(RealToText(1.5, 3, 1000).size(), 102u);  // decimals capped at 100
  std::size_t pos = 20;                              // a position past the end reads nothing
  EXPECT_EQ(NextInteger("12", pos), kNoInteger);
  EXPECT_EQ(NextNumber("12", pos).kind, NumberKind::kError);
}

}  // namespace
}  // namespace astro
