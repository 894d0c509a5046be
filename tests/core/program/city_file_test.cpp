/*
 * Tests how city lists are read from text with one city per line, kept sorted by name, and written
 * back. Most reading tests give ReadCityText a text in memory, an empty CityCollection and a log
 * object that answers the reader's questions and records what it was asked and told. Some tests
 * override the log's callbacks to count them, stop the reading or throw. The CityFileOnDisk
 * fixture adds real files in a temporary directory, where failed writes and round trips are
 * checked.
 */
#include "core/program/city_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/astro/text_file.h"
#include "core/astro/text_forms.h"
#include "tests/core/program/full_disk.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Far below one second of arc (about 0.00028 degrees), so a wrong second shows up while the
// rounding noise of sums such as 16 + 22 / 60 does not.
constexpr double kAngleTolerance = 1e-9;  // degrees

// 48 deg 12', 16 deg 22'.
constexpr double kWienLat = 48.2;
// Digits behind the point in a city line are minutes, not decimals: 16.22 means 16 + 22 / 60 =
// 16.3667 degrees.
constexpr double kWienLon = 16.0 + 22.0 / 60.0;

// The name is UTF-8, as the collection returns it, even where the input line is Windows-1252.
struct ExpectedCity {
  std::string name;
  double latitude;
  double longitude;
  std::uint16_t options;
};

// One input text with its full outcome. The answer is fixed for the whole case, so a case with two
// questions gets the same reply twice.
struct LineCase {
  const char* what;
  std::vector<std::string> lines;  // Windows-1252, CR LF added
  bool strict;
  CityAnswer answer;
  std::vector<ExpectedCity> cities;  // in collection order
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  int linesRead = -1;  // -1: every line
};

// The last line gets a line end too, so the number of lines the reader counts equals the size of
// the vector.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Tail of the expected questions; plain messages come without it.
const std::string kGoOn = "\nFehlermeldungen weiterhin anzeigen ?";

// The count is asserted first because the loop indexes both lists by it. A failed ASSERT leaves
// just this helper, so the calling test goes on with its remaining checks.
void ExpectCities(const CityCollection& cities, const std::vector<ExpectedCity>& expected) {
  ASSERT_EQ(cities.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < cities.Count(); ++i) {
    const ExpectedCity& e = expected[static_cast<std::size_t>(i)];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(cities.At(i).name, e.name);
    EXPECT_NEAR(cities.At(i).latitude, e.latitude, kAngleTolerance);
    EXPECT_NEAR(cities.At(i).longitude, e.longitude, kAngleTolerance);
    EXPECT_EQ(cities.At(i).options, e.options);
  }
}

