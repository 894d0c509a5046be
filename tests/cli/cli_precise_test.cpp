// The precise libraries and the precise contact mode from the command line.
// Reference: contacts from JPL's DE431 with the same definitions and Delta-T
// (tests/data/precise/precise_reference.txt).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/cli/cli_test_support.h"

namespace {

using namespace cli_test;

std::map<std::string, std::string> Fields(const std::string& out) {
  std::map<std::string, std::string> fields;
  for (const std::string& line : Lines(out)) {
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() == 2) fields[f[0]] = f[1];
  }
  return fields;
}

// Seconds of a "hh.mm.ss" text.
int SecondsOfText(const std::string& text) {
  int h = 0;
  int m = 0;
  int s = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &h, &m, &s) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

const std::vector<std::string> kDallas = {"local",   "--date",    "08.04.2024", "--time",
                                          "18.21",   "--lat",     "32.7767",    "--lon",
                                          "-96.797", "--delta-t", "75.041"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The libraries named on the command line take the place of the file's: the
// file's lunar library, which does not exist, is not even looked for.
TEST(CliPrecise, LibrariesOfTheCommandLineAndThePreciseMode) {
  CliDirectory dir(false);
  dir.WriteIni({"MoonDLL=nosuch.so", "SunDLL=nosuchsun.so"});
  const CliRun r = dir.Cli(With(kDallas, {"--precise", "--moon-library", SELNARA_LUNOR_ELP_LIBRARY,
                                          "--sun-library", SELNARA_SOL_VSOP87_LIBRARY}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto f = Fields(r.out);
  // DE431: second contact 18:40:33.9, third 18:44:27.2 UT (shown to the
  // nearest second).
  EXPECT_NEAR(SecondsOfText(f.at("251")), 18 * 3600 + 40 * 60 + 33.9, 1.5);
  EXPECT_NEAR(SecondsOfText(f.at("252")), 18 * 3600 + 44 * 60 + 27.2, 1.5);
  EXPECT_EQ(f.at("235"), "total");
  EXPECT_EQ(f.at("phase_level"), "7");

  const CliRun missing = dir.Cli(With(kDallas, {"--moon-library", "nosuchelp.so"}));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("nosuchelp.so"), std::string::npos) << missing.err;
  EXPECT_EQ(dir.Cli(With(kDallas, {"--moon-library="})).status, 1);
}

// PreciseContacts=1 of selnara.ini is --precise; without either the default
// method gives its own (coarser) central phase.
TEST(CliPrecise, SettingOfTheFileIsTheDefault) {
  CliDirectory dir;
  const CliRun plain = dir.Cli(kDallas);
  const CliRun flag = dir.Cli(With(kDallas, {"--precise"}));
  dir.WriteIni({"PreciseContacts=  1"});
  const CliRun setting = dir.Cli(kDallas);
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(flag.status, 0);
  ASSERT_EQ(setting.status, 0);
  EXPECT_EQ(flag.out, setting.out);
  EXPECT_NE(plain.out, flag.out);
  const CliRun json = dir.Cli(With(kDallas, {"--format", "json"}));
  EXPECT_NE(json.out.find("\"precise\":true"), std::string::npos) << json.out;
}

}  // namespace
