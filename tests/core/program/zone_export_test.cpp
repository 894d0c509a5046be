// The zone export: cutting at the 180 degree meridian, and the features of
// real eclipses checked against the rules of RFC 7946 (positions in range,
// no segment the long way round, rings closed, counter-clockwise and free of
// self-intersections).

#include "core/program/zone_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/solar_path.h"
#include "lunar_lib/lunar_binding.h"
#include "tests/core/program/geo_rules.h"

namespace app {
namespace {

using geo_rules::CheckGeometry;
using geo_rules::PlaneArea;

TEST(ZoneExportSplit, LinesAreCutOnTheMeridian) {
  struct Case {
    const char* name;
    GeoLine line;
    std::vector<GeoLine> expected;
  };
  const std::vector<Case> cases = {
      {"no crossing", {{10, 0}, {20, 10}}, {{{10, 0}, {20, 10}}}},
      {"eastwards", {{170, 0}, {-170, 10}}, {{{170, 0}, {180, 5}}, {{-180, 5}, {-170, 10}}}},
      {"westwards", {{-175, 10}, {175, 20}}, {{{-175, 10}, {-180, 15}}, {{180, 15}, {175, 20}}}},
      {"there and back",
       {{170, 0}, {-170, 0}, {170, 10}},
       {{{170, 0}, {180, 0}}, {{-180, 0}, {-170, 0}, {-180, 5}}, {{180, 5}, {170, 10}}}},
      {"along the meridian from 180", {{180, 0}, {170, 0}}, {{{180, 0}, {170, 0}}}},
  };
  for (const Case& c : cases) {
    const std::vector<GeoLine> parts = SplitLineAtAntimeridian(c.line);
    ASSERT_EQ(parts.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      ASSERT_EQ(parts[i].size(), c.expected[i].size()) << c.name << " part " << i;
      for (std::size_t j = 0; j < parts[i].size(); ++j) {
        EXPECT_NEAR(parts[i][j].lon, c.expected[i][j].lon, 1e-9) << c.name;
        EXPECT_NEAR(parts[i][j].lat, c.expected[i][j].lat, 1e-9) << c.name;
      }
      EXPECT_EQ(CheckGeometry(parts[i], false), "") << c.name;
    }
  }
}

TEST(ZoneExportSplit, RingsAreCutClosedAndCounterClockwise) {
  struct Case {
    const char* name;
    GeoLine ring;
    std::size_t pieces;
    double area;  // total area in square degrees
  };
  const std::vector<Case> cases = {
      {"inside", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, 100},
      {"clockwise inside", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1, 100},
      {"across 180", {{170, 0}, {-170, 0}, {-170, 10}, {170, 10}, {170, 0}}, 2, 200},
      // A U open to the west whose arms both cross the meridian: three pieces.
      {"U across 180",
       {{170, 0}, {-160, 0}, {-160, 30}, {170, 30}, {170, 20}, {-170, 20}, {-170, 10}, {170, 10}},
       3,
       10 * 30 + 20 * 30 - 10 * 10 * 2 + 0},
      // A ring round the north pole at latitude 70, closed over the pole:
      // the cap from 70 up, in two pieces east and west of Greenwich's
      // antipode.
      {"round the pole",
       {{0, 70}, {90, 70}, {180, 70}, {-90, 70}, {0, 70}},
       2,
       360 * 20},
  };
  for (const Case& c : cases) {
    const std::vector<GeoLine> pieces = SplitRingAtAntimeridian(c.ring);
    ASSERT_EQ(pieces.size(), c.pieces) << c.name;
    double area = 0;
    for (const GeoLine& p : pieces) {
      EXPECT_EQ(CheckGeometry(p, true), "") << c.name;
      area += PlaneArea(p);
    }
    EXPECT_NEAR(area, c.area, 1e-6) << c.name;
  }
}

TEST(ZoneExportSigma, MorrisonStephensonEstimate) {
  // sigma = 0.8 u^2 s, u = (year - 1820) / 100, worked by hand.
  const struct {
    double year;
    double sigma;
  } cases[] = {{1000, 53.792}, {1900, 0.512}, {2024, 3.32928}, {3000, 111.392}, {1820, 0}};
  for (const auto& c : cases) EXPECT_NEAR(DeltaTSigmaSeconds(c.year), c.sigma, 1e-9) << c.year;
}

TEST(ZoneExportIso, InstantsToTheSecond) {
  EXPECT_EQ(IsoUtOfJulianDay(2460409.262083), "2024-04-08T18:17:24Z");
  EXPECT_EQ(IsoUtOfJulianDay(2451545.0), "2000-01-01T12:00:00Z");
  // 0.2 s before midnight rounds into the next day, never to second 60.
  EXPECT_EQ(IsoUtOfJulianDay(2451544.5 - 0.2 / 86400), "2000-01-01T00:00:00Z");
  EXPECT_EQ(IsoUtOfJulianDay(astro::JulianDay({15, 6, -762}) + 0.25), "-0762-06-15T06:00:00Z");
  EXPECT_EQ(IsoUtOfJulianDay(astro::JulianDay({1, 1, 10000})), "+10000-01-01T00:00:00Z");
}

// The styles of the KML document carry the settings' colours in KML's byte
// order aabbggrr: each line opaque, the zone half transparent. Every colour
// differs from its default and from the others, so that a swapped field or
// a swapped byte shows.
TEST(ZoneExportKml, StylesCarryTheSettingsColours) {
  Settings colours;
  colours.Color_CLine = Rgb(0x12, 0x34, 0x56);
  colours.Color_BTotal = Rgb(0x01, 0x02, 0x03);
  colours.Color_BAnnular = Rgb(0xA0, 0xB0, 0xC0);
  colours.Color_PartLine = Rgb(0x0D, 0x0E, 0x0F);
  colours.Color_Umbra = Rgb(0x21, 0x43, 0x65);
  ZoneExportInfo info;
  info.eclipseKind = "total";
  info.date = {8, 4, 2024};
  const std::string kml = ZoneKml({}, info, colours);
  const struct {
    const char* style;
    const char* colour;
  } cases[] = {
      {"<Style id=\"centralLine\"><LineStyle><color>", "ff563412"},
      {"<Style id=\"totalLimit\"><LineStyle><color>", "ff030201"},
      {"<Style id=\"annularLimit\"><LineStyle><color>", "ffc0b0a0"},
      {"<Style id=\"partialLine\"><LineStyle><color>", "ff0f0e0d"},
      {"<Style id=\"zone\"><LineStyle><width>0</width></LineStyle><PolyStyle><color>", "80654321"},
  };
  for (const auto& c : cases) {
    const std::size_t at = kml.find(c.style);
    ASSERT_NE(at, std::string::npos) << c.style;
    EXPECT_EQ(kml.substr(at + std::string(c.style).size(), 8), c.colour) << c.style;
  }
}

// Real zones through the lunar library of the build.
class ZoneExportEclipses : public ::testing::Test {
 protected:
  static lunar::LibraryHandle& Lunor() {
    static lunar::LibraryHandle handle;
    return handle;
  }

