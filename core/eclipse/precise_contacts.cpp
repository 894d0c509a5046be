#include "core/eclipse/precise_contacts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"
#include "core/eclipse/apparent_places.h"
#include "core/eclipse/local_circumstances.h"

namespace eclipse {

namespace {

using astro::kHoursPerCentury;
constexpr double kArcsecToRad = astro::kDegToRad / 3600.0;
constexpr double kScanStepHours = 1.0 / 60.0;
// Brackets are shrunk below this; the contacts are then good to 0.1 s
// wherever the ephemeris is.
constexpr double kToleranceHours = 0.05 / 3600.0;
// IERS Conventions (2003) flattening of the Earth.
constexpr double kEarthFlattening = 1.0 / 298.25642;
// The Sun's radius in Earth radii at the program's astronomical unit.
const double kSunRadiusEarthRadii =
    kEarthRadiiPerAu * std::sin(astro::kSunSemidiameterArcsecAtOneAu * kArcsecToRad);

astro::Vec3 Direction(double raHours, double decDeg, double scale) {
  const double a = raHours * 15.0 * astro::kDegToRad;
  const double d = decDeg * astro::kDegToRad;
  return {scale * std::cos(d) * std::cos(a), scale * std::cos(d) * std::sin(a),
          scale * std::sin(d)};
}

astro::Vec3 Minus(const astro::Vec3& a, const astro::Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(const astro::Vec3& a, const astro::Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

double Length(const astro::Vec3& a) {
  return std::sqrt(Dot(a, a));
}

// Angle between two vectors, radians, accurate also for small angles.
double Angle(const astro::Vec3& a, const astro::Vec3& b) {
  const astro::Vec3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(Length(c), Dot(a, b));
}

// Nutation in longitude, radians, to about 0.5" (Meeus, "Astronomical
// Algorithms", ch. 22, the four largest terms): enough for the equation of
// the equinoxes, whose error of 0.03 s of time moves the observer by 15 m.
double NutationInLongitude(double t) {
  const astro::NutationAngles n = astro::NutationArguments(t);
  const double sunMeanLongitude = (279.696678 + 36000.768925 * t) * astro::kDegToRad;
  return (-17.20 * std::sin(n.moonNode) - 1.32 * std::sin(2.0 * sunMeanLongitude) -
          0.23 * std::sin(2.0 * n.moonMeanLongitude) + 0.21 * std::sin(2.0 * n.moonNode)) *
         kArcsecToRad;
}

struct Disks {
  double outer = 0;       // separation less the sum of the semidiameters (MoonEarthRP), rad
  double inner = 0;       // separation less their difference (MoonEarthRU), rad
  double separation = 0;  // of the centres, rad
  double moonSdOuter = 0;
  double moonSdInner = 0;
  double sunSd = 0;
  double sunAltitudeSin = 0;  // of the Sun's centre, topocentric, geometric
};

// The topocentric disks at the place over one 12-hour cache window.
class TopocentricDisks {
 public:
  TopocentricDisks(const EphemerisCache& cache, const LocalState& state, double deltaTHours,
                   double startT, double startHours)
      : cache_(cache),
        model_(state.model),
        deltaTCenturies_(deltaTHours / kHoursPerCentury),
        startT_(startT),
        startHours_(startHours) {
    const double lat = state.place.latitude * astro::kDegToRad;
    const double u = std::atan((1.0 - kEarthFlattening) * std::tan(lat));
    rhoCos_ = std::cos(u);
    rhoSin_ = (1.0 - kEarthFlattening) * std::sin(u);
    cosLat_ = std::cos(lat);
    sinLat_ = std::sin(lat);
    longitudeHours_ = state.place.longitude / 15.0;
    // The obliquity of the cache's places, for the equation of the equinoxes.
    cosObliquity_ = state.context.cosObliquity;
  }

  Disks At(double t) const {
    SunMoonPlace e;
    EvalEphemeris(t + deltaTCenturies_, cache_, e);
    const double hours = startHours_ + (t - startT_) * kHoursPerCentury;
    const double equationOfEquinoxesHours =
        NutationInLongitude(t + deltaTCenturies_) * cosObliquity_ * astro::kRadToDeg / 15.0;
    const double theta =
        (astro::GreenwichSiderealTime(t, hours) + longitudeHours_ + equationOfEquinoxesHours) *
        15.0 * astro::kDegToRad;
    const astro::Vec3 observer{rhoCos_ * std::cos(theta), rhoCos_ * std::sin(theta), rhoSin_};
    const astro::Vec3 vertical{cosLat_ * std::cos(theta), cosLat_ * std::sin(theta), sinLat_};

    const astro::Vec3 moon =
        Minus(Direction(e.moonRaHours, e.moonDecDeg, e.moonDistEarthRadii), observer);
    const astro::Vec3 sun =
        Minus(Direction(e.sunRaHours, e.sunDecDeg, e.sunDistEarthRadii), observer);
    const double moonDist = Length(moon);
    const double sunDist = Length(sun);
    Disks d;
    d.separation = Angle(moon, sun);
    d.moonSdOuter = std::asin(model_.moonRadiusPenumbra / moonDist);
    d.moonSdInner = std::asin(model_.moonRadiusUmbra / moonDist);
    d.sunSd = std::asin(kSunRadiusEarthRadii / sunDist);
    d.outer = d.separation - (d.moonSdOuter + d.sunSd);
    d.inner = d.separation - std::abs(d.moonSdInner - d.sunSd);
    d.sunAltitudeSin = Dot(sun, vertical) / sunDist;
    return d;
  }

 private:
  const EphemerisCache& cache_;
  ShadowModel model_;
  double deltaTCenturies_;
  double startT_;
  double startHours_;
  double rhoCos_ = 1;
  double rhoSin_ = 0;
  double cosLat_ = 1;
  double sinLat_ = 0;
  double longitudeHours_ = 0;
  double cosObliquity_ = 1;
};

// Zero of f between a and b (UT centuries), where f(a) and f(b) differ in
// sign; bisection to kToleranceHours.
template <typename F>
double Bisect(F f, double a, double b) {
  const bool negativeAtA = f(a) < 0;
  while ((b - a) * kHoursPerCentury > kToleranceHours) {
    const double m = 0.5 * (a + b);
    if ((f(m) < 0) == negativeAtA) {
      a = m;
    } else {
      b = m;
    }
  }
  return 0.5 * (a + b);
}

// Minimum of f in [a, b] by golden-section search.
template <typename F>
double GoldenMinimum(F f, double a, double b) {
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  double x1 = b - g * (b - a);
  double x2 = a + g * (b - a);
  double f1 = f(x1);
  double f2 = f(x2);
  while ((b - a) * kHoursPerCentury > kToleranceHours) {
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - g * (b - a);
      f1 = f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + g * (b - a);
      f2 = f(x2);
    }
  }
  return 0.5 * (a + b);
}

// First interval [from, to] of the scan in which `inside` holds, its ends
// refined by bisection; false when there is none. A run that is already
// inside at the first sample starts there.
template <typename F>
bool FirstInterval(const std::vector<double>& times, F inside, double& from, double& to) {
  std::size_t i = 0;
  while (i < times.size() && !inside(times[i])) ++i;
  if (i == times.size()) return false;
  from = i == 0 ? times[0]
                : Bisect([&](double t) { return inside(t) ? -1.0 : 1.0; }, times[i - 1], times[i]);
  std::size_t j = i;
  while (j < times.size() && inside(times[j])) ++j;
  to = j == times.size()
           ? times.back()
           : Bisect([&](double t) { return inside(t) ? -1.0 : 1.0; }, times[j - 1], times[j]);
  return true;
}

double HoursOf(double t) {
  return astro::DateFromCenturies(t).hours;
}

}  // namespace

PreciseContactTimes PreciseLocalContacts(LocalState& state, double deltaTHours) {
  astro::MeanObliquity(state.clock.date, state.context);
  const double startT = astro::CenturiesFromDate(state.clock.date, state.clock.hours);
  ApparentPlacesSource source(state.routines, state.context);
  EphemerisCache cache;
  FitEphemeris(startT + deltaTHours / kHoursPerCentury, cache, source);
  const TopocentricDisks disks(cache, state, deltaTHours, startT, state.clock.hours);

  std::vector<double> times;
  const int steps = static_cast<int>(std::lround(kContactWindowHours / kScanStepHours));
  times.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) times.push_back(startT + i * kScanStepHours / kHoursPerCentury);

