// Paths of real solar eclipses, computed through the lunar library loaded at
// run time, against published values and an independent computation.
//
// Published values: F. Espenak and J. Meeus, "Five Millennium Canon of Solar
// Eclipses: -1999 to +3000", NASA/TP-2006-214141 (2006), catalogue entries
// 9506 (1999 Aug 11), 9559 (2023 Apr 20), 9560 (2023 Oct 14) and 9561
// (2024 Apr 08), 2022 Oct 25 and 2014 Apr 29: instant of greatest eclipse in
// TD, its place, path width and central duration.
// Independent computation: tests/data/eclipse/solar_reference.txt
// (astronomy-engine 2.1.19, same Delta-T rule as the program; see its header).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/astro/geometry.h"
#include "core/astro/sun.h"
#include "core/eclipse/apparent_places.h"
#include "core/eclipse/solar_path.h"
#include "lunar_lib/lunar_binding.h"

namespace eclipse {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

class RecordingProgress : public PathProgress {
 public:
  void SetText(int control, const std::string& text) override { texts.emplace_back(control, text); }
  bool StopRequested() const override { return stop; }
  void RequestStop() override { stop = true; }
  void Pump() override {
    ++pumps;
    if (stopAfterPumps > 0 && pumps >= stopAfterPumps) stop = true;
  }

  std::vector<std::pair<int, std::string>> texts;
  bool stop = false;
  int pumps = 0;
  int stopAfterPumps = 0;
};

// The delivered lunar library, bound for this suite.
lunar::LibraryHandle& LunorHandle() {
  static lunar::LibraryHandle handle;
  return handle;
}

EclipticRoutine LunorMoon() {
  return FromLibraryEntry(LunorHandle().entry);
}

// Delta-T of the built-in rule at a date and UT hours, in hours.
double DeltaTHours(const astro::CalendarDate& date, double hours) {
  return astro::BuiltInDeltaT(astro::CenturiesFromDate(date, hours)) / 3600.0;
}

struct PathRun {
  CentralLineList list;
  double result = 0;
  astro::CalendarDate date;
  double time = 0;
  RecordingProgress progress;
};

void RunPath(PathRun& run, const SolarPathSetup& setup, const astro::CalendarDate& date,
             double etHours, bool partialPhases, double deltaTHours, double step = 0.2) {
  run.list.step = step;
  run.list.partialPhases = partialPhases;
  run.date = date;
  run.time = etHours;
  run.result = ComputeSolarPath(setup, run.date, run.time, deltaTHours, run.list, run.progress);
}

// Julian day (UT) of a recorded step.
double PointJd(const CentralLinePoint& p) {
  return astro::JulianDay(p.date) + p.timeUt / 24.0;
}

// Geodetic place to Earth-centred km on the program's ellipsoid.
struct Km3 {
  double x, y, z;
};
Km3 ToKm(double latDeg, double lonDeg) {
  constexpr double a = 6378.2;
  constexpr double e2 = 1.0 - 0.996647 * 0.996647;
  const double b = latDeg * kDeg;
  const double l = lonDeg * kDeg;
  const double n = a / std::sqrt(1.0 - e2 * std::sin(b) * std::sin(b));
  return {n * std::cos(b) * std::cos(l), n * std::cos(b) * std::sin(l),
          n * (1.0 - e2) * std::sin(b)};
}
double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
  const Km3 p = ToKm(lat1, lon1);
  const Km3 q = ToKm(lat2, lon2);
  return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z);
}

// Signed side of x relative to the track from c to next, +1 left, -1 right
// (seen from outside the Earth).
int SideOfTrack(const CentralLinePoint& c, const CentralLinePoint& next, const EdgePoint& x) {
  const Km3 a = ToKm(c.centerLat, c.centerLon);
  const Km3 b = ToKm(next.centerLat, next.centerLon);
  const Km3 p = ToKm(x.lat, x.lon);
  const double tx = b.x - a.x, ty = b.y - a.y, tz = b.z - a.z;
  const double px = p.x - a.x, py = p.y - a.y, pz = p.z - a.z;
  const double cx = ty * pz - tz * py, cy = tz * px - tx * pz, cz = tx * py - ty * px;
  return (cx * a.x + cy * a.y + cz * a.z) > 0 ? 1 : -1;
}

