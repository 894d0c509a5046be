// selnara-cli on real solar eclipses: the search list, the visibility zone,
// the local circumstances and the location search, each compared with the
// library functions it calls and with published values.
//
// Published values: F. Espenak, NASA Eclipse Web Site, "Total Solar Eclipse
// of 1999 August 11" (greatest eclipse 45.07 N, 24.30 E at 11:03:07 UT,
// 2 min 23 s) and the catalogue of solar eclipses 2001-2100 (3 September
// 2081, total, path across southern Germany).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_circumstances.h"
#include "core/eclipse/location_search.h"
#include "core/eclipse/search.h"
#include "tests/cli/cli_test_support.h"

namespace {

using namespace cli_test;

// std::stod throws on text that does not begin with a number, so an empty or wordy field ends the
// test instead of counting as 0. It ignores whatever follows the number.
double Number(const std::string& text) {
  return std::stod(text);
}

// Each line is compared with the library's list first. The fixed count and the first and last line
// then tie that list to known eclipses, so an error shared by program and library is noticed too.
// A count of 0 or a null text leaves that check out, as for the year -500.
TEST(CliSearch, ListsTheLinesOfTheLibrarySearch) {
  const struct {
    int from, years;
    bool lunar;
    std::size_t count;  // known eclipses, plus the first of the end year
    const char* first;
    const char* last;
  } cases[] = {
      {1999, 2, false, 7, "16.02.1999, ET: 6.35, ringförmig", "21.06.2001, ET:12.04, total"},
      {2000, 5, false, 13, nullptr, nullptr},
      {2020, 1, true, 5, "10.01.2020, ET:19.10, Halbschatten", "26.05.2021, ET:11.21, total"},
      {-500, 2, false, 0, nullptr, nullptr},
  };
  CliDirectory dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    std::vector<std::string> args = {"search", "--from", std::to_string(c.from), "--years",
                                     std::to_string(c.years)};
    if (c.lunar) args.push_back("--lunar");
    const CliRun r = dir.Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    eclipse::EclipseList list;
    // The end year is the start plus the number of years, and its first eclipse still belongs to
    // the list: 1999 with 2 years runs to 2001 and closes with 21.06.2001.
    eclipse::SearchEclipses(c.from, c.from + c.years, c.lunar, list);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The flag here means solar, the opposite of the lunar flag given to SearchEclipses, hence
      // the negation.
      EXPECT_EQ(lines[i], eclipse::EclipseEntryText(list[i], !c.lunar));
    }
    if (c.count > 0) {
      EXPECT_EQ(lines.size(), c.count);
    }
    if (c.first != nullptr) {
      EXPECT_EQ(lines.front(), c.first);
    }
    if (c.last != nullptr) {
      EXPECT_EQ(lines.back(), c.last);
    }
  }
}

