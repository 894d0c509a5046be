/*
 * Checks the texts of the result files: angles in degrees and minutes, the solar and lunar eclipse
 * lists, and the table of the central line. Small builders fill entries and path points by hand,
 * the functions under test turn them into lines, and Written sends these through the program's own
 * file writer. The bytes read back are compared with stored files, so line ends and blanks count
 * as much as digits.
 */
#include "core/program/result_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/program/result_test_support.h"

namespace app {
namespace {

using namespace result_test;

// The coordinates of the tables: fixed form even where RealToText would
// turn scientific (packed 7.2E-5), minutes carried into the degree.
TEST(ResultAngleText, FixedWidthDegreesAndMinutes) {
  struct Case {
    double degrees;
    int width;
    const char* text;
  };
  // The digits after the point are minutes: 52/60 of a degree reads .52 and half a degree .30. In
  // the second case 59' 56" rounds to 60 minutes and so becomes 17.00. An angle that rounds to
  // zero loses its minus sign, as -0.0002 shows. The width is a minimum: -104.5 needs seven
  // characters and gets them although 3 is asked for.
  const Case cases[] = {
      {-(33.0 + 52.0 / 60), 7, " -33.52"},
      {16.0 + 59.0 / 60 + 56.0 / 3600, 8, "   17.00"},
      {-(179.0 + 59.0 / 60 + 58.0 / 3600), 8, " -180.00"},
      {0.0002, 8, "    0.00"},
      {-0.0002, 8, "    0.00"},
      {90.0, 8, "   90.00"},
      {-104.5, 3, "-104.30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(ResultAngleText(c.degrees, c.width), c.text);
  }
}

// The fields have 16 bits, so the arguments must fit that range; the casts would not report a
// larger value.
eclipse::EclipseEntry Entry(int day, int month, int year, int time, int kind) {
  eclipse::EclipseEntry e;
  e.day = static_cast<std::int16_t>(day);
  e.month = static_cast<std::int16_t>(month);
  e.year = static_cast<std::int16_t>(year);
  e.time = static_cast<std::int16_t>(time);
  e.kind = static_cast<std::int16_t>(kind);
  return e;
}

// The solar entries are appended out of date order and include two that differ only in kind, a
// three-digit year, a negative year and the times 0 and 2359. The flag given to EclipseListLines
// selects the solar or the lunar form.
TEST(EclipseListFile, SolarAndLunarListsByteForByte) {
  eclipse::EclipseList solar;
  for (const eclipse::EclipseEntry& e :
       {Entry(5, 3, 2034, 905, 7), Entry(5, 3, 2034, 905, 6), Entry(8, 4, 2024, 1821, 7),
        Entry(2, 10, 2024, 1846, 3), Entry(5, 3, 800, 0, 1), Entry(17, 6, -44, 2359, 5)}) {
    ASSERT_TRUE(solar.Append(e));
  }
  EXPECT_EQ(Written(EclipseListLines(solar, true)), Expected("solar_list.txt"));

  eclipse::EclipseList lunar;
  for (const eclipse::EclipseEntry& e :
       {Entry(14, 3, 2025, 702, 2), Entry(7, 9, 2025, 1812, 1), Entry(1, 1, 1000, 1200, 0)}) {
    ASSERT_TRUE(lunar.Append(e));
  }
  EXPECT_EQ(Written(EclipseListLines(lunar, false)), Expected("lunar_list.txt"));
}

// An empty list gives no header either, unlike the central line table, which keeps its headers
// when it has no rows.
TEST(EclipseListFile, EmptyListGivesAnEmptyFile) {
  EXPECT_TRUE(EclipseListLines(eclipse::EclipseList(), true).empty());
  EXPECT_EQ(Written(EclipseListLines(eclipse::EclipseList(), false)), "");
}

// The time is narrowed to float, whose step near 18 hours is below 0.01 second, fine enough for a
// table in whole seconds. The umbra limits are left for the caller to set.
eclipse::CentralLinePoint Point(std::int16_t day, std::int16_t month, std::int16_t year,
                                double hours, double lat, double lon, int shadowType,
                                int duration) {
  eclipse::CentralLinePoint p;
  p.date = {day, month, year};
  p.timeUt = static_cast<float>(hours);
  p.centerLat = lat;
  p.centerLon = lon;
  p.shadowType = static_cast<std::int16_t>(shadowType);
  p.duration = static_cast<std::int16_t>(duration);
  return p;
}

// Rows of tests/data/results/central_line.txt, one feature each: a total
// step (northern limit umbraEdge[0]); an annular step of the year 800
// (northern limit umbraEdge[1], a limit latitude of packed 7.2E-5 in the
// fixed form, 16 deg 59' 56" carried to 17.00); a missing northern limit
// (999) beside a southern one of exactly -90 and a negative year; a limit
// of exactly 90 beside a missing southern one.
eclipse::CentralLineList TableFixture() {
  eclipse::CentralLineList list;
  eclipse::CentralLinePoint total =
      Point(8, 4, 2024, 18 + 17 / 60.0 + 30 / 3600.0, 25.2875, -104.1375, 7, 428);
  total.umbraEdge[0] = {26.0, -104.5};
  total.umbraEdge[1] = {24.5, -103.75};
  eclipse::CentralLinePoint annular = Point(5, 3, 800, 9.5, -0.5, 10.25, 3, 0);
  annular.umbraEdge[0] = {-1.0, 10.0};
  annular.umbraEdge[1] = {0.0002, 16 + 59 / 60.0 + 56 / 3600.0};
  eclipse::CentralLinePoint noNorth = Point(1, 1, -44, 0.0, 89.5, 180.0, 7, 1234);
  noNorth.umbraEdge[0] = {999.0, 0.0};
  noNorth.umbraEdge[1] = {-90.0, 0.0};
  eclipse::CentralLinePoint pole = Point(31, 12, 2023, 12.0, 88.0, 0.0, 6, 0);
  pole.umbraEdge[0] = {90.0, -0.0002};
  // Here both coordinates carry the mark for a missing point, while noNorth above has 999 in the
  // latitude alone.
  pole.umbraEdge[1] = {eclipse::kNoPoint, eclipse::kNoPoint};
  eclipse::CentralLinePoint partial = Point(8, 4, 2024, 18.5, 30.0, -100.0, 0, 0);
  eclipse::CentralLinePoint none = Point(8, 4, 2024, 18.6, 30.0, -100.0, -1, 0);
  // Steps without umbra stand first, in the middle and last, so skipping them is tested at each
  // position. The total step must stay at index 1, where TableByteForByte picks it for the single
  // row.
  list.points = {partial, total, annular, none, noNorth, pole, partial};
  return list;
}

TEST(CentralLineFile, TableByteForByte) {
  const eclipse::CentralLineList list = TableFixture();
  EXPECT_EQ(Written(CentralLineTableLines(list)), Expected("central_line.txt"));
  // Centre latitude 25.2875 is 25 degrees and 17.25 minutes, hence 25.17.15. The limits are shown
  // to the minute only, the northern one first, and duration 428 reads 4.28.
  EXPECT_EQ(FormatCentralLineRow(list.points[1]),
            "08.04.2024 18.17.30 25.17.15 -104.08.15   26.00 -104.30   24.30 -103.45   4.28");
}

TEST(CentralLineFile, StepsWithoutUmbraGiveTheHeadersAlone) {
  eclipse::CentralLineList list = TableFixture();
  for (eclipse::CentralLinePoint& p : list.points) {
    // The step with shadowType -1 keeps its value, so the table must leave out both 0 and negative
    // types.
    if (p.shadowType > 0) p.shadowType = 0;
  }
  EXPECT_EQ(Written(CentralLineTableLines(list)), Expected("central_line_no_umbra.txt"));
}

}  // namespace
}  // namespace app