// The expected cities stand in collection order, not in line order. Names sort by byte value: B
// (0x42), Z (0x5A), a (0x61), then 0xC4. Options whose low bits are unusable are replaced as a
// whole, so 64 becomes 2 and not 66. Four digits behind the point are minutes and seconds:
// -77.0250 is 77 degrees 2 minutes 50 seconds west.
TEST(CityFileRead, LineCases) {
  const ExpectedCity wien{"Wien", kWienLat, kWienLon, 2};
  // A question does not reject its line: with Yes, No or Cancel the city is still added. No also
  // switches off the duplicate check, which is why Wien appears twice in that case and the bad
  // Graz line raises no second question. Cancel ends the reading after the line that was asked
  // about, hence one line read out of two.
  const std::vector<LineCase> cases = {
      {"points", {"Wien;48.12 16.22"}, false, CityAnswer::kYes, {wien}, {}, {}},
      {"decimal commas", {"Wien;48,12 16,22"}, false, CityAnswer::kYes, {wien}, {}, {}},
      {"a point keeps the comma as separator", {"Wien;48.12,16.22"}, false, CityAnswer::kYes,
       {wien}, {}, {}},
      {"double blank without ';' ignores the options", {"Wien  48.12 16.22 66"}, false,
       CityAnswer::kYes, {wien}, {}, {}},
      {"options 66: radius 2, placement 1", {"Wien;48.12 16.22 66"}, false, CityAnswer::kYes,
       {{"Wien", kWienLat, kWienLon, 66}}, {}, {}},
      {"options 31 give 2", {"Wien;48.12 16.22 31"}, false, CityAnswer::kYes, {wien}, {}, {}},
      {"options 0 give 2", {"Wien;48.12 16.22 0"}, false, CityAnswer::kYes, {wien}, {}, {}},
      {"options with low bits 0 give 2", {"Wien;48.12 16.22 64"}, false, CityAnswer::kYes,
       {wien}, {}, {}},
      {"south and west, seconds", {"Lima;-12.0300 -77.0250"}, false, CityAnswer::kYes,
       {{"Lima", -(12 + 3 / 60.0), -(77 + 2 / 60.0 + 50 / 3600.0), 2}}, {}, {}},
      {"six characters are skipped", {"A;1 2 "}, false, CityAnswer::kYes, {}, {}, {}},
      {"neither ';' nor double blank is skipped", {"Wien 48.12 16.22"}, false, CityAnswer::kYes,
       {}, {}, {}},
      {"blanks in the name are kept", {" Sankt P\xF6lten ;48.12 15.37"}, false,
       CityAnswer::kYes, {{" Sankt P\u00f6lten ", kWienLat, 15 + 37 / 60.0, 2}}, {}, {}},
      {"sorted by the Windows-1252 bytes, case-sensitive",
       {"\xC4gypten;1 2", "Zug;47.10 8.31", "aachen;50.47 6.05", "Berlin;52.31 13.24"}, false,
       CityAnswer::kYes,
       {{"Berlin", 52 + 31 / 60.0, 13.4, 2},
        {"Zug", 47 + 10 / 60.0, 8 + 31 / 60.0, 2},
        {"aachen", 50 + 47 / 60.0, 6 + 5 / 60.0, 2},
        {"\u00c4gypten", 1, 2, 2}},
       {},
       {}},
      {"strict: invalid character asks and still adds", {"Wien;48.12 16.22 N"}, true,
       CityAnswer::kYes, {wien}, {"Ung\u00fcltiges Zeichen !\nWien;48.12 16.22 N" + kGoOn}, {}},
      {"strict: missing ';' asks and reads the double-blank form", {"Wien  48.12 16.22 66"},
       true, CityAnswer::kYes, {wien}, {"Fehlender ; !\nWien  48.12 16.22 66" + kGoOn}, {}},
      {"strict: a duplicate is removed with a message",
       {"Wien;48.12 16.22 N", "Wien;48.12 16.22 N"}, true, CityAnswer::kYes, {wien},
       {"Ung\u00fcltiges Zeichen !\nWien;48.12 16.22 N" + kGoOn,
        "Ung\u00fcltiges Zeichen !\nWien;48.12 16.22 N" + kGoOn},
       {"Doppelter Eintrag bei Koordinate:\n48.12 16.22 N"}},
      {"strict: the duplicate text has its commas turned",
       {"Wien;48,12 16,22", "Wien;48,12 16,22"}, true, CityAnswer::kYes, {wien}, {},
       {"Doppelter Eintrag bei Koordinate:\n48.12 16.22"}},
      {"strict: namesakes elsewhere stay, newest first",
       {"Wien;48.12 16.22", "Wien;38.20 -87.30 66"}, true, CityAnswer::kYes,
       {{"Wien", 38 + 20 / 60.0, -87.5, 66}, wien}, {}, {}},
      {"without strict checking duplicates stay", {"Wien;48.12 16.22", "Wien;48.12 16.22"},
       false, CityAnswer::kYes, {wien, wien}, {}, {}},
      {"strict: No stops the checks for the rest of the file",
       {"Wien;48.12 16.22 N", "Wien;48.12 16.22 N", "Graz;47.04 15.26 x"}, true,
       CityAnswer::kNo, {{"Graz", 47 + 4 / 60.0, 15 + 26 / 60.0, 2}, wien, wien},
       {"Ung\u00fcltiges Zeichen !\nWien;48.12 16.22 N" + kGoOn}, {}},
      {"strict: Cancel takes the line and stops",
       {"Wien;48.12 16.22 N", "Graz;47.04 15.26"}, true, CityAnswer::kCancel, {wien},
       {"Ung\u00fcltiges Zeichen !\nWien;48.12 16.22 N" + kGoOn}, {}, 1},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    CityCollection cities;
    CityReadLog log(c.answer);
    const CityReadResult result = ReadCityText(CrLf(c.lines), c.strict, cities, log);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.linesRead, c.linesRead < 0 ? static_cast<int>(c.lines.size()) : c.linesRead);
    ExpectCities(cities, c.cities);
    EXPECT_EQ(log.questions, c.questions);
    EXPECT_EQ(log.messages, c.messages);
  }
}