  auto eclipsed = [&](double t) { return disks.At(t).outer < 0; };
  auto visible = [&](double t) {
    const Disks d = disks.At(t);
    return d.outer < 0 && d.sunAltitudeSin >= 0;
  };

  PreciseContactTimes result;
  double first = 0;
  double fourth = 0;
  if (!FirstInterval(times, visible, first, fourth)) {
    // No eclipse seen: the clock goes to the smallest separation with the
    // Sun up, as LocalContacts leaves it.
    double best = 1e9;
    bool found = false;
    double bestT = startT;
    for (double t : times) {
      const Disks d = disks.At(t);
      if (d.sunAltitudeSin >= 0 && d.separation < best) {
        best = d.separation;
        bestT = t;
        found = true;
      }
    }
    if (found) state.clock = astro::DateFromCenturies(bestT);
    return result;
  }

  // Greatest eclipse over the whole eclipse, then held to the part seen.
  double eclipseFrom = first;
  double eclipseTo = fourth;
  FirstInterval(times, eclipsed, eclipseFrom, eclipseTo);
  if (eclipseTo < first || eclipseFrom > fourth) {
    eclipseFrom = first;
    eclipseTo = fourth;
  }
  double greatest =
      GoldenMinimum([&](double t) { return disks.At(t).separation; }, eclipseFrom, eclipseTo);
  greatest = std::clamp(greatest, first, fourth);
  const Disks atGreatest = disks.At(greatest);

