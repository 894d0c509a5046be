// The lunar library as the program uses it: loaded at run time from the build's
// program directory through the binding, its entry called through the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "lunar_lib/lunar_binding.h"

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kDeg = kPi / 180.0L;

struct Position {
  long double longitude;
  long double latitude;
  long double distance;
};

class LunorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lunar::BindLunarLibrary(std::string(SELNARA_BIN_DIR) + "/lunor.DLL", handle_,
                            [](const std::string& text, const std::string& caption) {
                              ADD_FAILURE() << caption << ": " << text;
                            });
    ASSERT_NE(handle_.entry, nullptr);
  }
  void TearDown() override { lunar::ReleaseLunarLibrary(handle_); }

  Position Moon(long double t) const {
    Position p{};
    handle_.entry(t, &p.longitude, &p.latitude, &p.distance);
    return p;
  }

  lunar::LibraryHandle handle_;
};

long double ReducedDegrees(long double radians) {
  long double deg = std::fmod(radians / kDeg, 360.0L);
  return deg < 0 ? deg + 360.0L : deg;
}

long double CenturiesOf(long double jdEt) { return (jdEt - 2415020.0L) / 36525.0L; }

// Check values of the series, each to half a unit of its last quoted digit.
// T is taken from the instant itself: rounded to ten digits it would move the
// Moon by 0.1".
TEST_F(LunorTest, ReproducesCheckValuesToTheirDigits) {
  struct Case {
    const char* instant;
    long double t;
    double longitudeDeg;
    double longitudeRad;  // before reduction to one turn; NaN: not given
    double latitudeDeg;
    double distance;      // Earth equatorial radii
  };
  constexpr double kNotGiven = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"1992-04-12 0h", CenturiesOf(2448724.5L), 133.16139, 7755.774774, -3.22931, 57.76352},
      {"2000-01-01 12h", 1.0L, 223.31771, 8404.516385, 5.17129, 63.09521},
      {"1899-12-31 12h", 0.0L, 265.29342, 4.630244, 0.46093, 58.08999},
      {"1999-08-11 11:04:08", CenturiesOf(2451401.5L + (11 + 4 / 60.0L + 8 / 3600.0L) / 24),
       138.30492, kNotGiven, 0.49274, 58.52611},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instant);
    const Position p = Moon(c.t);
    EXPECT_NEAR(static_cast<double>(ReducedDegrees(p.longitude)), c.longitudeDeg, 0.5e-5);
    if (!std::isnan(c.longitudeRad)) {
      EXPECT_NEAR(static_cast<double>(p.longitude), c.longitudeRad, 0.5e-6);
    }
    EXPECT_NEAR(static_cast<double>(p.latitude / kDeg), c.latitudeDeg, 0.5e-5);
    EXPECT_NEAR(static_cast<double>(p.distance), c.distance, 0.5e-5);
  }
}

// The same series evaluated term by term (every argument directly, no
// addition theorems) in 40-digit arithmetic by direct_series.py, far into the past
// and the future: the library's fast evaluation in extended precision must
// agree to rounding.
TEST_F(LunorTest, AgreesWithDirectHighPrecisionEvaluation) {
  struct Case {
    long double t;
    long double longitude;  // radians, not reduced
    long double latitude;   // radians
    long double distance;   // Earth equatorial radii
  };
  const Case cases[] = {
      {CenturiesOf(2448724.5L), 7755.774773715373L, -0.05636214311760926L, 57.76352057409772L},
      {1.0L, 8404.516384980357L, 0.09025599295426132L, 63.09520652049434L},
      {0.0L, 4.630243657193438L, 0.008044825756349197L, 58.08998570469707L},
      {-25.0L, -209987.9627740973L, 0.07555114291456278L, 57.18700115898786L},
      {-60.5L, -508177.8106483642L, 0.08708213666861013L, 57.39620433720195L},
      {80.25L, 674081.2300735931L, -0.08864595324889311L, 62.87968619176781L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.t));
    const Position p = Moon(c.t);
    EXPECT_NEAR(static_cast<double>(p.longitude), static_cast<double>(c.longitude), 1e-9);
    EXPECT_NEAR(static_cast<double>(p.latitude), static_cast<double>(c.latitude), 1e-12);
    EXPECT_NEAR(static_cast<double>(p.distance), static_cast<double>(c.distance), 1e-9);
  }
}

// Physical bounds over sixty centuries: the Moon always moves eastward at
// 11.8 to 15.4 degrees a day, stays within 5.3 degrees of the ecliptic and
// between perigee and apogee (55.7 to 63.9 Earth radii).
TEST_F(LunorTest, StaysWithinPhysicalBoundsFromMinus30To30Centuries) {
  constexpr long double kStepDays = 0.25L;
  constexpr long double kMinStepRad = 11.7L * kDeg * kStepDays;
  constexpr long double kMaxStepRad = 15.5L * kDeg * kStepDays;
  for (int century = -30; century < 30; ++century) {
    long double t = century;
    Position previous = Moon(t);
    for (int i = 0; i < 4 * 366; ++i) {
      t += kStepDays / 36525.0L;
      const Position p = Moon(t);
      const long double step = p.longitude - previous.longitude;
      ASSERT_GT(step, kMinStepRad) << "T=" << static_cast<double>(t);
      ASSERT_LT(step, kMaxStepRad) << "T=" << static_cast<double>(t);
      ASSERT_LT(std::fabs(p.latitude), 5.35L * kDeg) << "T=" << static_cast<double>(t);
      ASSERT_GT(p.distance, 55.7L);
      ASSERT_LT(p.distance, 63.9L);
      previous = p;
    }
  }
}

}  // namespace
