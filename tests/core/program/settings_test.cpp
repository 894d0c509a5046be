/*
 * Exercises loading and saving of the settings file by putting exact bytes on disk, loading them
 * into a record and checking its fields, its text lines and the bytes saved from it. The base
 * fixture gives a test its own temporary directory and a fixed screen size; the derived one points
 * the program directory at the build's libraries and collects error reports. Many tests go round:
 * load, save, load again, save again, then compare bytes. Order matters, because a save also
 * empties parts of the record (data file names, Delta-T formula, bound libraries), so whatever a
 * test wants to know about those must be asked before it saves.
 */
#include "core/program/settings.h"

#include "core/astro/delta_t.h"
#include "tests/core/program/full_disk.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// The default aspect ratio follows from this pair, and tests compare it with the literal 1024.0 /
// 768.0, so a change here must be made there too. The pair reaches the loader through the
// environment and SetSettingsDefaults directly, which keeps both sources of defaults comparable.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Binary mode keeps CR LF and bytes above 127 as they are on disk. A file that can't be opened
// gives an empty string and no failure, so callers assert the save before they compare contents.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any previous content. The length comes from the string, not from a terminator, so
// embedded NUL bytes reach the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The last line gets its CR LF too: {"a", "b"} becomes "a\r\nb\r\n".
std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run in parallel processes out of each
    // other's files. The same name can still turn up again after an aborted run, hence the removal
    // before the directory is created.
    directory_ = fs::temp_directory_path() /
                 ("selnara_settings_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    // The trailing slash is part of the value: library names are appended to it directly, as the
    // expected text in MissingLunarLibraryIsReportedAndItsNameKept shows.
    environment_.programDirectory = directory_.string() + "/";
    environment_.screenWidth = kScreenWidth;
    environment_.screenHeight = kScreenHeight;
  }
  void TearDown() override { fs::remove_all(directory_); }

  fs::path IniPath() const { return directory_ / "selnara.ini"; }

  // A record as the main window hands it to LoadSettings: window geometry
  // already set.
  static Settings Prepared() {
    Settings s;
    s.Window_XSize = 800;
    s.Window_YSize = 600;
    return s;
  }

  // Leaves the bytes on disk at IniPath(), overwriting a file saved there earlier, so a test must
  // read its saved bytes before it calls this again. The result of LoadSettings is dropped;
  // callers judge by the record.
  Settings LoadBytes(const std::string& bytes) {
    WriteBytes(IniPath(), bytes);
    Settings s = Prepared();
    LoadSettings(IniPath().string(), s, environment_);
    return s;
  }

  fs::path directory_;
  SettingsEnvironment environment_;
};

// Field-by-field comparison of the parts of the record that the file holds.
void ExpectSameFileFields(const Settings& a, const Settings& b) {
  // Compares the text the writer would produce, so values that differ by less than the written
  // precision count as equal. MoonDLL is compared separately because its default is not written
  // and the lines alone would not show it.
  EXPECT_EQ(SettingsFileLines(a), SettingsFileLines(b));
  EXPECT_EQ(a.MoonDLL, b.MoonDLL);
}

// One table row: the lines become a whole file, and check sees the record loaded from it. A field
// that the lines don't set, or set to a refused value, is expected to hold its default or the
// prepared geometry.
struct LineCase {
  const char* name;
  std::vector<std::string> lines;
  std::function<void(const Settings&)> check;
};

