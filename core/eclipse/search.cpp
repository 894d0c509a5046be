#include "core/eclipse/search.h"

#include <cmath>

#include "core/astro/calendar.h"
#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "core/eclipse/shadow_geometry.h"
#include "resources/strings/string_table.h"

namespace eclipse {
namespace {

// Epoch and mean lunation of the new moons, days (JD of lunation 0 is
// 1900 January 0.75933 ET).
constexpr double kNewMoonEpochJd = 2415020.75933;
constexpr double kSynodicMonthDays = 29.53058868;
// |F| limit for an eclipse, degrees, after folding into -90 ... 90.
constexpr double kLatitudeArgumentLimitDeg = 21.0;
// Solar classification: |gamma| below this the shadow axis meets the Earth.
constexpr double kCentralLimit = 0.9972;
constexpr double kHybridTermFactor = 0.00464;
// Lunar classification.
constexpr double kUmbraTotalLimit = 1.0129;
constexpr double kUmbraPartialLimit = 1.01295;
constexpr double kUmbraMagnitudeDivisor = 0.545;

constexpr double kLunationsPerYear = 12.368262;
// Julian centuries to lunations for StepToEclipse: tropical lunations per
// century, times Julian century / tropical century.
constexpr double kLunationsPerJulianCentury =
    kLunationsPerCentury * astro::kDaysPerJulianCentury / 36524.22;
// Beyond this |k| the mean-lunation formulae are meaningless.
constexpr double kMaxLunation = 500000.0;
// The node term of the instant (0.00033 day) changes T by 9.1e-9 centuries,
// and F through its T^2 and T^3 terms by less than 1e-8 degree while |T| stays
// below kPretestCenturies.
constexpr double kPretestCenturies = 150.0;
constexpr double kPretestMarginDeg = 1e-6;
// A step always meets an eclipse season within six lunations.
constexpr int kMaxStepLunations = 100;

// String numbers of the kind texts.
constexpr int kTextTotal = 1001;
constexpr int kTextAnnular = 1002;
constexpr int kTextPartial = 1004;
constexpr int kTextPenumbral = 1032;
constexpr int kTextHybrid = 1039;
constexpr int kTextNonCentral = 1112;
constexpr std::size_t kKindTextLength = 15;

// Degrees reduced to [0, 360) and turned into radians.
double ReducedRadians(double degrees) {
  constexpr double kTurnsPerDegree = 1.0 / 360.0;
  double reduced = degrees - 360.0 * std::floor(degrees * kTurnsPerDegree);
  if (reduced >= 360.0) {  // a tiny negative angle rounds up to 360
    reduced -= 360.0;
  }
  return reduced * astro::kDegToRad;
}

// The Moon's argument of latitude F at lunation K (with its phase) and time
// t: in radians reduced to [0, 2pi), and in degrees folded by half turns into
// -90 ... 90 (an eclipse needs F near 0 or 180 degrees).
struct LatitudeArgument {
  double radians;
  double foldedDeg;
};

LatitudeArgument LatitudeArgumentAt(double lunation, double t) {
  const double t2 = t * t;
  const double f =
      ReducedRadians(21.2964 + 390.67050646 * lunation - 0.0016528 * t2 - 0.00000239 * t2 * t);
  double foldedDeg = f * astro::kRadToDeg;
  while (foldedDeg < -90.0) {
    foldedDeg += 180.0;
  }
  while (foldedDeg > 90.0) {
    foldedDeg -= 180.0;
  }
  return {f, foldedDeg};
}

}  // namespace

bool EclipseList::Append(const EclipseEntry& entry) {
  if (full()) {
    return false;
  }
  entries_.push_back(entry);
  return true;
}

bool FindEclipseAtLunation(int k, double phase, double limit, bool lunar, int& kind, double& jd) {
  constexpr double kCenturiesPerLunation = 1.0 / kLunationsPerCentury;
  constexpr double kCenturiesPerDay = 1.0 / astro::kDaysPerJulianCentury;
  const double t0 = k * kCenturiesPerLunation;
  const double t0Squared = t0 * t0;
  const double node = ReducedRadians(166.56 + 132.87 * t0 - 0.009173 * t0Squared);
  const double lunation = k + phase;
  const double meanJd = kNewMoonEpochJd + kSynodicMonthDays * lunation +
                        0.0001178 * t0Squared - 0.000000155 * t0Squared * t0;

  // Most lunations are far from a node. The node term of the instant moves F
  // by less than kPretestMarginDeg, so F at the instant without it decides
  // those without evaluating that term.
  if (std::fabs(t0) < kPretestCenturies) {
    const double tMean = (meanJd - astro::kJulianDay1900) * kCenturiesPerDay;
    if (std::fabs(LatitudeArgumentAt(lunation, tMean).foldedDeg) >=
        kLatitudeArgumentLimitDeg + kPretestMarginDeg) {
      jd = meanJd;
      return false;
    }
  }

  jd = meanJd + 0.00033 * std::sin(node);
  const double t = (jd - astro::kJulianDay1900) * kCenturiesPerDay;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const LatitudeArgument latitudeArgument = LatitudeArgumentAt(lunation, t);
  if (std::fabs(latitudeArgument.foldedDeg) >= kLatitudeArgumentLimitDeg) {
    return false;
  }
  const double f = latitudeArgument.radians;

  // Sun's and Moon's mean anomalies.
  const double m = ReducedRadians(359.2242 + 29.10535608 * lunation - 0.0000333 * t2 -
                                  0.00000347 * t3);
  const double mp = ReducedRadians(306.0253 + 385.81691806 * lunation + 0.0107306 * t2 +
                                   0.00001236 * t3);
  const double sinM = std::sin(m);
  const double cosM = std::cos(m);
  const double sinMp = std::sin(mp);
  const double cosMp = std::cos(mp);
  const double sin2M = 2.0 * sinM * cosM;
  const double cos2M = cosM * cosM - sinM * sinM;
  const double sin2Mp = 2.0 * sinMp * cosMp;
  const double cos2Mp = cosMp * cosMp - sinMp * sinMp;
  const double sinMPlusMp = sinM * cosMp + cosM * sinMp;
  const double cosMPlusMp = cosM * cosMp - sinM * sinMp;
  const double sinMMinusMp = sinM * cosMp - cosM * sinMp;
  const double cosMMinusMp = cosM * cosMp + sinM * sinMp;
  const double sinF = std::sin(f);
  const double cosF = std::cos(f);
  const double sin2F = 2.0 * sinF * cosF;

  const double s = 5.19595 - 0.0048 * cosM + 0.0020 * cos2M - 0.3283 * cosMp -
                   0.0060 * cosMPlusMp + 0.0041 * cosMMinusMp;
  const double q = 0.2070 * sinM + 0.0024 * sin2M - 0.0390 * sinMp + 0.0115 * sin2Mp -
                   0.0073 * sinMPlusMp - 0.0067 * sinMMinusMp + 0.0117 * sin2F;
  // Least distance of the shadow axis from the Earth's centre, Earth radii,
  // and the radius term of the umbral cone.
  const double gamma = s * sinF + q * cosF;
  const double u = 0.0059 + 0.0046 * cosM - 0.0182 * cosMp + 0.0004 * cos2Mp -
                   0.0005 * cosMPlusMp;
  if (std::fabs(gamma) >= limit + u) {
    return false;
  }

  jd += (0.1734 - 0.000393 * t) * sinM + 0.0021 * sin2M - 0.4068 * sinMp + 0.0161 * sin2Mp -
        0.0051 * sinMPlusMp - 0.0074 * sinMMinusMp - 0.0104 * sin2F;
  if (kind != 0) {
    return true;
  }

  const double absGamma = std::fabs(gamma);
  if (!lunar) {
    if (absGamma < kCentralLimit + std::fabs(u)) {
      if (u < 0.0) {
        kind = kSolarTotalNonCentral;
      } else {
        const double omega = kHybridTermFactor * std::cos(astro::ArcSin(gamma));
        kind = u < omega ? kSolarHybridNonCentral : kSolarAnnularNonCentral;
      }
      if (absGamma < kCentralLimit) {
        kind += 1;
      }
    }
  } else {
    if ((kUmbraTotalLimit - u - absGamma) / kUmbraMagnitudeDivisor >= 1.0) {
      kind = kLunarTotal;
    } else if (absGamma < kUmbraPartialLimit - u) {
      kind = kLunarPartial;
    }
  }
  return true;
}

bool SearchEclipses(int startYear, int endYear, bool lunar, EclipseList& list) {
  list.Clear();
  const double phase = lunar ? kLunarPhase : kSolarPhase;
  const double limit = lunar ? kLunarGammaLimit : kSolarGammaLimit;
  int year = startYear;
  int k = astro::TruncToInt<int>((startYear - 1900) * kLunationsPerYear);
  do {
    int kind = 0;
    double jd = 0.0;
    if (FindEclipseAtLunation(k, phase, limit, lunar, kind, jd)) {
      const astro::DateAndHours when = astro::DateFromJulianDay(jd);
      year = when.date.year;
      EclipseEntry entry;
      entry.year = when.date.year;
      entry.month = when.date.month;
      entry.day = when.date.day;
      entry.time = astro::TruncToInt<std::int16_t>(100.0 * astro::ToPacked(when.hours));
      entry.kind = static_cast<std::int16_t>(kind);
      if (!list.Append(entry)) {
        return false;
      }
    }
    ++k;
  } while (year < endYear);
  return true;
}

std::optional<double> StepToEclipse(double t, int step, bool lunar) {
  if (step != 1 && step != -1) {
    return std::nullopt;
  }
  const double phase = lunar ? kLunarPhase : kSolarPhase;
  const double limit = lunar ? kLunarGammaLimit : kSolarGammaLimit;
  // The lunation of t: the new moon nearest to it, or for a full moon the
  // new moon before it (its lunation is k + 0.5).
  const double lunation = std::round(t * kLunationsPerJulianCentury - phase);
  if (!(std::fabs(lunation) < kMaxLunation)) {
    return std::nullopt;
  }
  int k = static_cast<int>(lunation);
  for (int i = 0; i < kMaxStepLunations; ++i) {
    k += step;
    int kind = -1;
    double jd = 0.0;
    if (FindEclipseAtLunation(k, phase, limit, lunar, kind, jd)) {
      return jd;
    }
  }
  return std::nullopt;
}

std::string EclipseKindText(const EclipseEntry& entry, bool solar) {
  if (solar) {
    const int c = entry.kind % 10;
    std::string text;
    if (!shadow::IsCentral(c) && c > 0) {
      text = res::LoadString(kTextNonCentral, kKindTextLength);
    }
    switch (shadow::Kind(c)) {
      case 0:
        return text + res::LoadString(kTextPartial, kKindTextLength);
      case 2:
        return text + res::LoadString(kTextAnnular, kKindTextLength);
      case 4:
        return text + res::LoadString(kTextHybrid, kKindTextLength);
      case 6:
        return text + res::LoadString(kTextTotal, kKindTextLength);
      default:
        return text;
    }
  }
  switch (entry.kind) {
    case kLunarPenumbral:
      return res::LoadString(kTextPenumbral, kKindTextLength);
    case kLunarPartial:
      return res::LoadString(kTextPartial, kKindTextLength);
    case kLunarTotal:
      return res::LoadString(kTextTotal, kKindTextLength);
    default:
      return {};
  }
}

std::string EclipseEntryText(const EclipseEntry& entry, bool solar) {
  const astro::CalendarDate date{entry.day, entry.month, entry.year};
  return astro::FormatDate(date) + ", ET:" + astro::RealToText(entry.time / 100.0, 5, 2) + ", " +
         EclipseKindText(entry, solar);
}

bool HasUmbralPhase(const EclipseEntry& entry) { return shadow::IsUmbral(entry.kind % 10); }

}  // namespace eclipse
