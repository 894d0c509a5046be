// selnara-cli: refused input, help texts, the settings file it reads but
// never writes, and a missing lunar library.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/astro/text_forms.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_circumstances.h"
#include "tests/cli/cli_test_support.h"

namespace {

using namespace cli_test;

TEST(CliInput, BadInputNamesTheArgumentAndComputesNothing) {
  const struct {
    std::vector<std::string> args;
    const char* named;  // what the message must contain
  } cases[] = {
      {{"search", "--from", "1999", "--bogus"}, "unknown option '--bogus'"},
      {{"search", "--from"}, "'--from' needs a value"},
      {{"search", "--from", "1999", "--from", "2000"}, "'--from' given twice"},
      {{"search", "--from", "19x9"}, "--from: '19x9' is not a whole number"},
      {{"search", "--from", "1999", "--years", "0"}, "--years: '0' is outside 1 ... 2000"},
      {{"search", "--from", "1999", "--format", "xml"}, "--format: 'xml' is not one of"},
      {{"search", "--from", "1999", "1999"}, "unexpected argument '1999'"},
      {{"search", "--from", "1999", "--lunar=yes"}, "'--lunar' takes no value"},
      {{"search"}, "'--from' is required"},
      {{"path", "--date", "31.02.2024", "--time", "12.00"}, "--date: '31.02.2024' is not a date"},
      {{"path", "--date", "10.10.1582", "--time", "12.00"}, "--date: '10.10.1582' did not exist"},
      {{"path", "--date", "11.13.1999", "--time", "12.00"}, "--date: '11.13.1999' has no month"},
      {{"path", "--date", "1999-08-11", "--time", "12.00"}, "--date: '1999-08-11'"},
      {{"path", "--date", "11.08.1999", "--time", "24.00"}, "--time: '24.00'"},
      {{"path", "--date", "11.08.1999", "--time", "11.4"}, "--time: '11.4'"},
      {{"path", "--date", "11.08.1999"}, "'--time' is required"},
      {{"path", "--date", "11.08.1999", "--time", "11.04", "--step", "0"}, "--step: '0'"},
      {{"path", "--date", "11.08.1999", "--time", "11.04", "--delta-t", "inf"}, "--delta-t: 'inf'"},
      {{"path", "--date", "11.08.1999", "--time", "11.04", "--delta-t", "1e6"}, "--delta-t: '1e6'"},
      {{"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "95", "--lon", "9"},
       "--lat: '95' is outside"},
      {{"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "48", "--lon", "abc"},
       "--lon: 'abc' is not a number"},
      {{"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "48.61", "--lon", "9",
        "--packed"},
       "--lat: '48.61'"},
      {{"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "48", "--lon", "9", "--method",
        "2"},
       "--method: '2' is outside 0 ... 1"},
      {{"lunar", "--date", "29.02.2019", "--time", "12.00"}, "--date: '29.02.2019'"},
      {{"where-next", "--lat", "48", "--lon", "9", "--from", "2000", "--delta-t-start", "60"},
       "'--delta-t-start' and '--delta-t-change' go together"},
      {{"where-next", "--lat", "48", "--lon", "9", "--from", "2000", "--min-obscuration", "101"},
       "--min-obscuration: '101'"},
      {{"deltat", "--date", "01.01.2000", "--time", "12:00"}, "--time: '12:00'"},
      {{"eclipse"}, "unknown command 'eclipse'"},
      {{"help", "nosuch"}, "unknown command 'nosuch'"},
      {{"path", "--date", "00.01.2000", "--time", "12.00"}, "--date: '00.01.2000' has no day 0"},
      {{"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "+-32", "--lon", "9"},
       "--lat: '+-32' is not a number"},
      {{"search", "--from", "+-1999"}, "--from: '+-1999' is not a whole number"},
      {{"search", "--from", "99999999999999999999"}, "--from: '99999999999999999999' is outside"},
      {{"local", "--date", "11.08.1999", "--time", "11.04", "--lat", "1" + std::string(400, '0'),
        "--lon", "9"},
       "' is outside -90 ... 90"},
      {{"path", "--date", "11.08.1999", "--time", "11.04", "--delta-t", "-1e999"},
       "--delta-t: '-1e999' is outside"},
      {{"where-next", "--lat", "48", "--lon", "9", "--from", "-4001"}, "--from: '-4001' is outside"},
      {{"where-next", "--lat", "48", "--lon", "9", "--from", "2000", "--to", "10000"},
       "--to: '10000' is outside 2000 ... 9999"},
      {{"path", "--date", "01.01.10000", "--time", "12.00"}, "has a year outside -4000 ... 9999"},
  };
  CliDirectory dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " ... " + c.named);
    const CliRun r = dir.Cli(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
  }
}

TEST(CliInput, ValuesInTheGnuForms) {
  CliDirectory dir;
  const CliRun spaced = dir.Cli({"search", "--from", "2000", "--years", "5"});
  const CliRun joined = dir.Cli({"search", "--from=2000", "--years=5"});
  ASSERT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_EQ(spaced.out, joined.out);
  // A value may start with "-".
  const CliRun negative = dir.Cli({"search", "--from", "-500", "--years", "1"});
  ASSERT_EQ(negative.status, 0) << negative.err;
  EXPECT_NE(negative.out.find(".-500, ET:"), std::string::npos) << negative.out;
}

// Numbers below the smallest double are numbers all the same: zero.
TEST(CliInput, NumbersTooSmallForADoubleAreZero) {
  CliDirectory dir;
  const CliRun tiny = dir.Cli({"local", "--date", "08.04.2024", "--time", "18.21", "--lat",
                               "1e-400", "--lon", "-96.797"});
  const CliRun zero = dir.Cli(
      {"local", "--date", "08.04.2024", "--time", "18.21", "--lat", "0", "--lon", "-96.797"});
  ASSERT_EQ(tiny.status, 0) << tiny.err;
  EXPECT_EQ(tiny.out, zero.out);
}

TEST(CliInput, OutputThatCannotBeWrittenIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  CliDirectory dir;
  const CliRun r = dir.Cli({"search", "--from", "2000", "--years", "5"}, "/dev/full");
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
}

TEST(CliInput, EveryCommandHasHelp) {
  const struct {
    const char* command;
    std::vector<const char*> options;
  } cases[] = {
      {"search", {"--from", "--years", "--lunar", "--format"}},
      {"path", {"--date", "--time", "--step", "--delta-t", "--no-partial", "--points"}},
      {"local", {"--lat", "--lon", "--packed", "--method", "--precise", "--delta-t", "--step"}},
      {"lunar", {"--date", "--time", "--delta-t"}},
      {"where-next", {"--lat", "--lon", "--from", "--min-obscuration", "--to"}},
      {"deltat", {"--date", "--time", "--formula"}},
  };
  CliDirectory dir(false);  // help needs no library
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const CliRun r = dir.Cli({c.command, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind(std::string("Usage: selnara-cli ") + c.command + " ", 0), 0u) << r.out;
    for (const char* o : c.options) EXPECT_NE(r.out.find(o), std::string::npos) << o;
    for (const char* o : {"--moon-library", "--sun-library"}) {
      EXPECT_NE(r.out.find(o), std::string::npos) << o;
    }
  }
  const CliRun overall = dir.Cli({"--help"});
  EXPECT_EQ(overall.status, 0);
  for (const auto& c : cases) EXPECT_NE(overall.out.find(c.command), std::string::npos);
}

TEST(CliSettings, ReadButNeverWritten) {
  CliDirectory dir;
  // Without a settings file none is created.
  ASSERT_EQ(dir.Cli({"search", "--from", "2000", "--years", "1"}).status, 0);
  ASSERT_EQ(dir.Cli({"path", "--date", "11.08.1999", "--time", "11.04"}).status, 0);
  EXPECT_FALSE(fs::exists(dir.Ini()));

  dir.WriteIni({"STEP_CALC= 1.00", "SUCH_JAHRE= 5", "NewCalcMethod=  1", "Unknown line"});
  const std::string before = ReadWhole(dir.Ini());
  const auto stamp = fs::last_write_time(dir.Ini());

  // SUCH_JAHRE is the default number of years, STEP_CALC the default step.
  const CliRun years = dir.Cli({"search", "--from", "2000"});
  ASSERT_EQ(years.status, 0) << years.err;
  EXPECT_EQ(Lines(years.out).size(), 13u);
  const CliRun steps =
      dir.Cli({"path", "--date", "11.08.1999", "--time", "11.04", "--delta-t", "64"});
  ASSERT_EQ(steps.status, 0) << steps.err;
  ASSERT_TRUE(BindLunor());
  const LibraryPath lib = ComputeLibraryPath({11, 8, 1999}, 11 + 4 / 60.0, 64.0, 1.0, true);
  EXPECT_EQ(KeyValues(steps.out).at("points"), std::to_string(lib.list.points.size()));

  // NewCalcMethod=1 selects the outline method.
  const CliRun local = dir.Cli({"local", "--date", "11.08.1999", "--time", "11.04", "--lat",
                                "48.7758", "--lon", "9.1829", "--delta-t", "64"});
  ASSERT_EQ(local.status, 0) << local.err;
  eclipse::LocalState state = MakeState();
  const eclipse::DataWindowContent outline = eclipse::DataWindowContentOf(
      eclipse::OutlineCircumstances(state, lib.list, 48.7758, 9.1829, 64.0 / 3600.0));
  EXPECT_EQ(KeyValues(local.out).at("251"), outline.texts.at(eclipse::data_window::kSecondContact));
  EXPECT_EQ(KeyValues(local.out).at("233"), outline.texts.at(eclipse::data_window::kTime));

  EXPECT_EQ(ReadWhole(dir.Ini()), before);
  EXPECT_EQ(fs::last_write_time(dir.Ini()), stamp);
}

TEST(CliSettings, MoonRadiiOfTheFileShapeTheShadow) {
  ASSERT_TRUE(BindLunor());
  CliDirectory dir;
  dir.WriteIni({"MoonEarthRU= 0.2600000", "MoonEarthRP= 0.2800000"});
  const CliRun r = dir.Cli({"path", "--date", "11.08.1999", "--time", "11.04", "--delta-t", "64",
                            "--step", "1", "--points", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  eclipse::ShadowModel model;
  model.moonRadiusUmbra = 0.26;
  model.moonRadiusPenumbra = 0.28;
  const LibraryPath lib = ComputeLibraryPath({11, 8, 1999}, 11 + 4 / 60.0, 64.0, 1.0, true, model);
  const LibraryPath standard = ComputeLibraryPath({11, 8, 1999}, 11 + 4 / 60.0, 64.0, 1.0, true);
  ASSERT_NE(lib.list.points.size(), standard.list.points.size());
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1 + lib.list.points.size());
  // The shadow diameter of a central step follows the umbral radius.
  for (std::size_t i = 0; i < lib.list.points.size(); ++i) {
    const std::vector<std::string> f = Split(lines[1 + i], ',');
    ASSERT_EQ(f.size(), 26u);
    EXPECT_EQ(f[22], std::to_string(lib.list.points[i].shadowDiameter)) << "row " << i;
  }
}

// A settings file that is there but cannot be read is said so; the
// computation goes on with the defaults.
TEST(CliSettings, UnreadableFileIsReportedAndTheDefaultsApply) {
  CliDirectory dir;
  const CliRun plain = dir.Cli({"search", "--from", "2000", "--years", "2"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.err, "");

  fs::create_directory(dir.Ini());  // a directory in place of the file
  const CliRun onDirectory = dir.Cli({"search", "--from", "2000", "--years", "2"});
  EXPECT_EQ(onDirectory.status, 0);
  EXPECT_EQ(onDirectory.out, plain.out);
  EXPECT_NE(onDirectory.err.find("selnara.ini cannot be read; the defaults apply"),
            std::string::npos)
      << onDirectory.err;
  fs::remove(dir.Ini());

  dir.WriteIni({"SUCH_JAHRE= 5"});
  fs::permissions(dir.Ini(), fs::perms::none);
  // As root every file stays readable; the case then says nothing.
  if (::access(dir.Ini().c_str(), R_OK) != 0) {
    const CliRun noPermission = dir.Cli({"search", "--from", "2000", "--years", "2"});
    EXPECT_EQ(noPermission.status, 0);
    EXPECT_EQ(noPermission.out, plain.out);
    EXPECT_NE(noPermission.err.find("cannot be read"), std::string::npos) << noPermission.err;
  }
}

// A radius of -1 would give a central duration of "327.67"; it keeps the
// default and so gives the default's results.
TEST(CliSettings, MoonRadiiOutsideTheirRangeKeepTheDefaults) {
  CliDirectory dir;
  const std::vector<std::string> args = {"path", "--date", "11.08.1999", "--time", "11.04",
                                         "--step", "1"};
  const CliRun standard = dir.Cli(args);
  dir.WriteIni({"MoonEarthRU=-1", "MoonEarthRP=0.36"});
  const CliRun odd = dir.Cli(args);
  ASSERT_EQ(odd.status, 0) << odd.err;
  EXPECT_EQ(odd.out, standard.out);
}

// The library the loader tried is named, not only the settings' name.
TEST(CliSettings, UnloadableLunarLibraryNamesTheFileTried) {
  CliDirectory dir(false);
  const fs::path library = dir.Path() / fs::path(SELNARA_LUNOR_LIBRARY).filename();
  std::ofstream(library) << "not a shared library\n";
  const CliRun r = dir.Cli({"search", "--from", "2000"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Error Code: 11"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the file tried: " + library.string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the lunar library " + library.string() + " could not be bound"),
            std::string::npos)
      << r.err;
}

TEST(CliSettings, StepOutsideTheDialogsRangeIsRefused) {
  CliDirectory dir;
  dir.WriteIni({"STEP_CALC=0"});
  const CliRun r = dir.Cli({"path", "--date", "11.08.1999", "--time", "11.04"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("STEP_CALC"), std::string::npos) << r.err;
  // An explicit step does not need the file's.
  EXPECT_EQ(dir.Cli({"path", "--date", "11.08.1999", "--time", "11.04", "--step", "1"}).status, 0);
}

TEST(CliSettings, MissingLunarLibraryStopsWithStatusTwo) {
  CliDirectory dir(false);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"search", "--from", "2000"},
        std::vector<std::string>{"path", "--date", "11.08.1999", "--time", "11.04"}}) {
    const CliRun r = dir.Cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Error Loading DLL !"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Error Code: 2"), std::string::npos) << r.err;
  }
  // Bad input is refused before the library is looked for.
  EXPECT_EQ(dir.Cli({"path", "--date", "31.02.2024", "--time", "12.00"}).status, 1);
}

}  // namespace