TEST_F(SettingsFileTest, LinesOfTheFileSetTheirFields) {
  // What a load without any usable line should give. The last case captures it by reference, so it
  // has to live as long as the table.
  const Settings defaults = [&] {
    Settings s = Prepared();
    SetSettingsDefaults(s, kScreenWidth, kScreenHeight);
    return s;
  }();
  const std::vector<LineCase> cases = {
      {"lower-case key", {"show_erde=0"}, [](const Settings& s) { EXPECT_EQ(s.SHOW_ERDE, 0); }},
      {"no equals sign", {"SUCH_JAHRE 50"}, [](const Settings& s) { EXPECT_EQ(s.SUCH_JAHRE, 50); }},
      {"blanks around",
       {"  such_jahre = 5"},
       [](const Settings& s) { EXPECT_EQ(s.SUCH_JAHRE, 5); }},
      {"key inside a word",
       {"MYSUCH_JAHREX=7"},
       [](const Settings& s) { EXPECT_EQ(s.SUCH_JAHRE, 7); }},
      {"value after the later of key and '='",
       {"SUCH_JAHRE 5 = 7"},
       [](const Settings& s) { EXPECT_EQ(s.SUCH_JAHRE, 7); }},
      {"'=' before the key",
       {"x=SUCH_JAHRE 9"},
       [](const Settings& s) { EXPECT_EQ(s.SUCH_JAHRE, 9); }},
      {"int above range keeps the value",
       {"Window_XSize=65536"},
       [](const Settings& s) { EXPECT_EQ(s.Window_XSize, 800); }},
      {"-32768 is out of range",
       {"ShdwWnd_XSize=-32768", "ShdwWnd_YSize=100"},
       [](const Settings& s) {
         // The accepted range is symmetric, -32767 to 32767, although 16 bits could hold -32768.
         // The second line shows that a refused value does not stop the reading.
         EXPECT_EQ(s.ShdwWnd_XSize, kWindowSizeDefault);
         EXPECT_EQ(s.ShdwWnd_YSize, 100);
       }},
      {"int limits",
       {"SUCH_JAHRE=32767.5", "CitySize=-32767", "StatusWndFont=32767"},
       [](const Settings& s) {
         // The range is tested before the fraction is cut off: 32767.5 is refused and the default
         // 200 stays, where cutting first would have let 32767 through.
         EXPECT_EQ(s.SUCH_JAHRE, 200);
         EXPECT_EQ(s.CitySize, -32767);
         EXPECT_EQ(s.StatusWndFont, 32767);
       }},
      {"truncation toward zero",
       {"Projektion=2.7", "VIEWPOINT_SHDW=-1.9"},
       [](const Settings& s) {
         // -1.9 gives -1; rounding down would give -2.
         EXPECT_EQ(s.Projektion, 2);
         EXPECT_EQ(s.VIEWPOINT_SHDW, -1);
       }},
      {"word range",
       {"AKTZ_SHDW=-1", "AKTZ_ANSICHT=65535.9", "Part_Spur=65536"},
       [](const Settings& s) {
         // Unsigned fields run to 65535 and treat the upper end differently from the signed ones:
         // 65535.9 is still taken and cut to 65535. A value of -1 must end as 0 and not wrap round
         // to 65535.
         EXPECT_EQ(s.AKTZ_SHDW, 0);
         EXPECT_EQ(s.AKTZ_ANSICHT, 65535);
         EXPECT_EQ(s.Part_Spur, 0);
       }},
      {"reals with exponent and sign",
       {"STEP_CALC=1.5e1", "STEP_SHDW=-2.5E-1", "AspectXY=+.5"},
       [](const Settings& s) {
         // A sign, a missing leading digit and either case of the exponent letter are all
         // accepted: -2.5E-1 is -0.25 and +.5 is 0.5.
         EXPECT_DOUBLE_EQ(s.STEP_CALC, 15.0);
         EXPECT_DOUBLE_EQ(s.STEP_SHDW, -0.25);
         EXPECT_DOUBLE_EQ(s.AspectXY, 0.5);
       }},
      {"no number keeps the value",
       {"STEP_CALC=abc", "STEP_SHDW=-", "STEP_ANSICHT=1e999", "SUCH_JAHRE="},
       [](const Settings& s) {
         // Letters, a lone sign, a number too large for a double and a missing value are all
         // treated alike: the field keeps its default, and no zero or infinity gets in.
         EXPECT_DOUBLE_EQ(s.STEP_CALC, 0.2);
         EXPECT_DOUBLE_EQ(s.STEP_SHDW, 1.2);
         EXPECT_DOUBLE_EQ(s.STEP_ANSICHT, 0.5);
         EXPECT_EQ(s.SUCH_JAHRE, 200);
       }},
      {"aspect ratio that is not positive keeps the default",
       {"AspectXY=0", "AspectXY=-1.5"},
       [](const Settings& s) { EXPECT_DOUBLE_EQ(s.AspectXY, 1024.0 / 768.0); }},
      {"flags",
       {"SafeDraw=0", "NewDrawMethod=0.0"},
       [](const Settings& s) {
         EXPECT_FALSE(s.SafeDraw);
         EXPECT_FALSE(s.NewDrawMethod);
       }},
      {"colour accepted",
       {"Color_Grid=10,20,30"},
       [](const Settings& s) { EXPECT_EQ(s.Color_Grid, Rgb(10, 20, 30)); }},
      {"colour component above 255 rejected",
       {"Color_Grid=10,20,300"},
       [](const Settings& s) { EXPECT_EQ(s.Color_Grid, Rgb(240, 240, 240)); }},
      {"colour negative or incomplete rejected",
       {"Color_Ocean=-1,2,3", "Color_Night=1,2"},
       [](const Settings& s) {
         // A colour is taken whole or not at all. The valid 2 and 3 after the -1 must not leave a
         // half-changed colour behind.
         EXPECT_EQ(s.Color_Ocean, Rgb(150, 200, 250));
         EXPECT_EQ(s.Color_Night, Rgb(127, 127, 127));
       }},
      {"colour of the pen-umbra is not the umbra",
       {"Color_PenUmbra=1,2,3"},
       [](const Settings& s) {
         EXPECT_EQ(s.Color_PenUmbra, Rgb(1, 2, 3));
         EXPECT_EQ(s.Color_Umbra, Rgb(220, 220, 220));
       }},
      {"city file name keeps its inner blanks",
       {"CitiesFile = /home/u/My Cities/EUROPA LISTE.TXT  "},
       [](const Settings& s) { EXPECT_EQ(s.CitiesFile, "/home/u/My Cities/EUROPA LISTE.TXT"); }},
      {"city file name of blanks only is none",
       {"CitiesFile=   "},
       [](const Settings& s) { EXPECT_EQ(s.CitiesFile, ""); }},
      {"chain key inside a text value takes the line",
       {"CitiesFile=D:/SUCH_JAHRE 5.TXT"},
       [](const Settings& s) {
         // Keys are found anywhere in a line, so SUCH_JAHRE wins over the CitiesFile it stands
         // behind. The value starts after the later of key and '='; here the key comes later,
         // leaving " 5.TXT", which reads as 5. A line serves one key, so the city file name is not
         // set as well.
         EXPECT_EQ(s.SUCH_JAHRE, 5);
         EXPECT_EQ(s.CitiesFile, "");
       }},
      {"city file line is not also a data file",
       {"CitiesFile=CIA_Data.txt"},
       [](const Settings& s) {
         EXPECT_EQ(s.CitiesFile, "CIA_Data.txt");
         EXPECT_TRUE(s.CIA_Data.empty());
       }},
      {"lunar library name without blanks",
       {"MoonDLL = my lunar.so"},
       [](const Settings& s) { EXPECT_EQ(s.MoonDLL, "mylunar.so"); }},
      {"empty lunar library name keeps the default",
       {"MoonDLL="},
       [](const Settings& s) { EXPECT_EQ(s.MoonDLL, "lunor.DLL"); }},
      {"data files keep their blanks, in file order",
       {"CIA_Data= north america.dat", "cia_data=europe.dat"},
       [](const Settings& s) {
         // The three kinds of name treat blanks differently: data file names keep the leading one,
         // the city file name loses the outer ones, and the lunar library name loses even the
         // inner ones. Repeated CIA_Data lines add to the list instead of replacing it.
         EXPECT_EQ(s.CIA_Data, (std::vector<std::string>{" north america.dat", "europe.dat"}));
       }},
      {"formula in another variable is dropped",
       {"DeltaTFormula=x*2"},
       [](const Settings& s) { EXPECT_EQ(s.DeltaTFormula, nullptr); }},
      {"formula kept with its blanks removed",
       {"DeltaTFormula = 65 + 3 * t"},
       [](const Settings& s) {
         // Stops this check before the null pointer would be used. It leaves just the lambda, so
         // the remaining cases still run.
         ASSERT_NE(s.DeltaTFormula, nullptr);
         EXPECT_EQ(s.DeltaTFormula->Text(), "65+3*t");
       }},
      {"formula in upper-case T, a constant, or failing at the check value is dropped",
       {"DeltaTFormula=T*2", "DeltaTFormula=65", "DeltaTFormula=ln(t-2)"},
       [](const Settings& s) { EXPECT_EQ(s.DeltaTFormula, nullptr); }},
      {"a dropped formula line is no data file line",
       {"DeltaTFormula=t*CIA_Data"},
       [](const Settings& s) {
         // The rejected formula contains the text CIA_Data. Were the line offered to the later
         // keys after its rejection, it would add a data file.
         EXPECT_EQ(s.DeltaTFormula, nullptr);
         EXPECT_TRUE(s.CIA_Data.empty());
       }},
      {"the Moon's radii within 0.2 ... 0.35 are taken, the ends included",
       {"MoonEarthRU=0.2", "MoonEarthRP=0.35"},
       [](const Settings& s) {
         EXPECT_DOUBLE_EQ(s.MoonEarthRU, 0.2);
         EXPECT_DOUBLE_EQ(s.MoonEarthRP, 0.35);
       }},
      {"the Moon's radii outside 0.2 ... 0.35 keep their defaults",
       {"MoonEarthRU=-1", "MoonEarthRP=0.3501", "MoonEarthRU=0.1999", "MoonEarthRP=6378"},
       [](const Settings& s) {
         // Both fields are tried on two lines, once far off and once just past an end of the range
         // (0.1999 and 0.3501).
         EXPECT_DOUBLE_EQ(s.MoonEarthRU, kDefaultMoonEarthRU);
         EXPECT_DOUBLE_EQ(s.MoonEarthRP, kDefaultMoonEarthRP);
       }},
      {"precise contacts on, in any case and spacing; out of range keeps the default",
       {"precisecontacts = 1", "PreciseContacts=-1"},
       [](const Settings& s) { EXPECT_EQ(s.PreciseContacts, 1); }},
      {"unknown lines are ignored",
       {"[Selnara]", "", "Foo=1"},
       [&](const Settings& s) { ExpectSameFileFields(s, defaults); }},
  };
  // Each case is loaded into a new record from a rewritten file, so cases can't influence one
  // another. The trace names the case, since a failure inside a lambda would otherwise show just
  // its line.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(LoadBytes(CrLfLines(c.lines)));
  }
}

