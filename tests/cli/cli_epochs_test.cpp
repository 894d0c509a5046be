// Every eclipse the search lists can be computed, from the year -4000 (where
// Delta-T exceeds a day) to 9999: for an even sample of each 2000-year list,
// path, local at the point of greatest eclipse and lunar succeed, every
// time of day lies in [0, 24) and every date is the date of its time.
//
// The search works from mean elements; the path's greatest eclipse must lie
// within 30 minutes of the listed instant (after the year 9000 the two drift
// apart by about 20 minutes).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "tests/cli/cli_test_support.h"

namespace {

using namespace cli_test;

constexpr int kBlockStarts[] = {-4000, -2000, 0, 2000, 4000, 6000, 8000};
constexpr int kBlockYears = 2000;
constexpr int kSolarPerBlock = 18;
constexpr int kLunarPerBlock = 12;
constexpr double kMinutesPerDay = 1440.0;

struct Listed {
  std::string date;  // DD.MM.YYYY
  std::string time;  // ET, H.MM
  double jdEt = 0;   // Julian day of the listed instant, ET
  double deltaTDays = 0;
};

astro::CalendarDate DateOf(const std::string& text) {
  astro::CalendarDate d;
  astro::ParseDate(text, d);
  return d;
}

Listed MakeListed(const std::string& date, const std::string& time) {
  Listed e{date, time};
  const astro::CalendarDate d = DateOf(date);
  const double hours = astro::FromPacked(std::stod(time));
  e.jdEt = astro::JulianDay(d) + hours / 24.0;
  e.deltaTDays = astro::BuiltInDeltaT(astro::CenturiesFromDate(d, hours)) / 86400.0;
  return e;
}

// perBlock entries spread evenly over each block's list.
std::vector<Listed> Sample(const CliDirectory& dir, bool lunar, int perBlock) {
  std::vector<Listed> sample;
  for (int from : kBlockStarts) {
    std::vector<std::string> args = {"search", "--from", std::to_string(from), "--years",
                                     std::to_string(kBlockYears), "--format", "csv"};
    if (lunar) args.push_back("--lunar");
    const CliRun r = dir.Cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    if (lines.size() < static_cast<std::size_t>(perBlock) + 1) {
      ADD_FAILURE() << "short list from " << from;
      continue;
    }
    const std::size_t n = lines.size() - 1;
    for (int i = 0; i < perBlock; ++i) {
      const std::vector<std::string> f = Split(lines[1 + (2 * i + 1) * n / (2 * perBlock)], ',');
      sample.push_back(MakeListed(f[0], f[1]));
    }
  }
  return sample;
}

// A time text "hh.mm.ss" of the day, or the data window's " ------ ".
void ExpectTimeOfDay(const std::string& text, bool mayBeAbsent) {
  if (mayBeAbsent && text == " ------ ") return;
  ASSERT_EQ(text.size(), 8u) << "'" << text << "'";
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[0]))) << text;
  EXPECT_LT(std::atoi(text.substr(0, 2).c_str()), 24) << text;
}

double JulianDayOf(const std::string& dateText, const std::string& timeText) {
  return astro::JulianDay(DateOf(dateText)) + astro::FromPacked(std::stod(timeText)) / 24.0;
}

// path --points: the summary, then a CSV table whose every row's date and
// time of day advance by the step; the greatest eclipse near the listed one.
// Returns the summary's greatest-eclipse line split into its fields.
std::vector<std::string> CheckPath(const CliDirectory& dir, const Listed& e) {
  const CliRun r = dir.Cli({"path", "--date", e.date, "--time", e.time, "--points"});
  EXPECT_EQ(r.status, 0) << r.err;
  if (r.status != 0) return {};
  const std::vector<std::string> lines = Lines(r.out);
  const std::vector<std::string> greatest = Split(KeyValues(r.out).at("greatest"), '\t');
  EXPECT_EQ(greatest.size(), 3u);
  const double jdUt = std::stod(greatest.at(0));
  EXPECT_NEAR((jdUt + e.deltaTDays - e.jdEt) * kMinutesPerDay, 0.0, 30.0);
  double previous = 0;
  int rows = 0;
  for (const std::string& line : lines) {
    const std::vector<std::string> f = Split(line, ',');
    if (f.size() != 26 || !std::isdigit(static_cast<unsigned char>(f[18][0]))) continue;
    const double hours = std::stod(f[25]);
    EXPECT_GE(hours, 0.0) << line;
    EXPECT_LT(hours, 24.0) << line;
    const astro::CalendarDate d{static_cast<std::int16_t>(std::stoi(f[18])),
                                static_cast<std::int16_t>(std::stoi(f[19])),
                                static_cast<std::int16_t>(std::stoi(f[20]))};
    const double jd = astro::JulianDay(d) + hours / 24.0;
    if (rows++ > 0) {
      EXPECT_NEAR((jd - previous) * kMinutesPerDay, 0.2, 1e-3) << line;
    }
    previous = jd;
  }
  EXPECT_GT(rows, 0);
  return greatest;
}

