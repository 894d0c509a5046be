// The lunar library: MONDEXAKT, the Moon's geocentric ecliptic position from
// the truncated series in lunar_series_terms.h, in extended (80-bit) reals.
//
// Speed. The sines and cosines of D, M, M' and F are formed once; every
// multiple and every combined argument of the 126 terms follows from them by
// the addition theorems. Evaluated directly are only those four, the node and
// its shifted form, the two long-period arguments and the parallax. The
// argument of each term is split into a part d*D + m'*M', whose rotations are
// formed once for all three series, and a part m*M + f*F common to a group
// of terms; the terms with the opposite common part join the same group
// (see Merge), and a group's two sums are turned by the common angle at the
// end.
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
  // Sets the value in place. On x86 this is written in x87 instructions,
  // so that the compiler can neither forward the value in a register (it
  // would spill as a slow 80-bit store) nor keep it alive past this point.
  // x - hi is exact and has at most 11 significant bits.
  void Store(long double x) {
#if defined(__x86_64__) || defined(__i386__)
    __asm__("fstl %0\n\tfsubl %0\n\tfstpl %1" : "=m"(hi), "=m"(lo) : "t"(x) : "st");
#else
    hi = static_cast<double>(x);
    lo = static_cast<double>(x - static_cast<long double>(hi));
#endif
  }
  // The value, read afresh from memory at each use: otherwise the compiler
  // keeps it (or folds a constant) as an extended real in slow memory.
  long double Load() const {
    const volatile double& h = hi;
    const volatile double& l = lo;
    return static_cast<long double>(h) + static_cast<long double>(l);
  }
  // The value as a plain read, for callers that keep values from being
  // shared themselves (see Fresh).
  long double Value() const { return static_cast<long double>(hi) + static_cast<long double>(lo); }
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
// The angle is split into j steps of 1.40625 degrees (a 64th of a right
// angle) and a rest r of at most 0.703125 degrees (0.0123 radian); the
// subtraction is exact. The rotation of r comes from its Taylor series
// (through r^7 and r^8; remainders below 1.5e-21 relative), that of j steps
// from a table, both to the last bit of an extended real. (The C library's
// extended sine is about ten times slower.)

constexpr long double kStepDeg = 1.40625L;
constexpr int kStepsPerTurn = 256;
constexpr int kStepsPerQuadrant = 64;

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
// terms of the others stay below 1e-9 relative, so that a double's rounding
// of them stays below 1e-25.
constexpr SplitReal kInverse3Factorial = SplitReal::Of(1.0L / 6.0L);
constexpr double kInverse5Factorial = 1.0 / 120.0;
constexpr double kInverse7Factorial = 1.0 / 5040.0;
constexpr double kInverse4Factorial = 1.0 / 24.0;
constexpr double kInverse6Factorial = 1.0 / 720.0;
constexpr double kInverse8Factorial = 1.0 / 40320.0;

// The number of steps is rounded in the x87 unit itself by the sum with
// 1.5 * 2^63 (exact for fewer than 2^62 steps, with the unit's 64-bit
// precision and rounding to nearest), so that the rest does not wait for a
// trip through the integer unit; the table index follows from it in
// parallel. Beyond 2^53 steps the angle is meaningless and the table entry
// 0 is taken.
constexpr double kStepsPerDegree = 1.0 / 1.40625;  // rounded: chooses j only
constexpr double kRoundingShift = 0x1.8p63;
constexpr double kMaxSteps = 0x1p53;

// Rotation of angleDeg + correctionDeg for a correction below 0.05 degree:
// the steps are counted from angleDeg alone, so that the table entry need
// not wait for the correction, and the correction joins the exact rest (a
// rest of up to 0.753 degree keeps the remainders below 3e-21 relative).
template <bool kCorrected = true>
[[gnu::always_inline]] inline Rotation RotationOfDegrees(long double angleDeg,
                                                         long double correctionDeg) {
  const long double j = (angleDeg * kStepsPerDegree + kRoundingShift) - kRoundingShift;
  long double rest = angleDeg - kStepDeg * j;
  if constexpr (kCorrected) rest += correctionDeg;
  const long double x = rest * kDegToRad.Load();
  const long double z = x * x;
  long double sine = kInverse5Factorial - z * kInverse7Factorial;
  sine = x - x * z * (kInverse3Factorial.Load() - z * sine);
  long double cosine =
      kInverse4Factorial - z * (kInverse6Factorial - z * kInverse8Factorial);
  cosine = 1.0L - z * (0.5L - z * cosine);
  const double steps = static_cast<double>(j);
  const long long jj = std::fabs(steps) < kMaxSteps ? static_cast<long long>(steps) : 0;
  const auto index = static_cast<unsigned>(static_cast<unsigned long long>(jj) % kStepsPerTurn);
  const Rotation step{kStepRotations.c[index].Load(), kStepRotations.s[index].Load()};
  return Times(step, Rotation{cosine, sine});
}

