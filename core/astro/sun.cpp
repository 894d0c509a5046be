/*
 * Evaluates series in a time argument t, counted in Julian centuries, for the Sun's place, the
 * obliquity and the nutation. Results are shared through the caller's AstroContext. ApplyNutation
 * reads the shifted mean longitude left there by SunPosition and the cosine and sine left by
 * MeanObliquity, so both must have run on that context first. SolarTiltTerm runs the two itself.
 */
#include "core/astro/sun.h"

#include <cmath>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"

namespace astro {

void SunPosition(double t, AstroContext& context) {
  const double t2 = t * t;
  double l = 279.69668 + 36000.76892 * t + 0.0003025 * t2;
  // Perturbations by Venus (A, B), Jupiter (G), the Moon (D) and a long
  // period inequality (E), degrees.
  const double a = (153.23 + 22518.7541 * t) * kDegToRad;
  const double b = (216.57 + 45037.5082 * t) * kDegToRad;
  const double g = (312.69 + 32964.3577 * t) * kDegToRad;
  const double d = (350.74 + 445267.1142 * t - 0.00144 * t2) * kDegToRad;
  const double e = (231.19 + 20.20 * t) * kDegToRad;
  const double h = (353.40 + 65928.7155 * t) * kDegToRad;
  // The amplitudes are thousandths of a degree, so they must be added while l is still in degrees:
  // the term in b moves it by at most 0.00154 degrees.
  l += (1.34 * std::cos(a) + 1.54 * std::cos(b) + 2.00 * std::cos(g) + 1.79 * std::sin(d) +
        1.78 * std::sin(e)) /
       1000.0;
  const double meanLongitude = Reduce2Pi(l * kDegToRad);
  const double m =
      Reduce2Pi((358.47583 + 35999.04975 * t - 0.000150 * t2 - 0.0000033 * t2 * t) * kDegToRad);
  context.meanAnomaly = m;
  const double ecc = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
  const double v = SolveKepler(m, ecc);
  // v comes from an arctangent and lies between -pi and pi, while m lies in [0, 2pi), so v - m can
  // be a whole turn too low. For m = 270 degrees v is near -92 and v - m near -362; the reduction
  // removes the turn.
  context.trueLongitude = Reduce2Pi(meanLongitude + v - m);
  context.radiusVector = 1.0000002 * (1.0 - ecc * ecc) / (1.0 + ecc * std::cos(v)) +
                         (5.43 * std::sin(a) + 15.75 * std::sin(b) + 16.27 * std::sin(g) +
                          30.76 * std::cos(d) + 9.27 * std::sin(h)) *
                             1e-6;
  // The difference lies in [-pi, pi), so one added turn is enough: 90 degrees gives -90, stored as
  // 270.
  double shifted = meanLongitude - kPi;
  if (shifted < 0.0) shifted += kTwoPi;
  context.meanLongitudeShifted = shifted;
}

double SolveKepler(double m, double e) {
  constexpr double kTolerance = 1e-9;
  constexpr int kMaxIterations = 100;  // Newton converges in a few steps for e < 0.9
  double ecc = m;
  for (int i = 0; i < kMaxIterations; ++i) {
    // d is the residual of Kepler's equation before this step. The loop tests it after the step,
    // so the value kept is one Newton step better than the one that passed.
    const double d = ecc - e * std::sin(ecc) - m;
    ecc -= d / (1.0 - e * std::cos(ecc));
    if (std::fabs(d) < kTolerance) break;
  }
  return 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * TanSafe(ecc / 2.0));
}

double MeanObliquity(const CalendarDate& date, AstroContext& context) {
  const double t0 = (JulianDay(date) - kJulianDay1900) / kDaysPerJulianCentury;
  // The bracket is in arc seconds. For t0 = 1 it is 46.849, which lowers the angle by 0.013014 to
  // 23.439280 degrees.
  const double epsDeg =
      23.452294 - (46.845 * t0 + 0.0059 * t0 * t0 - 0.00181 * t0 * t0 * t0) / 3600.0;
  const double eps = epsDeg * kDegToRad;
  context.cosObliquity = std::cos(eps);
  context.sinObliquity = std::sin(eps);
  return eps;
}

NutationAngles NutationArguments(double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  NutationAngles n;
  n.moonMeanLongitude = (270.434164 + 481267.8831 * t - 0.001133 * t2 + 0.0000019 * t3) * kDegToRad;
  n.sunMeanAnomaly = (358.475833 + 35999.0498 * t - 0.000150 * t2 - 0.0000033 * t3) * kDegToRad;
  n.moonMeanAnomaly = (296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3) * kDegToRad;
  n.moonNode = (259.183275 - 1934.142 * t + 0.002078 * t2 + 0.0000022 * t3) * kDegToRad;
  return n;
}

