// The lunar library: MONDEXAKT, the Moon's geocentric ecliptic position from
// the truncated series in lunar_series_terms.h, in extended (80-bit) reals.
//
// Speed: the sines and cosines of D, M, M' and F are formed once; every
// multiple and every combined argument of the 126 terms follows from them by
// the addition theorems. Evaluated directly are only those, the node and its
// shifted form, the two long-period arguments and the parallax. Nothing is
// allocated; the tables are constants of the code.
//
// On x86-64 an extended real is loaded from or stored to memory by a slow
// microcoded instruction, while a double moves in one cheap step. Values kept
// in memory between steps are therefore held as the exact sum of two doubles
// (SplitReal), and the coefficients as integers of 10^-6 degree.
#include "lunar_lib/lunor.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "lunar_lib/lunar_series_terms.h"

namespace lunar {
namespace {

constexpr long double kDegToRad = 0.017453292519943295769L;  // pi/180

// An extended real as the exact sum hi + lo of two doubles: hi holds the
// upper 53 bits of the 64-bit significand, lo the remaining 11.
struct SplitReal {
  double hi;
  double lo;

  static constexpr SplitReal Of(long double x) {
    const double hi = static_cast<double>(x);
    return {hi, static_cast<double>(x - hi)};
  }
  constexpr long double Value() const {
    return static_cast<long double>(hi) + static_cast<long double>(lo);
  }
  // The same, read afresh from memory at each use: otherwise the compiler
  // keeps the sum for later uses and spills it as a slow extended real.
  long double Load() const {
    const volatile double& h = hi;
    const volatile double& l = lo;
    return static_cast<long double>(h) + static_cast<long double>(l);
  }
};

// cos x + i sin x of one argument, combined by complex multiplication.
struct Rotation {
  long double c;
  long double s;
};

[[gnu::always_inline]] inline Rotation Times(Rotation a, Rotation b) {
  return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// Nearest integer to x for |x| < 2^62 in the current (nearest) rounding mode:
// adding 1.5 * 2^63 leaves no fraction bits in a 64-bit significand.
inline long double NearestInteger(long double x) {
  constexpr long double kShift = 13835058055282163712.0L;  // 1.5 * 2^63
  const long double shifted = x + kShift;
  return shifted - kShift;
}

// Taylor coefficients 1/n!. Those of the leading terms carry their full
// extended value; from 1/7! (sine) and 1/8! (cosine) on, a double suffices,
// since x^n/n! at pi/4 times the rounding of a double stays below a quarter
// of the last bit of an extended real.
constexpr long double InverseFactorial(int n) {
  long double factorial = 1.0L;
  for (int k = 2; k <= n; ++k) {
    factorial *= k;
  }
  return 1.0L / factorial;
}
constexpr SplitReal kInv3 = SplitReal::Of(InverseFactorial(3));
constexpr SplitReal kInv4 = SplitReal::Of(InverseFactorial(4));
constexpr SplitReal kInv5 = SplitReal::Of(InverseFactorial(5));
constexpr SplitReal kInv6 = SplitReal::Of(InverseFactorial(6));
constexpr double kInvDouble[20] = {
    0, 0, 0, 0, 0, 0, 0,
    static_cast<double>(InverseFactorial(7)),  static_cast<double>(InverseFactorial(8)),
    static_cast<double>(InverseFactorial(9)),  static_cast<double>(InverseFactorial(10)),
    static_cast<double>(InverseFactorial(11)), static_cast<double>(InverseFactorial(12)),
    static_cast<double>(InverseFactorial(13)), static_cast<double>(InverseFactorial(14)),
    static_cast<double>(InverseFactorial(15)), static_cast<double>(InverseFactorial(16)),
    static_cast<double>(InverseFactorial(17)), static_cast<double>(InverseFactorial(18)),
    static_cast<double>(InverseFactorial(19))};

// Rotation of an angle in degrees. The angle is reduced to [-45, 45] degrees
// by a multiple of 90 degrees, exactly while |angle| < 2^50 degrees; there
// sine and cosine follow from their Taylor series through x^19 and x^18, whose
// remainders (below 1.2e-22 and 3.3e-21 at pi/4) lie under the last bit of an
// extended real. (The C library's extended sine is far slower.)
inline Rotation RotationOfDegrees(long double angleDeg) {
  const long double quadrants = NearestInteger(angleDeg / 90.0L);
  const long double x = (angleDeg - 90.0L * quadrants) * kDegToRad;
  const long double z = x * x;
  long double sine = kInvDouble[19];
  long double cosine = kInvDouble[18];
  for (int n = 17; n >= 7; n -= 2) {
    sine = kInvDouble[n] - z * sine;
    cosine = kInvDouble[n + 1] - z * cosine;
  }
  sine = kInv5.Value() - z * sine;
  sine = kInv3.Value() - z * sine;
  sine = x - x * z * sine;
  cosine = kInv6.Value() - z * cosine;
  cosine = kInv4.Value() - z * cosine;
  cosine = 0.5L - z * cosine;
  cosine = 1.0L - z * cosine;
  // Number of quarter turns modulo 4, in -2..2.
  const long double q = quadrants - 4.0L * NearestInteger(0.25L * quadrants);
  if (q == 1.0L) {
    return {-sine, cosine};
  }
  if (q == 2.0L || q == -2.0L) {
    return {-cosine, -sine};
  }
  if (q == -1.0L) {
    return {sine, -cosine};
  }
  return {cosine, sine};
}

inline long double SinDeg(long double angleDeg) { return RotationOfDegrees(angleDeg).s; }

// Multiples 0..N of one argument, from the addition theorems.
template <int N>
struct Multiples {
  SplitReal c[N + 1];
  SplitReal s[N + 1];

  explicit Multiples(Rotation base) {
    Rotation power = base;
    c[0] = {1.0, 0.0};
    s[0] = {0.0, 0.0};
    c[1] = SplitReal::Of(base.c);
    s[1] = SplitReal::Of(base.s);
    for (int k = 2; k <= N; ++k) {
      power = Times(power, base);
      c[k] = SplitReal::Of(power.c);
      s[k] = SplitReal::Of(power.s);
    }
  }

};

// One term in compact form: coefficient in 10^-6 degree (every coefficient
// has six decimals), multiples of D, M, M', F, and the power of E.
struct CompactTerm {
  std::int32_t microDeg;
  std::int8_t d;
  std::int8_t m;
  std::int8_t mp;
  std::int8_t f;
  std::int8_t ePower;
};
constexpr long double kMicro = 1e-6L;

template <std::size_t N>
constexpr auto Compact(const SeriesTerm (&terms)[N]) {
  struct Table {
    CompactTerm term[N];
  } table{};
  for (std::size_t i = 0; i < N; ++i) {
    const long double scaled = terms[i].coefficientDeg / kMicro;
    table.term[i] = {static_cast<std::int32_t>(scaled < 0 ? scaled - 0.5L : scaled + 0.5L),
                     static_cast<std::int8_t>(terms[i].d), static_cast<std::int8_t>(terms[i].m),
                     static_cast<std::int8_t>(terms[i].mp), static_cast<std::int8_t>(terms[i].f),
                     static_cast<std::int8_t>(terms[i].ePower)};
  }
  return table;
}
constexpr auto kLongitude = Compact(kLongitudeTerms);
constexpr auto kLatitude = Compact(kLatitudeTerms);
constexpr auto kParallax = Compact(kParallaxTerms);

struct Arguments {
  Multiples<kMaxMultipleD> d;
  Multiples<kMaxMultipleM> m;
  Multiples<kMaxMultipleMp> mp;
  Multiples<kMaxMultipleF> f;
  SplitReal ePower[3];
};

// Rotation of k times one argument, k fixed at compile time.
template <int kMultiple, int N>
[[gnu::always_inline]] inline Rotation MultipleOf(const Multiples<N>& multiples) {
  static_assert(kMultiple >= -N && kMultiple <= N);
  if constexpr (kMultiple >= 0) {
    return {multiples.c[kMultiple].Load(), multiples.s[kMultiple].Load()};
  } else {
    return {multiples.c[-kMultiple].Load(), -multiples.s[-kMultiple].Load()};
  }
}

// Multiplies r by the rotation of k times one argument; an empty r (started
// false) takes that rotation as it is.
template <int kMultiple, int N>
[[gnu::always_inline]] inline void Combine(Rotation& r, bool& started,
                                           const Multiples<N>& multiples) {
  if constexpr (kMultiple != 0) {
    const Rotation factor = MultipleOf<kMultiple>(multiples);
    r = started ? Times(r, factor) : factor;
    started = true;
  }
}

// One term: coefficient * E^ePower * sin (or cos) of its argument. The
// term's multiples are constants, so that each term compiles to straight
// code with only its own factors.
template <CompactTerm kTerm, bool kCosine>
[[gnu::always_inline]] inline long double TermValue(const Arguments& args) {
  Rotation r{1.0L, 0.0L};
  bool started = false;
  Combine<kTerm.d>(r, started, args.d);
  Combine<kTerm.m>(r, started, args.m);
  Combine<kTerm.mp>(r, started, args.mp);
  Combine<kTerm.f>(r, started, args.f);
  long double value = static_cast<long double>(kTerm.microDeg);
  if constexpr (kTerm.d != 0 || kTerm.m != 0 || kTerm.mp != 0 || kTerm.f != 0) {
    value *= kCosine ? r.c : r.s;
  } else {
    static_assert(kCosine, "a constant term belongs to a cosine series");
  }
  if constexpr (kTerm.ePower != 0) {
    value *= args.ePower[kTerm.ePower].Load();
  }
  return value;
}

// Sum of one table's terms in degrees.
template <const auto& kTable, bool kCosine, std::size_t... kIndex>
long double SeriesSum(const Arguments& args, std::index_sequence<kIndex...>) {
  long double sum = 0.0L;
  ((sum += TermValue<kTable.term[kIndex], kCosine>(args)), ...);
  return sum * kMicro;
}

template <const auto& kTable, bool kCosine>
long double Series(const Arguments& args) {
  return SeriesSum<kTable, kCosine>(
      args, std::make_index_sequence<std::size(decltype(kTable.term){})>());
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
                       {SplitReal::Of(1.0L), SplitReal::Of(e), SplitReal::Of(e * e)}};

  const long double lambdaDeg = meanLongitude + Series<kLongitude, false>(args);
  const long double bDeg = Series<kLatitude, false>(args);
  const long double betaDeg =
      bDeg * (1.0L - 0.0004664L * nodeRotation.c - 0.0000754L * nodeShifted.c);
  const long double parallaxDeg = Series<kParallax, true>(args);

  *longitude = lambdaDeg * kDegToRad;
  *latitude = betaDeg * kDegToRad;
  *distance = 1.0L / SinDeg(parallaxDeg);
}