// One record of the reference file: its kind and its key=value fields.
struct ReferenceRecord {
  std::string kind;
  std::map<std::string, std::string> fields;
  double Number(const std::string& key) const { return std::stod(fields.at(key)); }
};

std::vector<ReferenceRecord> LoadReference() {
  std::ifstream in(std::string(SELNARA_TEST_DATA_DIR) + "/eclipse/solar_reference.txt");
  std::vector<ReferenceRecord> records;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    ReferenceRecord r;
    words >> r.kind;
    std::string word;
    while (words >> word) {
      const auto eq = word.find('=');
      if (eq != std::string::npos) r.fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    records.push_back(r);
  }
  return records;
}

struct EclipseCase {
  const char* id;                // as in the reference file
  astro::CalendarDate date;      // date of greatest eclipse
  double greatestTdHours;        // Canon: greatest eclipse, TD
  std::set<std::int16_t> types;  // kinds of step that occur
  double canonLat, canonLon;     // Canon: place of greatest eclipse (central eclipses)
  double canonWidthKm;           // Canon: path width at greatest eclipse, 0 without one
  int canonDurationS;            // Canon: central duration at greatest eclipse, 0 without one
};

double Hms(int h, int m, int s) {
  return h + m / 60.0 + s / 3600.0;
}

const EclipseCase kCases[] = {
    {"1999-08-11", {11, 8, 1999}, Hms(11, 4, 9), {0, 6, 7}, 45.1, 24.3, 112, 143},
    {"2024-04-08", {8, 4, 2024}, Hms(18, 18, 29), {0, 6, 7}, 25.3, -104.1, 198, 268},
    {"2023-10-14", {14, 10, 2023}, Hms(18, 0, 41), {0, 2, 3}, 11.4, -83.1, 187, 317},
    {"2023-04-20", {20, 4, 2023}, Hms(4, 17, 56), {0, 2, 3, 7}, -9.6, 125.8, 49, 76},
    {"2022-10-25", {25, 10, 2022}, Hms(11, 1, 20), {0}, 0, 0, 0, 0},
    {"2014-04-29", {29, 4, 2014}, Hms(6, 4, 33), {0, 2}, 0, 0, 0, 0},
};

class SolarPathEclipses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    lunar::BindLunarLibrary(std::string(SELNARA_BIN_DIR) + "/lunor.dll", LunorHandle(),
                            [](const std::string& text, const std::string& caption) {
                              ADD_FAILURE() << caption << ": " << text;
                            });
  }
  static void TearDownTestSuite() { lunar::ReleaseLunarLibrary(LunorHandle()); }

  void SetUp() override {
    ASSERT_NE(LunorHandle().entry, nullptr);
    setup_.routines.moon = LunorMoon();
  }

  SolarPathSetup setup_;
};

