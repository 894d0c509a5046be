/*
 * Works out how a solar eclipse looks from one place, and fits Delta-T to an eclipse there.
 * PathCircumstances and OutlineCircumstances both start in Prepare, which finds the nearest list
 * points, sets the observer and the clock and runs LocalContacts. They differ in where the central
 * phase comes from, and both fall back to PartialResult when there is none. FitDeltaT instead
 * calls LocalContacts repeatedly through MaxObscurationFor and relies on state.place being set
 * already. The shared LocalState carries the clock both ways: LocalContacts reads its start from
 * it and leaves its result there, so the clock must be set before each run and read before the
 * next.
 */
#include "core/eclipse/local_circumstances.h"

#include <array>
#include <cmath>

#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "core/astro/transforms.h"
#include "core/eclipse/umbra_outline.h"

namespace eclipse {

namespace {

// The limit is meaningful only with limitFound. The factor proper stays -1 unless both a limit and
// a neighbour were found, but the two distances beside it are filled in whenever central is not
// -1.
struct NearestPoints {
  int central = -1;    // index N of the nearest central-line point
  int neighbour = -1;  // its neighbour, or -1
  bool limitFound = false;
  astro::Vec3 limit;
  DurationFactor factor;  // of the place for the segment N - neighbour
};

// Straight-line distance through the Earth, not along its surface, so the search radii are chord
// lengths too.
double DistanceKm(const astro::Vec3& a, const astro::Vec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

astro::Vec3 CentreKm(const CentralLinePoint& p) {
  return astro::GeodeticToCartesian(p.centerLat, p.centerLon);
}

// Two passes: the first finds the nearest centre and, independently, the nearest limit point,
// which may belong to another list entry. The second picks the neighbour that gives the central
// line its direction at the place.
NearestPoints FindNearest(const CentralLineList& list, const astro::Vec3& place) {
  NearestPoints r;
  double bestCentral = kCentralPointRadiusKm;
  double bestLimit = kLimitPointRadiusKm;
  const int count = static_cast<int>(list.points.size());
  for (int i = 0; i < count; ++i) {
    const CentralLinePoint& p = list.points[static_cast<std::size_t>(i)];
    // An entry without a positive shadow type contributes neither its centre nor its limits.
    if (p.shadowType <= 0) continue;
    const double d = DistanceKm(CentreKm(p), place);
    if (d < bestCentral) {
      bestCentral = d;
      r.central = i;
    }
    for (int side = 0; side < 2; ++side) {
      const EdgePoint& e = p.umbraEdge[static_cast<std::size_t>(side)];
      if (!HasPoint(e)) continue;
      const astro::Vec3 limit = astro::GeodeticToCartesian(e.lat, e.lon);
      const double dl = DistanceKm(limit, place);
      if (dl < bestLimit) {
        bestLimit = dl;
        r.limit = limit;
        r.limitFound = true;
      }
    }
  }
  if (r.central < 0) return r;

  const astro::Vec3 n = CentreKm(list.points[static_cast<std::size_t>(r.central)]);
  double bestNeighbour = kCentralPointRadiusKm;
  // Looking two entries to either side, clamped to the list, lets a usable neighbour be found past
  // one that is skipped. The neighbour must itself lie within the central-point radius of the
  // place.
  for (int j = std::max(0, r.central - 2); j <= std::min(count - 1, r.central + 2); ++j) {
    const CentralLinePoint& p = list.points[static_cast<std::size_t>(j)];
    if (j == r.central || p.shadowType <= 0) continue;
    const astro::Vec3 c = CentreKm(p);
    const double d = DistanceKm(c, place);
    if (d >= bestNeighbour) continue;
    if (r.limitFound) {
      const DurationFactor f = ComputeDurationFactor(place, n, c, r.limit);
      // Written as a negation so that -1, 0 and NaN are all rejected. A nearer candidate whose
      // segment misses the foot of the place thus leaves the choice to a farther one on the other
      // side.
      if (!(f.factor > 0)) continue;
      r.factor = f;
    }
    bestNeighbour = d;
    r.neighbour = j;
  }
  // Distances for the caption when the factor was not needed or not found.
  if (!r.limitFound || r.neighbour < 0) {
    const astro::Vec3 other =
        r.neighbour >= 0 ? CentreKm(list.points[static_cast<std::size_t>(r.neighbour)]) : n;
    r.factor.placeKm = astro::PointLineDistance3D(n, other, place).distance;
    r.factor.halfWidthKm =
        r.limitFound ? astro::PointLineDistance3D(n, other, r.limit).distance : 0.0;
  }
  return r;
}

// Contacts, greatest obscuration and the nearest points: the steps both
// methods share.
struct Common {
  NearestPoints nearest;
  ContactTimes contacts;
};

// The list must not be empty, as its first entry sets the clock. Place and clock have to be set
// before LocalContacts, which reads both and then moves the clock.
Common Prepare(LocalState& state, const CentralLineList& list, double latitude, double longitude,
               double deltaTHours) {
  Common c;
  const astro::Vec3 place = astro::GeodeticToCartesian(latitude, longitude);
  c.nearest = FindNearest(list, place);
  astro::InitObserverPlace(latitude, longitude, state.place);
  state.clock = {list.points.front().date, list.points.front().timeUt};
  c.contacts = LocalContacts(state, EclipseMode::kSolar, deltaTHours);
  return c;
}

// The result without a central phase: partial, or none when nothing was
// covered with the Sun up. The instant shown is the maximum LocalContacts
// gives for a partial phase (its third contact), else where its clock ends.
LocalResult PartialResult(const LocalState& state, const ContactTimes& contacts, double latitude,
                          double longitude) {
  LocalResult r;
  r.latitude = latitude;
  r.longitude = longitude;
  r.date = state.clock.date;
  // With nothing covered, the clock stands at the smallest separation LocalContacts found with the
  // Sun up, or still at the list's start if it found none below 100 degrees. The phase and
  // contacts keep their defaults.
  if (contacts.maxObscuration == 0) {
    r.timeUt = state.clock.hours;
    return r;
  }
  r.phase = LocalPhase::kPartial;
  r.timeUt = contacts.third >= 0 ? contacts.third : state.clock.hours;
  r.first = {contacts.first, contacts.firstAtSunrise};
  r.fourth = {contacts.fourth, contacts.fourthAtSunset};
  r.obscurationPercent = contacts.maxObscuration;
  return r;
}

// What a central result takes from the nearest central-line point.
void TakeCentralPoint(LocalResult& r, const CentralLinePoint& central) {
  r.date = central.date;
  r.timeUt = central.timeUt;
  // The list holds speed and diameter in tenths: a stored 25034 becomes 2503.4.
  r.speedKmH = central.speed / 10.0;
  r.shadowDiameterKm = central.shadowDiameter / 10.0;
  r.shadowType = central.shadowType;
  r.phase = shadow::IsTotal(central.shadowType) ? LocalPhase::kTotal : LocalPhase::kAnnular;
}

// Brings the difference of two times of day into [-12, 12), so neighbours across midnight compare
// correctly: 23.9 - 0.1 = 23.8 becomes -0.2.
double WrappedDifference(double a, double b) {
  double d = a - b;
  if (d >= 12.0) d -= 24.0;
  if (d < -12.0) d += 24.0;
  return d;
}

}  // namespace

// With no point in range the index is -1 and both distances are 0. The half width is also 0 when
// no limit point was found.
NearestCentral NearestCentralPoint(const CentralLineList& list, double latitude, double longitude) {
  const NearestPoints n = FindNearest(list, astro::GeodeticToCartesian(latitude, longitude));
  return {n.central, n.factor.placeKm, n.factor.halfWidthKm};
}

DurationFactor ComputeDurationFactor(const astro::Vec3& place, const astro::Vec3& a,
                                     const astro::Vec3& b, const astro::Vec3& limit) {
  DurationFactor f;
  f.halfWidthKm = astro::PointLineDistance3D(a, b, limit).distance;
  const astro::LineDistance d = astro::PointLineDistance3D(a, b, place);
  f.placeKm = d.distance;
  // The half-width test comes before the division and keeps it from dividing by zero. For d = 60
  // and D = 100, q is 0.6 and the factor 0.8; at d = D it is 0.
  if (d.onSegment && f.halfWidthKm > 0 && f.placeKm <= f.halfWidthKm) {
    const double q = f.placeKm / f.halfWidthKm;
    f.factor = std::sqrt(1.0 - q * q);
  }
  return f;
}

LocalResult PathCircumstances(LocalState& state, const CentralLineList& list, double latitude,
                              double longitude, double deltaTHours) {
  const Common c = Prepare(state, list, latitude, longitude, deltaTHours);
  const NearestPoints& n = c.nearest;
  // All three conditions are needed: a central point, a neighbour, and enough obscuration at the
  // place itself. Being near the line alone does not make the place central.
  if (n.central >= 0 && n.neighbour >= 0 &&
      c.contacts.maxObscuration > kCentralObscurationPercent) {
    const CentralLinePoint& central = list.points[static_cast<std::size_t>(n.central)];
    double duration = astro::FromPacked(central.duration / 100.0);  // minutes
    // Without a limit point the path width is unknown, and the central duration is used
    // unshortened.
    if (n.limitFound) duration *= n.factor.factor;
    if (duration >= 0) {
      LocalResult r;
      r.latitude = latitude;
      r.longitude = longitude;
      TakeCentralPoint(r, central);
      const double mid = central.timeUt;
      // Minutes over 120 are half the duration in hours: 3 minutes put the second contact 0.025 h
      // before the middle.
      double second = mid - duration / 120.0;
      if (second < 0) second += 24.0;
      r.first = {c.contacts.first, c.contacts.firstAtSunrise};
      r.second.hoursUt = second;
      r.third.hoursUt = mid + duration / 120.0;
      r.fourth = {c.contacts.fourth, c.contacts.fourthAtSunset};
      r.obscurationPercent = c.contacts.maxObscuration;
      r.durationSeconds = duration * 60.0;
      r.distanceKm = n.factor.placeKm;
      r.pathWidthKm = 2.0 * n.factor.halfWidthKm;
      return r;
    }
  }
  return PartialResult(state, c.contacts, latitude, longitude);
}

LocalResult OutlineCircumstances(LocalState& state, const CentralLineList& list, double latitude,
                                 double longitude, double deltaTHours) {
  const Common c = Prepare(state, list, latitude, longitude, deltaTHours);
  const NearestPoints& n = c.nearest;
  if (n.central >= 0) {
    const CentralLinePoint& central = list.points[static_cast<std::size_t>(n.central)];
    const CentralPhase phase =
        CentralPhaseAtPlace(state, central.date, central.timeUt, deltaTHours);
    if (phase.second >= 0 && phase.third >= 0 && phase.duration > 0) {
      state.clock.date = phase.secondDate;
      // A second contact later in the day than the third means the phase crosses midnight. For
      // 23.9 and 0.1 the middle is (23.9 + 0.1 + 24) / 2 = 24.0, counted from the second contact's
      // date and then normalised.
      state.clock.hours = phase.second > phase.third ? (phase.second + phase.third + 24.0) / 2.0
                                                     : (phase.second + phase.third) / 2.0;
      astro::NormaliseClock(state.clock);
      double first = c.contacts.first;
      double fourth = c.contacts.fourth;
      MergeCentralContacts(first, phase.second, phase.third, fourth);
      LocalResult r;
      r.latitude = latitude;
      r.longitude = longitude;
      TakeCentralPoint(r, central);
      // Must follow TakeCentralPoint, which fills in the list point's date and time; the middle of
      // the phase at the place replaces them.
      r.date = state.clock.date;
      r.timeUt = state.clock.hours;
      // Exact comparison works here because the merge either leaves the value untouched or
      // overwrites it. A replaced contact loses its horizon flag.
      r.first = {first, first == c.contacts.first && c.contacts.firstAtSunrise};
      r.second.hoursUt = phase.second;
      r.third.hoursUt = phase.third;
      r.fourth = {fourth, fourth == c.contacts.fourth && c.contacts.fourthAtSunset};
      r.obscurationPercent = c.contacts.maxObscuration;
      r.durationSeconds = phase.duration * 60.0;
      r.distanceKm = n.factor.placeKm;
      r.pathWidthKm = 2.0 * n.factor.halfWidthKm;
      return r;
    }
  }
  return PartialResult(state, c.contacts, latitude, longitude);
}

void MergeCentralContacts(double& first, double second, double third, double& fourth) {
  constexpr double kMergeHours = 2.0;
  // A first contact at 0.05 h and a second at 23.95 h differ by 0.1 h, so the first becomes 23.95.
  const double before = WrappedDifference(first, second);
  if (before > 0 && before < kMergeHours) first = second;
  const double after = WrappedDifference(third, fourth);
  if (after > 0 && after < kMergeHours) fourth = third;
}

double MaxObscurationFor(LocalState& state, const astro::CalendarDate& date, double hours,
                         double deltaTHours) {
  // LocalContacts adds Delta-T again for the ephemeris, so its window starts at hours - 6 whatever
  // value is tried. Only the Earth's rotation shifts between trials. The subtraction can go below
  // 0 h, hence the normalising.
  state.clock = {date, hours - 6.0 - deltaTHours};
  astro::NormaliseClock(state.clock);
  return LocalContacts(state, EclipseMode::kSolar, deltaTHours).maxObscuration;
}

bool FitDeltaT(LocalState& state, double& deltaTHours, const astro::CalendarDate& date,
               double hours) {
  constexpr double kFirstStepHours = 1.3;
  constexpr double kSmallestStepHours = 0.02;
  constexpr double kMaxOffsetHours = 12.0;
  constexpr std::array<double, 3> kStartOffsets = {0.0, -6.0, -18.0};

  const double start = deltaTHours;
  double x = start;
  double best = -1;
  // Coarse trials choose where the climb begins, since a start far from the eclipse could see no
  // obscuration to climb. On a tie the earlier offset wins.
  for (double offset : kStartOffsets) {
    const double p = MaxObscurationFor(state, date, hours, start + offset);
    if (p > best) {
      best = p;
      x = start + offset;
    }
  }
  double last = best;
  double low = x;
  double high = x;
  double step = kFirstStepHours;
  while (std::abs(step) >= kSmallestStepHours && std::abs(x - start) <= kMaxOffsetHours) {
    const double next = x + step;
    const double p = MaxObscurationFor(state, date, hours, next);
    last = p;
    // Equal values count as progress, so the climb crosses a plateau instead of turning back. low
    // and high keep the last points on either side of the maximum; a failed step closes its side,
    // then reverses at half length. From 1.3 h the seventh length is 0.0203 h, the last one tried.
    if (p >= best) {
      (step > 0 ? low : high) = x;
      (step > 0 ? high : low) = next;
      x = next;
      best = p;
    } else {
      (step > 0 ? high : low) = next;
      step = -step / 2.0;
    }
  }
  // The middle of the bracket is returned, not the best point tried. It is written even when the
  // result is false, so callers must check the result before using it.
  deltaTHours = (low + high) / 2.0;
  return last > 0 || best > 0;
}

std::string DeltaTStatusText(double deltaTHours) {
  return "Delta-T: " + astro::RealToText(deltaTHours * 3600.0, 9, 2);
}

}  // namespace eclipse
