// selnara-cli writing the program's result files: the eclipse list file
// (search --list-file), the central-line table (path --table) and the city
// report (report), each compared byte for byte with the file layouts of the
// library and with hand-made bytes; the report of 8 April 2024 over North
// American cities against the published list of cities in the path.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/program/city_file.h"
#include "core/program/city_report.h"
#include "core/program/result_files.h"
#include "core/astro/text_codec.h"
#include "core/astro/text_file.h"
#include "core/eclipse/search.h"
#include "tests/cli/cli_test_support.h"

namespace {

using namespace cli_test;

// CR LF lines of Windows-1252 bytes.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  // An empty text gives no lines, and a CR LF at the very end adds no extra element, while a blank
  // line gives an empty string: "a\r\n\r\n" becomes "a" and "".
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", from);
    EXPECT_NE(end, std::string::npos) << "line without CR LF";
    // Needed for the loop to end: npos + 2 wraps round to 1, so without the break the scan would
    // start again near the front. The expectation above is not fatal because the function returns
    // a value, which ASSERT macros do not allow.
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

// A right-aligned fixed-point number with two decimals that fills its field.
bool IsFixedField(const std::string& field) {
  // Leading blanks are padding. What follows them needs at least four characters, the length of
  // "0.00", so an all-blank field is refused as well.
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos || field.size() - first < 4) return false;
  const std::string number = field.substr(first + (field[first] == '-' ? 1 : 0));
  const std::size_t point = number.find('.');
  // The point must have something before it and exactly two characters after it. For "   -7.50"
  // the sign is dropped, leaving "7.50" with the point at 1, and 4 - 1 = 3. A trailing blank
  // passes the length test but fails the character test.
  return point != std::string::npos && point > 0 && number.size() - point == 3 &&
         std::all_of(number.begin(), number.end(),
                     [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

TEST(CliListFile, SearchWritesTheEclipseListFile) {
  CliDirectory dir;
  for (const bool lunar : {false, true}) {
    SCOPED_TRACE(lunar);
    // Both passes use the same name, so the lunar run also shows that an existing list is replaced
    // and not appended to.
    const fs::path file = dir.Path() / "liste.txt";
    std::vector<std::string> args = {"search", "--from",      "2024",       "--years",
                                     "3",      "--list-file", file.string()};
    if (lunar) args.push_back("--lunar");
    const CliRun r = dir.Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    eclipse::EclipseList list;
    // The second year is the start plus the value of --years, 2024 + 3 = 2027.
    eclipse::SearchEclipses(2024, 2027, lunar, list);
    EXPECT_EQ(Lines(r.out).size(), list.size());  // standard output as without the file
    std::string expected = lunar ? "Mondfinsternisse:\r\n" : "Sonnenfinsternisse:\r\n";
    for (const eclipse::EclipseEntry& e : list) {
      expected += astro::EncodeTextLines({eclipse::EclipseEntryText(e, !lunar)});
    }
    // The last entry already ends in CR LF, so this adds a blank line that closes the list.
    expected += "\r\n";
    const std::string written = ReadWhole(file);
    EXPECT_EQ(written, expected);
    if (!lunar) {
      // Bytes written out by hand, so that an encoding error shared by the tool and the expected
      // text would still show: \xF6 is the Windows-1252 "ö", not its two UTF-8 bytes.
      EXPECT_NE(written.find("\r\n02.10.2024, ET:18.46, ringf\xF6rmig\r\n"), std::string::npos);
    }
  }
}

TEST(CliListFile, UnwritableFileIsReported) {
  CliDirectory dir;
  // The directory "fehlt" is never created, so the file cannot be opened for writing.
  const fs::path file = dir.Path() / "fehlt" / "liste.txt";
  const CliRun r =
      dir.Cli({"search", "--from", "2024", "--years", "1", "--list-file", file.string()});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_FALSE(fs::exists(file));
  // An empty file name counts as a bad argument, status 1, and not as a failed write, status 4.
  const CliRun empty = dir.Cli({"search", "--from", "2024", "--list-file", ""});
  EXPECT_EQ(empty.status, 1);
}

TEST(CliTable, PathWritesTheCentralLineTable) {
  ASSERT_TRUE(BindLunor());
  CliDirectory dir;
  const fs::path file = dir.Path() / "zentrallinie.TXT";
  const CliRun r = dir.Cli({"path", "--date", "08.04.2024", "--time", "18.21", "--delta-t", "69",
                            "--step", "0.2", "--table", file.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The library takes decimal hours where the command line takes hh.mm: 18.21 is 18 + 21/60 =
  // 18.35. Delta-T and step must match the arguments above or the bytes differ.
  const LibraryPath p = ComputeLibraryPath({8, 4, 2024}, 18 + 21 / 60.0, 69.0, 0.2, true);
  const std::string written = ReadWhole(file);
  EXPECT_EQ(written, astro::EncodeTextLines(app::CentralLineTableLines(p.list)));
  const std::vector<std::string> lines = CrLfLines(written);
  ASSERT_GT(lines.size(), 100u);
  // The literal is split after \xFC because the "d" that follows is itself a hexadecimal digit and
  // would be read as part of the escape.
  EXPECT_EQ(lines[0],
            "     Datum  Zeit     Zentrallinie    n\xF6rdl.Grenze     s\xFC"
            "dl.Grenze   Dauer");
  EXPECT_EQ(lines[1],
            "tt.mm.jjjj hh.mm.ss  Breite   L\xE4nge  Breite   L\xE4nge  Breite   L\xE4nge  mm.ss");
  EXPECT_EQ(lines.back(), "");
  // Every row ends in the two limits (16 characters each) and the duration
  // (7), all in fixed columns.
  int placeholders = 0;
  // Starts after the two heading lines and stops before the blank last line. The row count
  // asserted above keeps the loop from passing on an empty table.
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(lines[i].rfind("08.04.2024 ", 0), 0u);
    ASSERT_GT(lines[i].size(), 39u);
    // Counted from the end of the row: 16 + 16 + 7 = 39. The limits start at 0 and 16 and the
    // duration at 32. The size check before it keeps the subtraction from wrapping.
    const std::string tail = lines[i].substr(lines[i].size() - 39);
    for (const std::size_t at : {0u, 16u}) {
      // A missing limit has dashes for latitude and longitude together, 2 + 6 + 1 + 7 = 16
      // characters; a row with just one of the two dashed fails in the other branch.
      if (tail.compare(at, 16, "  ------ -------") == 0) {
        ++placeholders;
      } else {
        EXPECT_TRUE(IsFixedField(tail.substr(at, 8)) && IsFixedField(tail.substr(at + 8, 8)));
      }
    }
    // The duration is minutes and seconds written as mm.ss, so it has the same two-decimal form as
    // a coordinate.
    EXPECT_TRUE(IsFixedField(tail.substr(32)));
  }
  EXPECT_GT(placeholders, 0);  // the ends of the path, where the limits are missing
}

// A city file of the cities and positions, as the program writes one.
void WriteCities(const fs::path& file, const std::vector<app::City>& list) {
  app::CityCollection cities;
  for (const app::City& c : list) cities.Insert(c);
  // A failure here leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_TRUE(app::WriteCityFile(file.string(), cities));
}

// Takes decimal degrees, north and east positive, as Sydney (-33.8667, 151.2) and Dallas (32.7767,
// -96.797) show below.
app::City Place(const std::string& name, double lat, double lon) {
  app::City c;
  c.name = name;
  c.latitude = lat;
  c.longitude = lon;
  return c;
}

TEST(CliReport, LinesOfTheLibraryReportInEveryForm) {
  ASSERT_TRUE(BindLunor());
  CliDirectory dir;
  const fs::path cityFile = dir.Path() / "staedte.txt";
  const std::vector<app::City> places = {
      Place("Wien", 48.2, 16.3667),       Place("Sankt Pölten", 48.2, 15.6333),
      Place("Dallas", 32.7767, -96.797),  Place("Indianapolis", 39.7684, -86.1581),
      Place("Sydney", -33.8667, 151.2),   Place("Houston", 29.7604, -95.3698),
      Place("A&B \"Ecke\"", 40.0, -85.0), Place("Mazatlán", 23.2494, -106.4111)};
  WriteCities(cityFile, places);
  app::CityCollection cities;
  app::CityReadLog log;
  // The expected report is built from the cities read back from the file, not from the list above,
  // because the file is what the tool gets to see.
  ASSERT_TRUE(app::ReadCityFile(cityFile.string(), false, cities, log).opened);
  const LibraryPath p = ComputeLibraryPath({8, 4, 2024}, 18 + 21 / 60.0, 69.0, 0.2, true);

  struct Case {
    std::vector<std::string> args;
    int options;
  };
  // Each set of arguments is paired with the library option bits it must amount to. Without --zone
  // no filter bit is set, and --zone and --html combine freely.
  const Case cases[] = {
      {{}, 0},
      {{"--html"}, app::kReportHtml},
      {{"--zone", "partial"}, app::kReportOnlyEclipse},
      {{"--zone", "central", "--html"}, app::kReportOnlyCentral | app::kReportHtml},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    std::vector<std::string> args = {
        "report", "--date", "08.04.2024", "--time", "18.21",    "--delta-t",      "69",
        "--step", "0.2",    "--method",   "0",      "--cities", cityFile.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = dir.Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    app::CityReport report(cities, p.list, MakeState(), {}, c.options, 1);
    // The report is built piece by piece; its lines are complete once Step returns false.
    while (report.Step()) {
    }
    EXPECT_EQ(r.out, astro::EncodeTextLines(report.Lines()));
    EXPECT_EQ(r.out.find("<td>") != std::string::npos, (c.options & app::kReportHtml) != 0);

    // The same run with --out must put the identical bytes in the file and leave standard output
    // empty.
    args.insert(args.end(), {"--out", (dir.Path() / "bericht.txt").string()});
    const CliRun toFile = dir.Cli(args);
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_TRUE(toFile.out.empty());
    EXPECT_EQ(ReadWhole(dir.Path() / "bericht.txt"), r.out);
  }

  const CliRun all =
      dir.Cli({"report", "--date", "08.04.2024", "--time", "18.21", "--cities", cityFile.string()});
  ASSERT_EQ(all.status, 0) << all.err;
  const std::vector<std::string> lines = CrLfLines(all.out);
  // Without --zone no city is filtered out, not even Sydney, which this eclipse does not reach.
  ASSERT_EQ(lines.size(), places.size());
  // W = 12 ("Sankt Pölten"); collection order is byte order.
  EXPECT_EQ(lines[0].substr(0, 20), "A&B \"Ecke\"     40.00");
  // Positions are shown as degrees and minutes: 48.2 is 48 degrees and 0.2 * 60 = 12 minutes, so
  // 48.12, and 15.6333 becomes 15.38. In Windows-1252 the name is 12 bytes long and fills its
  // column.
  EXPECT_EQ(lines[5].substr(0, 30), "Sankt P\xF6lten   48.12   15.38  ");
  EXPECT_EQ(lines[6].substr(0, 30), "Sydney        -33.52  151.12  ");
  EXPECT_EQ(lines[7].substr(0, 30), "Wien           48.12   16.22  ");
  const CliRun html = dir.Cli({"report", "--date", "08.04.2024", "--time", "18.21", "--cities",
                               cityFile.string(), "--html"});
  // The padding is counted before the escaping: the name has 10 characters and gets two blanks to
  // reach 12, however long its entities are.
  EXPECT_EQ(CrLfLines(html.out)[0].substr(0, 51),
            "<tr> <td>A&amp;B &quot;Ecke&quot;  <td>   40.00<td>");
}

TEST(CliReport, RefusesWhatItCannotRead) {
  CliDirectory dir;
  const fs::path empty = dir.Path() / "leer.txt";
  std::ofstream(empty) << "kurz\r\n";
  const std::vector<std::string> head = {"report", "--date", "08.04.2024", "--time", "18.21"};
  // The status is the same throughout, so the message tells the refusals apart. In the case with
  // the unknown zone the file holds no city either, yet the message must name --zone.
  const struct {
    std::vector<std::string> rest;
    int status;
    const char* message;
  } cases[] = {
      {{"--cities", (dir.Path() / "fehlt.txt").string()}, 1, "--cities"},
      {{"--cities", empty.string()}, 1, "holds no city"},
      {{"--cities", empty.string(), "--zone", "total"}, 1, "--zone"},
      {{}, 1, "--cities"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = head;
    args.insert(args.end(), c.rest.begin(), c.rest.end());
    const CliRun r = dir.Cli(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

// The city file is read as the program loads it: strict checking removes
// an exact duplicate and says so on standard error.
TEST(CliReport, StrictReadingAsTheProgramDoes) {
  CliDirectory dir;
  const fs::path file = dir.Path() / "doppelt.txt";
  // Binary mode keeps the CR LF pairs as written, and the temporary stream is closed at the end of
  // the statement, before the tool reads the file.
  std::ofstream(file, std::ios::binary)
      << "Wien;48.12 16.22\r\nWien;48.12 16.22\r\nGraz;47.04 15.26\r\n";
  const std::vector<std::string> args = {"report", "--date",   "08.04.2024", "--time",
                                         "18.21",  "--cities", file.string()};
  const CliRun plain = dir.Cli(args);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Without --strict the duplicate stays and nothing is said about it. With it one "Wien" goes and
  // a message appears, but the run still succeeds.
  EXPECT_EQ(CrLfLines(plain.out).size(), 3u);
  EXPECT_TRUE(plain.err.empty()) << plain.err;
  std::vector<std::string> strictArgs = args;
  strictArgs.push_back("--strict");
  const CliRun strict = dir.Cli(strictArgs);
  ASSERT_EQ(strict.status, 0) << strict.err;
  EXPECT_EQ(CrLfLines(strict.out).size(), 2u);
  EXPECT_NE(strict.err.find("Doppelter Eintrag bei Koordinate:"), std::string::npos) << strict.err;
}

// The report's central rows for 8 April 2024 are exactly the cities that
// the published list puts in the path of totality.
TEST(CliReport, NorthAmericanCitiesInThePathOfTotality) {
  std::ifstream in(fs::path(SELNARA_TEST_DATA_DIR) / "results" / "north_america_2024.txt");
  ASSERT_TRUE(in) << "north_america_2024.txt";
  std::vector<app::City> places;
  std::set<std::string> inPath;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, '\t');
    ASSERT_EQ(f.size(), 4u) << line;
    // Cities outside the path go into the file too, so the central filter has something to reject.
    places.push_back(Place(f[1], std::stod(f[2]), std::stod(f[3])));
    if (f[0] == "in") inPath.insert(f[1]);
  }
  // Guards against a data file with few or no marked cities, for which the comparison at the end
  // would prove little.
  ASSERT_GE(inPath.size(), 12u);
  CliDirectory dir;
  const fs::path cityFile = dir.Path() / "nordamerika.txt";
  WriteCities(cityFile, places);
  const CliRun r = dir.Cli({"report", "--date", "08.04.2024", "--time", "18.21", "--cities",
                            cityFile.string(), "--strict", "--zone", "central"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  std::set<std::string> central;
  for (const std::string& row : CrLfLines(r.out)) {
    // The name ends at the first pair of blanks, so a single blank within a name is kept. It is
    // turned back into UTF-8 to match the names of the data file.
    const std::string name = astro::Cp1252ToUtf8(row.substr(0, row.find("  ")));
    central.insert(name);
  }
  // Comparing whole sets catches both a city missing from the central rows and one wrongly among
  // them.
  EXPECT_EQ(central, inPath);
}

}  // namespace