TEST_F(SolarPathEclipses, AgainstPublishedAndIndependentValues) {
  const std::vector<ReferenceRecord> reference = LoadReference();
  ASSERT_FALSE(reference.empty());
  std::vector<double> timeErrors;
  std::vector<double> placeErrors;
  std::vector<double> centralErrors;
  for (const EclipseCase& c : kCases) {
    SCOPED_TRACE(c.id);
    const double dt = DeltaTHours(c.date, c.greatestTdHours);
    PathRun run;
    RunPath(run, setup_, c.date, c.greatestTdHours, true, dt);
    ASSERT_GE(run.result, 0.0);
    ASSERT_FALSE(run.list.points.empty());
    const auto& pts = run.list.points;

    std::set<std::int16_t> types;
    for (const auto& p : pts) types.insert(p.shadowType);
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(HasUmbralPoint(run.list), *types.rbegin() > 0);

    // Greatest eclipse against the independent computation (UT both sides).
    const ReferenceRecord* greatest = nullptr;
    for (const auto& r : reference) {
      if (r.kind == "greatest" && r.fields.at("id") == c.id) greatest = &r;
    }
    ASSERT_NE(greatest, nullptr);
    const double greatestJd = run.list.greatestT * 36525.0 + 2415020.0;
    const double timeErrS = (greatestJd - greatest->Number("jd_ut")) * 86400.0;
    const double placeErrKm = DistanceKm(run.list.greatestLat, run.list.greatestLon,
                                         greatest->Number("lat"), greatest->Number("lon"));
    timeErrors.push_back(std::abs(timeErrS));
    placeErrors.push_back(placeErrKm);
    // The lunar series is good to about 10" in longitude (Meeus, ch. 30),
    // some 20 s of time and 20 km on the ground; the step adds 6 s.
    EXPECT_LT(std::abs(timeErrS), 30.0);
    EXPECT_LT(placeErrKm, 25.0);
    // Against the Canon: instant in TD (ET) within the same bounds.
    const double greatestEt = (greatestJd - astro::JulianDay(c.date)) * 24.0 + dt;
    EXPECT_NEAR(greatestEt, c.greatestTdHours, 30.0 / 3600.0);

    if (c.canonWidthKm > 0) {
      EXPECT_NEAR(run.list.greatestLat, c.canonLat, 0.25);
      EXPECT_NEAR(run.list.greatestLon, c.canonLon, 0.25);
      // Width between the two limits at the step of greatest eclipse.
      const auto it = std::find_if(pts.begin(), pts.end(), [&](const CentralLinePoint& p) {
        return std::abs(PointJd(p) - greatestJd) < 1e-6;
      });
      ASSERT_NE(it, pts.end());
      const double widthKm = DistanceKm(it->umbraEdge[0].lat, it->umbraEdge[0].lon,
                                        it->umbraEdge[1].lat, it->umbraEdge[1].lon);
      EXPECT_NEAR(widthKm, c.canonWidthKm, 3.0);
      // Longest central duration, packed minutes.seconds.
      const int packed = static_cast<int>(std::lround(run.result * 100));
      const int seconds = packed / 100 * 60 + packed % 100;
      EXPECT_NEAR(seconds, c.canonDurationS, 4);
      std::printf("%s: greatest %+.1f s, %.1f km off; width %.1f km (%.0f); duration %d s (%d)\n",
                  c.id, timeErrS, placeErrKm, widthKm, c.canonWidthKm, seconds, c.canonDurationS);
    } else {
      // No central duration for a partial eclipse; a non-central one gets the
      // duration of the grazing antumbra.
      EXPECT_EQ(run.result > 0, *types.rbegin() > 0);
      std::printf("%s: greatest %+.1f s, %.1f km off\n", c.id, timeErrS, placeErrKm);
    }

    // Central line against the independent computation at whole minutes.
    int centralChecked = 0;
    for (const auto& r : reference) {
      if (r.kind != "central" || r.fields.at("id") != c.id) continue;
      const double jd = r.Number("jd_ut");
      const auto it = std::min_element(pts.begin(), pts.end(), [&](const auto& a, const auto& b) {
        return std::abs(PointJd(a) - jd) < std::abs(PointJd(b) - jd);
      });
      ASSERT_LT(std::abs(PointJd(*it) - jd) * 86400.0, 7.0);
      ASSERT_TRUE(it->shadowType & 1);
      // Same instant (whole minutes lie on the step grid); near the ends of a
      // path the oblique shadow turns the lunar theory's error into up to
      // some 50 km on the ground, in the middle into 5-20 km.
      const double d = DistanceKm(it->centerLat, it->centerLon, r.Number("lat"), r.Number("lon"));
      EXPECT_LT(d, 60.0) << r.fields.at("jd_ut");
      centralErrors.push_back(d);
      ++centralChecked;
    }
    if (c.canonWidthKm != 0) {
      EXPECT_GT(centralChecked, 0) << "no reference point on the central line";
    }

    // Structure: time order at the step, the marker or a real latitude in
    // every slot, centre longitudes normalised, edge longitudes in (-360, 360).
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const auto& p = pts[i];
      if (i > 0) {
        EXPECT_NEAR((PointJd(p) - PointJd(pts[i - 1])) * 1440.0, 0.2, 1e-3) << i;
      }
      EXPECT_GE(p.centerLon, -180.0);
      EXPECT_LE(p.centerLon, 180.0);
      for (const auto* edges : {&p.umbraEdge, &p.penumbraEdge}) {
        for (const EdgePoint& e : *edges) {
          EXPECT_TRUE(e.lat == kNoPoint || std::abs(e.lat) <= 90.0) << i;
          if (e.lat != kNoPoint) {
            EXPECT_LT(std::abs(e.lon), 360.0) << i;
          }
        }
      }
      if (p.shadowType <= 0) {
        // No umbral point of its own; the limits' ends may have been joined
        // to a sunrise/sunset point of the list.
        EXPECT_EQ(p.umbraEdge[2].lat, kNoPoint) << i;
        EXPECT_EQ(p.umbraEdge[3].lat, kNoPoint) << i;
        for (int s = 0; s < 2; ++s) {
          const EdgePoint& e = p.umbraEdge[s];
          if (e.lat == kNoPoint) continue;
          const bool isHorizonPoint = std::any_of(pts.begin(), pts.end(), [&](const auto& q) {
            return (q.umbraEdge[2].lat == e.lat && q.umbraEdge[2].lon == e.lon) ||
                   (q.umbraEdge[3].lat == e.lat && q.umbraEdge[3].lon == e.lon);
          });
          EXPECT_TRUE(isHorizonPoint) << i;
        }
        EXPECT_EQ(p.shadowDiameter, 0);
        EXPECT_EQ(p.speed, 0);
      } else {
        EXPECT_GT(p.shadowDiameter, 0);
      }
    }
  }
  std::sort(timeErrors.begin(), timeErrors.end());
  std::sort(placeErrors.begin(), placeErrors.end());
  std::sort(centralErrors.begin(), centralErrors.end());
  std::printf("greatest eclipse: worst %.1f s / %.1f km, median %.1f s / %.1f km\n",
              timeErrors.back(), placeErrors.back(), timeErrors[timeErrors.size() / 2],
              placeErrors[placeErrors.size() / 2]);
  ASSERT_FALSE(centralErrors.empty());
  const double centralMedian = centralErrors[centralErrors.size() / 2];
  std::printf("central line: worst %.1f km, median %.1f km over %zu points\n", centralErrors.back(),
              centralMedian, centralErrors.size());
  EXPECT_LT(centralMedian, 15.0);
}

