#include "eclipse/local_contacts.h"

#include <algorithm>
#include <cmath>

#include "astro/geometry.h"
#include "astro/math_util.h"
#include "astro/transforms.h"
#include "eclipse/apparent_places.h"

namespace eclipse {

namespace {

constexpr double kHoursPerCentury = 876600.0;
// Semidiameter (degrees) of the Moon seen from one Earth radius: the Moon's
// radius of 0.27249 Earth radii as an angle.
constexpr double kMoonSemidiameterDegAtUnitDistance = 15.612478;
// Semidiameter of the Sun at one astronomical unit, degrees (959.63").
constexpr double kSunSemidiameterDegAtOneAu = 0.266564;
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

void RollClock(astro::DateAndHours& clock) {
  while (clock.hours < 0.0) {
    clock.hours += 24.0;
    astro::AddDays(clock.date, -1);
  }
  while (clock.hours >= 24.0) {
    clock.hours -= 24.0;
    astro::AddDays(clock.date, 1);
  }
}

ObscurationSample ObscurationAt(const EphemerisCache& cache, EclipseMode mode, double t,
                                double timeOfDay, double deltaTHours,
                                const astro::ObserverPlace& place) {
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
  astro::TopocentricPlace(theta, moonRa, moonDec, e.moonDistEarthRadii, place);
  double sunRa = e.sunRaHours;
  double sunDec = e.sunDecDeg;
  astro::TopocentricPlace(theta, sunRa, sunDec, e.sunDistEarthRadii, place);
  r.separation = SeparationDeg(moonRa, moonDec, sunRa, sunDec);

  // Observer to Moon by the law of cosines in the triangle Earth's centre,
  // observer (at one Earth radius), Moon; h is the sine of the altitude.
  const double dMoon = e.moonDistEarthRadii;
  const double observerToMoon = std::sqrt(dMoon * dMoon - 1.0 + h * h) - h;
  const double moonSd = kMoonSemidiameterDegAtUnitDistance / observerToMoon;
  const double sunSd = kSunSemidiameterDegAtOneAu / sunDistAu;
  r.obscuration = astro::DiskOverlap(moonSd, sunSd, r.separation);
  r.sunUp = h >= 0.0;
  return r;
}

ContactTimes LocalContacts(LocalState& state, EclipseMode mode, double deltaTHours) {
  astro::MeanObliquity(state.clock.date, state.context);
  const Instant start{astro::CenturiesFromDate(state.clock.date, state.clock.hours),
                      state.clock.hours};
  const double tEnd = start.t + kContactWindowHours / kHoursPerCentury;
  ApparentPlacesSource source(state.routines, state.context);
  EphemerisCache cache;
  FitEphemeris(start.t + deltaTHours / kHoursPerCentury, cache, source);

  auto sample = [&](const Instant& i) {
    return ObscurationAt(cache, mode, i.t, i.hours, deltaTHours, state.place);
  };

  // Coarse pass.
  Mark c1, c2, c3, c4, sunset;
  double pMax = 0;
  double sMin = 100;
  Instant sMinAt;
  double pPrev = -2;
  bool uPrev = false;
  Instant prev = start;
  Instant last = start;
  for (Instant cur = start;;) {
    const ObscurationSample o = sample(cur);
    const double p = o.obscuration;
    const bool u = o.sunUp;
    if (u) {
      if (o.separation < sMin) {
        sMin = o.separation;
        sMinAt = cur;
      }
      pMax = std::max(pMax, p);
    }
    if (!c1.set && p > 0 && u) c1 = {true, cur};
    if (!c2.set && p == 100.0 && u) c2 = {true, cur};
    if (c2.set && !c3.set && p < 100.0 && u) c3 = {true, cur};
    if (c1.set && !c4.set && p <= 0 && u) c4 = {true, cur};
    if (c1.set && !sunset.set && !u) sunset = {true, cur};
    // Provisional bracket of the maximum of a partial phase.
    if (uPrev && (p < pPrev || (pPrev > 0 && !u)) && !c2.set) {
      c2 = {true, prev};
      c3 = {true, cur};
    }
    pPrev = p;
    uPrev = u;
    prev = cur;
    last = cur;
    cur = Advance(cur, kCoarseStepHours);
    if (c4.set || (p == 0 && sunset.set) || cur.t > tEnd) break;
  }

  if (!c4.set) c4 = sunset;
  // Still in eclipse when the window ended: the fine pass ends there too and
  // the fourth contact stays unknown.
  const Instant c4Coarse = c4.set ? c4.at : last;
  if (!c3.set && c4.set) c3 = {true, Advance(c4.at, -kCoarseStepHours)};

  ContactTimes result;
  if (pMax == 0) {
    if (sMin < 100) state.clock = astro::DateFromCenturies(sMinAt.t);
    return result;
  }

  // Fine pass, from one coarse step before each coarse contact, but not from
  // before the window (the ephemeris holds nothing there).
  for (Mark* m : {&c1, &c2, &c3, &c4}) {
    if (!m->set) continue;
    m->at = Advance(m->at, -kCoarseStepHours);
    if (m->at.t < start.t) m->at = start;
  }
  const Instant c4Target = c4.set ? c4.at : Advance(c4Coarse, -kCoarseStepHours);
  const Instant c3Target = c3.at;
  const bool c2Known = c2.set;
  const Instant c2Target = c2.at;
  Instant remembered = c3.set ? c3.at : c4Target;
  const double fineEnd = tEnd + kCoarseStepHours / kHoursPerCentury;

  // A jump never leads back behind the instant just examined: when two
  // coarse contacts fall within one coarse step (a phase of less than a
  // minute, an eclipse in progress at sunrise) going back would order the
  // contacts wrongly.
  auto jumpTo = [](const Instant& target, const Instant& cur) {
    return target.t > cur.t ? target : cur;
  };

  Instant cur = c1.at;
  c1.set = false;
  pPrev = -2;
  for (;;) {
    const ObscurationSample o = sample(cur);
    const double p = o.sunUp ? o.obscuration : -1.0;
    pMax = std::max(pMax, p);
    Instant next = cur;
    if (p < pPrev && !c2.set && c4Target.t > cur.t) {
      remembered = cur;
      next = jumpTo(c4Target, cur);
      c4.set = false;
    }
    if (c1.set && p <= 0) c4 = {true, cur};
    if (c2.set && !c3.set && p < 100.0) {
      c3 = {true, cur};
      remembered = cur;
      next = jumpTo(c4Target, cur);
      c4.set = false;
    }
    if (!c2.set && p == 100.0) {
      c2 = {true, cur};
      remembered = cur;
      next = jumpTo(c3Target, cur);
      c3.set = false;
    }
    if (!c1.set && p > 0) {
      c1 = {true, cur};
      if (c2Known) next = jumpTo(c2Target, cur);
      c2.set = false;
    }
    pPrev = p;
    cur = Advance(next, kFineStepHours);
    if (cur.t > c4Target.t && c4.set) break;
    if (cur.t > fineEnd) break;
  }

  state.clock = astro::DateFromCenturies(remembered.t);
  result.first = c1.set ? c1.at.hours : -1;
  result.second = c2.set ? c2.at.hours : -1;
  result.third = c3.set ? c3.at.hours : -1;
  result.fourth = c4.set ? c4.at.hours : -1;
  result.maxObscuration = pMax;
  return result;
}

}  // namespace eclipse