// local at the point of greatest eclipse: every time a time of day, and the
// instant of the local maximum on its date near the greatest eclipse.
void CheckLocal(const CliDirectory& dir, const Listed& e, const std::vector<std::string>& greatest) {
  const CliRun r = dir.Cli({"local", "--date", e.date, "--time", e.time, "--lat", greatest[1],
                            "--lon", greatest[2]});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::map<std::string, std::string> v = KeyValues(r.out);
  ExpectTimeOfDay(v.at("233"), false);
  for (const char* id : {"239", "240", "251", "252"}) ExpectTimeOfDay(v.at(id), true);
  const double jd = JulianDayOf(v.at("242"), v.at("233"));
  EXPECT_NEAR((jd - std::stod(greatest[0])) * kMinutesPerDay, 0.0, 60.0) << r.out;
}

// The UT instant of one contact of lunar's JSON ("key":{"ut":..,"date":{..}}
// or null); NaN when it is null.
double LunarInstant(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos || json.compare(at + key.size() + 3, 4, "null") == 0) {
    return std::nan("");
  }
  const double ut = JsonNumberAfter(json, "ut", at);
  EXPECT_GE(ut, 0.0) << key;
  EXPECT_LT(ut, 24.0) << key;
  const astro::CalendarDate d{static_cast<std::int16_t>(JsonNumberAfter(json, "day", at)),
                              static_cast<std::int16_t>(JsonNumberAfter(json, "month", at)),
                              static_cast<std::int16_t>(JsonNumberAfter(json, "year", at))};
  return astro::JulianDay(d) + ut / 24.0;
}

// lunar: the greatest eclipse near the listed one, each contact on its date
// within the few hours of an eclipse from it.
void CheckLunar(const CliDirectory& dir, const Listed& e) {
  const CliRun r = dir.Cli({"lunar", "--date", e.date, "--time", e.time, "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const double greatest = LunarInstant(r.out, "greatest");
  ASSERT_FALSE(std::isnan(greatest)) << r.out;
  EXPECT_NEAR((greatest + e.deltaTDays - e.jdEt) * kMinutesPerDay, 0.0, 30.0) << r.out;
  for (const char* key : {"partial_begin", "total_begin", "total_end", "partial_end"}) {
    const double jd = LunarInstant(r.out, key);
    if (!std::isnan(jd)) {
      EXPECT_NEAR((jd - greatest) * 24.0, 0.0, 3.0) << key << " " << r.out;
    }
  }
}

TEST(CliEpochs, SolarEclipsesOfTheWholeRange) {
  CliDirectory dir;
  const std::vector<Listed> sample = Sample(dir, false, kSolarPerBlock);
  EXPECT_EQ(sample.size(), std::size(kBlockStarts) * kSolarPerBlock);
  for (const Listed& e : sample) {
    SCOPED_TRACE(e.date + " " + e.time);
    const std::vector<std::string> greatest = CheckPath(dir, e);
    if (greatest.size() == 3) CheckLocal(dir, e, greatest);
  }
}

TEST(CliEpochs, LunarEclipsesOfTheWholeRange) {
  CliDirectory dir;
  const std::vector<Listed> sample = Sample(dir, true, kLunarPerBlock);
  EXPECT_EQ(sample.size(), std::size(kBlockStarts) * kLunarPerBlock);
  for (const Listed& e : sample) {
    SCOPED_TRACE(e.date + " " + e.time);
    CheckLunar(dir, e);
  }
}

}  // namespace