TEST(CityFileRead, ProblemLineIsCutInItsMessage) {
  CityCollection cities;
  CityReadLog log;
  // The line has 17 + 300 = 317 characters. In the 127 of the question, the heading with its line
  // break takes 21 and the tail 37, which leaves 66 characters of the line and three dots.
  ReadCityText("Wien;48.12 16.22 " + std::string(300, 'x') + "\r\n", true, cities, log);
  ASSERT_EQ(log.questions.size(), 1u);
  const std::string& q = log.questions[0];
  EXPECT_TRUE(q.starts_with("Ung\u00fcltiges Zeichen !\nWien;48.12 16.22 xxx")) << q;
  EXPECT_TRUE(q.ends_with("..." + kGoOn)) << q;
  EXPECT_EQ(q.size(), 127u + 1u);  // 127 characters; the ü takes two bytes
}

// Progress counts lines, while the call after a city counts cities. The two differ here by the one
// line that holds no city.
TEST(CityFileRead, ProgressEveryTwoHundredLinesAndOneDispatchPerCity) {
  struct Counting : CityReadLog {
    void ShowProgress(int lineCount, const std::string& name) override {
      progress.emplace_back(lineCount, name);
    }
    void AfterCity() override { ++afterCity; }
    std::vector<std::pair<int, std::string>> progress;
    int afterCity = 0;
  } callbacks;
  std::string text;
  for (int i = 1; i <= 450; ++i) {
    if (i == 300) {
      text += 'x';
    } else {
      text += 'C';
      text += std::to_string(i);
      text += ";1.00 2.00";
    }
    text += "\r\n";
  }
  CityCollection cities;
  const CityReadResult result = ReadCityText(text, false, cities, callbacks);
  EXPECT_EQ(result.linesRead, 450);
  EXPECT_EQ(cities.Count(), 449);
  EXPECT_EQ(callbacks.afterCity, 449);
  // Nothing is reported at the end of the text, so the last 50 lines cause no further call. The
  // name passed along is that of the city in the reported line.
  const std::vector<std::pair<int, std::string>> expected = {{200, "C200"}, {400, "C400"}};
  EXPECT_EQ(callbacks.progress, expected);
}

TEST(CityFileRead, StopByTheProgressDialogKeepsTheCitiesWithoutMessage) {
  struct StopAfterThree : CityReadLog {
    // The post-increment makes the answers for 0, 1 and 2 true and the fourth false. The reader
    // asks before it takes a line, so D is neither counted nor added.
    bool GoOn() override { return asked++ < 3; }
    int asked = 0;
  } callbacks;
  CityCollection cities;
  const CityReadResult result =
      ReadCityText(CrLf({"A;1.00 2.00", "B;1.00 2.00", "C;1.00 2.00", "D;1.00 2.00"}), false,
                   cities, callbacks);
  EXPECT_EQ(result.stop, CityReadStop::kCancelled);
  EXPECT_EQ(result.linesRead, 3);
  EXPECT_EQ(cities.Count(), 3);
  EXPECT_TRUE(callbacks.messages.empty());
}

TEST(CityFileRead, OutOfMemoryKeepsTheCitiesReadSoFar) {
  // Memory runs out while the fourth city is taken in.
  struct Exhausted : CityReadLog {
    void AfterCity() override {
      // The callback runs after the city is in the collection. The fourth city therefore stays and
      // its line counts, although the exception ends the reading there. The reader has to catch it
      // and turn it into a stop reason and a message.
      if (++cities == 4) throw std::bad_alloc();
    }
    int cities = 0;
  } callbacks;
  CityCollection cities;
  const CityReadResult result = ReadCityText(
      CrLf({"A;1.00 2.00", "B;1.00 2.00", "C;1.00 2.00", "D;1.00 2.00", "E;1.00 2.00"}), false,
      cities, callbacks);
  EXPECT_EQ(result.stop, CityReadStop::kMemory);
  EXPECT_EQ(result.linesRead, 4);
  EXPECT_EQ(cities.Count(), 4);
  EXPECT_EQ(callbacks.messages, std::vector<std::string>{"Nicht genug Speicher !"});
}