TEST_F(SolarPathEclipses, UmbralLimitsLieOnEitherSideAndSwapWithTheKind) {
  // The hybrid eclipse of 2023 April 20 has annular and total steps in one
  // path: UmbraEdge[0] lies left of the track (northern limit of an eastward
  // path) at total steps and right of it at annular steps.
  const astro::CalendarDate date{20, 4, 2023};
  PathRun run;
  RunPath(run, setup_, date, Hms(4, 17, 56), false, DeltaTHours(date, 4.3));
  const auto& pts = run.list.points;
  std::map<std::int16_t, int> checked;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto& p = pts[i];
    if (!(p.shadowType & 1) || !(pts[i + 1].shadowType & 1)) continue;
    if (!HasPoint(p.umbraEdge[0]) || !HasPoint(p.umbraEdge[1])) continue;
    const int side0 = SideOfTrack(p, pts[i + 1], p.umbraEdge[0]);
    const int side1 = SideOfTrack(p, pts[i + 1], p.umbraEdge[1]);
    EXPECT_EQ(side0, -side1) << i;
    EXPECT_EQ(side0, p.shadowType == shadow::kTotal ? 1 : -1) << i << " type " << p.shadowType;
    ++checked[p.shadowType];
  }
  EXPECT_GT(checked[shadow::kTotal], 100);
  EXPECT_GT(checked[shadow::kAnnular], 5);
}

TEST_F(SolarPathEclipses, UmbralLimitsStartAndEndOnTheSunriseSunsetCurve) {
  // Central eclipses whose path runs from sunrise to sunset: after the join
  // both limits begin at the same step and end at the same step, each on a
  // point where the umbral circle meets the sunrise/sunset line.
  for (const EclipseCase& c : kCases) {
    if (c.canonWidthKm == 0) continue;
    SCOPED_TRACE(c.id);
    PathRun run;
    RunPath(run, setup_, c.date, c.greatestTdHours, true, DeltaTHours(c.date, c.greatestTdHours));
    const auto& pts = run.list.points;
    auto isHorizonPoint = [&](const EdgePoint& e) {
      return std::any_of(pts.begin(), pts.end(), [&](const CentralLinePoint& q) {
        return (q.umbraEdge[2].lat == e.lat && q.umbraEdge[2].lon == e.lon) ||
               (q.umbraEdge[3].lat == e.lat && q.umbraEdge[3].lon == e.lon);
      });
    };
    std::ptrdiff_t first[2] = {-1, -1};
    std::ptrdiff_t last[2] = {-1, -1};
    for (int s = 0; s < 2; ++s) {
      for (std::size_t i = 0; i < pts.size(); ++i) {
        if (!HasPoint(pts[i].umbraEdge[s])) continue;
        if (first[s] < 0) first[s] = static_cast<std::ptrdiff_t>(i);
        last[s] = static_cast<std::ptrdiff_t>(i);
      }
      ASSERT_GE(first[s], 0);
      EXPECT_TRUE(isHorizonPoint(pts[first[s]].umbraEdge[s])) << s;
      EXPECT_TRUE(isHorizonPoint(pts[last[s]].umbraEdge[s])) << s;
    }
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(last[0], last[1]);
  }
}

