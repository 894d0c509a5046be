// selnara-cli lunar and deltat, compared with the library functions and with
// published lunar eclipse times.
//
// Published: F. Espenak, NASA Eclipse Web Site / EclipseWise: total lunar
// eclipse of 2018 Jul 27 (greatest 20:21:44 UT1), 2019 Jan 21 (greatest
// 05:12:14 UT1), partial lunar eclipse of 2021 Nov 19 (greatest 09:02:55
// UT1), penumbral eclipse of 2020 Jan 10 (greatest 19:10 UT1); TD - UT1
// = 69 s in these years.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/astro/formula.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/lunar_eclipse.h"
#include "tests/cli/cli_test_support.h"

namespace {

using namespace cli_test;
namespace ld = eclipse::lunar_dialog;

constexpr double kPublishedDeltaT = 69.0;

// Decimal hours of "hh.mm.ss".
double Hours(const std::string& text) {
  int h = 0;
  int m = 0;
  int s = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &h, &m, &s) != 3) return std::nan("");
  return h + m / 60.0 + s / 3600.0;
}

double SecondsApart(double a, double b) {
  double d = std::fabs(a - b) * 3600.0;
  return d > 43200.0 ? 86400.0 - d : d;
}

std::string UtText(const eclipse::LunarContactSet& s, int button) {
  const auto at = eclipse::ContactButtonInstant(s, button, kPublishedDeltaT);
  return at ? eclipse::TimeText(at->hours) : "-1";
}

TEST(CliLunar, ContactsAreTheDialogsInUt) {
  ASSERT_TRUE(BindLunor());
  const struct {
    astro::CalendarDate date;
    const char* dateText;
    const char* time;
    bool umbral, total;
    double greatestUt;  // published
  } cases[] = {
      {{27, 7, 2018}, "27.07.2018", "20.23", true, true, 20 + 21 / 60.0 + 44 / 3600.0},
      {{21, 1, 2019}, "21.01.2019", "05.12", true, true, 5 + 12 / 60.0 + 14 / 3600.0},
      {{19, 11, 2021}, "19.11.2021", "09.05", true, false, 9 + 2 / 60.0 + 55 / 3600.0},
      {{10, 1, 2020}, "10.01.2020", "19.10", false, false, 19 + 10 / 60.0},
  };
  CliDirectory dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dateText);
    const CliRun r = dir.Cli({"lunar", "--date", c.dateText, "--time", c.time, "--delta-t", "69"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto kv = KeyValues(r.out);
    eclipse::LocalState state = MakeState();
    const double packed = std::stod(c.time);
    const eclipse::LunarContactSet s =
        eclipse::ComputeLunarContacts(state, c.date, packed).contacts;
    EXPECT_EQ(kv.at("partial_begin"), c.umbral ? UtText(s, ld::kPartialBegin) : "-1");
    EXPECT_EQ(kv.at("partial_end"), c.umbral ? UtText(s, ld::kPartialEnd) : "-1");
    EXPECT_EQ(kv.at("total_begin"), c.total ? UtText(s, ld::kTotalBegin) : "-1");
    EXPECT_EQ(kv.at("total_end"), c.total ? UtText(s, ld::kTotalEnd) : "-1");
    if (!c.total) {
      EXPECT_EQ(kv.at("greatest"), UtText(s, ld::kTotalEnd));
    }
    // The contacts lie within a minute of the published ones (see the
    // library's tests); the greatest eclipse, for a total eclipse the middle
    // of totality, likewise. The penumbral maximum is found to the minute.
    EXPECT_LT(SecondsApart(Hours(kv.at("greatest")), c.greatestUt), c.umbral ? 60.0 : 120.0);
    EXPECT_EQ(kv.at("date"), c.dateText);
    EXPECT_EQ(kv.at("delta_t"), "69.0");
  }
}