TEST_F(SettingsFileTest, DefaultsGiveTheDefaultFile) {
  Settings s = Prepared();
  // A missing file makes the load return false, yet the record is still filled: the aspect ratio
  // comes from the screen size, while the window geometry set by the caller stays.
  EXPECT_FALSE(LoadSettings((directory_ / "missing.ini").string(), s, environment_));
  EXPECT_DOUBLE_EQ(s.AspectXY, 1024.0 / 768.0);
  EXPECT_EQ(s.Window_XSize, 800);
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  const std::string written = ReadBytes(IniPath());
  EXPECT_EQ(written, ReadBytes(fs::path(SELNARA_TEST_DATA_DIR) / "settings" / "default.ini"));
  // The comparison above already covers these keys as long as the reference file lacks them. This
  // loop also fails if the reference is regenerated with an optional key in it.
  for (const char* absent :
       {"MoonEarthRU", "MoonEarthRP", "Part_Spur", "MoonDLL", "SunDLL", "CitiesFile",
        "DeltaTFormula", "CIA_Data", "SafeDraw", "PreciseContacts"}) {
    EXPECT_EQ(written.find(absent), std::string::npos) << absent;
  }
}

TEST_F(SettingsFileTest, SavedFileLoadsAndSavesAgainByteForByte) {
  Settings s = Prepared();
  // No file exists yet, so this fills in the defaults that the first save then writes.
  LoadSettings(IniPath().string(), s, environment_);
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  const std::string first = ReadBytes(IniPath());
  Settings again = Prepared();
  // Prepared() already holds the 800 that the file contains, so a loader that skipped the line
  // would go unnoticed. With 1 here, the second save would differ from the first.
  again.Window_XSize = 1;  // must come from the file
  ASSERT_TRUE(LoadSettings(IniPath().string(), again, environment_));
  ASSERT_TRUE(SaveSettings(IniPath().string(), again));
  EXPECT_EQ(ReadBytes(IniPath()), first);
}