TEST_F(SolarPathEclipses, SpeedAndDurationOfTheUmbralSteps) {
  const astro::CalendarDate date{8, 4, 2024};
  PathRun run;
  RunPath(run, setup_, date, Hms(18, 18, 29), false, DeltaTHours(date, 18.3));
  const auto& pts = run.list.points;
  // Partial phases off: only umbral steps are recorded, the penumbral slots
  // stay empty.
  ASSERT_FALSE(pts.empty());
  for (const auto& p : pts) {
    EXPECT_GT(p.shadowType, 0);
    for (const EdgePoint& e : p.penumbraEdge) EXPECT_EQ(e.lat, kNoPoint);
  }
  // The first point gets its speed and duration from the displacement to the
  // second, and every umbral step has both.
  for (const auto& p : pts) {
    EXPECT_GT(p.speed, 0);
    EXPECT_GT(p.duration, 0);
  }
  EXPECT_EQ(pts[0].speed, pts[1].speed);
  // Mean ground speed over half an hour against the distance between two
  // central-line points of the independent computation.
  std::vector<ReferenceRecord> central;
  for (const auto& r : LoadReference()) {
    if (r.kind == "central" && r.fields.at("id") == std::string("2024-04-08")) central.push_back(r);
  }
  ASSERT_GE(central.size(), 5u);
  for (std::size_t k = 1; k + 2 < central.size(); ++k) {
    const double jd1 = central[k].Number("jd_ut");
    const double jd2 = central[k + 1].Number("jd_ut");
    double sum = 0;
    int count = 0;
    for (const auto& p : pts) {
      if (PointJd(p) > jd1 && PointJd(p) <= jd2 + 1e-7) {
        sum += p.speed / 10.0;
        ++count;
      }
    }
    ASSERT_GT(count, 140);
    const double referenceKmh =
        DistanceKm(central[k].Number("lat"), central[k].Number("lon"), central[k + 1].Number("lat"),
                   central[k + 1].Number("lon")) /
        ((jd2 - jd1) * 24.0);
    EXPECT_NEAR(sum / count, referenceKmh, 0.03 * referenceKmh) << k;
    std::printf("mean speed %.0f km/h, reference %.0f km/h\n", sum / count, referenceKmh);
  }
  // Same path with the partial phases on: the umbral steps are the same.
  PathRun withPartial;
  RunPath(withPartial, setup_, date, Hms(18, 18, 29), true, DeltaTHours(date, 18.3));
  std::vector<CentralLinePoint> umbral;
  for (const auto& p : withPartial.list.points) {
    if (p.shadowType > 0) umbral.push_back(p);
  }
  ASSERT_EQ(umbral.size(), pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    EXPECT_EQ(umbral[i].timeUt, pts[i].timeUt);
    EXPECT_EQ(umbral[i].centerLat, pts[i].centerLat);
    EXPECT_EQ(umbral[i].duration, pts[i].duration);
  }
  EXPECT_EQ(withPartial.result, run.result);
}

