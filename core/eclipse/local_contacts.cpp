#include "core/eclipse/local_contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"
#include "core/eclipse/apparent_places.h"

namespace eclipse {

namespace {

using astro::kHoursPerCentury;
// Semidiameter (degrees) of the Moon seen from one Earth radius: the Moon's
// radius of 0.27249 Earth radii as an angle.
constexpr double kMoonSemidiameterDegAtUnitDistance = 15.612478;
using astro::kSunSemidiameterDegAtOneAu;
// Enlargement of the umbra by the atmosphere, and the Sun's semidiameter
// less its parallax (radians at one AU) in the umbra's angular radius.
constexpr double kUmbraEnlargement = 1.02;
constexpr double kSunSemidiameterLessParallaxRad = 0.0046;

// One instant of the search: UT centuries and the time of day that goes
// with it (wrapped into [0, 24) without a date).
struct Instant {
  double t = 0;
  double hours = 0;
};

Instant Advance(Instant i, double deltaHours) {
  i.t += deltaHours / kHoursPerCentury;
  i.hours += deltaHours;
  if (i.hours >= 24.0) {
    i.hours -= 24.0;
  } else if (i.hours < 0.0) {
    i.hours += 24.0;
  }
  return i;
}

struct Mark {
  bool set = false;
  Instant at;
};

// Separation of two places (hours, degrees) in degrees [0, 180].
double SeparationDeg(double ra1, double dec1, double ra2, double dec2) {
  double dRa = (ra1 - ra2) * 15.0;
  if (dRa > 180.0) {
    dRa -= 360.0;
  } else if (dRa < -180.0) {
    dRa += 360.0;
  }
  const double d1 = dec1 * astro::kDegToRad;
  const double d2 = dec2 * astro::kDegToRad;
  const double cosS =
      std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(dRa * astro::kDegToRad);
  if (std::abs(cosS) > 1.0) return 0.0;
  return std::acos(cosS) * astro::kRadToDeg;
}

}  // namespace

namespace {

// The observer's offset and what stays the same for every sample of one
// search.
struct Sampler {
  const EphemerisCache& cache;
  EclipseMode mode;
  double deltaTHours;
  const astro::ObserverPlace& place;
  astro::ObserverOffset offset;

