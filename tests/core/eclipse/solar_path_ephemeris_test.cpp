// Chebyshev cache of the Sun's and the Moon's places.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/eclipse/ephemeris_cache.h"

namespace eclipse {
namespace {

// Every quantity a polynomial of degree 9 in the window's own variable, so
// that ten Chebyshev terms reproduce it to rounding.
class PolynomialSource : public EphemerisSource {
 public:
  explicit PolynomialSource(double center, double halfSpan)
      : center_(center), halfSpan_(halfSpan) {}

  static double Poly(double x, double c0) {
    // c0 + 0.3 x - 0.2 x^2 + ... + 0.01 x^9
    static constexpr double kCoeff[] = {0.3, -0.2, 0.1, 0.05, -0.04, 0.03, -0.02, 0.015, 0.01};
    double v = c0;
    double p = 1;
    for (double c : kCoeff) {
      p *= x;
      v += c * p;
    }
    return v;
  }

  SunMoonPlace ApparentPlaces(double tEt) override {
    ++calls;
    const double x = (tEt - center_) / halfSpan_;
    return {Poly(x, 10.0), Poly(x, 5.0),  Poly(x, 60.0),
            Poly(x, 11.0), Poly(x, -3.0), Poly(x, 23450.0)};
  }

  int calls = 0;

 private:
  double center_;
  double halfSpan_;
};

TEST(ChebyshevNodes, AscendingCosinesOfOddMultiples) {
  const auto nodes = ChebyshevNodes();
  for (int i = 0; i < kChebyshevTerms; ++i) {
    // Ascending order puts k = 10 first: x_1 = cos(19 pi / 20).
    const int k = kChebyshevTerms - i;
    EXPECT_NEAR(nodes[i], std::cos((2 * k - 1) * std::numbers::pi / 20.0), 1e-15) << i;
    if (i > 0) {
      EXPECT_LT(nodes[i - 1], nodes[i]);
    }
  }
}

TEST(EphemerisCache, WindowAndPolynomialReproduction) {
  const double t0 = 1.2427;  // ET centuries
  EphemerisCache cache;
  PolynomialSource source(t0 + kEphemerisWindowCenturies / 2, kEphemerisWindowCenturies / 2);
  FitEphemeris(t0, cache, source);
  EXPECT_EQ(source.calls, kChebyshevTerms);
  EXPECT_DOUBLE_EQ(cache.halfSpan, 0.25 / 36525.0);
  EXPECT_DOUBLE_EQ(cache.center, t0 + 0.25 / 36525.0);

  for (double x : {-1.0, -0.73, -0.1, 0.0, 0.42, 0.999, 1.0}) {
    SunMoonPlace p;
    ASSERT_TRUE(EvalEphemeris(cache.center + x * cache.halfSpan, cache, p)) << x;
    EXPECT_NEAR(p.moonRaHours, PolynomialSource::Poly(x, 10.0), 1e-11) << x;
    EXPECT_NEAR(p.moonDecDeg, PolynomialSource::Poly(x, 5.0), 1e-11) << x;
    EXPECT_NEAR(p.moonDistEarthRadii, PolynomialSource::Poly(x, 60.0), 1e-10) << x;
    EXPECT_NEAR(p.sunRaHours, PolynomialSource::Poly(x, 11.0), 1e-11) << x;
    EXPECT_NEAR(p.sunDecDeg, PolynomialSource::Poly(x, -3.0), 1e-11) << x;
    EXPECT_NEAR(p.sunDistEarthRadii, PolynomialSource::Poly(x, 23450.0), 1e-8) << x;
  }
}

TEST(EphemerisCache, EndOfWindowIsValidAndLaterInstantsAreNot) {
  EphemerisCache cache;
  PolynomialSource source(0.5 + kEphemerisWindowCenturies / 2, kEphemerisWindowCenturies / 2);
  FitEphemeris(0.5, cache, source);
  const double end = 0.5 + kEphemerisWindowCenturies;
  SunMoonPlace atEnd;
  SunMoonPlace after;
  EXPECT_TRUE(EvalEphemeris(end, cache, atEnd));
  // One 0.2-minute step after the end: false, evaluated at the end itself.
  EXPECT_FALSE(EvalEphemeris(end + 0.2 / 60.0 / 876600.0, cache, after));
  EXPECT_NEAR(after.moonDecDeg, atEnd.moonDecDeg, 1e-9);
  // Before the start: clamped to the start, still valid.
  SunMoonPlace atStart;
  SunMoonPlace before;
  EXPECT_TRUE(EvalEphemeris(cache.center - cache.halfSpan, cache, atStart));
  EXPECT_TRUE(EvalEphemeris(cache.center - 2 * cache.halfSpan, cache, before));
  EXPECT_NEAR(before.sunDecDeg, atStart.sunDecDeg, 1e-9);
}

// Right ascensions that pass 0h inside the window: the fit must see one
// continuous series and the evaluation brings the values back below 24 h.
class WrappingSource : public EphemerisSource {
 public:
  explicit WrappingSource(double t0) : t0_(t0) {}
  static double MoonRa(double hours) { return 23.5 + 0.55 * hours / 12.0 * 2.0; }  // 23.5 .. 24.6
  static double SunRa(double hours) { return 23.9 + 0.04 * hours / 12.0; }         // 23.9 .. 23.94
  SunMoonPlace ApparentPlaces(double tEt) override {
    const double hours = (tEt - t0_) * 876600.0;
    double moon = MoonRa(hours);
    if (moon >= 24.0) moon -= 24.0;
    return {moon, 1.0, 60.0, SunRa(hours), 2.0, 23450.0};
  }

 private:
  double t0_;
};

TEST(EphemerisCache, RightAscensionContinuousAcrossZeroHours) {
  const double t0 = 0.99;
  EphemerisCache cache;
  WrappingSource source(t0);
  FitEphemeris(t0, cache, source);
  for (double hours : {0.0, 3.0, 5.4, 5.5, 6.0, 9.0, 12.0}) {
    SunMoonPlace p;
    ASSERT_TRUE(EvalEphemeris(t0 + hours / 876600.0, cache, p));
    double expected = WrappingSource::MoonRa(hours);
    if (expected > 24.0) expected -= 24.0;
    EXPECT_NEAR(p.moonRaHours, expected, 1e-9) << hours;
    EXPECT_NEAR(p.sunRaHours, WrappingSource::SunRa(hours), 1e-9) << hours;
    EXPECT_LE(p.moonRaHours, 24.0);
  }
}

}  // namespace
}  // namespace eclipse