TEST(CityFileRead, LimitOfTheCollection) {
  std::string text;
  // More lines than the 16380 cities that fit. The line that would be one too many is not counted
  // in linesRead.
  for (int i = 0; i < 20000; ++i) text += "City " + std::to_string(i) + ";1.00 2.00\r\n";
  CityCollection cities;
  CityReadLog log;
  const CityReadResult result = ReadCityText(text, false, cities, log);
  EXPECT_EQ(result.stop, CityReadStop::kLimit);
  EXPECT_EQ(cities.Count(), kMaxCities);
  EXPECT_EQ(result.linesRead, kMaxCities);
  EXPECT_EQ(log.messages,
            std::vector<std::string>{"Mehr als 16380 St\u00e4dte k\u00f6nnen nicht geladen werden."});
  City extra;
  // A full collection refuses a city by returning -1 and does not throw.
  EXPECT_EQ(cities.Insert(extra), -1);

  // A file that ends exactly at the limit is read completely: no message.
  std::string exact;
  // Being full is not an error by itself. The limit is reported when another city follows, so this
  // text, one city shorter than that, ends as a normal end of file.
  for (int i = 0; i < kMaxCities; ++i) {
    exact += 'C';
    exact += std::to_string(i);
    exact += ";1.00 2.00\r\n";
  }
  CityCollection full;
  CityReadLog quiet;
  EXPECT_EQ(ReadCityText(exact, false, full, quiet).stop, CityReadStop::kEndOfFile);
  EXPECT_TRUE(quiet.messages.empty());
}

TEST(CityFileRead, LineEndsLengthsAndBytes) {
  CityCollection cities;
  CityReadLog log;
  // LF only, a last line without end, a 1 MB line whose first 255
  // characters hold a city, NUL bytes in the name and after the separator.
  std::string text = "Wien;48.12 16.22\nGraz;47.04 15.26";
  // The text is put together from back to front. The final 5 lies more than a million blanks
  // behind the 66, past the part of the line that is evaluated, so the options stay 66. The rest
  // of the long line must still be consumed, or it would count as further lines.
  text = "Long;1.00 2.00 66" + std::string(1 << 20, ' ') + "5\n" + text;
  // The explicit length of 16 is needed because a string built from the bare literal would end at
  // the first NUL. In the result the name stops at its NUL, giving Nu, but the coordinates behind
  // it are still read.
  text = std::string("Nu\0l;3.00\0 4.00\n", 16) + text;
  const CityReadResult result = ReadCityText(text, false, cities, log);
  EXPECT_EQ(result.linesRead, 4);
  ExpectCities(cities, {{"Graz", 47 + 4 / 60.0, 15 + 26 / 60.0, 2},
                        {"Long", 1, 2, 66},
                        {"Nu", 3, 4, 2},
                        {"Wien", kWienLat, kWienLon, 2}});
}

TEST(CityFileRead, Utf8FileWithUmlauts) {
  CityCollection cities;
  CityReadLog log;
  // The three leading bytes are the UTF-8 byte order mark. They select the encoding and must not
  // end up in the first name. Strict checking is on, so the umlauts must not count as invalid
  // characters either.
  ReadCityText("\xEF\xBB\xBFM\xC3\xBCnchen;48.08 11.34\r\nZ\xC3\xBCrich;47.22 8.33\r\n", true,
               cities, log);
  ASSERT_EQ(cities.Count(), 2);
  EXPECT_EQ(cities.At(0).name, "M\u00fcnchen");
  EXPECT_EQ(cities.At(1).name, "Z\u00fcrich");
  EXPECT_TRUE(log.questions.empty());
  // The same names in Windows-1252 read the same.
  CityCollection ansi;
  ReadCityText("M\xFCnchen;48.08 11.34\r\n", false, ansi, log);
  ASSERT_EQ(ansi.Count(), 1);
  EXPECT_EQ(ansi.At(0).name, "M\u00fcnchen");
}