  ObscurationSample At(double t, double timeOfDay, double* sinSunAltitude = nullptr) const;
  ObscurationSample At(const Instant& i, double* sinSunAltitude = nullptr) const {
    return At(i.t, i.hours, sinSunAltitude);
  }
};

ObscurationSample Sampler::At(double t, double timeOfDay, double* sinSunAltitude) const {
  SunMoonPlace e;
  EvalEphemeris(t + deltaTHours / kHoursPerCentury, cache, e);
  const double sunDistAu = e.sunDistEarthRadii / kEarthRadiiPerAu;
  ObscurationSample r;

  if (mode == EclipseMode::kLunar) {
    double shadowRa = e.sunRaHours - 12.0;
    if (shadowRa < 0) shadowRa += 24.0;
    const double shadowDec = -e.sunDecDeg;
    r.separation = SeparationDeg(e.moonRaHours, e.moonDecDeg, shadowRa, shadowDec);
    const double moonSd = kMoonSemidiameterDegAtUnitDistance / e.moonDistEarthRadii;
    const double umbra =
        kUmbraEnlargement *
        std::atan(1.0 / e.moonDistEarthRadii - kSunSemidiameterLessParallaxRad / sunDistAu) *
        astro::kRadToDeg;
    r.obscuration = astro::DiskOverlap(umbra, moonSd, r.separation);
    r.sunUp = true;
    return r;
  }

  const double theta = astro::GreenwichSiderealTime(t, timeOfDay) + place.longitude / 15.0;
  const double h = astro::SinAltitude(theta, e.sunRaHours, e.sunDecDeg, place);
  double moonRa = e.moonRaHours;
  double moonDec = e.moonDecDeg;
  astro::TopocentricPlace(theta, moonRa, moonDec, e.moonDistEarthRadii, offset);
  double sunRa = e.sunRaHours;
  double sunDec = e.sunDecDeg;
  astro::TopocentricPlace(theta, sunRa, sunDec, e.sunDistEarthRadii, offset);
  r.separation = SeparationDeg(moonRa, moonDec, sunRa, sunDec);

  // Observer to Moon by the law of cosines in the triangle Earth's centre,
  // observer (at one Earth radius), Moon; h is the sine of the altitude.
  const double dMoon = e.moonDistEarthRadii;
  const double observerToMoon = std::sqrt(dMoon * dMoon - 1.0 + h * h) - h;
  const double moonSd = kMoonSemidiameterDegAtUnitDistance / observerToMoon;
  const double sunSd = kSunSemidiameterDegAtOneAu / sunDistAu;
  r.obscuration = astro::DiskOverlap(moonSd, sunSd, r.separation);
  r.sunUp = h >= 0.0;
  if (sinSunAltitude != nullptr) *sinSunAltitude = h;
  return r;
}

// Upper bounds over the whole cache window (solar mode), from the Chebyshev
// series themselves: |f'(x)| <= sum j^2 |c_j| and |f(x) - c_0/2| <= sum |c_j|
// (j >= 1) on [-1, 1]. They let the search step over instants at which
// nothing can happen: the Sun stays on one side of the horizon, or the disks
// stay apart.
struct MotionBounds {
  double separationDegPerHour = 0;  // of the topocentric centres
  double sinAltitudePerHour = 0;    // of the Sun
  double radiiSumDeg = 0;           // both semidiameters
};

struct SeriesBounds {
  double min = 0;
  double max = 0;
  double ratePerHour = 0;
};

SeriesBounds BoundsOfSeries(const EphemerisCache& cache, int q) {
  const auto& c = cache.series[static_cast<std::size_t>(q)];
  double spread = 0;
  double rate = 0;
  for (int j = 1; j < kChebyshevTerms; ++j) {
    const double a = std::abs(c[static_cast<std::size_t>(j)]);
    spread += a;
    rate += static_cast<double>(j * j) * a;
  }
  return {c[0] / 2.0 - spread, c[0] / 2.0 + spread, rate / cache.halfSpan / kHoursPerCentury};
}

// Earth's rotation against the stars, degrees per hour, rounded up.
constexpr double kSiderealRateDegPerHour = 15.05;
// Margin on every rate bound, for what the bounds above leave out (the
// sidereal time's day seam, rounding).
constexpr double kRateSafety = 1.5;

MotionBounds BoundsOf(const EphemerisCache& cache) {
  // Angular rate (radians/hour) of a body seen from the observer: the body
  // moves by |dr| + r |du| and the observer by at most one Earth radius times
  // the rotation, all seen from at least r - 1.
  auto topocentricRate = [&](int ra, int dec, int dist, double& geoRateRad) {
    const SeriesBounds a = BoundsOfSeries(cache, ra);
    const SeriesBounds d = BoundsOfSeries(cache, dec);
    const SeriesBounds r = BoundsOfSeries(cache, dist);
    geoRateRad = (15.0 * a.ratePerHour + d.ratePerHour) * astro::kDegToRad;
    return (r.ratePerHour + r.max * geoRateRad + kSiderealRateDegPerHour * astro::kDegToRad) /
           (r.min - 1.0);
  };
  double moonGeo = 0;
  double sunGeo = 0;
  const double moonTopo = topocentricRate(kMoonRa, kMoonDec, kMoonDist, moonGeo);
  const double sunTopo = topocentricRate(kSunRa, kSunDec, kSunDist, sunGeo);
  const double moonDistMin = BoundsOfSeries(cache, kMoonDist).min;
  const double sunDistMin = BoundsOfSeries(cache, kSunDist).min;

  MotionBounds b;
  if (!(moonDistMin > 2.0) || !(sunDistMin > 2.0)) return b;  // no leaps: the bounds fail
  b.separationDegPerHour = kRateSafety * (moonTopo + sunTopo) * astro::kRadToDeg;
  b.sinAltitudePerHour = kRateSafety * (kSiderealRateDegPerHour * astro::kDegToRad + sunGeo);
  b.radiiSumDeg = kMoonSemidiameterDegAtUnitDistance / (moonDistMin - 1.0) +
                  kSunSemidiameterDegAtOneAu / (sunDistMin / kEarthRadiiPerAu);
  return b;
}

// Number of the following steps over which the Sun provably stays on the
// side of the horizon it is on and, with the Sun up, the disks provably stay
// apart (obscuration 0). 0 when nothing can be proved.
long LeapSteps(const ObscurationSample& o, double sinSunAltitude, const MotionBounds& b,
               double stepHours) {
  // An absolute margin in degrees and in the sine of the altitude.
  constexpr double kMargin = 1e-6;
  constexpr double kMaxSteps = 1e6;
  if (!(b.separationDegPerHour > 0) || !(b.sinAltitudePerHour > 0)) return 0;
  double steps = 0;
  const double altitudeStep = b.sinAltitudePerHour * stepHours;
  if (o.sunUp) {
    const double bySun = (sinSunAltitude - kMargin) / altitudeStep;
    const double byDisks =
        (o.separation - b.radiiSumDeg - kMargin) / (b.separationDegPerHour * stepHours);
    steps = std::min(bySun, byDisks);
  } else {
    steps = (-sinSunAltitude - kMargin) / altitudeStep;
  }
  if (!(steps >= 1.0)) return 0;
  return static_cast<long>(std::min(steps, kMaxSteps));
}

// The search's window and its samples.
struct Search {
  Sampler sampler;
  Instant start;
  double tEnd = 0;
  MotionBounds bounds;
};

// Samples stepped over with the Sun up: the first instant and its number in
// the pass, how many, the separations of the samples before and after them
// and how much the separation can change from one sample to the next.
struct SunUpLeap {
  Instant first;
  long firstIndex = 0;
  long count = 0;
  double separationBefore = 0;
  double separationAfter = std::numeric_limits<double>::infinity();  // none: the window ended
  double changePerStep = 0;