TEST(CliLunar, JsonGivesTheContactsInBothTimeScales) {
  ASSERT_TRUE(BindLunor());
  CliDirectory dir;
  const CliRun r = dir.Cli(
      {"lunar", "--date", "27.07.2018", "--time", "20.23", "--delta-t", "69", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  eclipse::LocalState state = MakeState();
  const eclipse::LunarContactSet s =
      eclipse::ComputeLunarContacts(state, {27, 7, 2018}, 20.23).contacts;
  const std::size_t begin = r.out.find("\"partial_begin\":");
  const std::size_t end = r.out.find("\"partial_end\":");
  ASSERT_NE(end, std::string::npos) << r.out;
  EXPECT_NEAR(JsonNumberAfter(r.out, "et", begin), s.partialBegin, 1e-9);
  EXPECT_NEAR(JsonNumberAfter(r.out, "ut", begin), s.partialBegin - kPublishedDeltaT / 3600.0,
              1e-9);
  EXPECT_NEAR(JsonNumberAfter(r.out, "et", end), s.partialEnd, 1e-9);
  EXPECT_EQ(JsonNumberAfter(r.out, "umbral_obscuration"), 100.0);
}

// Without --delta-t the rule in force proposes it: the built-in one, or the
// formula of the settings file.
TEST(CliLunar, DefaultDeltaTIsTheDialogsProposal) {
  const double builtIn =
      astro::BuiltInDeltaT(astro::CenturiesFromDate({27, 7, 2018}, 20 + 23 / 60.0));
  const struct {
    std::vector<std::string> ini;
    double deltaT;
  } cases[] = {{{}, builtIn}, {{"DeltaTFormula=65+0*t"}, 65.0}};
  for (const auto& c : cases) {
    CliDirectory dir;
    if (!c.ini.empty()) dir.WriteIni(c.ini);
    const CliRun r = dir.Cli({"lunar", "--date", "27.07.2018", "--time", "20.23"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(std::stod(KeyValues(r.out).at("delta_t")), c.deltaT, 0.05) << c.deltaT;
  }
}

// An instant with no lunar eclipse is reported as path reports one; a
// penumbral eclipse of the list is an eclipse with no umbral contacts.
TEST(CliLunar, NoEclipseNearTheInstantIsReported) {
  CliDirectory dir;
  const CliRun none = dir.Cli({"lunar", "--date", "08.04.2024", "--time", "18.21"});
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("Keine Finsternis gefunden !"), std::string::npos) << none.err;

  const CliRun penumbral = dir.Cli({"lunar", "--date", "25.03.2024", "--time", "7.12"});
  ASSERT_EQ(penumbral.status, 0) << penumbral.err;
  EXPECT_EQ(KeyValues(penumbral.out).at("partial_begin"), "-1");
  EXPECT_NE(KeyValues(penumbral.out).at("greatest"), "-1");
}

TEST(CliDeltaT, RuleInForceAndGivenFormulas) {
  const double t2000 = astro::CenturiesFromDate({1, 1, 2000}, 12.0);
  const double t1800 = astro::CenturiesFromDate({1, 1, 1800}, 0.0);
  CliDirectory dir;
  {
    const CliRun r = dir.Cli({"deltat", "--date", "01.01.2000", "--time", "12.00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).size(), 1u);
    EXPECT_NEAR(std::stod(KeyValues(r.out).at("deltat")), astro::BuiltInDeltaT(t2000), 1e-7);
  }
  const struct {
    const char* formula;
    const char* date;
    const char* time;
    double t;
    double value;
    const char* errors;
  } cases[] = {
      {"65+t", "01.01.2000", "12.00", t2000, 65 + t2000, "none"},
      // ln and sqrt of a negative number give their argument.
      {"ln(t)*10", "01.01.1800", "00.00", t1800, t1800 * 10, "4"},
      {"sqrt(t)+ln(t)", "01.01.1800", "00.00", t1800, 2 * t1800, "3,4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const CliRun r =
        dir.Cli({"deltat", "--date", c.date, "--time", c.time, "--formula", c.formula});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto kv = KeyValues(r.out);
    EXPECT_NEAR(std::stod(kv.at("t")), c.t, 1e-9);
    EXPECT_NEAR(std::stod(kv.at("value")), c.value, std::fabs(c.value) * 1e-9);
    EXPECT_EQ(kv.at("deltat"), kv.at("value"));
    EXPECT_EQ(kv.at("errors"), c.errors);
  }
}

TEST(CliDeltaT, FormulaOfTheSettingsFileIsInForce) {
  CliDirectory dir;
  dir.WriteIni({"DeltaTFormula=65+0*t"});
  const CliRun r = dir.Cli({"deltat", "--date", "01.01.2000"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "deltat\t65\n");
}

TEST(CliDeltaT, RefusedFormulaGivesTheDialogsMessage) {
  const struct {
    const char* formula;
    const char* message;
  } cases[] = {
      {"3 * t", "Ungültige Variable (nur \"t\" ist gültig) !"},
      {"x*2", "Ungültige Variable (nur \"t\" ist gültig) !"},
      {"(t", "Ungleiche Klammeranzahl !"},
      {"2t", "Ungültige Delta-T Funktion !"},
  };
  CliDirectory dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const astro::FormulaCheck check = astro::CheckFormulaText(c.formula);
    ASSERT_FALSE(check.accepted);
    ASSERT_EQ(check.message, c.message);
    const CliRun r = dir.Cli({"deltat", "--date", "01.01.2000", "--formula", c.formula});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("selection end " + std::to_string(check.selectionEnd)), std::string::npos)
        << r.err;
  }
}

}  // namespace