TEST(CityFileRead, RandomBytesNeverBreakTheReading) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(17);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 4000);
  const std::string alphabet = "0123456789;.,-+ \r\n\tEeAb\xE4\0";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 300; ++round) {
    std::string text(static_cast<std::size_t>(length(random)), '\0');
    for (char& c : text) {
      // Pure noise seldom looks like a city, so odd rounds draw from characters that occur in city
      // lines and get further into the parsing.
      c = (round % 2 == 0) ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    }
    CityCollection cities;
    CityReadLog log(round % 3 == 0 ? CityAnswer::kNo : CityAnswer::kYes);
    const CityReadResult result = ReadCityText(text, round % 4 == 0, cities, log);
    // A line gives at most one city.
    EXPECT_LE(cities.Count(), result.linesRead);
    for (int i = 1; i < cities.Count(); ++i) {
      // Checks the sort order through Find, which returns the first of equal names. Namesakes next
      // to each other yield the same index, hence less or equal.
      EXPECT_LE(cities.Find(cities.At(i - 1).name).index, cities.Find(cities.At(i).name).index);
    }
  }
}

// Gives each test its own directory, so that a listing shows exactly what the test and the code
// under it left behind.
class CityFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "selnara_cities_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the path may
    // be taken over only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add);
    // Deleting needs write permission on the directory and not on the file, so a file without any
    // permissions is removed as well.
    fs::remove_all(directory_);
  }
  static std::string Bytes(const fs::path& path) {
    // The fallback text makes a missing file fail the comparison with the expected bytes instead
    // of dereferencing an empty optional.
    return astro::ReadFileBytes(path.string()).value_or("(unreadable)");
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next line runs. Binary mode keeps CR LF as given.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path directory_;
};

TEST_F(CityFileOnDisk, MissingUnreadableAndDirectoryReadNothing) {
  const fs::path unreadable = directory_ / "locked.txt";
  Write(unreadable, "Wien;48.12 16.22\r\n");
  fs::permissions(unreadable, fs::perms::none);
  // Root can read a file whatever its permissions are, so the locked case proves nothing there and
  // is skipped.
  const bool rootIgnoresPermissions = ::geteuid() == 0;
  // Linux lets a directory be opened for reading and fails at the first read, yet it must be
  // reported as not opened.
  for (const fs::path& path : {directory_ / "missing.txt", directory_, unreadable}) {
    if (path == unreadable && rootIgnoresPermissions) continue;
    SCOPED_TRACE(path.string());
    CityCollection cities;
    // A city already present shows that a failed open leaves the collection as it was and does not
    // clear it.
    cities.Insert(City{1, 2, 2, "Alt"});
    CityReadLog log;
    const CityReadResult result = ReadCityFile(path.string(), true, cities, log);
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.linesRead, 0);
    EXPECT_EQ(cities.Count(), 1);
    EXPECT_TRUE(log.messages.empty() && log.questions.empty());
  }
}

TEST(CityFileWrite, AnglesCarryTheRoundedSeconds) {
  struct AngleCase {
    double degrees;
    const char* text;
  };
  // From 50 seconds on the minute is rounded up: 12 minutes 49 stays 12, 12 minutes 50 becomes 13.
  // A full 60 minutes carries into the degrees, so 48 degrees 59 minutes 50 is 49.00 and not
  // 48.60. The sign is kept when the degrees are 0, as in -0.01, but dropped when nothing but
  // zeros remain.
  const AngleCase cases[] = {
      {48 + 12 / 60.0 + 55 / 3600.0, "48.13"},
      {48 + 12 / 60.0 + 40 / 3600.0, "48.12"},
      {48 + 12 / 60.0 + 49 / 3600.0, "48.12"},
      {48 + 12 / 60.0 + 50 / 3600.0, "48.13"},
      {48 + 59 / 60.0 + 50 / 3600.0, "49.00"},
      {-(16 + 59 / 60.0 + 59 / 3600.0), "-17.00"},
      {-(0 + 0 / 60.0 + 10 / 3600.0), "0.00"},
      {-(0 + 0 / 60.0 + 50 / 3600.0), "-0.01"},
      {179 + 59 / 60.0 + 55 / 3600.0, "180.00"},
      {0.0, "0.00"},
  };
  for (const AngleCase& c : cases) {
    EXPECT_EQ(CityAngleText(c.degrees), c.text) << c.degrees;
  }
  // Every written angle is read back to within one minute of arc.
  for (double d = -180.0; d <= 180.0; d += 0.01736) {
    const double packed = std::stod(CityAngleText(d));
    EXPECT_NEAR(astro::FromPacked(packed), d, 1.0 / 60.0 + 1e-9) << d;
    // Takes the two digits behind the point. Rounding is needed because a fraction such as 0.59 is
    // not exact in binary. A result of 60 would mean a missing carry.
    const double minutes = std::round(100.0 * (std::fabs(packed) - std::trunc(std::fabs(packed))));
    EXPECT_LT(minutes, 60.0) << d;
  }
}

