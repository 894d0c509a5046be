/*
 * Finds when a place enters and leaves the umbra by testing, instant after instant, whether it
 * lies inside the shadow's outline. CentralPhaseAtPlace fits the ephemeris once and calls
 * InsideUmbra for each trial time. That evaluates the fit, lets UmbraOutline project the cone's
 * edge into the observer's horizon plane, and hands the ring to InsideOutline, which tests the
 * origin. The distance steers the search only until an inside instant turns up; after that the
 * changes between inside and outside do.
 */
#include "core/eclipse/umbra_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "core/astro/transforms.h"
#include "core/eclipse/apparent_places.h"

namespace eclipse {

namespace {

using astro::kHoursPerCentury;
constexpr double kRadPerHour = 15.0 * astro::kDegToRad;
constexpr int kVerticesInside = 200;
constexpr int kVerticesAcrossLimb = 400;
// Horizon-plane coordinates are kept to this many parts of an Earth radius.
constexpr double kVertexResolution = 100000.0;
// Distance reported for an observer inside the outline (Earth radii).
constexpr double kInsideDistance = 2.0;
constexpr double kNoDistance = std::numeric_limits<double>::max();

// Zoom passes: the first step is -kInitialStepHours/8, each next one -1/8 of
// the one before; the passes end once a step is shorter than kFinestStepHours.
constexpr double kInitialStepHours = -0.2;
constexpr double kFinestStepHours = 0.0002;
// No pass and no contact search runs longer than this many steps (the umbra
// crosses any place within minutes; this only bounds broken input).
constexpr int kMaxStepsPerSearch = 20000;

Vec3 Normalised(Vec3 v) {
  const double n = Norm(v);
  return n == 0 ? v : (1.0 / n) * v;
}

// Values close to zero become exactly 0: 0.000004 gives trunc(0.4 + 0.5) = 0. InsideOutline
// compares y with 0 exactly and so depends on this.
float RoundedCoordinate(double v) {
  return static_cast<float>(std::trunc(v * kVertexResolution + 0.5) / kVertexResolution);
}

// One running instant of the contact search: UT centuries with its date and
// time of day.
struct Running {
  double t = 0;
  astro::DateAndHours clock;
};

// Both parts must move together, because InsideUmbra takes the ephemeris time from t but the time
// of day from clock.hours.
void Advance(Running& r, double stepHours) {
  r.t += stepHours / kHoursPerCentury;
  r.clock.hours += stepHours;
  astro::NormaliseClock(r.clock);
}

}  // namespace

std::vector<OutlineVertex> UmbraOutline(const SunMoonPlace& places, double siderealHours,
                                        const ShadowModel& model,
                                        const astro::ObserverPlace& place) {
  const ShadowFrame frame = MakeShadowFrame(places, siderealHours);
  const ShadowAxis& axis = frame.axis;
  const double z0 = frame.z0;
  const double gamma = frame.gamma;
  const double tanFu = (model.sunRadius - model.moonRadiusUmbra) /
                       (places.sunDistEarthRadii - places.moonDistEarthRadii);
  // Signed: negative when z0 * tanFu is smaller than the Moon's radius, and axis.k + lu * n then
  // lies on the side opposite to n.
  const double lu = z0 * tanFu - model.moonRadiusUmbra;

  // With lu = -0.01 the finer ring starts above gamma = 1.01, with lu = 0.01 already above 0.99.
  const int count = gamma <= 1.0 - lu ? kVerticesInside : kVerticesAcrossLimb;
  // The ring starts from a direction perpendicular to the axis. (d.y, -d.x, 0) vanishes for an
  // axis parallel to z, so that case takes the x direction.
  Vec3 n = (axis.d.x == 0 && axis.d.y == 0) ? Vec3{axis.d.z, 0, 0}
                                            : Normalised(Vec3{axis.d.y, -axis.d.x, 0});
  const astro::Matrix3 turn =
      astro::AxisRotationMatrix(axis.d.x, axis.d.y, axis.d.z, astro::kTwoPi / count);

  const double lat0 = place.latitude * astro::kDegToRad;
  const double cosLat0 = std::cos(lat0);
  const double sinLat0 = std::sin(lat0);
  std::vector<OutlineVertex> kept;
  kept.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    EdgePoint edge;
    ConeEdgeOnEarth(axis, tanFu, lu, n, edge);
    bool miss = false;
    // A missed generator still needs a vertex to keep the ring in order. The longitude may leave
    // the usual range, as it is used only through sine and cosine.
    if (edge.lat == kNoPoint) {
      miss = true;
      const Vec3 p0 = axis.k + lu * n;
      const Vec3 p{p0.x, p0.y, p0.z * kPolarRatio};
      edge.lat = GeodeticLatitudeDeg(p);
      edge.lon = astro::Atan2Positive(p.x, p.y) * astro::kRadToDeg - 15.0 * siderealHours;
    }
    const double lat = edge.lat * astro::kDegToRad;
    const double dLon = (edge.lon - place.longitude) * astro::kDegToRad;
    const double cosLat = std::cos(lat);
    const double sinLat = std::sin(lat);
    // The sum is the cosine of the angle between vertex and observer, so vertices more than 90
    // degrees away are dropped. In the projection y grows southwards: observer at latitude 40,
    // vertex at 39 on the same meridian gives x = 0, y = sin(1 degree) = 0.01745.
    if (std::cos(dLon) * cosLat * cosLat0 + sinLat * sinLat0 >= 0) {
      kept.push_back({RoundedCoordinate(std::sin(dLon) * cosLat),
                      RoundedCoordinate(std::cos(dLon) * cosLat * sinLat0 - sinLat * cosLat0),
                      miss});
    }
    const astro::Vec3 turned = astro::RotateVector(turn, {n.x, n.y, n.z});
    n = {turned.x, turned.y, turned.z};
  }

