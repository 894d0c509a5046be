/*
 * Replaces costly ephemeris calls by Chebyshev series over a short time window. FitEphemeris
 * samples the source at the nodes and stores one series for each coordinate; EvalEphemeris then
 * sums those series at a requested time. The fit must run first, since evaluation divides by the
 * half span it sets. Both use the same polynomials and the same convention for the first
 * coefficient.
 */
#include "core/eclipse/ephemeris_cache.h"

#include <cmath>
#include <numbers>

namespace eclipse {

namespace {

// T_0(x) .. T_9(x) by T_{j+1} = 2x T_j - T_{j-1}.
std::array<double, kChebyshevTerms> ChebyshevPolynomials(double x) {
  std::array<double, kChebyshevTerms> t{};
  t[0] = 1.0;
  t[1] = x;
  for (int j = 2; j < kChebyshevTerms; ++j) t[j] = 2.0 * x * t[j - 1] - t[j - 2];
  return t;
}

}  // namespace

// The nodes come back in ascending order, so the fit samples forward in time. Its handling of
// right ascension depends on this.
std::array<double, kChebyshevTerms> ChebyshevNodes() {
  // Angles pi/20, 3pi/20, ..., 19pi/20: start at pi/20 and add pi/10 each time.
  constexpr double kFirst = std::numbers::pi / 20.0;
  constexpr double kStep = std::numbers::pi / 10.0;
  const double cosStep = std::cos(kStep);
  const double sinStep = std::sin(kStep);
  double c = std::cos(kFirst);
  double s = std::sin(kFirst);
  std::array<double, kChebyshevTerms> nodes{};
  for (int k = 0; k < kChebyshevTerms; ++k) {
    // Insertion into the ascending part already filled.
    int i = k;
    // Cosines fall as the angle grows, so each new node moves to the front: 0.9877, then 0.8910
    // before it.
    while (i > 0 && nodes[i - 1] > c) {
      nodes[i] = nodes[i - 1];
      --i;
    }
    nodes[i] = c;
    // Both new values need the old c and s, so neither may be overwritten before the other is
    // computed.
    const double nextC = c * cosStep - s * sinStep;
    const double nextS = s * cosStep + c * sinStep;
    c = nextC;
    s = nextS;
  }
  return nodes;
}

void FitEphemeris(double tEt, EphemerisCache& cache, EphemerisSource& source) {
  cache.center = (tEt + (tEt + kEphemerisWindowCenturies)) / 2.0;
  cache.halfSpan = kEphemerisWindowCenturies / 2.0;

  const std::array<double, kChebyshevTerms> nodes = ChebyshevNodes();
  std::array<std::array<double, kChebyshevTerms>, kSeriesCount> samples{};
  double previousMoonRa = 0;
  double previousSunRa = 0;
  for (int k = 0; k < kChebyshevTerms; ++k) {
    const double tk = nodes[k] * cache.halfSpan + cache.center;
    SunMoonPlace p = source.ApparentPlaces(tk);
    // Removes the jump from 24 h to 0 h, which a polynomial cannot follow: 23.9 and 0.1 become
    // 23.9 and 24.1. The raised value is remembered, so a following 0.3 becomes 24.3. This relies
    // on right ascension growing from node to node by less than a full turn over the window.
    if (previousMoonRa > p.moonRaHours) p.moonRaHours += 24.0;
    if (previousSunRa > p.sunRaHours) p.sunRaHours += 24.0;
    previousMoonRa = p.moonRaHours;
    previousSunRa = p.sunRaHours;
    samples[kMoonRa][k] = p.moonRaHours;
    samples[kMoonDec][k] = p.moonDecDeg;
    samples[kMoonDist][k] = p.moonDistEarthRadii;
    samples[kSunRa][k] = p.sunRaHours;
    samples[kSunDec][k] = p.sunDecDeg;
    samples[kSunDist][k] = p.sunDistEarthRadii;
  }

  // The sums below add to the coefficients, so those of an earlier window must go first.
  for (auto& s : cache.series) s.fill(0.0);
  for (int k = 0; k < kChebyshevTerms; ++k) {
    const std::array<double, kChebyshevTerms> t = ChebyshevPolynomials(nodes[k]);
    for (int q = 0; q < kSeriesCount; ++q) {
      for (int j = 0; j < kChebyshevTerms; ++j) cache.series[q][j] += samples[q][k] * t[j];
    }
  }
  for (auto& s : cache.series) {
    for (double& c : s) c *= 2.0 / kChebyshevTerms;
  }
}

// Past the window's end the result is false, yet places is still filled, with the values at the
// end.
bool EvalEphemeris(double tEt, const EphemerisCache& cache, SunMoonPlace& places) {
  bool inside = true;
  double x = (tEt - cache.center) / cache.halfSpan;
  // The window's end itself is valid even where rounding puts it a hair
  // beyond x = 1: one ulp of t (about 2e-16 centuries) is some 3e-11 in x.
  // 1e-9 in x is 2e-5 s of time.
  constexpr double kEndTolerance = 1e-9;
  if (x > 1.0) {
    if (x > 1.0 + kEndTolerance) inside = false;
    // Outside -1 to 1 the high polynomials grow quickly, so x is held at the edge.
    x = 1.0;
  }
  if (x < -1.0) x = -1.0;

  const std::array<double, kChebyshevTerms> t = ChebyshevPolynomials(x);

  std::array<double, kSeriesCount> value{};
  for (int q = 0; q < kSeriesCount; ++q) {
    double sum = 0;
    for (int j = 0; j < kChebyshevTerms; ++j) sum += cache.series[q][j] * t[j];
    // The fit scales the first coefficient like the others, which doubles the mean: a constant 5
    // is stored as 10, and taking off half restores 5.
    value[q] = sum - cache.series[q][0] / 2.0;
  }
  // Undoes the day added by the fit, so 24.1 becomes 0.1. One subtraction is enough, as a sample
  // is raised at most once.
  if (value[kMoonRa] > 24.0) value[kMoonRa] -= 24.0;
  if (value[kSunRa] > 24.0) value[kSunRa] -= 24.0;

  places.moonRaHours = value[kMoonRa];
  places.moonDecDeg = value[kMoonDec];
  places.moonDistEarthRadii = value[kMoonDist];
  places.sunRaHours = value[kSunRa];
  places.sunDecDeg = value[kSunDec];
  places.sunDistEarthRadii = value[kSunDist];
  return inside;
}

}  // namespace eclipse