TEST_F(CityFileOnDisk, ExportFormatAndReadBack) {
  CityCollection cities;
  // Seconds are lost on writing: 48 degrees 12 minutes 55 becomes 48.13, while 16 degrees 22
  // minutes 40 becomes 16.22. Options of 2 are left out of the line, and 194 is written. The
  // leading blank of St. Gallen sorts before the letters.
  cities.Insert(City{48 + 12 / 60.0 + 55 / 3600.0, 16 + 22 / 60.0 + 40 / 3600.0, 2, "Wien"});
  cities.Insert(City{-33.925, 18.42, 194, "Kapstadt"});
  cities.Insert(City{47.0, 8.0, 2, " St. Gallen "});
  cities.Insert(City{50.0, 8.0, 2, "K\u00f6ln"});
  const fs::path path = directory_ / "out.txt";
  ASSERT_TRUE(WriteCityFile(path.string(), cities));
  EXPECT_EQ(Bytes(path),
            " St. Gallen ; 47.00 8.00\r\n"
            "Kapstadt; -33.55 18.25 194\r\n"
            "K\xF6ln; 50.00 8.00\r\n"
            "Wien; 48.13 16.22\r\n");
  CityCollection back;
  CityReadLog log;
  ReadCityFile(path.string(), true, back, log);
  ASSERT_EQ(back.Count(), cities.Count());
  for (int i = 0; i < back.Count(); ++i) {
    EXPECT_EQ(back.At(i).name, cities.At(i).name);
    EXPECT_EQ(back.At(i).options, cities.At(i).options);
    EXPECT_NEAR(back.At(i).latitude, cities.At(i).latitude, 1.0 / 60.0);
    EXPECT_NEAR(back.At(i).longitude, cities.At(i).longitude, 1.0 / 60.0);
  }
  // The written form has to pass strict checking, including the blank behind the semicolon.
  EXPECT_TRUE(log.questions.empty());
}

TEST_F(CityFileOnDisk, FailedWriteKeepsTheOldFile) {
  const fs::path path = directory_ / "keep.txt";
  const std::string old = "Alt; 1.00 2.00\r\n";
  Write(path, old);
  CityCollection cities;
  for (int i = 0; i < 100; ++i) cities.Insert(City{1, 2, 2, "Neu " + std::to_string(i)});

  bool written = true;
  {
    // The block ends the disk object's life before the checks below read the old file and list the
    // directory.
    test_support::FullDisk disk(64);
    ASSERT_TRUE(disk.Ok());
    written = WriteCityFile(path.string(), cities);
  }
  EXPECT_FALSE(written);

  EXPECT_FALSE(WriteCityFile((directory_ / "no" / "such.txt").string(), cities));
  EXPECT_EQ(Bytes(path), old);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory_)) {
    names.push_back(entry.path().filename().string());
  }
  // The old file alone may remain; a leftover temporary file would show up here.
  EXPECT_EQ(names, std::vector<std::string>{"keep.txt"});
}