TEST(CliSearch, CsvRowsCarryDateTimeAndKind) {
  CliDirectory dir;
  const CliRun r = dir.Cli({"search", "--from", "2023", "--years", "1", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // The header and three eclipses; the third already lies in the end year 2024.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "date,et_time,kind,kind_text");
  // 20 April 2023 hybrid, 14 October 2023 annular, 8 April 2024 total.
  const std::vector<std::vector<std::string>> expected = {{"20.04.2023", "5", "ringf-total"},
                                                          {"14.10.2023", "3", "ringförmig"},
                                                          {"08.04.2024", "7", "total"}};
  eclipse::EclipseList list;
  eclipse::SearchEclipses(2023, 2024, false, list);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::vector<std::string> f = Split(lines[i + 1], ',');
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], expected[i][0]);
    EXPECT_EQ(f[2], expected[i][1]);
    EXPECT_EQ(f[3], expected[i][2]);
    // The entry holds its time as an integer of hours and minutes, and the output shows it divided
    // by 100. A time of 1821 reads 18.21, which means 18 h 21 min and not a decimal fraction of an
    // hour.
    EXPECT_DOUBLE_EQ(Number(f[1]), list[i].time / 100.0);
  }
  const CliRun json = dir.Cli({"search", "--from", "2023", "--years", "1", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  std::size_t from = 0;
  for (const eclipse::EclipseEntry& e : list) {
    // The search goes on from the previous hit, so the objects must stand in the order of the
    // list. The position found is also where the two number lookups below start; without it they
    // would read the values of the first eclipse each time.
    from = json.out.find("{\"date\":{\"day\":" + std::to_string(e.day) + ",\"month\":" +
                             std::to_string(e.month) + ",\"year\":" + std::to_string(e.year) + "}",
                         from);
    ASSERT_NE(from, std::string::npos) << json.out;
    EXPECT_DOUBLE_EQ(JsonNumberAfter(json.out, "et_time", from), e.time / 100.0);
    EXPECT_EQ(JsonNumberAfter(json.out, "kind", from), e.kind);
  }
}

// One eclipse in two notations: the texts go to the command line, the numbers to the library. Both
// must name the same instant, so "11.04" stands beside 11 + 4/60 = 11.0667 hours. Delta-T is in
// seconds and the step in minutes.
struct PathCase {
  astro::CalendarDate date;
  const char* dateText;
  const char* timeText;
  double etHours;
  double deltaT;
  double step;
  bool partial;
};

const PathCase kPathCases[] = {
    {{11, 8, 1999}, "11.08.1999", "11.04", 11 + 4 / 60.0, 64.0, 0.2, true},
    {{8, 4, 2024}, "08.04.2024", "18.21", 18 + 21 / 60.0, 69.0, 0.5, false},
    {{14, 10, 2023}, "14.10.2023", "17.56", 17 + 56 / 60.0, 69.0, 1.0, true},  // annular
};

// Turns a case into the arguments of path. Partial phases are computed unless switched off, so
// only a false value adds an option. ComputeLibraryPath has to get the same values, or the number
// of points and their places no longer agree.
std::vector<std::string> PathArgs(const PathCase& c) {
  std::vector<std::string> args = {"path",
                                   "--date",
                                   c.dateText,
                                   "--time",
                                   c.timeText,
                                   "--delta-t",
                                   astro::RealToText(c.deltaT, 0, 1),
                                   "--step",
                                   astro::RealToText(c.step, 0, 2),
                                   "--points"};
  if (!c.partial) args.push_back("--no-partial");
  return args;
}

TEST(CliPath, SummaryAndEveryPointMatchTheLibraryZone) {
  ASSERT_TRUE(BindLunor());
  CliDirectory dir;
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.dateText);
    const CliRun r = dir.Cli(PathArgs(c));
    ASSERT_EQ(r.status, 0) << r.err;
    const LibraryPath lib = ComputeLibraryPath(c.date, c.etHours, c.deltaT, c.step, c.partial);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4 + lib.list.points.size());

    const std::vector<std::string> greatest = Split(lines[0], '\t');
    ASSERT_EQ(greatest.size(), 4u);
    EXPECT_EQ(greatest[0], "greatest");
    // The library gives the instant in Julian centuries of 36525 days counted from Julian day
    // 2415020.0, the output as a Julian day. The tolerance of 2e-6 days is about 0.17 s.
    EXPECT_NEAR(Number(greatest[1]), 2415020.0 + lib.list.greatestT * 36525.0, 2e-6);
    EXPECT_NEAR(Number(greatest[2]), lib.list.greatestLat, 2e-6);
    EXPECT_NEAR(Number(greatest[3]), lib.list.greatestLon, 2e-6);
    EXPECT_EQ(lines[1], "longest_duration\t" + astro::RealToText(lib.longest, 0, 2));
    EXPECT_EQ(lines[2], "points\t" + std::to_string(lib.list.points.size()));

    const std::vector<std::string> header = Split(lines[3], ',');
    ASSERT_EQ(header.size(), 26u);
    EXPECT_EQ(header.front(), "umbra0_lat");
    EXPECT_EQ(header.back(), "time_ut");
    for (std::size_t i = 0; i < lib.list.points.size(); ++i) {
      const eclipse::CentralLinePoint& p = lib.list.points[i];
      const std::vector<std::string> f = Split(lines[4 + i], ',');
      ASSERT_EQ(f.size(), 26u) << "row " << i;
      // The expected values must be put together in the order of the columns: the edge points of
      // umbra and penumbra as pairs of latitude and longitude, then the ten values of the centre.
      // In a row of 26 fields the edges take up the first 16, so the date starts at column 18 and
      // the time is column 25.
      std::vector<double> expected;
      for (const auto& e : p.umbraEdge) expected.insert(expected.end(), {e.lat, e.lon});
      for (const auto& e : p.penumbraEdge) expected.insert(expected.end(), {e.lat, e.lon});
      expected.insert(expected.end(),
                      {p.centerLat, p.centerLon, double(p.date.day), double(p.date.month),
                       double(p.date.year), double(p.speed), double(p.shadowDiameter),
                       double(p.duration), double(p.shadowType), double(p.timeUt)});
      for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_NEAR(Number(f[k]), expected[k], 2e-6) << "row " << i << " column " << header[k];
      }
    }
  }
}