TEST_F(SettingsFileTest, CityFileInAFolderWithBlanksLoadsAgain) {
  Settings s = Prepared();
  s.CitiesFile = "/home/u/My Cities/eu.txt";
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  Settings again = Prepared();
  LoadSettings(IniPath().string(), again, environment_);
  EXPECT_EQ(again.CitiesFile, "/home/u/My Cities/eu.txt");
}

TEST_F(SettingsFileTest, PreciseContactsIsWrittenOnlyWhenSet) {
  Settings s = Prepared();
  s.PreciseContacts = 1;
  const std::vector<std::string> lines = SettingsFileLines(s);
  // Whole lines are compared, padding included: two blanks bring the 1 to a width of three.
  const auto at = std::find(lines.begin(), lines.end(), "PreciseContacts=  1");
  ASSERT_NE(at, lines.end());
  // Right after NewCalcMethod, the other choice of the local computation.
  ASSERT_NE(at, lines.begin());
  EXPECT_EQ(*(at - 1), "NewCalcMethod=  0");
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  Settings again = Prepared();
  LoadSettings(IniPath().string(), again, environment_);
  EXPECT_EQ(again.PreciseContacts, 1);
}

TEST_F(SettingsFileTest, HandWrittenFileInUnusualSpellingLoadsAndRoundTrips) {
  // The expected values below belong to unusual.ini and must change together with it.
  Settings s = LoadBytes(ReadBytes(fs::path(SELNARA_TEST_DATA_DIR) / "settings" / "unusual.ini"));
  EXPECT_DOUBLE_EQ(s.STEP_CALC, 0.35);
  EXPECT_DOUBLE_EQ(s.STEP_SHDW, 2.5);
  EXPECT_EQ(s.VIEWPOINT_SHDW, 1);
  EXPECT_DOUBLE_EQ(s.STEP_ANSICHT, 0.75);
  EXPECT_EQ(s.AKTZ_ANSICHT, 250);
  EXPECT_EQ(s.AKTZ_SHDW, 40);
  EXPECT_EQ(s.SUCH_JAHRE, 120);
  EXPECT_EQ(s.SHOW_GRDN, 1);
  EXPECT_EQ(s.SHOW_ERDE, 0);
  EXPECT_EQ(s.SHOW_Staat, 0);
  EXPECT_EQ(s.SHOW_UMBRA, 1);
  EXPECT_EQ(s.SHOW_SPUR, 2);
  EXPECT_EQ(s.SHOW_PUMBR, 1);
  EXPECT_EQ(s.SHOW_CENTER, 1);
  EXPECT_EQ(s.IntervallPUmbra, 15);
  EXPECT_EQ(s.Projektion, 3);
  EXPECT_EQ(s.Window_XPOS, 12);
  EXPECT_EQ(s.Window_YPOS, -4);
  EXPECT_EQ(s.Window_XSize, 1000);
  EXPECT_EQ(s.Window_YSize, 700);
  EXPECT_EQ(s.ShdwWnd_XSize, 640);
  EXPECT_EQ(s.ShdwWnd_YSize, 480);
  EXPECT_DOUBLE_EQ(s.AspectXY, 1.25);
  EXPECT_EQ(s.Part_Spur, 1);
  EXPECT_EQ(s.NewCalcMethod, 1);
  EXPECT_FALSE(s.NewDrawMethod);
  EXPECT_FALSE(s.SafeDraw);
  EXPECT_DOUBLE_EQ(s.MoonEarthRU, 0.2725);
  EXPECT_DOUBLE_EQ(s.MoonEarthRP, 0.2726);
  EXPECT_EQ(s.Color_Ocean, Rgb(1, 2, 3));
  EXPECT_EQ(s.Color_Grid, Rgb(4, 5, 6));
  EXPECT_EQ(s.Color_Border, Rgb(7, 8, 9));
  EXPECT_EQ(s.Color_Coast, Rgb(10, 11, 12));
  EXPECT_EQ(s.Color_PenUmbra, Rgb(13, 14, 15));
  EXPECT_EQ(s.Color_Umbra, Rgb(16, 17, 18));
  EXPECT_EQ(s.Color_Night, Rgb(19, 20, 21));
  EXPECT_EQ(s.Color_CLine, Rgb(22, 23, 24));
  EXPECT_EQ(s.Color_PartLine, Rgb(25, 26, 27));
  EXPECT_EQ(s.Color_BTotal, Rgb(28, 29, 30));
  EXPECT_EQ(s.Color_BAnnular, Rgb(31, 32, 33));
  EXPECT_EQ(s.CitySize, 9);
  EXPECT_EQ(s.StatusWndFont, 14);
  EXPECT_EQ(s.WaitNewText, 3000);
  // The record holds the name in UTF-8, with two bytes for the umlaut; the file holds it in
  // Windows-1252, with one.
  EXPECT_EQ(s.CitiesFile, "C:/Karten/St\u00e4dte Europa.txt");
  EXPECT_EQ(s.MoonDLL, "lunor.dll");
  EXPECT_EQ(s.CIA_Data, (std::vector<std::string>{"  north america.dat", "europe.dat"}));

  const std::vector<std::string> expectedTail = {"MoonEarthRU= 0.2725000",
                                                 "MoonEarthRP= 0.2726000",
                                                 "SafeDraw= 0",
                                                 "NewDrawMethod= 0",
                                                 "Color_Ocean=  1,  2,  3",
                                                 "Color_Grid=  4,  5,  6",
                                                 "Color_Border=  7,  8,  9",
                                                 "Color_Coast= 10, 11, 12",
                                                 "Color_PenUmbra= 13, 14, 15",
                                                 "Color_Umbra= 16, 17, 18",
                                                 "Color_Night= 19, 20, 21",
                                                 "Color_CLine= 22, 23, 24",
                                                 "Color_PartLine= 25, 26, 27",
                                                 "Color_BTotal= 28, 29, 30",
                                                 "Color_BAnnular= 31, 32, 33",
                                                 "AspectXY= 1.25000",
                                                 "Part_Spur=   1",
                                                 "CitiesFile=C:/Karten/St\u00e4dte Europa.txt",
                                                 "CIA_Data=  north america.dat",
                                                 "CIA_Data=europe.dat"};
  // Taken before the save, which empties CIA_Data; afterwards the last two expected lines would be
  // missing.
  const std::vector<std::string> lines = SettingsFileLines(s);
  // Keeps the iterator arithmetic below from reaching in front of the first line.
  ASSERT_GE(lines.size(), expectedTail.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.end() - static_cast<long>(expectedTail.size()), lines.end()),
      expectedTail);

  // Written back, the file is Windows-1252 and reads to the same record.
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  const std::string bytes = ReadBytes(IniPath());
  // The literal is split because 'd' is a hexadecimal digit: written in one piece, the escape
  // would go on past e4 and swallow it.
  EXPECT_NE(bytes.find("CitiesFile=C:/Karten/St\xe4"
                       "dte Europa.txt\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("CIA_Data=  north america.dat\r\nCIA_Data=europe.dat\r\n"),
            std::string::npos);
  // The save has handed the list over to the file. Saving s a second time would therefore lose the
  // data files, which is why the next round starts from a freshly loaded record.
  EXPECT_TRUE(s.CIA_Data.empty());
  Settings again = LoadBytes(bytes);
  ASSERT_TRUE(SaveSettings(IniPath().string(), again));
  EXPECT_EQ(ReadBytes(IniPath()), bytes);
}

