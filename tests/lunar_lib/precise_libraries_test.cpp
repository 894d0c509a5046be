// The precise lunar and solar libraries, loaded at run time through the
// binding as the program loads them, against positions of JPL's DE431
// (tests/data/precise/precise_reference.txt, computed with swisseph-wasm
// 0.1.0 by tools/reference-precise/precise_reference.mjs): 200 instants over
// 1800-2200, the Moon as seen at the instant (light time applied on both
// sides), the Sun with its aberration, both on the mean ecliptic and equinox
// of date.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lunar_lib/lunar_binding.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadToArcsec = 180.0 * 3600.0 / kPi;
constexpr double kEarthRadiusKm = 6378.1366;
constexpr double kAuKm = 149597870.7;

struct Sample {
  double jdTt = 0;
  double lonDeg = 0;
  double latDeg = 0;
  double dist = 0;  // km (Moon) or AU (Sun)
};

std::map<std::string, std::vector<Sample>> LoadSamples() {
  std::ifstream in(std::string(SELNARA_TEST_DATA_DIR) + "/precise/precise_reference.txt");
  std::map<std::string, std::vector<Sample>> out;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind != "moon" && kind != "sun") continue;
    std::map<std::string, double> v;
    std::string field;
    while (words >> field) {
      const auto eq = field.find('=');
      if (eq != std::string::npos) v[field.substr(0, eq)] = std::stod(field.substr(eq + 1));
    }
    out[kind].push_back(
        {v["jd_tt"], v["lon"], v["lat"], kind == "moon" ? v["dist_km"] : v["dist_au"]});
  }
  return out;
}

// Longitude difference in arc seconds, across the turn the short way.
double LongitudeArcsec(double radians, double referenceDeg) {
  double d = std::fmod(radians * 180.0 / kPi - referenceDeg, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d * 3600.0;
}

struct Errors {
  std::vector<double> lon, lat, dist;
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  static double Worst(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
  }
  void Print(const char* what, const char* distUnit) const {
    std::printf(
        "%s: |dlon| median %.4f\" worst %.4f\", |dlat| median %.4f\" worst %.4f\", "
        "|ddist| median %.4f %s worst %.4f %s (%zu instants)\n",
        what, Median(lon), Worst(lon), Median(lat), Worst(lat), Median(dist), distUnit, Worst(dist),
        distUnit, lon.size());
  }
};

using Bind = void (*)(const std::string&, lunar::LibraryHandle&, const lunar::FailureReport&);
using Release = void (*)(lunar::LibraryHandle&);

lunar::PositionRoutine Load(Bind bind, const char* file, lunar::LibraryHandle& handle) {
  bind(std::string(SELNARA_BIN_DIR) + "/" + file, handle,
       [](const std::string& text, const std::string& caption) {
         ADD_FAILURE() << caption << ": " << text;
       });
  return handle.entry;
}

// The routine's errors against the reference samples of one body; the
// reference distance is in units of referenceKm kilometres. Longitudes
// must come back in [0, 2pi) when reduced is set.
Errors Compare(lunar::PositionRoutine routine, const std::vector<Sample>& samples,
               double referenceKm, bool reduced) {
  Errors e;
  for (const Sample& s : samples) {
    long double lon = 0;
    long double lat = 0;
    long double dist = 0;
    routine((s.jdTt - 2415020.0) / 36525.0L, &lon, &lat, &dist);
    if (reduced) {
      EXPECT_GE(lon, 0.0L);
      EXPECT_LT(lon, 2.0L * kPi);
    }
    e.lon.push_back(std::abs(LongitudeArcsec(static_cast<double>(lon), s.lonDeg)));
    e.lat.push_back(std::abs(static_cast<double>(lat) * kRadToArcsec - s.latDeg * 3600.0));
    e.dist.push_back(std::abs(static_cast<double>(dist) * kEarthRadiusKm - s.dist * referenceKm));
  }
  return e;
}

// Both libraries within 1" in longitude and latitude; the Moon within 1 km,
// the Sun within 725 km (1" of its place at 1 AU).
TEST(PreciseLibraries, WithinOneArcsecondOfDe431) {
  const struct {
    const char* what;
    const char* body;  // kind of the reference lines
    const char* file;
    Bind bind;
    Release release;
    double referenceKm;  // unit of the reference distance
    bool reduced;        // longitude in [0, 2pi)
    double distanceKm;   // tolerance
  } cases[] = {
      {"lunor_elp - DE431", "moon", SELNARA_LUNOR_ELP_FILE_NAME, lunar::BindLunarLibrary,
       lunar::ReleaseLunarLibrary, 1.0, false, 1.0},
      {"sol_vsop87 - DE431", "sun", SELNARA_SOL_VSOP87_FILE_NAME, lunar::BindSolarLibrary,
       lunar::ReleaseSolarLibrary, kAuKm, true, 725.0},
  };
  const auto samples = LoadSamples();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lunar::LibraryHandle handle;
    const lunar::PositionRoutine routine = Load(c.bind, c.file, handle);
    ASSERT_NE(routine, nullptr);
    ASSERT_EQ(samples.at(c.body).size(), 200u);
    const Errors e = Compare(routine, samples.at(c.body), c.referenceKm, c.reduced);
    e.Print(c.what, "km");
    EXPECT_LT(Errors::Worst(e.lon), 1.0);
    EXPECT_LT(Errors::Worst(e.lat), 1.0);
    EXPECT_LT(Errors::Worst(e.dist), c.distanceKm);
    c.release(handle);
  }
}

// The library's results depend on T alone: the same call twice gives the
// same bits, and the longitude is not reduced (it grows with T).
TEST(PreciseLibraries, MoonIsStatelessAndUnreduced) {
  lunar::LibraryHandle handle;
  const lunar::PositionRoutine moon =
      Load(lunar::BindLunarLibrary, SELNARA_LUNOR_ELP_FILE_NAME, handle);
  ASSERT_NE(moon, nullptr);
  long double a[3] = {};
  long double b[3] = {};
  moon(1.2, &a[0], &a[1], &a[2]);
  moon(0.3, &b[0], &b[1], &b[2]);
  moon(1.2, &b[0], &b[1], &b[2]);
  EXPECT_EQ(a[0], b[0]);
  EXPECT_EQ(a[1], b[1]);
  EXPECT_EQ(a[2], b[2]);
  long double later[3] = {};
  moon(2.2, &later[0], &later[1], &later[2]);
  // 8399.7 rad per century of mean motion.
  EXPECT_NEAR(static_cast<double>(later[0] - a[0]), 8399.7, 1.0);
  lunar::ReleaseLunarLibrary(handle);
}

}  // namespace