TEST(CliPath, TotalEclipseOf1999AgainstPublishedValues) {
  CliDirectory dir;
  const CliRun r = dir.Cli({"path", "--date", "11.08.1999", "--time", "11.04"});
  ASSERT_EQ(r.status, 0) << r.err;
  // KeyValues cuts at the first tab only, so the rest still holds three fields: Julian day,
  // latitude and longitude. The indices are one lower than in a split of the whole line.
  const std::vector<std::string> g = Split(KeyValues(r.out).at("greatest"), '\t');
  ASSERT_EQ(g.size(), 3u);
  const astro::DateAndHours ut = astro::DateFromJulianDay(Number(g[0]));
  EXPECT_EQ(ut.date, (astro::CalendarDate{11, 8, 1999}));
  // The step of 0.2 min and the built-in Delta-T (60 s against 64 s) allow
  // about a minute; the place moves about 0.2 degrees.
  EXPECT_NEAR(ut.hours, 11 + 3 / 60.0 + 7 / 3600.0, 1.5 / 60.0);
  EXPECT_NEAR(Number(g[1]), 45.07, 0.3);
  EXPECT_NEAR(Number(g[2]), 24.30, 0.5);
  const double longest = Number(KeyValues(r.out).at("longest_duration"));  // m.ss
  // The duration is minutes with the seconds as decimals, so it has to be unpacked before the
  // comparison: 2.23 becomes 2 + 23/60 = 2.383 minutes. The tolerance is 3 seconds.
  EXPECT_NEAR(astro::FromPacked(longest), 2 + 23 / 60.0, 3 / 60.0);
}

