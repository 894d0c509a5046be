// The lunar library: MONDEXAKT, the Moon's geocentric ecliptic position from
// the truncated series in lunar_series_terms.h, in extended (80-bit) reals.
//
// Speed. The sines and cosines of D, M, M' and F are formed once; every
// multiple and every combined argument of the 126 terms follows from them by
// the addition theorems. Evaluated directly are only those four, the node and
// its shifted form, the two long-period arguments and the parallax. The terms
// of a series are summed in groups of equal multiples of M and F and equal
// power of E: within a group only the part d*D + m'*M' of the argument varies,
// its rotations are formed once for all three series, and the group's sums of
// sines and cosines are turned by the group's common angle at the end.
// Nothing is allocated; the tables are constants of the code.
//
// On x86-64 an extended real is loaded from or stored to memory by a slow
// microcoded instruction, while a double moves in one cheap step. Values kept
// in memory between steps, the constants included, are therefore held as the
// exact sum of two doubles (SplitReal), and the series coefficients as
// integers of 10^-6 degree.
#include "lunar_lib/lunor.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "lunar_lib/lunar_series_terms.h"

namespace lunar {
namespace {

// An extended real as the exact sum hi + lo of two doubles: hi holds the
// upper 53 bits of the 64-bit significand, lo the remaining 11.
struct SplitReal {
  double hi;
  double lo;