TEST_F(SettingsFileTest, WriterFormatsWideAndTinyValues) {
  Settings s = Prepared();
  s.STEP_CALC = 123456.0;  // beyond the fixed-point range
  s.STEP_SHDW = 0.00001;   // below it
  s.WaitNewText = -32768;  // wider than its field
  s.MoonEarthRU = 0.0;  // written as it is, refused when read
  const std::vector<std::string> lines = SettingsFileLines(s);
  // The exponent form keeps three significant digits, so 123456 is written as 1.23E+5 and comes
  // back as 123000. The small value survives exactly because 1.00E-5 needs no more digits.
  EXPECT_EQ(lines[0], "STEP_CALC=  1.23E+5");
  EXPECT_EQ(lines[1], "STEP_SHDW=  1.00E-5");
  // The positions 24 and 26 depend on the writer's line order and on which optional lines are
  // present, so a new line ahead of them shifts these indices. A value wider than its field is
  // written in full, without padding.
  EXPECT_EQ(lines[24], "WaitNewText=-32768");
  EXPECT_EQ(lines[26], "MoonEarthRU= 0.0000000");
  // and they read back
  Settings again = LoadBytes(CrLfLines(lines));
  EXPECT_DOUBLE_EQ(again.STEP_CALC, 123000.0);
  EXPECT_DOUBLE_EQ(again.STEP_SHDW, 0.00001);
  // 0.0 lies outside the accepted 0.2 to 0.35, so the record does not come back as it was written.
  EXPECT_DOUBLE_EQ(again.MoonEarthRU, kDefaultMoonEarthRU);
}