TEST_F(SolarPathEclipses, ClockProgressTextsAndStop) {
  // Progress texts: date, UT as hours.minutes, type text from the string table.
  const astro::CalendarDate date{29, 4, 2014};
  PathRun run;
  RunPath(run, setup_, date, Hms(6, 4, 33), true, DeltaTHours(date, 6.0));
  std::set<std::string> typeTexts;
  for (const auto& [control, text] : run.progress.texts) {
    if (control == kProgressDateControl) {
      EXPECT_EQ(text, "29.04.2014");
    }
    if (control == kProgressTypeControl) typeTexts.insert(text);
  }
  EXPECT_TRUE(typeTexts.count("Keine Finsternis"));
  EXPECT_TRUE(typeTexts.count("partiell"));
  EXPECT_TRUE(typeTexts.count("ringförmig nichtzentral"));
  // The clock is left one step after the last (contactless) step, i.e. two
  // steps after the last recorded partial one.
  const auto& last = run.list.points.back();
  EXPECT_NEAR(run.time - last.timeUt, 2 * 0.2 / 60.0, 1e-6);
  EXPECT_EQ(run.date, date);

  // Start near midnight: 03:00 ET with Delta-T 60 s starts at 20:59:12 UT of
  // the day before (20:59:00 rounded up, strictly, to the step); stopped after
  // the first step, the list is emptied, the result is -1 and the clock stands
  // one step on, at 20:59:24.
  PathRun stopped;
  stopped.progress.stopAfterPumps = 1;
  RunPath(stopped, setup_, {11, 8, 1999}, 3.0, true, 60.0 / 3600.0);
  EXPECT_EQ(stopped.result, -1.0);
  EXPECT_TRUE(stopped.list.points.empty());
  EXPECT_EQ(stopped.date, (astro::CalendarDate{10, 8, 1999}));
  EXPECT_NEAR(stopped.time, 20.0 + 59.4 / 60.0, 1e-9);

  // Stopped in the middle of an eclipse: emptied as well.
  PathRun midway;
  midway.progress.stopAfterPumps = 900;
  RunPath(midway, setup_, {11, 8, 1999}, Hms(11, 4, 9), true, DeltaTHours({11, 8, 1999}, 11.0));
  EXPECT_EQ(midway.result, -1.0);
  EXPECT_TRUE(midway.list.points.empty());
  EXPECT_EQ(midway.progress.pumps, 900);
}

TEST_F(SolarPathEclipses, RefitAtFirstContactWhenTheWindowEndsDuringTheEclipse) {
  // Given an instant 4 h before greatest eclipse the loop starts 10 h before
  // it and the 12-hour window ends some 2 h after it, during the eclipse: the
  // cache is refitted from first contact and the path is the same.
  const astro::CalendarDate date{8, 4, 2024};
  const double dt = DeltaTHours(date, 18.3);
  PathRun normal;
  RunPath(normal, setup_, date, Hms(18, 18, 29), true, dt);
  PathRun early;
  RunPath(early, setup_, date, Hms(14, 18, 29), true, dt);
  ASSERT_GE(early.result, 0.0);
  ASSERT_EQ(early.list.points.size(), normal.list.points.size());
  for (std::size_t i = 0; i < normal.list.points.size(); ++i) {
    const auto& a = normal.list.points[i];
    const auto& b = early.list.points[i];
    ASSERT_EQ(a.timeUt, b.timeUt) << i;
    EXPECT_EQ(a.shadowType, b.shadowType) << i;
    EXPECT_NEAR(a.centerLat, b.centerLat, 1e-3) << i;
    EXPECT_NEAR(a.centerLon, b.centerLon, 1e-3) << i;
  }
  EXPECT_EQ(early.result, normal.result);
  EXPECT_NEAR(early.list.greatestT, normal.list.greatestT, 1e-12);
}

TEST_F(SolarPathEclipses, NoContactWithinEightHours) {
  // Two weeks after the eclipse of 1999 August 11 the Moon is full: no
  // step touches the Earth, nothing is recorded, the greatest-eclipse fields
  // keep what they held and the loop gives up after 8 hours.
  const astro::CalendarDate date{25, 8, 1999};
  PathRun run;
  run.list.greatestT = -5.0;
  run.list.greatestLat = 77.0;
  RunPath(run, setup_, date, 12.0, true, DeltaTHours(date, 12.0));
  EXPECT_EQ(run.result, 0.0);
  EXPECT_TRUE(run.list.points.empty());
  EXPECT_EQ(run.list.greatestT, -5.0);
  EXPECT_EQ(run.list.greatestLat, 77.0);
  EXPECT_EQ(run.progress.pumps, 2401);  // the first step with more than 8 h elapsed
  // Started at 6 h before the ET instant in UT, rounded up to the step; left
  // one step after the last one.
  const double startUt = 12.0 - 6.0 - DeltaTHours(date, 12.0);
  const double roundedStart = 0.2 * std::trunc(startUt * 60.0 / 0.2 + 1.0) / 60.0;
  EXPECT_GT(roundedStart, startUt);
  EXPECT_NEAR(run.time, roundedStart + 2401 * 0.2 / 60.0, 1e-9);
}