TEST(CliPath, JsonCarriesTheProposedDeltaT) {
  CliDirectory dir;
  const CliRun r = dir.Cli({"path", "--date", "11.08.1999", "--time", "11.04", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const double rule = astro::BuiltInDeltaT(astro::CenturiesFromDate({11, 8, 1999}, 11 + 4 / 60.0));
  EXPECT_NEAR(JsonNumberAfter(r.out, "delta_t"), rule, 0.05);  // one decimal, as the dialog
  EXPECT_EQ(r.out.find("\"points\":"), std::string::npos);     // only with --points
}

// The date is one day after the eclipse. The input is valid but has no result, which gives status
// 3 with an empty stdout, as distinct from status 1 for refused input.
TEST(CliPath, NoEclipseNearTheInstantIsReported) {
  CliDirectory dir;
  const CliRun r = dir.Cli({"path", "--date", "12.08.1999", "--time", "11.04"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Keine Finsternis gefunden !"), std::string::npos) << r.err;
}

// The order of the printed data-window fields.
constexpr int kFields[] = {231, 232, 233, 242, 239, 240, 251, 252, 241, 234, 235, 236, 237};

TEST(CliLocal, LinesAreTheDataWindowTextsOfTheLibrary) {
  ASSERT_TRUE(BindLunor());
  const PathCase& eclipse1999 = kPathCases[0];
  const LibraryPath lib = ComputeLibraryPath(eclipse1999.date, eclipse1999.etHours,
                                             eclipse1999.deltaT, eclipse1999.step, true);
  // Stuttgart appears twice so that both methods are checked at one place: 0 is compared with
  // PathCircumstances, 1 with OutlineCircumstances. The last number is the expected phase level,
  // written out here so that it does not come from the library.
  const struct {
    const char* name;
    double lat, lon;
    int method;
    int phaseLevel;
  } places[] = {
      {"Stuttgart, in the path", 48.7758, 9.1829, 0, 7},
      {"Stuttgart, outline method", 48.7758, 9.1829, 1, 7},
      {"Berlin, partial", 52.52, 13.405, 0, 3},
      {"Sydney, no eclipse", -33.87, 151.21, 0, 1},
  };
  CliDirectory dir;
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    const CliRun r = dir.Cli({"local", "--date", "11.08.1999", "--time", "11.04", "--lat",
                              std::to_string(p.lat), "--lon", std::to_string(p.lon), "--method",
                              std::to_string(p.method), "--delta-t", "64"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A new state for each place keeps one result from influencing the next, just as each run of
    // the program is a process of its own.
    eclipse::LocalState state = MakeState();
    const double lat = std::stod(std::to_string(p.lat));  // as the argument text gives it
    const double lon = std::stod(std::to_string(p.lon));
    const eclipse::DataWindowContent c = eclipse::DataWindowContentOf(
        p.method == 1 ? eclipse::OutlineCircumstances(state, lib.list, lat, lon, 64.0 / 3600.0)
                      : eclipse::PathCircumstances(state, lib.list, lat, lon, 64.0 / 3600.0));
    const std::vector<std::string> lines = Lines(r.out);
    // The thirteen fields are followed by the caption and the phase level, which is why these two
    // are read at the fixed indices 13 and 14. A field added to kFields moves both.
    ASSERT_EQ(lines.size(), std::size(kFields) + 2);
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
      EXPECT_EQ(lines[i], std::to_string(kFields[i]) + "\t" + c.texts.at(kFields[i]));
    }
    EXPECT_EQ(lines[13], "caption\t" + c.caption);
    EXPECT_EQ(lines[14], "phase_level\t" + std::to_string(c.phaseLevel));
    EXPECT_EQ(c.phaseLevel, p.phaseLevel);
  }
}

// In packed form the decimals are minutes and seconds: 48.4633 is 48 degrees 46 minutes 33
// seconds, so 48.775833, and 9.1058 is 9.182778. The two runs must agree in the whole output, not
// only in the coordinate fields.
TEST(CliLocal, PackedCoordinatesNameTheSamePlace) {
  CliDirectory dir;
  const std::vector<std::string> common = {"local", "--date", "11.08.1999", "--time", "11.04"};
  std::vector<std::string> packed = common;
  packed.insert(packed.end(), {"--packed", "--lat", "48.4633", "--lon", "9.1058"});
  std::vector<std::string> decimal = common;
  decimal.insert(decimal.end(), {"--lat", std::to_string(48 + 46 / 60.0 + 33 / 3600.0), "--lon",
                                 std::to_string(9 + 10 / 60.0 + 58 / 3600.0)});
  const CliRun a = dir.Cli(packed);
  const CliRun b = dir.Cli(decimal);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(KeyValues(a.out).at("231"), "  48.46");
}

TEST(CliLocal, JsonGivesTheObscurationOfAPartialPlace) {
  CliDirectory dir;
  const CliRun text = dir.Cli(
      {"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "52.52", "--lon", "13.405"});
  const CliRun json = dir.Cli({"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "52.52",
                               "--lon", "13.405", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::string shown = KeyValues(text.out).at("234");  // " 87.4 %"
  // std::stod skips the leading blank and stops before the percent sign, so " 87.4 %" reads as
  // 87.4. The JSON value is thus the rounded one of the text, not the library's full precision.
  EXPECT_DOUBLE_EQ(JsonNumberAfter(json.out, "obscuration"), std::stod(shown));
  EXPECT_NE(json.out.find("\"phase_level\":3"), std::string::npos);
  EXPECT_NE(json.out.find("\"duration\":null"), std::string::npos);
}

// The JSON of a central place gives the library's numbers: begin, speed and
// shadow diameter as they are, the end and the inner contacts as their texts
// show them (cut to the second), path width and distance to 0.1 km.
TEST(CliLocal, JsonOfACentralPlaceIsTheLibrarysResult) {
  ASSERT_TRUE(BindLunor());
  const PathCase& eclipse1999 = kPathCases[0];
  const LibraryPath lib = ComputeLibraryPath(eclipse1999.date, eclipse1999.etHours,
                                             eclipse1999.deltaT, eclipse1999.step, true);
  CliDirectory dir;
  const CliRun json =
      dir.Cli({"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "48.7758", "--lon",
               "9.1829", "--delta-t", "64", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  eclipse::LocalState state = MakeState();
  const eclipse::LocalResult r =
      eclipse::PathCircumstances(state, lib.list, 48.7758, 9.1829, 64.0 / 3600.0);
  // The inner contacts and the duration compared below belong to a central place, so the test
  // stops here if the library does not find one.
  ASSERT_TRUE(eclipse::IsCentral(r));
  const auto number = [&json](const char* key) { return JsonNumberAfter(json.out, key); };
  EXPECT_NE(json.out.find("\"central\":true"), std::string::npos);
  EXPECT_NEAR(number("begin"), r.first.hoursUt, 1e-12);
  EXPECT_NEAR(number("speed_km_h"), r.speedKmH, 1e-9);
  EXPECT_NEAR(number("shadow_diameter_km"), r.shadowDiameterKm, 1e-9);
  EXPECT_NEAR(number("duration"), eclipse::PackedDuration(r.durationSeconds) / 100.0, 1e-12);
  const struct {
    const char* key;
    double hours;
  } cut[] = {{"end", r.fourth.hoursUt},
             {"second_contact", r.second.hoursUt},
             {"third_contact", r.third.hoursUt}};
  for (const auto& c : cut) {
    const double shown = number(c.key);
    // Together the three checks describe a time cut to the second: not later than the library's,
    // less than one second earlier, and a whole number of seconds. For instance 12.5678 hours are
    // 45244.08 s, cut to 45244 s or 12.567778 hours. The small margins only absorb floating-point
    // error.
    EXPECT_LE(shown, c.hours + 1e-9) << c.key;
    EXPECT_GT(shown, c.hours - 1.0 / 3600.0) << c.key;
    EXPECT_NEAR(shown * 3600.0, std::round(shown * 3600.0), 1e-6) << c.key;
  }
  const struct {
    const char* key;
    double km;
  } tenths[] = {{"path_width_km", r.pathWidthKm}, {"distance_km", r.distanceKm}};
  for (const auto& t : tenths) {
    // Rounding to tenths may move a value by at most 0.05 km. The next check, that ten times the
    // value is whole, makes sure that it really was rounded.
    EXPECT_NEAR(number(t.key), t.km, 0.05 + 1e-9) << t.key;
    EXPECT_NEAR(number(t.key) * 10.0, std::round(number(t.key) * 10.0), 1e-9) << t.key;
  }
}

// Stands in for the user in RunLocationSearch: it answers yes to every question, never asks to
// stop and drops the texts. The search can therefore run without a window and accept what it
// proposes.
class YesHost : public eclipse::LocationSearchHost {
 public:
  void SetText(int, const std::string&) override {}
  bool StopRequested() const override { return false; }
  bool Ask(const std::string&) override { return true; }
  void ShowSolarEclipse(const astro::CalendarDate&, double, double) override {}
};

TEST(CliWhereNext, FirstDeepEclipseIsTheLibrarySearchResult) {
  ASSERT_TRUE(BindLunor());
  CliDirectory dir;
  const CliRun r = dir.Cli({"where-next", "--lat", "48.7758", "--lon", "9.1829", "--from", "2000"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto kv = KeyValues(r.out);

  eclipse::LocalState state = MakeState();
  eclipse::EclipseList list;
  // Only the place and the start year are set. Everything else keeps the defaults of the request,
  // and these must match what the program uses for options left out, or the two searches part
  // ways.
  eclipse::LocationSearchRequest request;
  request.latitude = 48.7758;
  request.longitude = 9.1829;
  request.startYear = 2000;
  YesHost host;
  const eclipse::LocationSearchResult lib = eclipse::RunLocationSearch(state, list, request, host);
  ASSERT_TRUE(lib.accepted);
  EXPECT_EQ(kv.at("eclipse"), eclipse::EclipseEntryText(lib.entry, true));
  EXPECT_EQ(kv.at("eclipse").substr(0, 10), "03.09.2081");
  EXPECT_EQ(kv.at("obscuration"), astro::RealToText(lib.obscuration, 0, 1));
  EXPECT_EQ(kv.at("examined"), std::to_string(lib.examined));
  // The zone is computed again from the eclipse found. Its packed time is divided by 100 and
  // unpacked to decimal hours, and Delta-T goes from hours to the seconds that ComputeLibraryPath
  // takes. Step 0.2 with partial phases has to equal what where-next uses by itself.
  const LibraryPath zone = ComputeLibraryPath({lib.entry.day, lib.entry.month, lib.entry.year},
                                              astro::FromPacked(lib.entry.time / 100.0),
                                              lib.deltaTHours * 3600.0, 0.2, true);
  EXPECT_EQ(kv.at("points"), std::to_string(zone.list.points.size()));
  EXPECT_EQ(kv.at("longest_duration"), astro::RealToText(zone.longest, 0, 2));
}

TEST(CliWhereNext, LinearDeltaTAndAnUpperYear) {
  CliDirectory dir;
  const CliRun linear = dir.Cli({"where-next", "--lat", "48.7758", "--lon", "9.1829", "--from",
                                 "2000", "--delta-t-start", "60", "--delta-t-change", "0.5"});
  ASSERT_EQ(linear.status, 0) << linear.err;
  EXPECT_EQ(KeyValues(linear.out).at("delta_t"), "100.5");  // 60 s + 81 years * 0.5 s

  // The first deep eclipse for this place is that of 2081, so an upper year of 2050 leaves nothing
  // to report. The message names the year at which the search ended.
  const CliRun none = dir.Cli(
      {"where-next", "--lat", "48.7758", "--lon", "9.1829", "--from", "2000", "--to", "2050"});
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("2050"), std::string::npos) << none.err;
}

// Far from today Delta-T exceeds a day (the rule reaches 1.0E+5 s at -4000,
// a typed value may be 99999 s): the computation starts that much earlier
// and must still carry the date with every time. Each point's date and time
// advance by the step, every time lies in [0, 24).
TEST(CliPath, TimesAndDatesHoldWhenDeltaTExceedsADay) {
  const struct {
    std::vector<std::string> args;
  } cases[] = {
      {{"path", "--date", "24.06.-4000", "--time", "5.48"}},  // first of search --from -4000
      {{"path", "--date", "21.12.-3897", "--time", "3.27"}},
      {{"path", "--date", "11.08.1999", "--time", "11.04", "--delta-t", "99999"}},
      {{"path", "--date", "11.08.1999", "--time", "11.04", "--delta-t", "-99999"}},
  };
  CliDirectory dir;
  for (const auto& c : cases) {
    // The plain arguments are five; with --delta-t there are seven and the value is at index 6.
    // The size is checked first because the other cases have no such element.
    SCOPED_TRACE(c.args[2] + " " + (c.args.size() > 5 ? c.args[6] : "rule"));
    std::vector<std::string> args = c.args;
    // With --points in CSV the first line is the header and the points follow at once, without the
    // summary lines of the text form. The loop below therefore starts at 1.
    args.insert(args.end(), {"--step", "1", "--points", "--format", "csv"});
    const CliRun r = dir.Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GT(lines.size(), 10u);
    double previous = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> f = Split(lines[i], ',');
      ASSERT_EQ(f.size(), 26u);
      const double hours = Number(f[25]);
      ASSERT_GE(hours, 0.0) << lines[i];
      ASSERT_LT(hours, 24.0) << lines[i];
      const astro::CalendarDate date{static_cast<std::int16_t>(std::stoi(f[18])),
                                     static_cast<std::int16_t>(std::stoi(f[19])),
                                     static_cast<std::int16_t>(std::stoi(f[20]))};
      // Date and hours are joined into one instant so that a wrong date cannot hide. When the time
      // passes from 23.99 to 0.0067 hours, the date must move on with it; otherwise the difference
      // would be about -1439 minutes instead of 1.
      const double jd = astro::JulianDay(date) + hours / 24.0;
      // The first point has no predecessor to be compared with.
      if (i > 1) {
        EXPECT_NEAR((jd - previous) * 1440.0, 1.0, 1e-3) << lines[i];  // one step of 1 min
      }
      previous = jd;
    }
  }
  // The rule's Delta-T of the instant, as printed.
  const CliRun json = dir.Cli({"path", "--date", "24.06.-4000", "--time", "5.48", "--format",
                               "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const double rule = astro::BuiltInDeltaT(astro::CenturiesFromDate({24, 6, -4000}, 5 + 48 / 60.0));
  EXPECT_GT(rule, 99999.0);
  EXPECT_NEAR(JsonNumberAfter(json.out, "delta_t"), rule, 0.05);
}

// Local circumstances 27.7 hours of Delta-T before the ET date: the clock
// stays a clock, and the annular phase has both inner contacts.
TEST(CliLocal, ContactsOfAnEclipseAtMinus3988) {
  CliDirectory dir;
  const CliRun r = dir.Cli({"local", "--date", "14.05.-3988", "--time", "0.37", "--lat",
                            "-6.570037", "--lon", "-140.376245"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::map<std::string, std::string> v = KeyValues(r.out);
  for (const char* field : {"233", "239", "240", "251", "252"}) {
    SCOPED_TRACE(field);
    const std::string& text = v.at(field);
    // The length is asserted before characters are taken out, so the two leading digits are the
    // hour of a full clock text. A time carried past midnight without its date would show as an
    // hour of 24 or more, or with a minus sign.
    ASSERT_EQ(text.size(), 8u) << text;
    EXPECT_LT(std::stoi(text.substr(0, 2)), 24) << text;
    EXPECT_NE(text[0], '-') << text;
  }
  // The date in universal time is two days before the one given: 14 May 0:37 less 27.7 hours falls
  // on the evening of 12 May.
  EXPECT_EQ(v.at("242"), "12.05.-3988");
  EXPECT_EQ(v.at("235"), "ringförmig");
}

// One year range for every sub-command: the search lists nothing the others
// refuse, and where-next gives up at its end.
TEST(CliSearch, ListsOnlyYearsTheOtherCommandsTake) {
  CliDirectory dir;
  // Two thousand years from 9999 would run far beyond the last year allowed. The request is still
  // accepted, and the list ends with the year 9999.
  const CliRun last = dir.Cli({"search", "--from", "9999", "--years", "2000", "--format", "csv"});
  ASSERT_EQ(last.status, 0) << last.err;
  const std::vector<std::string> lines = Lines(last.out);
  ASSERT_GT(lines.size(), 1u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // The first six characters are day and month with their dots, so the rest is the year.
    EXPECT_EQ(Split(lines[i], ',')[0].substr(6), "9999") << lines[i];
  }
  const std::vector<std::string> f = Split(lines.back(), ',');
  // Feeds the last row listed back into path; date and time of a CSV row can be used as arguments
  // unchanged.
  EXPECT_EQ(dir.Cli({"path", "--date", f[0], "--time", f[1]}).status, 0);

  const CliRun none = dir.Cli({"where-next", "--lat", "48.7758", "--lon", "9.1829", "--from",
                               "9990", "--min-obscuration", "100"});
  EXPECT_EQ(none.status, 3);
  EXPECT_NE(none.err.find("up to the year 9999"), std::string::npos) << none.err;
}

// Coordinates that round up to a whole degree read as one, never with 60
// minutes.
TEST(CliLocal, CoordinatesRoundWithTheCarry) {
  // In degrees, minutes and seconds 32.999 is 32 degrees 59 minutes 56.4 seconds, packed 32.5956.
  // Two decimals of that alone would read 32.60, so the carry has to make it 33.00. By contrast
  // -96.797 is packed -96.4749 and stays at 47 minutes. The second case takes the carry up to the
  // pole and, for the longitude, across to a whole negative degree.
  const struct {
    const char* lat;
    const char* lon;
    const char* latText;
    const char* lonText;
  } cases[] = {
      {"32.999", "-96.797", "  33.00", " -96.47"},
      {"89.9999", "-0.9999", "  90.00", "  -1.00"},
  };
  CliDirectory dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lat);
    const CliRun r = dir.Cli(
        {"local", "--date", "08.04.2024", "--time", "18.21", "--lat", c.lat, "--lon", c.lon});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(KeyValues(r.out).at("231"), c.latText);
    EXPECT_EQ(KeyValues(r.out).at("232"), c.lonText);
  }
}

}  // namespace