[[gnu::always_inline]] inline Rotation RotationOfDegrees(long double angleDeg) {
  return RotationOfDegrees<false>(angleDeg, 0.0L);
}

[[gnu::always_inline]] inline long double SinDeg(long double angleDeg) {
  return RotationOfDegrees(angleDeg).s;
}

// sin of an angle in degrees; angles up to 1.5 degrees (0.0262 radian), the
// Moon's horizontal parallax always, by the Taylor series alone, through x^11
// (remainder below 1e-29 relative); larger ones as SinDeg.
constexpr long double kSmallAngleDeg = 1.5L;
constexpr double kInverse9Factorial = 1.0 / 362880.0;
constexpr double kInverse11Factorial = 1.0 / 39916800.0;

[[gnu::always_inline]] inline long double SinSmallDeg(long double angleDeg) {
  if (!(std::fabs(angleDeg) <= kSmallAngleDeg)) return SinDeg(angleDeg);
  const long double x = angleDeg * kDegToRad.Load();
  const long double z = x * x;
  long double sine = kInverse5Factorial -
                     z * (kInverse7Factorial - z * (kInverse9Factorial - z * kInverse11Factorial));
  return x - x * z * (kInverse3Factorial.Load() - z * sine);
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
template <int kMultiple, bool kPlain = false, int N>
[[gnu::always_inline]] inline Rotation MultipleOf(const Multiples<N>& multiples) {
  static_assert(kMultiple >= -N && kMultiple <= N);
  constexpr int k = kMultiple >= 0 ? kMultiple : -kMultiple;
  const long double c = kPlain ? multiples.c[k].Value() : multiples.c[k].Load();
  const long double s = kPlain ? multiples.s[k].Value() : multiples.s[k].Load();
  return {c, kMultiple >= 0 ? s : -s};
}

constexpr SplitReal kMicro = SplitReal::Of(1e-6L);

// --- Terms merged by their common angle ---------------------------------------
//
// A term's argument d*D + m*M + m'*M' + f*F is split into psi = d*D + m'*M'
// and phi = m*M + f*F. Both are brought to a canonical sign (psi: d > 0, or
// d = 0 and m' >= 0; phi likewise in m and f); a sine term changes sign with
// its argument, a cosine term does not. Terms of equal |phi| and equal power
// of E form a group, and within a group the two terms with psi + phi and
// psi - phi share one pair of products:
//   a sin(psi + phi) + b sin(psi - phi) = (a + b) sin psi cos phi + (a - b) cos psi sin phi,
//   a cos(psi + phi) + b cos(psi - phi) = (a + b) cos psi cos phi - (a - b) sin psi sin phi.
// So a group's sum is cos phi * P + sin phi * Q (sine series) or
// cos phi * P - sin phi * Q (cosine series), with P the sum of (a + b) times
// the same function of psi and Q that of (a - b) times the other one.

// Coefficients are integers of 10^-6 degree (every coefficient has six
// decimals); their sums and differences stay below 2^24 and are exact floats.
struct MergedTerm {
  std::int32_t p;  // (a + b): factor of sin psi (sine series) or cos psi (cosine series)
  std::int32_t q;  // (a - b): factor of the other function of psi
  int d;
  int mp;
};

struct MergedGroup {
  int m;  // phi = m*M + f*F, canonical sign
  int f;
  int ePower;
  std::size_t begin;  // first term of the group, one past its last
  std::size_t end;
};

template <std::size_t N>
struct MergedTable {
  MergedTerm term[N];
  std::size_t termCount;
  MergedGroup group[N];
  std::size_t groupCount;
};

constexpr bool Negative(int a, int b) { return a < 0 || (a == 0 && b < 0); }

constexpr std::int32_t MicroDegrees(long double coefficientDeg) {
  const long double scaled = coefficientDeg * 1e6L;
  return static_cast<std::int32_t>(scaled < 0 ? scaled - 0.5L : scaled + 0.5L);
}

template <std::size_t N>
constexpr MergedTable<N> Merge(const SeriesTerm (&terms)[N], bool cosine) {
  // Canonical form of every term: psi, |phi|, side of phi (+1 or -1), coefficient.
  struct Canonical {
    int d, mp, m, f, ePower, side;
    std::int32_t micro;
  };
  Canonical canon[N]{};
  for (std::size_t i = 0; i < N; ++i) {
    const SeriesTerm& t = terms[i];
    Canonical c{t.d, t.mp, t.m, t.f, t.ePower, +1, MicroDegrees(t.coefficientDeg)};
    if (Negative(c.d, c.mp)) {  // the whole argument changes sign
      c.d = -c.d;
      c.mp = -c.mp;
      c.m = -c.m;
      c.f = -c.f;
      if (!cosine) c.micro = -c.micro;
    }
    if (Negative(c.m, c.f)) {
      c.m = -c.m;
      c.f = -c.f;
      c.side = -1;
    }
    canon[i] = c;
  }
  MergedTable<N> table{};
  // Groups in the order of their first term; within a group, psi in the
  // order of its first term.
  for (std::size_t i = 0; i < N; ++i) {
    bool seen = false;
    for (std::size_t g = 0; g < table.groupCount; ++g) {
      const MergedGroup& group = table.group[g];
      seen = seen || (group.m == canon[i].m && group.f == canon[i].f &&
                      group.ePower == canon[i].ePower);
    }
    if (seen) continue;
    MergedGroup group{canon[i].m, canon[i].f, canon[i].ePower, table.termCount, table.termCount};
    for (std::size_t j = i; j < N; ++j) {
      const Canonical& c = canon[j];
      if (c.m != group.m || c.f != group.f || c.ePower != group.ePower) continue;
      std::size_t k = group.begin;
      while (k < table.termCount && (table.term[k].d != c.d || table.term[k].mp != c.mp)) ++k;
      if (k == table.termCount) table.term[table.termCount++] = {0, 0, c.d, c.mp};
      // Without phi, psi + phi and psi - phi are the same argument: all of
      // the coefficient goes to P (Q is multiplied by sin 0).
      const bool plus = c.side > 0 || (c.m == 0 && c.f == 0);
      table.term[k].p += c.micro;
      table.term[k].q += (c.m == 0 && c.f == 0) ? 0 : (plus ? c.micro : -c.micro);
    }
    group.end = table.termCount;
    table.group[table.groupCount++] = group;
  }
  return table;
}

constexpr auto kLongitude = Merge(kLongitudeTerms, false);
constexpr auto kLatitude = Merge(kLatitudeTerms, false);
constexpr auto kParallax = Merge(kParallaxTerms, true);

// The combinations d*D + m'*M' with both multiples non-zero that some term
// uses; their rotations are formed once per call.
struct CombinationList {
  int d[64];
  int mp[64];
  int count;
};

constexpr CombinationList kCombinations = [] {
  CombinationList list{};
  auto add = [&list](const auto& table) {
    for (std::size_t i = 0; i < table.termCount; ++i) {
      const MergedTerm& t = table.term[i];
      if (t.d == 0 || t.mp == 0) continue;
      bool known = false;
      for (int j = 0; j < list.count; ++j) {
        known = known || (list.d[j] == t.d && list.mp[j] == t.mp);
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

// Which functions of each combination some term reads.
struct CombinationUse {
  bool c[64];
  bool s[64];
};

template <const auto& kTable, bool kCosine>
constexpr void MarkUse(CombinationUse& use) {
  for (std::size_t g = 0; g < kTable.groupCount; ++g) {
    const MergedGroup& group = kTable.group[g];
    const bool turned = group.m != 0 || group.f != 0;
    for (std::size_t i = group.begin; i < group.end; ++i) {
      const MergedTerm& t = kTable.term[i];
      const int index = CombinationIndex(t.d, t.mp);
      if (index < 0) continue;
      const bool useP = t.p != 0;
      const bool useQ = turned && t.q != 0;
      if (kCosine ? useP : useQ) use.c[index] = true;
      if (kCosine ? useQ : useP) use.s[index] = true;
    }
  }
}

constexpr CombinationUse kCombinationUse = [] {
  CombinationUse use{};
  MarkUse<kLongitude, false>(use);
  MarkUse<kLatitude, false>(use);
  MarkUse<kParallax, true>(use);
  return use;
}();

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
    // Each multiple of D from the one before it and D itself read afresh.
    constexpr auto kAll = std::make_index_sequence<kCombinations.count>();
    Rotation dk = elongation;
    StoreCombinations<1>(dk, kAll);
    dk = Times(dk, MultipleOf<1>(d));
    StoreCombinations<2>(dk, kAll);
    dk = Times(dk, MultipleOf<1>(d));
    StoreCombinations<3>(dk, kAll);
    dk = Times(dk, MultipleOf<1>(d));
    StoreCombinations<4>(dk, kAll);
    ePower[0] = {1.0, 0.0};
    ePower[1].Store(e);
    ePower[2].Store(e * e);
  }

  // The combinations with k times D, from that multiple held in registers;
  // only the functions some term reads.
  template <int kD, std::size_t... kI>
  [[gnu::always_inline]] void StoreCombinations(Rotation dMultiple, std::index_sequence<kI...>) {
    (StoreCombination<kD, kI>(dMultiple), ...);
  }
  template <int kD, std::size_t kI>
  [[gnu::always_inline]] void StoreCombination(Rotation dMultiple) {
    if constexpr (kCombinations.d[kI] == kD) {
      constexpr bool kWantC = kCombinationUse.c[kI];
      constexpr bool kWantS = kCombinationUse.s[kI];
      const Rotation a = dMultiple;
      const Rotation b = MultipleOf<kCombinations.mp[kI]>(mp);
      if constexpr (kWantC) combinationC[kI].Store(a.c * b.c - a.s * b.s);
      if constexpr (kWantS) combinationS[kI].Store(a.s * b.c + a.c * b.s);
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
    return {kWantC ? args.combinationC[index].Value() : 0.0L,
            kWantS ? args.combinationS[index].Value() : 0.0L};
  } else if constexpr (kD != 0) {
    return MultipleOf<kD, true>(args.d);
  } else if constexpr (kMp != 0) {
    return MultipleOf<kMp, true>(args.mp);
  } else {
    return {1.0L, 0.0L};
  }
}

// The same arguments under a name the compiler cannot see through, one per
// group (kTag): values read through it are read where they are used and
// never shared with another group, which would keep them alive in the x87
// registers and spill them as slow 80-bit stores.
template <std::size_t kTag>
[[gnu::always_inline]] inline const Arguments& Fresh(const Arguments& args) {
  const Arguments* p = &args;
  __asm__("" : "+r"(p) : "i"(kTag));
  return *p;
}

// Adds one merged term to the group's sums P and Q (see above).
template <MergedTerm kTerm, bool kCosine, bool kWantQ>
[[gnu::always_inline]] inline void AddTerm(const Arguments& args, long double& p,
                                           long double& q) {
  constexpr bool kPsiZero = kTerm.d == 0 && kTerm.mp == 0;  // sin psi = 0, cos psi = 1
  constexpr bool kUseP = kTerm.p != 0 && !(kPsiZero && !kCosine);
  constexpr bool kUseQ = kWantQ && kTerm.q != 0 && !(kPsiZero && kCosine);
  constexpr bool kWantC = kCosine ? kUseP : kUseQ;
  constexpr bool kWantS = kCosine ? kUseQ : kUseP;
  if constexpr (kWantC || kWantS) {
    const Rotation x = PartialRotation<kTerm.d, kTerm.mp, kWantC, kWantS>(args);
    if constexpr (kUseP) p += static_cast<long double>(kTerm.p) * (kCosine ? x.c : x.s);
    if constexpr (kUseQ) q += static_cast<long double>(kTerm.q) * (kCosine ? x.s : x.c);
  }
}

template <const auto& kTable, std::size_t kBegin, bool kCosine, bool kWantQ, std::size_t... kI>
[[gnu::always_inline]] inline void AddTerms(const Arguments& args, long double& p,
                                            long double& q, std::index_sequence<kI...>) {
  (AddTerm<kTable.term[kBegin + kI], kCosine, kWantQ>(args, p, q), ...);
}

// Sum of one group in 10^-6 degree.
template <const auto& kTable, std::size_t kGroup, bool kCosine>
[[gnu::always_inline]] inline long double GroupSum(const Arguments& shared) {
  constexpr MergedGroup kG = kTable.group[kGroup];
  constexpr bool kTurned = kG.m != 0 || kG.f != 0;
  const Arguments& args = Fresh<sizeof(kTable) * 64 + kGroup>(shared);
  long double p = 0.0L;
  long double q = 0.0L;
  AddTerms<kTable, kG.begin, kCosine, kTurned>(args, p, q,
                                               std::make_index_sequence<kG.end - kG.begin>());
  long double sum = p;
  if constexpr (kTurned) {
    Rotation phi{1.0L, 0.0L};
    if constexpr (kG.m != 0 && kG.f != 0) {
      phi = Times(MultipleOf<kG.m, true>(args.m), MultipleOf<kG.f, true>(args.f));
    } else if constexpr (kG.m != 0) {
      phi = MultipleOf<kG.m, true>(args.m);
    } else {
      phi = MultipleOf<kG.f, true>(args.f);
    }
    sum = kCosine ? p * phi.c - q * phi.s : p * phi.c + q * phi.s;
  }
  if constexpr (kG.ePower != 0) {
    sum *= args.ePower[kG.ePower].Value();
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

// c0 + c1*T + c2*T^2 + c3*T^3. c0, c1 and c2 are kept to their full
// extended value; c3 (at most 1.44e-5) is kept as a double: its rounding
// (1.1e-16 of its size) moves a mean element by less than 1/50 of its last
// bit within a hundred centuries. Terms of coefficient 0 are left out.
struct Cubic {
  SplitReal c0, c1, c2;
  double c3;
};

constexpr Cubic MakeCubic(long double c0, long double c1, long double c2, long double c3) {
  return {SplitReal::Of(c0), SplitReal::Of(c1), SplitReal::Of(c2), static_cast<double>(c3)};
}

template <const Cubic& kP>
[[gnu::always_inline]] inline long double Evaluate(long double t, long double t2, long double t3) {
  long double value = kP.c0.Load() + kP.c1.Load() * t;
  if constexpr (kP.c2.hi != 0.0) value += kP.c2.Load() * t2;
  if constexpr (kP.c3 != 0.0) value += kP.c3 * t3;
  return value;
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
  const long double meanLongitude = Evaluate<kMeanLongitude>(t, t2, t3);
  const long double sunAnomaly = Evaluate<kSunAnomaly>(t, t2, t3);
  const long double moonAnomaly = Evaluate<kMoonAnomaly>(t, t2, t3);
  const long double elongation = Evaluate<kElongation>(t, t2, t3);
  const long double latitudeArgument = Evaluate<kLatitudeArgument>(t, t2, t3);
  const long double node = Evaluate<kNode>(t, t2, t3);

  // Long-period corrections (the node itself is not corrected).
  const long double a = SinDeg(Evaluate<kArgumentA>(t, t2, t3));
  const long double v = k.amplitudeV.Load() * SinDeg(Evaluate<kArgumentV>(t, t2, t3));
  const Rotation nodeRotation = RotationOfDegrees(node);
  const Rotation nodeShifted = RotationOfDegrees(node + Evaluate<kNodeShift>(t, t2, t3));
  const long double sinNode = nodeRotation.s;

  // Eccentricity factor of the terms in M.
  const long double e = 1.0L - k.e1.Load() * t - k.e2.Load() * t2;

  const Arguments args(
      RotationOfDegrees(elongation, k.dA.Load() * a + v + k.dS.Load() * sinNode),
      RotationOfDegrees(sunAnomaly, -(k.mA.Load() * a)),
      RotationOfDegrees(moonAnomaly, k.mpA.Load() * a + v + k.mpS.Load() * sinNode),
      RotationOfDegrees(latitudeArgument,
                        v - k.fS.Load() * sinNode - k.fShifted.Load() * nodeShifted.s),
      e);

  const long double lambdaDeg = (meanLongitude + (k.lpA.Load() * a + v + k.lpS.Load() * sinNode)) +
                                Series<kLongitude, false>(args);
  const long double bDeg = Series<kLatitude, false>(args);
  const long double betaDeg =
      bDeg * (1.0L - k.beta1.Load() * nodeRotation.c - k.beta2.Load() * nodeShifted.c);
  const long double parallaxDeg = Series<kParallax, true>(args);

  *longitude = lambdaDeg * kDegToRad.Load();
  *latitude = betaDeg * kDegToRad.Load();
  *distance = 1.0L / SinSmallDeg(parallaxDeg);
}