TEST_F(SettingsFileTest, LongLinesAreCutAndTheNextLinesStillRead) {
  const std::string longValue(100000, 'a');
  // A line counts up to its first 255 characters, and the rest is skipped up to the line end
  // instead of being read as a further line. With 254 blanks in front, just the S of SHOW_GRDN
  // fits, so no key is recognised there.
  Settings s = LoadBytes(CrLfLines({
      "CitiesFile=" + longValue,
      std::string(300, 'x') + "SUCH_JAHRE=5",  // key beyond the first 255 characters
      "SHOW_ERDE=0",
      std::string(254, ' ') + "SHOW_GRDN=1",  // the key's last letter is cut off
      std::string(100000, '7'),
  }));
  // The key and its '=' take 11 of the 255 characters, leaving 244 for the name.
  EXPECT_EQ(s.CitiesFile, std::string(255 - 11, 'a'));
  EXPECT_EQ(s.SUCH_JAHRE, 200);
  EXPECT_EQ(s.SHOW_ERDE, 0);
  EXPECT_EQ(s.SHOW_GRDN, 0);
}

TEST_F(SettingsFileTest, NulBytesEndTheLineText) {
  using namespace std::string_literals;
  // The s suffix is needed: as plain C strings these literals would end at their first NUL and the
  // test would never write one.
  Settings s = LoadBytes("SUCH_JAHRE=5\0\0garbage\r\n"s + "\0SHOW_ERDE=0\r\n"s +
                         "CitiesFile=ab\0cd\r\n"s + "SHOW_GRDN=1\r\n"s);
  EXPECT_EQ(s.SUCH_JAHRE, 5);
  // The NUL is the first character of this line, so its text is empty and the default 1 stays. The
  // line end is still looked for behind the NUL, or the following lines would be lost as well.
  EXPECT_EQ(s.SHOW_ERDE, 1);
  EXPECT_EQ(s.CitiesFile, "ab");
  EXPECT_EQ(s.SHOW_GRDN, 1);
}

TEST_F(SettingsFileTest, RandomBytesLoadWithoutHarmAndSaveStably) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    // Fixed seeds and a generator whose sequence the C++ standard prescribes make a failing seed
    // repeatable.
    std::mt19937 random(seed);
    // Bytes biased toward the characters of the format so that keys occur.
    const std::string alphabet = "0123456789+-.eE=, \r\n\t;:/abcSTEP_CALCSHOWCOLORDLLCIA";
    std::string bytes(20000, '\0');
    for (char& c : bytes) {
      const unsigned r = random();
      // The lowest bit decides between an arbitrary byte and one from the alphabet; the choice
      // itself uses the higher bits, so the two don't depend on each other.
      c = (r & 1) ? static_cast<char>(r >> 8) : alphabet[(r >> 8) % alphabet.size()];
    }
    // Some real keys among the noise.
    for (const char* key : {"STEP_CALC=", "Color_Grid=", "SHOW_ERDE", "CIA_Data=", "MoonDLL="}) {
      bytes.insert(random() % bytes.size(), key);
    }
    Settings s = LoadBytes(bytes);
    ASSERT_TRUE(SaveSettings(IniPath().string(), s));
    const std::string first = ReadBytes(IniPath());
    // The noise itself is not expected to survive. The requirement is that the first save settles
    // it: what was written must load and save to the same bytes.
    Settings again = LoadBytes(first);
    ASSERT_TRUE(SaveSettings(IniPath().string(), again));
    EXPECT_EQ(ReadBytes(IniPath()), first);
  }
}