namespace {

// Sine and cosine of one angle; the sums and differences of the nutation
// arguments are formed from these by the addition theorems, which saves most
// of the trigonometric calls.
struct SinCos {
  double s;
  double c;
};

SinCos Of(double x) {
  return {std::sin(x), std::cos(x)};
}
// sin(a + b) and cos(a + b); with both arguments equal it doubles the angle, as for om2 below.
SinCos Plus(SinCos a, SinCos b) {
  return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s};
}
SinCos Minus(SinCos a, SinCos b) {
  return {a.s * b.c - a.c * b.s, a.c * b.c + a.s * b.s};
}

}  // namespace

void ApplyNutation(double t, double& ra, double& dec, const AstroContext& context) {
  const NutationAngles n = NutationArguments(t);
  // 2L (twice the Sun's mean longitude), 2L', M, M', Omega.
  const SinCos l2 = Of(Reduce2Pi(2.0 * context.meanLongitudeShifted));
  const SinCos lm2 = Of(Reduce2Pi(2.0 * n.moonMeanLongitude));
  const SinCos m = Of(Reduce2Pi(n.sunMeanAnomaly));
  const SinCos mm = Of(Reduce2Pi(n.moonMeanAnomaly));
  const SinCos om = Of(Reduce2Pi(n.moonNode));
  const SinCos om2 = Plus(om, om);
  const SinCos l2PlusM = Plus(l2, m);
  const SinCos l2MinusM = Minus(l2, m);
  const SinCos l2MinusOm = Minus(l2, om);
  const SinCos lm2MinusOm = Minus(lm2, om);
  const SinCos lm2PlusMm = Plus(lm2, mm);
  const SinCos lm2MinusMm = Minus(lm2, mm);
  const SinCos l2MinusLm2PlusMm = Plus(Minus(l2, lm2), mm);
  constexpr double kArcsecToRad = kDegToRad / 3600.0;

  // Coefficients are arc seconds, the slowly changing ones linear in t. Sines build the shift in
  // longitude, cosines the shift in obliquity.
  const double dPsi = (-(17.2327 + 0.01737 * t) * om.s - (1.2729 + 0.00013 * t) * l2.s +
                       0.2088 * om2.s - 0.2037 * lm2.s + (0.1261 - 0.00031 * t) * m.s +
                       0.0675 * mm.s - (0.0497 - 0.00012 * t) * l2PlusM.s - 0.0342 * lm2MinusOm.s -
                       0.0261 * lm2PlusMm.s + 0.0214 * l2MinusM.s - 0.0149 * l2MinusLm2PlusMm.s +
                       0.0124 * l2MinusOm.s + 0.0114 * lm2MinusMm.s) *
                      kArcsecToRad;
  const double dEps =
      ((9.2100 + 0.00091 * t) * om.c + (0.5522 - 0.00029 * t) * l2.c - 0.0904 * om2.c +
       0.0884 * lm2.c + 0.0216 * l2PlusM.c + 0.0183 * lm2MinusOm.c + 0.0113 * lm2PlusMm.c -
       0.0093 * l2MinusM.c - 0.0066 * l2MinusOm.c) *
      kArcsecToRad;

  const double alpha = ra * 15.0 * kDegToRad;
  const double delta = dec * kDegToRad;
  const SinCos a = Of(alpha);
  const double tanDelta = TanSafe(delta);
  const double dAlpha =
      (context.cosObliquity + context.sinObliquity * a.s * tanDelta) * dPsi - a.c * tanDelta * dEps;
  // Both corrections use the uncorrected alpha and delta held in locals, so overwriting dec here
  // does not disturb ra.
  dec = (delta + context.sinObliquity * a.c * dPsi + a.s * dEps) * kRadToDeg;
  ra = (alpha + dAlpha) * kRadToDeg / 15.0;
  // One turn suffices for an input in [0, 24) and a small correction: 24.0002 becomes 0.0002.
  if (ra >= 24.0) {
    ra -= 24.0;
  } else if (ra < 0.0) {
    ra += 24.0;
  }
}

double SolarTiltTerm(const CalendarDate& date, AstroContext& context) {
  const double t = (JulianDay(date) - kJulianDay1900) / kDaysPerJulianCentury;
  // Overwrites the solar fields of the caller's context, and the next call its obliquity. As the
  // stored longitude is shifted by 180 degrees, the cosine below has the opposite sign to that of
  // the mean longitude: at longitude 0 the result is about -23.45.
  SunPosition(t, context);
  const double eps = MeanObliquity(date, context);
  return eps * kRadToDeg * std::cos(context.meanLongitudeShifted);
}

}  // namespace astro
