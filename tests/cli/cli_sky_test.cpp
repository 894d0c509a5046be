// selnara-cli sky: the chart's objects, one line each, exactly as the star
// chart computes them; JSON; refused input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/cli/cli_test_support.h"
#include "core/sky/sky_chart.h"

using namespace cli_test;

namespace {

// Formats the way printf rounds, so the test compares the printed text itself and not a number
// within a tolerance; a change in the count of decimals also shows up.
std::string Fixed(double x, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  return buffer;
}

// Builds the same chart as the arguments in kDallas, in the library's units: "18.43" is 18 h 43
// min, so 18.7167 hours, and 69.2 s become 0.01922 hours. The lunar library has to be bound before
// the call, because LunorMoon reads its entry. ComputeChart comes last, once date, time and
// Delta-T are set.
starchart::SkyChart DallasChart() {
  starchart::SkyChart chart;
  starchart::InitChart(chart, 32.7767, -96.797);
  chart.date = {8, 4, 2024};
  chart.timeHours = 18.0 + 43.0 / 60.0;
  chart.deltaTHours = 69.2 / 3600.0;
  eclipse::EphemerisRoutines routines;
  routines.moon = LunorMoon();
  starchart::ComputeChart(chart, routines);
  return chart;
}

const std::vector<std::string> kDallas = {"sky",     "--date",    "08.04.2024", "--time",
                                          "18.43",   "--lat",     "32.7767",    "--lon",
                                          "-96.797", "--delta-t", "69.2"};

TEST(CliSky, LinesAreTheChartsObjects) {
  ASSERT_TRUE(BindLunor());
  CliDirectory dir;
  const CliRun r = dir.Cli(kDallas);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  const starchart::SkyChart chart = DallasChart();
  ASSERT_EQ(lines.size(), chart.objects.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const astro::SkyObject& o = chart.objects[k];
    const std::vector<std::string> f = Split(lines[k], '\t');
    SCOPED_TRACE(lines[k]);
    const bool moon = o.kind == astro::SkyObjectKind::Moon;
    // The Moon's line has one more field than the others, the phase at its end.
    ASSERT_EQ(f.size(), moon ? 7U : 6U);
    EXPECT_EQ(f[0], o.name);
    EXPECT_EQ(f[1], Fixed(o.rightAscensionHours, 6));
    EXPECT_EQ(f[2], Fixed(o.declinationDeg, 5));
    const starchart::Horizontal h =
        starchart::HorizontalOf(chart, o.rightAscensionHours, o.declinationDeg);
    EXPECT_EQ(f[3], Fixed(h.altitudeDeg, 5));
    // The library counts azimuth from the south, the output from the north. Half a turn is added
    // and the result brought back below 360: 270 gives 450, then 90.
    EXPECT_EQ(f[4], Fixed(std::fmod(h.azimuthSouthDeg + 180.0, 360.0), 5));
    EXPECT_EQ(f[5], moon ? "0.00" : Fixed(o.magnitude, 2));  // new Moon, no "-0.00"
    if (moon) {
      EXPECT_EQ(f[6], Fixed(chart.moonPhase, 4));
    }
  }
  // The labels of the chart, in its order.
  EXPECT_EQ(Split(lines[0], '\t')[0], "Sonne");
  EXPECT_EQ(Split(lines[1], '\t')[0], "Mond");
  EXPECT_EQ(Split(lines[7], '\t')[0], "Uranus");
}

TEST(CliSky, JsonAndRefusedInput) {
  CliDirectory dir;
  std::vector<std::string> json = kDallas;
  json.insert(json.end(), {"--format", "json"});
  const CliRun r = dir.Cli(json);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NEAR(JsonNumberAfter(r.out, "delta_t"), 69.2, 1e-9);
  EXPECT_NE(r.out.find("\"name\":\"Jupiter\""), std::string::npos);
  // The first and the last occurrence coincide, so no second object carries this key.
  EXPECT_EQ(r.out.find("illuminated_fraction"), r.out.rfind("illuminated_fraction"));

  // The names member is the option that the message on stderr has to mention.
  struct Bad {
    std::vector<std::string> args;
    std::string names;
  };
  const Bad bad[] = {
      {{"sky", "--date", "08.04.2024", "--time", "18.43", "--lat", "95", "--lon", "0"}, "--lat"},
      {{"sky", "--date", "08.04.2024", "--time", "25.00", "--lat", "0", "--lon", "0"}, "--time"},
      {{"sky", "--date", "08.04.2024", "--lat", "0", "--lon", "0"}, "--time"},
      {{"sky", "--date", "08.04.2024", "--time", "1.00", "--lat", "0", "--lon", "0", "--format",
        "csv"},
       "--format"},
  };
  for (const Bad& b : bad) {
    const CliRun e = dir.Cli(b.args);
    // Refused input ends with status 1 and leaves stdout empty, so a caller reading stdout never
    // takes part of a result for a whole one.
    EXPECT_EQ(e.status, 1) << b.names;
    EXPECT_NE(e.err.find(b.names), std::string::npos) << e.err;
    EXPECT_TRUE(e.out.empty());
  }
}

}  // namespace