TEST_F(SettingsFileTest, UnreadablePlacesLeaveTheDefaults) {
  Settings defaults = Prepared();
  SetSettingsDefaults(defaults, kScreenWidth, kScreenHeight);

  fs::create_directory(IniPath());  // a directory in place of the file
  Settings s = Prepared();
  // A value other than the default shows that the load resets the record even when nothing can be
  // read; otherwise the 1 would remain.
  s.SUCH_JAHRE = 1;
  LoadSettings(IniPath().string(), s, environment_);
  ExpectSameFileFields(s, defaults);

  s = Prepared();
  LoadSettings((directory_ / "no" / "such" / "selnara.ini").string(), s, environment_);
  ExpectSameFileFields(s, defaults);

  // Saving onto the directory fails and leaves it alone.
  EXPECT_FALSE(SaveSettings(IniPath().string(), s));
  EXPECT_TRUE(fs::is_directory(IniPath()));
}

TEST_F(SettingsFileTest, SaveIntoAMissingOrBlockedDirectoryFails) {
  Settings s = Prepared();
  // Saving does not create the folder it is given; the next check makes sure none appeared.
  EXPECT_FALSE(SaveSettings((directory_ / "missing" / "selnara.ini").string(), s));
  EXPECT_FALSE(fs::exists(directory_ / "missing"));
  WriteBytes(directory_ / "plain", "x");  // a file in place of the directory
  EXPECT_FALSE(SaveSettings((directory_ / "plain" / "selnara.ini").string(), s));
  EXPECT_EQ(ReadBytes(directory_ / "plain"), "x");
}

// A write that stops half-way (here: the file size limit of the process,
// which binds root as well) leaves the previous file exactly as it was and no
// temporary file behind.
TEST_F(SettingsFileTest, FailedSaveLeavesThePreviousFileIntact) {
  Settings s = Prepared();
  s.CitiesFile = "europa.txt";
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  const std::string previous = ReadBytes(IniPath());

  Settings changed = Prepared();
  changed.SUCH_JAHRE = 7;
  // Starts as true so that the check below passes just on a failure that SaveSettings reported.
  bool written = true;
  {
    // Must be smaller than the settings file, so that the write breaks off part of the way
    // through. The braces end the object's life before the directory is examined.
    test_support::FullDisk disk(64);
    ASSERT_TRUE(disk.Ok());
    written = SaveSettings(IniPath().string(), changed);
  }

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(IniPath()), previous);
  std::vector<std::string> names;
  // The directory held one file before the failed save, so any second name would be a temporary
  // file left behind.
  for (const auto& entry : fs::directory_iterator(directory_)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"selnara.ini"});
}

TEST_F(SettingsFileTest, FormulaIsInForceUntilSaved) {
  Settings s = LoadBytes(CrLfLines({"DeltaTFormula=65+3*t"}));
  // 65 + 3 * 1 = 68, and for -2 it is 65 - 6 = 59.
  EXPECT_DOUBLE_EQ(DeltaTRuleOf(s)(1.0), 68.0);
  EXPECT_DOUBLE_EQ(DeltaTRuleOf(s)(-2.0), 59.0);
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  // The leading line break makes sure the key starts a line of its own.
  EXPECT_NE(ReadBytes(IniPath()).find("\r\nDeltaTFormula=65+3*t\r\n"), std::string::npos);
  EXPECT_EQ(s.DeltaTFormula, nullptr);
  // Saving writes the formula and then drops it from the record, after which the built-in rule
  // applies again.
  EXPECT_DOUBLE_EQ(DeltaTRuleOf(s)(1.0), astro::BuiltInDeltaT(1.0));
}

// Libraries are looked for in the program directory, here the build's
// output folder that holds the delivered lunar library.
class SettingsLibraryTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because it fills the environment; the program directory is
    // replaced afterwards. The settings file itself stays in the temporary directory.
    SettingsFileTest::SetUp();
    environment_.programDirectory = std::string(SELNARA_BIN_DIR) + "/";
    environment_.report = [this](const std::string& text, const std::string& caption) {
      // Caption and text are joined by '|', so that a single comparison covers both and their
      // order.
      reports_.push_back(caption + "|" + text);
    };
  }
  std::vector<std::string> reports_;
};