  // Central phase, where it overlaps the part seen.
  double second = 0;
  double third = 0;
  const bool central = FirstInterval(
                           times, [&](double t) { return disks.At(t).inner < 0; }, second, third) &&
                       third > first && second < fourth;
  if (central) {
    result.secondAtSunrise = second < first;
    result.thirdAtSunset = third > fourth;
    second = std::max(second, first);
    third = std::min(third, fourth);
    result.phase =
        atGreatest.moonSdInner > atGreatest.sunSd ? LocalPhase::kTotal : LocalPhase::kAnnular;
    result.contacts.second = HoursOf(second);
    result.contacts.third = HoursOf(third);
    result.durationMinutes = (third - second) * kHoursPerCentury * 60.0;
  } else {
    result.phase = LocalPhase::kPartial;
  }
  result.contacts.first = HoursOf(first);
  result.contacts.fourth = HoursOf(fourth);
  result.contacts.firstAtSunrise = first > eclipseFrom;
  result.contacts.fourthAtSunset = fourth < eclipseTo;
  result.contacts.maxObscuration =
      result.phase == LocalPhase::kTotal
          ? 100.0
          : astro::DiskOverlap(atGreatest.moonSdOuter * astro::kRadToDeg,
                               atGreatest.sunSd * astro::kRadToDeg,
                               atGreatest.separation * astro::kRadToDeg);
  result.greatest = astro::DateFromCenturies(greatest);
  state.clock = result.greatest;
  return result;
}

LocalResult PreciseCircumstances(LocalState& state, const CentralLineList& list, double latitude,
                                 double longitude, double deltaTHours) {
  astro::InitObserverPlace(latitude, longitude, state.place);
  // The list may begin with the central phase (partial phases not
  // recorded); the partial phase at a place can start hours before that.
  constexpr double kLeadHours = 4.0;
  state.clock = {list.points.front().date, list.points.front().timeUt - kLeadHours};
  astro::NormaliseClock(state.clock);
  const PreciseContactTimes p = PreciseLocalContacts(state, deltaTHours);

  LocalResult r;
  r.latitude = latitude;
  r.longitude = longitude;
  r.phase = p.phase;
  if (p.phase == LocalPhase::kNone) {
    r.date = state.clock.date;
    r.timeUt = state.clock.hours;
    return r;
  }
  const ContactTimes& c = p.contacts;
  r.nearestSecond = true;
  r.date = p.greatest.date;
  r.timeUt = p.greatest.hours;
  r.first = {c.first, c.firstAtSunrise};
  r.fourth = {c.fourth, c.fourthAtSunset};
  r.obscurationPercent = c.maxObscuration;
  if (!IsCentral(r)) return r;

  r.second = {c.second, p.secondAtSunrise};
  r.third = {c.third, p.thirdAtSunset};
  r.durationSeconds = p.durationMinutes * 60.0;
  const NearestCentral n = NearestCentralPoint(list, latitude, longitude);
  r.distanceKm = n.placeKm;
  r.pathWidthKm = 2.0 * n.halfWidthKm;
  if (n.index >= 0) {
    const CentralLinePoint& central = list.points[static_cast<std::size_t>(n.index)];
    r.speedKmH = central.speed / 10.0;
    r.shadowDiameterKm = central.shadowDiameter / 10.0;
    r.shadowType = central.shadowType;
  } else {
    // Central at the place, yet no central-line point within reach (the
    // path grazes the limb): the kind without speed and diameter.
    r.shadowType = p.phase == LocalPhase::kTotal ? shadow::kTotal : shadow::kAnnular;
  }
  return r;
}

LocalResult LocalCircumstancesAt(LocalState& state, const CentralLineList& list, double latitude,
                                 double longitude, double deltaTHours, const LocalMethod& method) {
  if (method.precise) return PreciseCircumstances(state, list, latitude, longitude, deltaTHours);
  if (method.newCalcMethod == 1) {
    return OutlineCircumstances(state, list, latitude, longitude, deltaTHours);
  }
  return PathCircumstances(state, list, latitude, longitude, deltaTHours);
}

}  // namespace eclipse