  // Drop the inner vertices of every run of misses; the marks are those of
  // the ring before anything was dropped.
  std::vector<OutlineVertex> outline;
  outline.reserve(kept.size());
  const std::size_t m = kept.size();
  for (std::size_t i = 0; i < m; ++i) {
    // Neighbours wrap around the ring; adding m first keeps the unsigned index from going below
    // zero. A ring made of misses alone loses every vertex.
    const bool before = kept[(i + m - 1) % m].miss;
    const bool after = kept[(i + 1) % m].miss;
    if (!(kept[i].miss && before && after)) outline.push_back(kept[i]);
  }
  if (outline.size() < 3) outline.clear();
  return outline;
}

InsideTest InsideOutline(const std::vector<OutlineVertex>& outline) {
  InsideTest r;
  if (outline.size() < 3) {
    r.empty = true;
    r.distance = kNoDistance;
    return r;
  }
  const std::size_t n = outline.size();
  int left = 0;
  int right = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double ax = outline[i].x;
    const double ay = outline[i].y;
    const double bx = outline[(i + 1) % n].x;
    const double by = outline[(i + 1) % n].y;
    const double py = outline[(i + n - 1) % n].y;
    // An edge that runs along the horizontal line through the origin has no single crossing point,
    // so it is settled here before the counting.
    if (ay == 0 && by == 0 && std::min(ax, bx) <= 0 && 0 <= std::max(ax, bx)) {
      r.inside = true;
      r.distance = kInsideDistance;
      return r;
    }
    // An edge ending at y = 0 is not counted, one leaving it is, so a ring passing through such a
    // vertex counts once. The test also guarantees by != ay for the division.
    if ((ay <= 0 && 0 < by) || (by < 0 && 0 <= ay)) {
      const double c = ax + (0 - ay) * (bx - ax) / (by - ay);
      int& counter = c <= 0 ? left : right;
      ++counter;
      // A line through a vertex at which the ring turns back touches it twice.
      if (ay == 0 && ((py > 0 && by > 0) || (py < 0 && by < 0))) ++counter;
    }
  }
  if (left % 2 == 1 && right % 2 == 1) {
    r.inside = true;
    r.distance = kInsideDistance;
    return r;
  }
  double edgeDistance = kNoDistance;
  double vertexDistance = kNoDistance;
  bool edgeFound = false;
  for (std::size_t i = 0; i < n; ++i) {
    const astro::Vec2 a{outline[i].x, outline[i].y};
    const astro::Vec2 b{outline[(i + 1) % n].x, outline[(i + 1) % n].y};
    const astro::LineDistance d = astro::PointLineDistance2D(a, b, {0, 0});
    if (d.onSegment) {
      edgeFound = true;
      edgeDistance = std::min(edgeDistance, d.distance);
    }
    // Vertex distances matter only if no edge reports onSegment, so they are no longer collected
    // once one has.
    if (!edgeFound) vertexDistance = std::min(vertexDistance, std::hypot(b.x, b.y));
  }
  r.distance = edgeFound ? edgeDistance : vertexDistance;
  return r;
}

InsideTest InsideUmbra(const EphemerisCache& cache, double t, double timeOfDay, double deltaTHours,
                       const ShadowModel& model, const astro::ObserverPlace& place) {
  // Sidereal time follows the Earth's rotation and takes UT; only the ephemeris below gets Delta-T
  // added.
  const double theta = astro::GreenwichSiderealTime(t, timeOfDay);
  SunMoonPlace places;
  EvalEphemeris(t + deltaTHours / kHoursPerCentury, cache, places);
  return InsideOutline(UmbraOutline(places, theta, model, place));
}

