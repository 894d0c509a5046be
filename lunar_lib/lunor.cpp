// The lunar library: MONDEXAKT, the Moon's geocentric ecliptic position from
// the truncated series in lunar_series_terms.h.
//
// Speed: the sines and cosines of D, M, M' and F are formed once; every
// multiple and every combined argument of the 126 terms follows from them by
// the addition theorems. Evaluated directly are only those, the node and its
// shifted form, the two long-period arguments and the parallax. Nothing is
// allocated; the tables are constants of the code.
#include "lunar_lib/lunor.h"

#include <cmath>

#include "lunar_lib/lunar_series_terms.h"

namespace lunar {
namespace {

constexpr long double kDegToRad = 0.017453292519943295769L;  // pi/180

// cos x + i sin x of one argument, combined by complex multiplication.
struct Rotation {
  long double c;
  long double s;
};

constexpr Rotation Times(Rotation a, Rotation b) {
  return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// 1/n! for n = 0..19, the coefficients of the Taylor series of sine and
// cosine: the factorials are exact in extended precision, the division rounds
// once.
struct InverseFactorials {
  long double of[20];
};
constexpr InverseFactorials kInverseFactorial = [] {
  InverseFactorials table{};
  long double factorial = 1.0L;
  table.of[0] = 1.0L;
  for (int n = 1; n < 20; ++n) {
    factorial *= n;
    table.of[n] = 1.0L / factorial;
  }
  return table;
}();

// Rotation of an angle in degrees. The angle is reduced to [-45, 45] degrees
// by a multiple of 90 degrees, exactly while |angle| < 2^50 degrees; there
// sine and cosine follow from their Taylor series through x^19 and x^18, whose
// remainders (below 1.2e-22 and 3.3e-21 at pi/4) lie under the last bit of an
// extended real. The C library's extended-precision sine is a hundred times
// slower and would dominate the call.
Rotation RotationOfDegrees(long double angleDeg) {
  const long double quadrants = std::floor(angleDeg / 90.0L + 0.5L);
  const long double x = (angleDeg - 90.0L * quadrants) * kDegToRad;
  const long double z = x * x;
  long double sine = kInverseFactorial.of[19];
  long double cosine = kInverseFactorial.of[18];
  for (int n = 17; n >= 1; n -= 2) {
    sine = kInverseFactorial.of[n] - z * sine;
    cosine = kInverseFactorial.of[n - 1] - z * cosine;
  }
  sine *= x;
  // Quadrant: the number of quarter turns modulo 4.
  const long double q = quadrants - 4.0L * std::floor(quadrants / 4.0L);
  if (q == 1.0L) {
    return {-sine, cosine};
  }
  if (q == 2.0L) {
    return {-cosine, -sine};
  }
  if (q == 3.0L) {
    return {sine, -cosine};
  }
  return {cosine, sine};
}

long double SinDeg(long double angleDeg) { return RotationOfDegrees(angleDeg).s; }

// Powers 0..N of one rotation, that is the multiples 0..N of its angle.
template <int N>
struct Multiples {
  Rotation power[N + 1];

  explicit Multiples(Rotation base) {
    power[0] = {1.0L, 0.0L};
    power[1] = base;
    for (int k = 2; k <= N; ++k) {
      power[k] = Times(power[k - 1], base);
    }
  }

  // Rotation of k times the angle, k in -N..N.
  Rotation Of(int k) const {
    if (k >= 0) {
      return power[k];
    }
    const Rotation r = power[-k];
    return {r.c, -r.s};
  }
};

struct Arguments {
  Multiples<kMaxMultipleD> d;
  Multiples<kMaxMultipleM> m;
  Multiples<kMaxMultipleMp> mp;
  Multiples<kMaxMultipleF> f;
  long double ePower[3];
};

// cos + i sin of d*D + m*M + mp*M' + f*F for one term.
Rotation TermRotation(const SeriesTerm& term, const Arguments& args) {
  Rotation r = args.d.Of(term.d);
  if (term.m != 0) {
    r = Times(r, args.m.Of(term.m));
  }
  if (term.mp != 0) {
    r = Times(r, args.mp.Of(term.mp));
  }
  if (term.f != 0) {
    r = Times(r, args.f.Of(term.f));
  }
  return r;
}

template <std::size_t N>
long double SineSeries(const SeriesTerm (&terms)[N], const Arguments& args) {
  long double sum = 0.0L;
  for (const SeriesTerm& term : terms) {
    sum += term.coefficientDeg * args.ePower[term.ePower] * TermRotation(term, args).s;
  }
  return sum;
}

template <std::size_t N>
long double CosineSeries(const SeriesTerm (&terms)[N], const Arguments& args) {
  long double sum = 0.0L;
  for (const SeriesTerm& term : terms) {
    sum += term.coefficientDeg * args.ePower[term.ePower] * TermRotation(term, args).c;
  }
  return sum;
}

}  // namespace
}  // namespace lunar

extern "C" void MONDEXAKT(long double t, long double* longitude, long double* latitude,
                          long double* distance) {
  using namespace lunar;
  const long double t2 = t * t;
  const long double t3 = t2 * t;

  // Mean elements, degrees.
  long double meanLongitude = 270.434164L + 481267.8831L * t - 0.001133L * t2 + 0.0000019L * t3;
  long double sunAnomaly = 358.475833L + 35999.0498L * t - 0.000150L * t2 - 0.0000033L * t3;
  long double moonAnomaly = 296.104608L + 477198.8491L * t + 0.009192L * t2 + 0.0000144L * t3;
  long double elongation = 350.737486L + 445267.1142L * t - 0.001436L * t2 + 0.0000019L * t3;
  long double latitudeArgument = 11.250889L + 483202.0251L * t - 0.003211L * t2 - 0.0000003L * t3;
  const long double node = 259.183275L - 1934.1420L * t + 0.002078L * t2 + 0.0000022L * t3;

  // Long-period corrections (the node itself is not corrected).
  const long double a = SinDeg(51.2L + 20.2L * t);
  const long double v = 0.003964L * SinDeg(346.560L + 132.870L * t - 0.0091731L * t2);
  const Rotation nodeRotation = RotationOfDegrees(node);
  const Rotation nodeShifted = RotationOfDegrees(node + 275.05L - 2.30L * t);
  const long double sinNode = nodeRotation.s;
  meanLongitude += 0.000233L * a + v + 0.001964L * sinNode;
  sunAnomaly -= 0.001778L * a;
  moonAnomaly += 0.000817L * a + v + 0.002541L * sinNode;
  elongation += 0.002011L * a + v + 0.001964L * sinNode;
  latitudeArgument += v - 0.024691L * sinNode - 0.004328L * nodeShifted.s;

  // Eccentricity factor of the terms in M.
  const long double e = 1.0L - 0.002495L * t - 0.00000752L * t2;

  const Arguments args{Multiples<kMaxMultipleD>(RotationOfDegrees(elongation)),
                       Multiples<kMaxMultipleM>(RotationOfDegrees(sunAnomaly)),
                       Multiples<kMaxMultipleMp>(RotationOfDegrees(moonAnomaly)),
                       Multiples<kMaxMultipleF>(RotationOfDegrees(latitudeArgument)),
                       {1.0L, e, e * e}};

  const long double lambdaDeg = meanLongitude + SineSeries(kLongitudeTerms, args);
  const long double bDeg = SineSeries(kLatitudeTerms, args);
  const long double betaDeg = bDeg * (1.0L - 0.0004664L * nodeRotation.c - 0.0000754L * nodeShifted.c);
  const long double parallaxDeg = CosineSeries(kParallaxTerms, args);

  *longitude = lambdaDeg * kDegToRad;
  *latitude = betaDeg * kDegToRad;
  *distance = 1.0L / SinDeg(parallaxDeg);
}