// The shipped files are written as the program writes a city list back:
// loading and saving them changes no byte, and nothing in them is refused by
// strict checking.
TEST_F(CityFileOnDisk, ShippedFilesLoadAndSaveUnchanged) {
  struct Shipped {
    const char* file;
    int cities;
  };
  // The first file holds exactly as many cities as the collection takes, and must still end as a
  // normal end of file.
  for (const Shipped& shipped : {Shipped{"staedte_welt.txt", kMaxCities}, Shipped{"staedte_dach.txt", 856}}) {
    SCOPED_TRACE(shipped.file);
    const fs::path source = fs::path(SELNARA_CITY_FILES_DIR) / shipped.file;
    CityCollection cities;
    CityReadLog log;
    const CityReadResult result = ReadCityFile(source.string(), true, cities, log);
    EXPECT_EQ(result.stop, CityReadStop::kEndOfFile);
    EXPECT_EQ(cities.Count(), shipped.cities);
    EXPECT_TRUE(log.questions.empty());
    EXPECT_TRUE(log.messages.empty());
    const fs::path first = directory_ / "first.txt";
    ASSERT_TRUE(WriteCityFile(first.string(), cities));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole files.
    EXPECT_TRUE(Bytes(first) == Bytes(source));
    CityCollection again;
    ReadCityFile(first.string(), true, again, log);
    const fs::path second = directory_ / "second.txt";
    ASSERT_TRUE(WriteCityFile(second.string(), again));
    // A second round shows that rounding and order do not drift when a list is loaded and saved
    // again.
    EXPECT_TRUE(Bytes(second) == Bytes(first));
  }
  // A few places where they belong (within the minute the file keeps).
  CityCollection dach;
  CityReadLog log;
  ReadCityFile((fs::path(SELNARA_CITY_FILES_DIR) / "staedte_dach.txt").string(), false, dach, log);
  const auto koeln = dach.Find("K\u00f6ln");
  ASSERT_TRUE(koeln.found);
  EXPECT_NEAR(dach.At(koeln.index).latitude, 50.9333, 1.0 / 60.0);
  EXPECT_NEAR(dach.At(koeln.index).longitude, 6.95, 1.0 / 60.0);
}

TEST(CityCollection, InsertReturnsTheIndexOfTheNewCity) {
  CityCollection cities;
  // Enough cities that the collection grows (and moves) several times.
  for (int i = 0; i < 40; ++i) {
    // 17 and 40 share no factor, so the 40 names are all different, and they arrive out of order:
    // 100, 117, 134, 111. Adding 100 keeps three digits, so byte order equals number order.
    const std::string name = "Ort " + std::to_string((i * 17) % 40 + 100);
    const int at = cities.Insert(City{1, 1, 2, name});
    ASSERT_GE(at, 0);
    ASSERT_LT(at, cities.Count());
    EXPECT_EQ(cities.At(at).name, name);
  }
  EXPECT_EQ(cities.Insert(City{2, 2, 2, "A"}), 0);
  const int last = cities.Insert(City{2, 2, 2, "Z"});
  EXPECT_EQ(last, cities.Count() - 1);
}

TEST(CityCollection, FindGivesTheFirstOfEqualNamesAndTheEndWhenMissing) {
  CityCollection cities;
  cities.Insert(City{1, 1, 2, "B"});
  cities.Insert(City{2, 2, 2, "B"});
  cities.Insert(City{3, 3, 2, "A"});
  EXPECT_EQ(cities.At(1).latitude, 2);  // newest in front of its namesakes
  const auto b = cities.Find("B");
  EXPECT_TRUE(b.found);
  EXPECT_EQ(b.index, 1);
  const auto z = cities.Find("Z");
  EXPECT_FALSE(z.found);
  // For a missing name the index is the place where it would be inserted, here equal to Count().
  // It must not be passed to At() unless found is true.
  EXPECT_EQ(z.index, 3);
}

TEST(CityCollection, DuplicateCheckOfAMissingNameStaysInside) {
  CityCollection cities;
  cities.Insert(City{1, 1, 2, "A"});
  cities.Insert(City{1, 1, 2, "A"});
  CityReadLog log;
  // "Z" would go behind the last city: nothing there may be read or removed.
  CheckNewCityDuplicates(cities, "Z", "1 1", log);
  EXPECT_EQ(log.messages, std::vector<std::string>{"Neue Stadt nicht in Kollektion gefunden."});
  EXPECT_EQ(cities.Count(), 2);
}

}  // namespace
}  // namespace app