  static constexpr SplitReal Of(long double x) {
    const double hi = static_cast<double>(x);
    return {hi, static_cast<double>(x - hi)};
  }
  // Sets the value in place (a returned pair would be copied through a
  // temporary that the processor cannot forward).
  void Store(long double x) {
    volatile double& h = hi;
    volatile double& l = lo;
    h = static_cast<double>(x);
    l = static_cast<double>(x - static_cast<long double>(h));
  }
  // The value, read afresh from memory at each use: otherwise the compiler
  // keeps it (or folds a constant) as an extended real in slow memory.
  long double Load() const {
    const volatile double& h = hi;
    const volatile double& l = lo;
    return static_cast<long double>(h) + static_cast<long double>(l);
  }
};

constexpr long double kDegToRadValue = 0.017453292519943295769L;  // pi/180
constexpr SplitReal kDegToRad = SplitReal::Of(kDegToRadValue);

// cos x + i sin x of one argument, combined by complex multiplication.
struct Rotation {
  long double c;
  long double s;
};

[[gnu::always_inline]] constexpr Rotation Times(Rotation a, Rotation b) {
  return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// --- Sine and cosine of an angle in degrees --------------------------------
//
// The angle is split into j steps of 5.625 degrees (a sixteenth of a right
// angle) and a rest r of at most 2.8125 degrees; the subtraction is exact. The rotation of r comes from its Taylor series (through
// r^9 and r^10; remainders below 2e-21 relative), that of j steps from a
// table, both to the last bit of an extended real. (The C library's extended
// sine is about ten times slower.)

constexpr long double kStepDeg = 5.625L;
constexpr int kStepsPerTurn = 64;
constexpr int kStepsPerQuadrant = 16;

// sin and cos for |x| <= pi/4 by their Taylor series through x^19 and x^18
// (remainders below 1.2e-22 and 3.3e-21): only for building the table.
constexpr Rotation TaylorRotation(long double x) {
  const long double z = x * x;
  long double sine = 0.0L;
  long double cosine = 0.0L;
  long double inverseFactorial[20] = {};
  long double factorial = 1.0L;
  for (int n = 0; n < 20; ++n) {
    factorial *= (n == 0 ? 1 : n);
    inverseFactorial[n] = 1.0L / factorial;
  }
  for (int n = 19; n >= 1; n -= 2) {
    sine = inverseFactorial[n] - z * sine;
    cosine = inverseFactorial[n - 1] - z * cosine;
  }
  return {cosine, sine * x};
}

struct StepTable {
  SplitReal c[kStepsPerTurn];
  SplitReal s[kStepsPerTurn];
};

constexpr StepTable kStepRotations = [] {
  StepTable table{};
  for (int j = 0; j < kStepsPerTurn; ++j) {
    const int quadrant = j / kStepsPerQuadrant;
    const int step = j % kStepsPerQuadrant;
    Rotation r{};
    if (step <= kStepsPerQuadrant / 2) {
      r = TaylorRotation(step * kStepDeg * kDegToRadValue);
    } else {  // cos and sin of 90 degrees minus the complement
      const Rotation complement =
          TaylorRotation((kStepsPerQuadrant - step) * kStepDeg * kDegToRadValue);
      r = {complement.s, complement.c};
    }
    for (int q = 0; q < quadrant; ++q) {
      r = {-r.s, r.c};  // a further right angle
    }
    table.c[j] = SplitReal::Of(r.c);
    table.s[j] = SplitReal::Of(r.s);
  }
  return table;
}();

// Taylor coefficients of the rest: 1/3! needs its full extended value; the
// terms of the others stay below 3e-7, so that a double's rounding of them
// stays below 1e-22.
constexpr SplitReal kInverse3Factorial = SplitReal::Of(1.0L / 6.0L);
constexpr double kInverse5Factorial = 1.0 / 120.0;
constexpr double kInverse7Factorial = 1.0 / 5040.0;
constexpr double kInverse9Factorial = 1.0 / 362880.0;
constexpr double kInverse4Factorial = 1.0 / 24.0;
constexpr double kInverse6Factorial = 1.0 / 720.0;
constexpr double kInverse8Factorial = 1.0 / 40320.0;
constexpr double kInverse10Factorial = 1.0 / 3628800.0;

// Beyond this many steps the angle is meaningless; it is not reduced then.
constexpr double kMaxSteps = 1e18;

[[gnu::always_inline]] inline Rotation RotationOfDegrees(long double angleDeg) {
  constexpr double kStepsPerDegree = 1.0 / 5.625;
  const double steps = static_cast<double>(angleDeg) * kStepsPerDegree;
  const long long j =
      std::fabs(steps) < kMaxSteps ? static_cast<long long>(steps + (steps < 0 ? -0.5 : 0.5)) : 0;
  const long double x = (angleDeg - kStepDeg * static_cast<long double>(j)) * kDegToRad.Load();
  const long double z = x * x;
  long double sine = kInverse5Factorial - z * (kInverse7Factorial - z * kInverse9Factorial);
  sine = x - x * z * (kInverse3Factorial.Load() - z * sine);
  long double cosine =
      kInverse4Factorial - z * (kInverse6Factorial - z * (kInverse8Factorial - z * kInverse10Factorial));
  cosine = 1.0L - z * (0.5L - z * cosine);
  const auto index = static_cast<unsigned>(static_cast<unsigned long long>(j) % kStepsPerTurn);
  const Rotation step{kStepRotations.c[index].Load(), kStepRotations.s[index].Load()};
  return Times(step, Rotation{cosine, sine});
}

[[gnu::always_inline]] inline long double SinDeg(long double angleDeg) {
  return RotationOfDegrees(angleDeg).s;
}

// --- Arguments of the series -------------------------------------------------

// Multiples 0..N of one argument, from the addition theorems.
template <int N>
struct Multiples {
  SplitReal c[N + 1];
  SplitReal s[N + 1];

  explicit Multiples(Rotation base) {
    Rotation power = base;
    c[0] = {1.0, 0.0};
    s[0] = {0.0, 0.0};
    c[1].Store(base.c);
    s[1].Store(base.s);
    for (int k = 2; k <= N; ++k) {
      power = Times(power, base);
      c[k].Store(power.c);
      s[k].Store(power.s);
    }
  }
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

// One term in compact form: coefficient in 10^-6 degree (every coefficient
// has six decimals), multiples of D, M, M', F, and the power of E.
struct CompactTerm {
  std::int32_t microDeg;
  int d;
  int m;
  int mp;
  int f;
  int ePower;
};
constexpr SplitReal kMicro = SplitReal::Of(1e-6L);

constexpr bool SameGroup(const CompactTerm& a, const CompactTerm& b) {
  return a.m == b.m && a.f == b.f && a.ePower == b.ePower;
}

constexpr bool GroupBefore(const CompactTerm& a, const CompactTerm& b) {
  if (a.m != b.m) return a.m < b.m;
  if (a.f != b.f) return a.f < b.f;
  return a.ePower < b.ePower;
}

// A table's terms ordered by group (equal m, f and power of E), with the
// first index of every group and one past the last.
template <std::size_t N>
struct GroupedTerms {
  CompactTerm term[N];
  std::size_t groupStart[N + 1];
  std::size_t groupCount;
};

template <std::size_t N>
constexpr GroupedTerms<N> Group(const SeriesTerm (&terms)[N]) {
  GroupedTerms<N> grouped{};
  for (std::size_t i = 0; i < N; ++i) {
    const long double scaled = terms[i].coefficientDeg * 1e6L;
    grouped.term[i] = {static_cast<std::int32_t>(scaled < 0 ? scaled - 0.5L : scaled + 0.5L),
                       terms[i].d, terms[i].m, terms[i].mp, terms[i].f, terms[i].ePower};
  }
  for (std::size_t i = 1; i < N; ++i) {  // stable insertion sort
    for (std::size_t j = i; j > 0 && GroupBefore(grouped.term[j], grouped.term[j - 1]); --j) {
      const CompactTerm swap = grouped.term[j];
      grouped.term[j] = grouped.term[j - 1];
      grouped.term[j - 1] = swap;
    }
  }
  grouped.groupCount = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (i == 0 || !SameGroup(grouped.term[i], grouped.term[i - 1])) {
      grouped.groupStart[grouped.groupCount++] = i;
    }
  }
  grouped.groupStart[grouped.groupCount] = N;
  return grouped;
}

constexpr auto kLongitude = Group(kLongitudeTerms);
constexpr auto kLatitude = Group(kLatitudeTerms);
constexpr auto kParallax = Group(kParallaxTerms);

// The combinations d*D + m'*M' with both multiples non-zero that some term
// uses; their rotations are formed once per call.
struct CombinationList {
  int d[64];
  int mp[64];
  int count;
};

constexpr CombinationList kCombinations = [] {
  CombinationList list{};
  auto add = [&list](const auto& grouped) {
    for (const CompactTerm& t : grouped.term) {
      if (t.d == 0 || t.mp == 0) continue;
      bool known = false;
      for (int i = 0; i < list.count; ++i) {
        known = known || (list.d[i] == t.d && list.mp[i] == t.mp);
      }
      if (!known) {
        list.d[list.count] = t.d;
        list.mp[list.count] = t.mp;
        ++list.count;
      }
    }
  };
  add(kLongitude);
  add(kLatitude);
  add(kParallax);
  return list;
}();
static_assert(kCombinations.count <= 64);

constexpr int CombinationIndex(int d, int mp) {
  for (int i = 0; i < kCombinations.count; ++i) {
    if (kCombinations.d[i] == d && kCombinations.mp[i] == mp) return i;
  }
  return -1;
}

struct Arguments {
  Multiples<kMaxMultipleM> m;
  Multiples<kMaxMultipleMp> mp;
  Multiples<kMaxMultipleF> f;
  Multiples<kMaxMultipleD> d;
  SplitReal combinationC[kCombinations.count];
  SplitReal combinationS[kCombinations.count];
  SplitReal ePower[3];

  Arguments(Rotation elongation, Rotation sunAnomaly, Rotation moonAnomaly,
            Rotation latitudeArgument, long double e)
      : m(sunAnomaly), mp(moonAnomaly), f(latitudeArgument), d(elongation) {
    // The multiples of D as the Multiples above form them, kept in registers.
    constexpr auto kAll = std::make_index_sequence<kCombinations.count>();
    const Rotation d2 = Times(elongation, elongation);
    const Rotation d3 = Times(d2, elongation);
    StoreCombinations<1>(elongation, kAll);
    StoreCombinations<2>(d2, kAll);
    StoreCombinations<3>(d3, kAll);
    StoreCombinations<4>(Times(d3, elongation), kAll);
    ePower[0] = {1.0, 0.0};
    ePower[1].Store(e);
    ePower[2].Store(e * e);
  }

  // The combinations with k times D, from that multiple held in registers.
  template <int kD, std::size_t... kI>
  [[gnu::always_inline]] void StoreCombinations(Rotation dMultiple, std::index_sequence<kI...>) {
    (StoreCombination<kD, kI>(dMultiple), ...);
  }
  template <int kD, std::size_t kI>
  [[gnu::always_inline]] void StoreCombination(Rotation dMultiple) {
    if constexpr (kCombinations.d[kI] == kD) {
      const Rotation r = Times(dMultiple, MultipleOf<kCombinations.mp[kI]>(mp));
      combinationC[kI].Store(r.c);
      combinationS[kI].Store(r.s);
    }
  }
};

// Rotation of the part d*D + m'*M' of a term's argument; only the parts the
// caller needs (wantC, wantS) are read.
template <int kD, int kMp, bool kWantC, bool kWantS>
[[gnu::always_inline]] inline Rotation PartialRotation(const Arguments& args) {
  if constexpr (kD != 0 && kMp != 0) {
    constexpr int index = CombinationIndex(kD, kMp);
    static_assert(index >= 0);
    return {kWantC ? args.combinationC[index].Load() : 0.0L,
            kWantS ? args.combinationS[index].Load() : 0.0L};
  } else if constexpr (kD != 0) {
    return MultipleOf<kD>(args.d);
  } else if constexpr (kMp != 0) {
    return MultipleOf<kMp>(args.mp);
  } else {
    return {1.0L, 0.0L};
  }
}

// Adds one term's coefficient times the sine and cosine of its part
// d*D + m'*M' to the sums the group needs.
template <CompactTerm kTerm, bool kWantC, bool kWantS>
[[gnu::always_inline]] inline void AddTerm(const Arguments& args, long double& sumC,
                                           long double& sumS) {
  constexpr long double kCoefficient = kTerm.microDeg;
  const Rotation x = PartialRotation<kTerm.d, kTerm.mp, kWantC, kWantS>(args);
  if constexpr (kWantC) sumC += kCoefficient * x.c;
  if constexpr (kWantS) sumS += kCoefficient * x.s;
}

template <const auto& kTable, std::size_t kBegin, bool kWantC, bool kWantS, std::size_t... kI>
[[gnu::always_inline]] inline void AddTerms(const Arguments& args, long double& sumC,
                                            long double& sumS, std::index_sequence<kI...>) {
  (AddTerm<kTable.term[kBegin + kI], kWantC, kWantS>(args, sumC, sumS), ...);
}

// Sum of one group in degrees: sum of coefficient * E^ePower * sin (or cos)
// of d*D + m*M + m'*M' + f*F over the group's terms.
template <const auto& kTable, std::size_t kGroup, bool kCosine>
[[gnu::always_inline]] inline long double GroupSum(const Arguments& args) {
  constexpr std::size_t kBegin = kTable.groupStart[kGroup];
  constexpr std::size_t kEnd = kTable.groupStart[kGroup + 1];
  constexpr CompactTerm kFirst = kTable.term[kBegin];
  constexpr bool kTurned = kFirst.m != 0 || kFirst.f != 0;
  // Which sums the group needs: with the common angle phi,
  // sin(X + phi) = sin X cos phi + cos X sin phi and
  // cos(X + phi) = cos X cos phi - sin X sin phi.
  constexpr bool kWantS = kTurned || !kCosine;
  constexpr bool kWantC = kTurned || kCosine;

  long double sumC = 0.0L;
  long double sumS = 0.0L;
  AddTerms<kTable, kBegin, kWantC, kWantS>(args, sumC, sumS,
                                           std::make_index_sequence<kEnd - kBegin>());

  long double sum = 0.0L;
  if constexpr (!kTurned) {
    sum = kCosine ? sumC : sumS;
  } else {
    Rotation phi{1.0L, 0.0L};
    if constexpr (kFirst.m != 0 && kFirst.f != 0) {
      phi = Times(MultipleOf<kFirst.m>(args.m), MultipleOf<kFirst.f>(args.f));
    } else if constexpr (kFirst.m != 0) {
      phi = MultipleOf<kFirst.m>(args.m);
    } else {
      phi = MultipleOf<kFirst.f>(args.f);
    }
    sum = kCosine ? sumC * phi.c - sumS * phi.s : sumS * phi.c + sumC * phi.s;
  }
  if constexpr (kFirst.ePower != 0) {
    sum *= args.ePower[kFirst.ePower].Load();
  }
  return sum;
}

template <const auto& kTable, bool kCosine, std::size_t... kG>
[[gnu::always_inline]] inline long double GroupSums(const Arguments& args,
                                                    std::index_sequence<kG...>) {
  long double sum = 0.0L;
  ((sum += GroupSum<kTable, kG, kCosine>(args)), ...);
  return sum;
}

// The whole series of one table, in degrees.
template <const auto& kTable, bool kCosine>
long double Series(const Arguments& args) {
  return GroupSums<kTable, kCosine>(args, std::make_index_sequence<kTable.groupCount>()) *
         kMicro.Load();
}

// --- Mean elements -------------------------------------------------------------

struct Cubic {
  SplitReal c0, c1, c2, c3;
};

constexpr Cubic MakeCubic(long double c0, long double c1, long double c2, long double c3) {
  return {SplitReal::Of(c0), SplitReal::Of(c1), SplitReal::Of(c2), SplitReal::Of(c3)};
}

[[gnu::always_inline]] inline long double Evaluate(const Cubic& p, long double t, long double t2,
                                                   long double t3) {
  return p.c0.Load() + p.c1.Load() * t + p.c2.Load() * t2 + p.c3.Load() * t3;
}

// Degrees and Julian centuries since JD 2415020.0 (ET).
constexpr Cubic kMeanLongitude = MakeCubic(270.434164L, 481267.8831L, -0.001133L, 0.0000019L);
constexpr Cubic kSunAnomaly = MakeCubic(358.475833L, 35999.0498L, -0.000150L, -0.0000033L);
constexpr Cubic kMoonAnomaly = MakeCubic(296.104608L, 477198.8491L, 0.009192L, 0.0000144L);
constexpr Cubic kElongation = MakeCubic(350.737486L, 445267.1142L, -0.001436L, 0.0000019L);
constexpr Cubic kLatitudeArgument = MakeCubic(11.250889L, 483202.0251L, -0.003211L, -0.0000003L);
constexpr Cubic kNode = MakeCubic(259.183275L, -1934.1420L, 0.002078L, 0.0000022L);
// Arguments of the long-period corrections, and the shifted node.
constexpr Cubic kArgumentA = MakeCubic(51.2L, 20.2L, 0.0L, 0.0L);
constexpr Cubic kArgumentV = MakeCubic(346.560L, 132.870L, -0.0091731L, 0.0L);
constexpr Cubic kNodeShift = MakeCubic(275.05L, -2.30L, 0.0L, 0.0L);

// Coefficients of the long-period corrections (degrees) and of E.
struct Corrections {
  SplitReal amplitudeV, lpA, lpS, mA, mpA, mpS, dA, dS, fS, fShifted;
  SplitReal e1, e2, beta1, beta2;
};
constexpr Corrections kCorrection{
    SplitReal::Of(0.003964L),   SplitReal::Of(0.000233L),  SplitReal::Of(0.001964L),
    SplitReal::Of(0.001778L),   SplitReal::Of(0.000817L),  SplitReal::Of(0.002541L),
    SplitReal::Of(0.002011L),   SplitReal::Of(0.001964L),  SplitReal::Of(0.024691L),
    SplitReal::Of(0.004328L),   SplitReal::Of(0.002495L),  SplitReal::Of(0.00000752L),
    SplitReal::Of(0.0004664L),  SplitReal::Of(0.0000754L)};

}  // namespace
}  // namespace lunar

extern "C" void MONDEXAKT(long double t, long double* longitude, long double* latitude,
                          long double* distance) {
  using namespace lunar;
  const Corrections& k = kCorrection;
  const long double t2 = t * t;
  const long double t3 = t2 * t;

  // Mean elements, degrees.
  long double meanLongitude = Evaluate(kMeanLongitude, t, t2, t3);
  long double sunAnomaly = Evaluate(kSunAnomaly, t, t2, t3);
  long double moonAnomaly = Evaluate(kMoonAnomaly, t, t2, t3);
  long double elongation = Evaluate(kElongation, t, t2, t3);
  long double latitudeArgument = Evaluate(kLatitudeArgument, t, t2, t3);
  const long double node = Evaluate(kNode, t, t2, t3);

  // Long-period corrections (the node itself is not corrected).
  const long double a = SinDeg(Evaluate(kArgumentA, t, t2, t3));
  const long double v = k.amplitudeV.Load() * SinDeg(Evaluate(kArgumentV, t, t2, t3));
  const Rotation nodeRotation = RotationOfDegrees(node);
  const Rotation nodeShifted = RotationOfDegrees(node + Evaluate(kNodeShift, t, t2, t3));
  const long double sinNode = nodeRotation.s;
  meanLongitude += k.lpA.Load() * a + v + k.lpS.Load() * sinNode;
  sunAnomaly -= k.mA.Load() * a;
  moonAnomaly += k.mpA.Load() * a + v + k.mpS.Load() * sinNode;
  elongation += k.dA.Load() * a + v + k.dS.Load() * sinNode;
  latitudeArgument += v - k.fS.Load() * sinNode - k.fShifted.Load() * nodeShifted.s;

  // Eccentricity factor of the terms in M.
  const long double e = 1.0L - k.e1.Load() * t - k.e2.Load() * t2;

  const Arguments args(RotationOfDegrees(elongation), RotationOfDegrees(sunAnomaly),
                       RotationOfDegrees(moonAnomaly), RotationOfDegrees(latitudeArgument), e);

  const long double lambdaDeg = meanLongitude + Series<kLongitude, false>(args);
  const long double bDeg = Series<kLatitude, false>(args);
  const long double betaDeg =
      bDeg * (1.0L - k.beta1.Load() * nodeRotation.c - k.beta2.Load() * nodeShifted.c);
  const long double parallaxDeg = Series<kParallax, true>(args);

  *longitude = lambdaDeg * kDegToRad.Load();
  *latitude = betaDeg * kDegToRad.Load();
  *distance = 1.0L / SinDeg(parallaxDeg);
}