  // The least separation the j-th stepped-over sample can have.
  double LeastSeparation(long j) const {
    return std::max(separationBefore - static_cast<double>(j + 1) * changePerStep,
                    separationAfter - static_cast<double>(count - j) * changePerStep);
  }
};

struct CoarseContacts {
  Mark c1, c2, c3, c4, sunset;
  double pMax = 0;
  double sMin = 100;
  Instant sMinAt;
  long sMinIndex = -1;  // number of the sMinAt sample in the pass
  Instant last;
  std::vector<SunUpLeap> sunUpLeaps;  // their separations are not in sMin
};

// What one sample of the one-minute pass marks: the smallest separation
// and the maximum with the Sun up, the contacts, and the provisional bracket
// of the maximum of a partial phase (prev and pPrev, uPrev: the sample
// before).
void MarkCoarseSample(CoarseContacts& c, const ObscurationSample& o, const Instant& cur,
                      long index, const Instant& prev, double pPrev, bool uPrev) {
  const double p = o.obscuration;
  const bool u = o.sunUp;
  if (u) {
    if (o.separation < c.sMin) {
      c.sMin = o.separation;
      c.sMinAt = cur;
      c.sMinIndex = index;
    }
    c.pMax = std::max(c.pMax, p);
  }
  if (!c.c1.set && p > 0 && u) c.c1 = {true, cur};
  if (!c.c2.set && p == 100.0 && u) c.c2 = {true, cur};
  if (c.c2.set && !c.c3.set && p < 100.0 && u) c.c3 = {true, cur};
  if (c.c1.set && !c.c4.set && p <= 0 && u) c.c4 = {true, cur};
  if (c.c1.set && !c.sunset.set && !u) c.sunset = {true, cur};
  if (uPrev && (p < pPrev || (pPrev > 0 && !u)) && !c.c2.set) {
    c.c2 = {true, prev};
    c.c3 = {true, cur};
  }
}

// One-minute pass over the window: the contacts, the maximum, the smallest
// separation. Instants before the first contact at which nothing can happen
// are stepped over without sampling; every instant is still reached by the
// same additions, so the marks are those of a pass that samples them all.
CoarseContacts CoarsePass(const Search& s) {
  CoarseContacts c;
  double pPrev = -2;
  bool uPrev = false;
  Instant prev = s.start;
  c.last = s.start;
  long index = 0;
  for (Instant cur = s.start;;) {
    double h = 0;
    const ObscurationSample o = s.sampler.At(cur, &h);
    const double p = o.obscuration;
    const bool u = o.sunUp;
    if (!c.sunUpLeaps.empty() &&
        c.sunUpLeaps.back().firstIndex + c.sunUpLeaps.back().count == index) {
      c.sunUpLeaps.back().separationAfter = o.separation;
    }
    MarkCoarseSample(c, o, cur, index, prev, pPrev, uPrev);
    // Before the first contact only the horizon and the separation matter.
    long leap = (!c.c1.set && s.sampler.mode == EclipseMode::kSolar)
                    ? LeapSteps(o, h, s.bounds, kCoarseStepHours)
                    : 0;
    pPrev = p;
    uPrev = u;
    prev = cur;
    c.last = cur;
    cur = Advance(cur, kCoarseStepHours);
    ++index;
    if (c.c4.set || (p == 0 && c.sunset.set) || cur.t > s.tEnd) break;
    SunUpLeap run;
    run.first = cur;
    run.firstIndex = index;
    run.separationBefore = o.separation;
    run.changePerStep = s.bounds.separationDegPerHour * kCoarseStepHours;
    for (; leap > 0 && cur.t <= s.tEnd; --leap, ++run.count, ++index) {
      // A stepped-over sample: obscuration 0 with the Sun up, or the Sun down
      // (its obscuration is then never looked at).
      pPrev = 0;
      prev = cur;
      c.last = cur;
      cur = Advance(cur, kCoarseStepHours);
    }
    if (u && run.count > 0) c.sunUpLeaps.push_back(run);
    if (cur.t > s.tEnd) break;
  }
  return c;
}

// Without an eclipse the smallest separation with the Sun up is the answer:
// the stepped-over samples that could hold a smaller one (or an equal one
// earlier) are sampled now, so sMin and sMinAt are those of the full pass.
void ResolveSmallestSeparation(const Search& s, CoarseContacts& c) {
  for (const SunUpLeap& run : c.sunUpLeaps) {
    Instant at = run.first;
    for (long j = 0; j < run.count; ++j, at = Advance(at, kCoarseStepHours)) {
      if (run.LeastSeparation(j) > c.sMin) continue;
      const double separation = s.sampler.At(at).separation;
      const long index = run.firstIndex + j;
      if (separation < c.sMin || (separation == c.sMin && index < c.sMinIndex)) {
        c.sMin = separation;
        c.sMinAt = at;
        c.sMinIndex = index;
      }
    }
  }
}

// Where the fine pass starts looking for each contact.
struct FineTargets {
  Instant c2, c3, c4;
  bool c2Known = false;
  Instant remembered;
};

// Moves every coarse mark one coarse step back (not before the window: the
// ephemeris holds nothing there) and fixes the targets of the fine pass.
FineTargets PrepareFinePass(const Search& s, CoarseContacts& c) {
  if (!c.c4.set) c.c4 = c.sunset;
  // Still in eclipse when the window ended: the fine pass ends there too and
  // the fourth contact stays unknown.
  const Instant c4Coarse = c.c4.set ? c.c4.at : c.last;
  if (!c.c3.set && c.c4.set) c.c3 = {true, Advance(c.c4.at, -kCoarseStepHours)};
  for (Mark* m : {&c.c1, &c.c2, &c.c3, &c.c4}) {
    if (!m->set) continue;
    m->at = Advance(m->at, -kCoarseStepHours);
    if (m->at.t < s.start.t) m->at = s.start;
  }
  FineTargets f;
  f.c4 = c.c4.set ? c.c4.at : Advance(c4Coarse, -kCoarseStepHours);
  f.c3 = c.c3.at;
  f.c2Known = c.c2.set;
  f.c2 = c.c2.at;
  f.remembered = c.c3.set ? c.c3.at : f.c4;
  return f;
}

// A jump never leads back behind the instant just examined: when two coarse
// contacts fall within one coarse step (a phase of less than a minute, an
// eclipse in progress at sunrise) going back would order the contacts wrongly.
Instant JumpTo(const Instant& target, const Instant& cur) {
  return target.t > cur.t ? target : cur;
}

// Fine pass of 0.9 s from one coarse step before the first contact, jumping
// ahead to the next coarse contact once a contact is found. Leaves in
// remembered the instant the clock is left at.
void FinePass(const Search& s, CoarseContacts& c, FineTargets& f) {
  const double fineEnd = s.tEnd + kCoarseStepHours / kHoursPerCentury;
  auto done = [&](const Instant& i) { return (i.t > f.c4.t && c.c4.set) || i.t > fineEnd; };
  Instant cur = c.c1.at;
  c.c1.set = false;
  // The fourth contact ends the pass only once this pass has seen it: the
  // coarse mark lies one coarse step before the contact, and a pass that
  // reaches it without a jump (an eclipse still growing at sunset, a phase
  // ending within a minute of the maximum) would end there, early.
  c.c4.set = false;
  double pPrev = -2;
  for (;;) {
    double h = 0;
    const ObscurationSample o = s.sampler.At(cur, &h);
    const double p = o.sunUp ? o.obscuration : -1.0;
    c.pMax = std::max(c.pMax, p);
    Instant next = cur;
    if (p < pPrev && !c.c2.set && f.c4.t > cur.t) {
      f.remembered = cur;
      next = JumpTo(f.c4, cur);
      c.c4.set = false;
    }
    if (c.c1.set && p <= 0) c.c4 = {true, cur};
    if (c.c2.set && !c.c3.set && p < 100.0) {
      c.c3 = {true, cur};
      f.remembered = cur;
      next = JumpTo(f.c4, cur);
      c.c4.set = false;
    }
    if (!c.c2.set && p == 100.0) {
      c.c2 = {true, cur};
      f.remembered = cur;
      next = JumpTo(f.c3, cur);
      c.c3.set = false;
    }
    if (!c.c1.set && p > 0) {
      c.c1 = {true, cur};
      if (f.c2Known) next = JumpTo(f.c2, cur);
      c.c2.set = false;
    }
    pPrev = p;
    // Before the first contact, with the Sun up and the disks apart, the
    // following samples change nothing while that provably lasts.
    long leap = (s.sampler.mode == EclipseMode::kSolar && !c.c1.set && o.sunUp && p == 0 &&
                 !(c.c2.set && !c.c3.set))
                    ? LeapSteps(o, h, s.bounds, kFineStepHours)
                    : 0;
    cur = Advance(next, kFineStepHours);
    if (done(cur)) break;
    for (; leap > 0; --leap) {
      pPrev = 0;
      cur = Advance(cur, kFineStepHours);
      if (done(cur)) return;
    }
  }
}

}  // namespace

ObscurationSample ObscurationAt(const EphemerisCache& cache, EclipseMode mode, double t,
                                double timeOfDay, double deltaTHours,
                                const astro::ObserverPlace& place) {
  const Sampler sampler{cache, mode, deltaTHours, place, astro::ObserverOffsetOf(place)};
  return sampler.At(t, timeOfDay);
}

ContactTimes LocalContacts(LocalState& state, EclipseMode mode, double deltaTHours) {
  astro::MeanObliquity(state.clock.date, state.context);
  const Instant start{astro::CenturiesFromDate(state.clock.date, state.clock.hours),
                      state.clock.hours};
  ApparentPlacesSource source(state.routines, state.context);
  EphemerisCache cache;
  FitEphemeris(start.t + deltaTHours / kHoursPerCentury, cache, source);
  const Search search{{cache, mode, deltaTHours, state.place, astro::ObserverOffsetOf(state.place)},
                      start,
                      start.t + kContactWindowHours / kHoursPerCentury,
                      BoundsOf(cache)};

  CoarseContacts coarse = CoarsePass(search);
  ContactTimes result;
  if (coarse.pMax == 0) {
    ResolveSmallestSeparation(search, coarse);
    if (coarse.sMin < 100) state.clock = astro::DateFromCenturies(coarse.sMinAt.t);
    return result;
  }

  FineTargets targets = PrepareFinePass(search, coarse);
  FinePass(search, coarse, targets);

  state.clock = astro::DateFromCenturies(targets.remembered.t);
  result.first = coarse.c1.set ? coarse.c1.at.hours : -1;
  result.second = coarse.c2.set ? coarse.c2.at.hours : -1;
  result.third = coarse.c3.set ? coarse.c3.at.hours : -1;
  result.fourth = coarse.c4.set ? coarse.c4.at.hours : -1;
  result.maxObscuration = coarse.pMax;
  // The horizon cut a contact when the disks overlapped with the Sun down
  // one fine step before the first contact, or at the fourth (whose sample
  // counts as uneclipsed only because the Sun is down).
  if (mode == EclipseMode::kSolar && coarse.c1.set) {
    const Instant before = Advance(coarse.c1.at, -kFineStepHours);
    if (before.t >= start.t) {
      const ObscurationSample o = search.sampler.At(before);
      result.firstAtSunrise = !o.sunUp && o.obscuration > 0;
    }
  }
  if (mode == EclipseMode::kSolar && coarse.c4.set) {
    const ObscurationSample o = search.sampler.At(coarse.c4.at);
    result.fourthAtSunset = !o.sunUp && o.obscuration > 0;
  }
  return result;
}

}  // namespace eclipse