CentralPhase CentralPhaseAtPlace(LocalState& state, const astro::CalendarDate& date, double hours,
                                 double deltaTHours) {
  CentralPhase result;
  // The observer's own point must lie on the near side of its horizon plane.
  const double lat0 = state.place.latitude * astro::kDegToRad;
  // The sum is 1 for any finite latitude; the negated comparison catches a latitude that is not a
  // number.
  if (!(std::cos(lat0) * std::cos(lat0) + std::sin(lat0) * std::sin(lat0) >= 0)) {
    result.duration = kCentralPhaseNotProjected;
    return result;
  }

  astro::MeanObliquity(date, state.context);
  ApparentPlacesSource source(state.routines, state.context);
  EphemerisCache cache;
  // Delta-T is added here as in InsideUmbra, so that the fit and its lookups share one time scale.
  FitEphemeris(astro::CenturiesFromDate(date, hours - 6.0) + deltaTHours / kHoursPerCentury, cache,
               source);
  auto test = [&](const Running& r) {
    return InsideUmbra(cache, r.t, r.clock.hours, deltaTHours, state.model, state.place);
  };

  Running cur{astro::CenturiesFromDate(date, hours), {date, hours}};
  InsideTest now = test(cur);
  bool everInside = false;
  Running smallestInside;
  Running largestInside;
  bool searching = true;
  auto track = [&](const Running& r, const InsideTest& at) {
    if (!at.inside) return;
    // everInside is set only after both comparisons, so the first inside instant fills both
    // limits.
    if (!everInside || r.t < smallestInside.t) smallestInside = r;
    if (!everInside || r.t > largestInside.t) largestInside = r;
    everInside = true;
    searching = false;
  };
  track(cur, now);

  bool failed = false;
  double step = kInitialStepHours;
  do {
    // The steps are 0.025, -0.003125, 0.00039 and -0.000049 hours; the last is below
    // kFinestStepHours and ends the passes, so there are at most four.
    step = -step / 8.0;
    const bool startInside = now.inside;
    Running nearest = cur;
    InsideTest nearestTest = now;
    double prevDistance = now.distance;
    int grew = 0;
    int steps = 0;
    for (;;) {
      Advance(cur, step);
      now = test(cur);
      track(cur, now);
      if (searching && !now.inside && now.distance < nearestTest.distance) {
        nearest = cur;
        nearestTest = now;
      }
      if (now.inside != startInside) break;
      if (searching) {
        // Before any inside instant is known, a pass ends after two successive increases in
        // distance, or when the outline vanishes.
        grew = now.distance > prevDistance ? grew + 1 : 0;
        if (grew >= 2 || now.empty) break;
      }
      prevDistance = now.distance;
      if (++steps > kMaxStepsPerSearch) {
        failed = true;
        break;
      }
    }
    // Without an inside instant the next, finer pass starts back at the closest approach.
    // Otherwise cur stays where the state changed.
    if (searching) {
      cur = nearest;
      now = nearestTest;
    }
  } while (!failed && std::abs(step) >= kFinestStepHours);

  if (failed) {
    result.duration = kCentralPhaseFailed;
    return result;
  }
  if (!everInside) return result;

  // The other boundary: the first of two successive instants outside.
  const double fine = std::abs(step);
  // r is a copy, so the recorded limits stay unchanged. An inside result resets the count, so one
  // isolated outside instant does not end the search.
  auto searchFrom = [&](Running r, double direction, bool& ok) {
    int outside = 0;
    for (int i = 0; i < kMaxStepsPerSearch; ++i) {
      Advance(r, direction * fine);
      outside = test(r).inside ? 0 : outside + 1;
      if (outside == 2) {
        ok = true;
        return r;
      }
    }
    ok = false;
    return r;
  };
  const bool lastForward = step > 0;
  // A backward last step that ends outside has just passed the second contact; one that ends
  // inside has just come in across the third. For a forward step it is the reverse.
  const bool reachedSecond = lastForward == now.inside;
  Running second;
  Running third;
  bool ok = false;
  if (reachedSecond) {
    second = cur;
    third = searchFrom(largestInside, +1.0, ok);
  } else {
    third = cur;
    second = searchFrom(smallestInside, -1.0, ok);
  }
  if (!ok || !(second.t < third.t)) {
    result.duration = kCentralPhaseFailed;
    return result;
  }
  result.second = second.clock.hours;
  result.third = third.clock.hours;
  result.secondDate = second.clock.date;
  // Only the times of day are compared, so a phase across midnight gets 24 hours added: 23.98 to
  // 0.02 gives 0.04 hours, or 2.4 minutes.
  const double span = result.second > result.third ? result.third + 24.0 - result.second
                                                   : result.third - result.second;
  result.duration = span * 60.0;
  return result;
}

}  // namespace eclipse