  static void SetUpTestSuite() {
    if (Lunor().entry == nullptr) {
      lunar::BindLunarLibrary(SELNARA_LUNOR_LIBRARY, Lunor(),
                              [](const std::string& text, const std::string& caption) {
                                ADD_FAILURE() << caption << ": " << text;
                              });
    }
  }

  static eclipse::CentralLineList Zone(astro::CalendarDate date, double etHours,
                                       double extraDeltaTSeconds = 0) {
    eclipse::CentralLineList list;
    list.step = 0.2;
    list.partialPhases = true;
    eclipse::SolarPathSetup setup;
    setup.routines.moon = eclipse::FromLibraryEntry(Lunor().entry);
    const double deltaT =
        astro::BuiltInDeltaT(astro::CenturiesFromDate(date, etHours)) + extraDeltaTSeconds;
    eclipse::SilentProgress progress;
    eclipse::ComputeSolarPath(setup, date, etHours, deltaT / 3600.0, list, progress);
    return list;
  }
};

TEST_F(ZoneExportEclipses, FeaturesFollowTheRules) {
  const struct {
    const char* name;
    astro::CalendarDate date;
    double et;
    const char* kind;
  } cases[] = {
      {"2024 total", {8, 4, 2024}, 18 + 21 / 60.0, "total"},
      {"2021 Antarctic", {4, 12, 2021}, 7 + 34 / 60.0, "total"},
      {"2030 total", {25, 11, 2030}, 6 + 51 / 60.0, "total"},
      {"2023 hybrid", {20, 4, 2023}, 4 + 17 / 60.0, "hybrid"},
      {"2028 total", {22, 7, 2028}, 2 + 56 / 60.0, "total"},
      {"2039 Antarctic", {15, 12, 2039}, 16 + 23 / 60.0, "total"},
  };
  for (const auto& c : cases) {
    const eclipse::CentralLineList list = Zone(c.date, c.et);
    ASSERT_GT(list.points.size(), 10u) << c.name;
    EXPECT_EQ(ZoneEclipseKind(list), c.kind) << c.name;
    const std::vector<ZoneFeature> features = ZoneFeatures(list);
    bool zone = false;
    bool central = false;
    std::string summary;
    for (const ZoneFeature& f : features) {
      summary += " " + f.kind + ":" + std::to_string(f.parts.size());
      zone |= f.kind == "central_zone";
      central |= f.kind == "central_line";
      EXPECT_FALSE(f.parts.empty()) << c.name << " " << f.kind;
      EXPECT_LE(f.utBeginJd, f.utEndJd) << c.name << " " << f.kind;
      for (std::size_t i = 0; i < f.parts.size(); ++i) {
        EXPECT_EQ(CheckGeometry(f.parts[i], f.polygon), "")
            << c.name << " " << f.kind << " part " << i;
      }
    }
    EXPECT_TRUE(zone) << c.name;
    EXPECT_TRUE(central) << c.name;
    std::printf("%s: %zu points, parts%s\n", c.name, list.points.size(), summary.c_str());
  }
}

TEST_F(ZoneExportEclipses, CentralLineIsTheProgramsOwn) {
  const eclipse::CentralLineList list = Zone({8, 4, 2024}, 18 + 21 / 60.0);
  const std::optional<ZoneFeature> line = CentralLineFeature(list, "central_line");
  ASSERT_TRUE(line.has_value());
  std::size_t central = 0;
  for (const eclipse::CentralLinePoint& p : list.points) central += (p.shadowType & 1) && p.shadowType > 0;
  std::size_t vertices = 0;
  std::size_t k = 0;
  for (const GeoLine& part : line->parts) {
    vertices += part.size();
    for (const LonLat& v : part) {
      while (k < list.points.size() &&
             !((list.points[k].shadowType & 1) && list.points[k].shadowType > 0)) {
        ++k;
      }
      ASSERT_LT(k, list.points.size());
      EXPECT_EQ(v.lat, list.points[k].centerLat);
      EXPECT_EQ(v.lon, list.points[k].centerLon);
      ++k;
    }
  }
  EXPECT_EQ(vertices, central);  // 2024 does not cross the meridian: no cut points
}

// The central line of a zone computed with Delta-T + sigma is the reference
// line turned east by sigma times the Earth's rotation rate (the same ET
// instant falls sigma seconds earlier in UT): 15.0411 arc seconds a second.
TEST_F(ZoneExportEclipses, DeltaTBandLiesSigmaTimesTheRotationEastAndWest) {
  const double sigma = 600;  // large enough to tell from the tolerance
  const double turnDeg = sigma * 360.98564736629 / 86400.0;
  const eclipse::CentralLineList ref = Zone({8, 4, 2024}, 18 + 21 / 60.0);
  const std::optional<ZoneFeature> refLine = CentralLineFeature(ref, "c");
  ASSERT_TRUE(refLine);
  auto distanceKm = [&](const LonLat& p) {
    // Nearest vertex of the reference line, on the sphere.
    double best = 1e9;
    const double d2r = std::numbers::pi / 180;
    for (const GeoLine& part : refLine->parts) {
      for (const LonLat& q : part) {
        const double c = std::sin(p.lat * d2r) * std::sin(q.lat * d2r) +
                         std::cos(p.lat * d2r) * std::cos(q.lat * d2r) *
                             std::cos((p.lon - q.lon) * d2r);
        best = std::min(best, 6378.14 * std::acos(std::min(1.0, c)));
      }
    }
    return best;
  };
  for (const double sign : {1.0, -1.0}) {
    const eclipse::CentralLineList band = Zone({8, 4, 2024}, 18 + 21 / 60.0, sign * sigma);
    const std::optional<ZoneFeature> line = CentralLineFeature(band, "b");
    ASSERT_TRUE(line);
    double worstTurned = 0;
    double worstUnturned = 0;
    for (const GeoLine& part : line->parts) {
      for (std::size_t i = 10; i + 10 < part.size(); i += 10) {
        const LonLat p = part[i];
        worstTurned = std::max(worstTurned, distanceKm({p.lon - sign * turnDeg, p.lat}));
        worstUnturned = std::max(worstUnturned, distanceKm(p));
      }
    }
    // 0.2 min steps of a shadow at about 2500 km/h: vertices 8 km apart.
    EXPECT_LT(worstTurned, 5.0) << sign;
    // Where the path runs north-south the unturned line is 2.5 degrees off.
    EXPECT_GT(worstUnturned, 100.0) << sign;
  }
}

}  // namespace
}  // namespace app