TEST_F(SolarPathEclipses, StepMustBePositive) {
  const astro::CalendarDate date{8, 4, 2024};
  for (const double step : {0.0, -0.2, std::nan("")}) {
    PathRun run;
    RunPath(run, setup_, date, 18.0, true, 0.02, step);
    EXPECT_EQ(run.result, 0.0);
    EXPECT_TRUE(run.list.points.empty());
    EXPECT_EQ(run.time, 18.0);
    EXPECT_EQ(run.progress.pumps, 0);
  }
}

TEST_F(SolarPathEclipses, BoundSunRoutineReplacesTheBuiltInSun) {
  // A Sun routine that gives what the built-in theory gives (true longitude
  // minus aberration, latitude 0, radius vector in Earth radii) yields the
  // same path; it is called at the ten nodes of each window.
  const astro::CalendarDate date{8, 4, 2024};
  const double dt = DeltaTHours(date, 18.3);
  PathRun builtIn;
  RunPath(builtIn, setup_, date, Hms(18, 18, 29), false, dt);
  int calls = 0;
  SolarPathSetup withSun = setup_;
  withSun.routines.sun = [&calls](double t, double& lon, double& lat, double& dist) {
    ++calls;
    astro::AstroContext c;
    astro::SunPosition(t, c);
    lon = astro::Reduce2Pi(c.trueLongitude - kSolarAberrationRad);
    lat = 0;
    dist = c.radiusVector * kEarthRadiiPerAu;
  };
  PathRun bound;
  RunPath(bound, withSun, date, Hms(18, 18, 29), false, dt);
  EXPECT_EQ(calls, kChebyshevTerms);
  ASSERT_EQ(bound.list.points.size(), builtIn.list.points.size());
  for (std::size_t i = 0; i < bound.list.points.size(); ++i) {
    EXPECT_EQ(bound.list.points[i].centerLat, builtIn.list.points[i].centerLat) << i;
    EXPECT_EQ(bound.list.points[i].umbraEdge[0].lon, builtIn.list.points[i].umbraEdge[0].lon) << i;
  }
  // Moving that Sun 30" east moves greatest eclipse by about a minute later
  // (the Moon gains some 0.5" per second of time on the Sun).
  SolarPathSetup shifted = setup_;
  shifted.routines.sun = [&withSun](double t, double& lon, double& lat, double& dist) {
    withSun.routines.sun(t, lon, lat, dist);
    lon += 30.0 / 3600.0 * kDeg;
  };
  PathRun moved;
  RunPath(moved, shifted, date, Hms(18, 18, 29), false, dt);
  const double shiftS = (moved.list.greatestT - builtIn.list.greatestT) * 36525.0 * 86400.0;
  EXPECT_GT(shiftS, 30.0);
  EXPECT_LT(shiftS, 90.0);
}

TEST_F(SolarPathEclipses, OneUmbralStepGetsNoSpeedOrDuration) {
  // Shifting the Moon's latitude pushes the non-central eclipse of 2014
  // further off until its antumbra touches the Earth for a single step.
  const astro::CalendarDate date{29, 4, 2014};
  const double dt = DeltaTHours(date, 6.0);
  auto umbralSteps = [&](double shiftRad, PathRun& run) {
    SolarPathSetup shifted = setup_;
    shifted.routines.moon = [shiftRad](double t, double& lon, double& lat, double& dist) {
      LunorMoon()(t, lon, lat, dist);
      lat -= shiftRad;
    };
    RunPath(run, shifted, date, Hms(6, 4, 33), false, dt);
    return run.list.points.size();
  };
  double lo = 0;     // some umbral steps
  double hi = 2e-3;  // none
  PathRun probe;
  ASSERT_GT(umbralSteps(lo, probe), 1u);
  PathRun none;
  ASSERT_EQ(umbralSteps(hi, none), 0u);
  std::size_t n = 0;
  PathRun single;
  for (int i = 0; i < 60 && n != 1; ++i) {
    const double mid = (lo + hi) / 2;
    PathRun r;
    n = umbralSteps(mid, r);
    if (n == 1) single = r;
    (n > 1 ? lo : hi) = mid;
  }
  ASSERT_EQ(n, 1u);
  ASSERT_EQ(single.list.points.size(), 1u);
  const auto& p = single.list.points[0];
  EXPECT_EQ(p.shadowType, shadow::kAnnularNonCentral);
  EXPECT_GT(p.shadowDiameter, 0);
  EXPECT_EQ(p.speed, 0);
  EXPECT_EQ(p.duration, 0);
  EXPECT_EQ(single.result, 0.0);
}

}  // namespace
}  // namespace eclipse