TEST_F(SettingsLibraryTest, DeliveredLunarLibraryIsBoundAndReleased) {
  Settings s = Prepared();
  // There is no settings file here, so the library is bound by its default name: binding does not
  // depend on the file being found.
  LoadSettings(IniPath().string(), s, environment_);
  EXPECT_TRUE(reports_.empty());
  EXPECT_NE(s.moonLibrary.entry, nullptr);
  EXPECT_EQ(s.sunLibrary.entry, nullptr);
  EXPECT_TRUE(BoundRoutines(s).moon);
  EXPECT_FALSE(BoundRoutines(s).sun);  // the built-in Sun
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  // The save releases the library, so calculations that need the routine have to fetch it from the
  // record before saving or load the settings again.
  EXPECT_EQ(s.moonLibrary.entry, nullptr);
  EXPECT_FALSE(BoundRoutines(s).moon);
  EXPECT_FALSE(s.moonLibrary.IsLoaded());
}

TEST_F(SettingsLibraryTest, MissingLunarLibraryIsReportedAndItsNameKept) {
  Settings s = LoadBytes(CrLfLines({"MoonDLL = no such.so"}));
  EXPECT_EQ(s.moonLibrary.entry, nullptr);
  // The path in the message shows both steps: the blank is removed from the name, then the program
  // directory is put in front.
  EXPECT_EQ(reports_, std::vector<std::string>{"Error Loading DLL !|Error Code: 2\rFilename: " +
                                               environment_.programDirectory + "nosuch.so"});
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  // A library that could not be loaded keeps its name in the file, unlike one without the entry,
  // whose name is dropped in SolarLibraryWithoutEntryIsForgotten.
  EXPECT_NE(ReadBytes(IniPath()).find("\r\nMoonDLL=nosuch.so\r\n"), std::string::npos);
}

TEST_F(SettingsLibraryTest, SolarLibraryIsBoundWhileReadingAndWrittenBack) {
  // The delivered library offers an entry of the same kind; named without a
  // directory, it is loaded from the program directory.
  const std::string name = fs::path(SELNARA_LUNOR_LIBRARY).filename().string();
  Settings s = LoadBytes(CrLfLines({"SunDLL=" + name}));
  EXPECT_TRUE(reports_.empty());
  EXPECT_NE(s.sunLibrary.entry, nullptr);
  EXPECT_TRUE(BoundRoutines(s).sun);
  EXPECT_EQ(s.SunDLL, name);
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  EXPECT_NE(ReadBytes(IniPath()).find("\r\nSunDLL=" + name + "\r\n"), std::string::npos);
  EXPECT_EQ(s.sunLibrary.entry, nullptr);
  EXPECT_FALSE(s.sunLibrary.IsLoaded());
}

TEST_F(SettingsLibraryTest, EmptyLibraryNamesLoadNothingExtra) {
  Settings s = LoadBytes(CrLfLines({"MoonDLL=", "SunDLL = "}));
  EXPECT_TRUE(reports_.empty());
  // An empty lunar name falls back to the default library, whereas an empty solar name means that
  // none is loaded.
  EXPECT_NE(s.moonLibrary.entry, nullptr);  // the delivered library, by its default name
  EXPECT_EQ(s.sunLibrary.entry, nullptr);
  EXPECT_FALSE(s.sunLibrary.IsLoaded());
}

// Names given in place of the file's (the command line's library options):
// the file's libraries are neither loaded nor reported.
TEST_F(SettingsLibraryTest, LibraryNamesInPlaceOfTheFilesAreBound) {
  const std::string name = fs::path(SELNARA_LUNOR_LIBRARY).filename().string();
  environment_.moonLibraryOverride = name;
  environment_.sunLibraryOverride = name;
  Settings s = LoadBytes(CrLfLines({"MoonDLL = no such.so", "SunDLL=nosuchsun.so"}));
  EXPECT_TRUE(reports_.empty());
  EXPECT_NE(s.moonLibrary.entry, nullptr);
  EXPECT_NE(s.sunLibrary.entry, nullptr);
  // The names given in the environment also replace those in the record, not just the libraries
  // that get bound.
  EXPECT_EQ(s.MoonDLL, name);
  EXPECT_EQ(s.SunDLL, name);
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  EXPECT_EQ(s.sunLibrary.entry, nullptr);
}

TEST_F(SettingsLibraryTest, SolarLibraryWithoutEntryIsForgotten) {
  Settings s = LoadBytes(CrLfLines({std::string("SunDLL=") + SELNARA_NO_ENTRY_LIBRARY}));
  // Exactly one report is expected, so the lunar library must have been bound by its default name
  // without complaint.
  EXPECT_EQ(reports_, std::vector<std::string>{
                          "Error in GetProcAddress !|Searched function not found in DLL !"});
  EXPECT_EQ(s.sunLibrary.entry, nullptr);
  EXPECT_EQ(s.SunDLL, "");
  ASSERT_TRUE(SaveSettings(IniPath().string(), s));
  // The name was cleared on the failed binding, so the saved file has no SunDLL line and the next
  // load will not try it again.
  EXPECT_EQ(ReadBytes(IniPath()).find("SunDLL"), std::string::npos);
  EXPECT_FALSE(s.sunLibrary.IsLoaded());
}

}  // namespace
}  // namespace app
