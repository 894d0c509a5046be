// Joining the ends of the two umbral limit lines to the sunrise/sunset curves.

#include <cmath>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "core/eclipse/solar_path.h"

namespace eclipse {

namespace {


// Shadow-type bits that tell the total (6) from the annular (2) kind.
constexpr std::int16_t kKindMask = 14;
constexpr std::int16_t kTotalKind = 6;
constexpr std::int16_t kAnnularKind = 2;

// On a sphere of the Earth's equatorial radius (km), latitude and longitude
// taken as stored, no flattening.
astro::Vec3 OnSphereKm(const EdgePoint& p) {
  return astro::SphericalToCartesian(kEarthRadiusKm, p.lat * astro::kDegToRad, p.lon * astro::kDegToRad);
}

// Distance (km) of x from the infinite straight line through a and b.
double DistanceFromLineKm(const EdgePoint& x, const EdgePoint& a, const EdgePoint& b) {
  return astro::PointLineDistance3D(OnSphereKm(a), OnSphereKm(b), OnSphereKm(x)).distance;
}

const EdgePoint& PickHorizonPoint(const CentralLinePoint& p, std::int16_t mask) {
  return (p.shadowType & kKindMask) == mask ? p.umbraEdge[3] : p.umbraEdge[2];
}

// Result of one search: the horizon point to join and whether it was chosen
// as the nearest one; without a candidate it is the point examined last.
struct HorizonSearch {
  bool kept = false;
  EdgePoint point{kNoPoint, 0};
};

// Looks for the horizon point nearest the line through a and b, scanning the
// list forwards (or backwards) and stopping at the end, or at the first slot
// without a point once a candidate has been found.
HorizonSearch NearestHorizonPoint(const CentralLineList& list, const EdgePoint& a,
                                  const EdgePoint& b, std::int16_t mask, bool forwards) {
  HorizonSearch result;
  const auto n = static_cast<std::ptrdiff_t>(list.points.size());
  double best = kEarthRadiusKm;
  std::ptrdiff_t keptIndex = -1;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const std::ptrdiff_t j = forwards ? i : n - 1 - i;
    const EdgePoint& h = PickHorizonPoint(list.points[j], mask);
    result.point = h;
    if (h.lat <= 90.0) {
      const double dist = DistanceFromLineKm(h, a, b);
      if (dist < best) {
        best = dist;
        keptIndex = j;
      }
    }
    if (keptIndex >= 0 && h.lat == kNoPoint) break;
  }
  if (keptIndex >= 0) {
    result.kept = true;
    result.point = PickHorizonPoint(list.points[keptIndex], mask);
  }
  return result;
}

std::ptrdiff_t FirstWithPoint(const CentralLineList& list, int slot) {
  const auto last = static_cast<std::ptrdiff_t>(list.points.size()) - 1;
  std::ptrdiff_t i = 0;
  while (i < last && list.points[i].umbraEdge[slot].lat == kNoPoint) ++i;
  return i;
}

std::ptrdiff_t LastWithPoint(const CentralLineList& list, int slot) {
  std::ptrdiff_t i = static_cast<std::ptrdiff_t>(list.points.size()) - 1;
  while (i > 0 && list.points[i].umbraEdge[slot].lat == kNoPoint) --i;
  return i;
}

// Extends the start of limit `slot` backwards to a horizon point.
struct JoinedEnd {
  bool done = false;  // the step ran (a limit exists and has a successor)
  std::ptrdiff_t target = 0;
  HorizonSearch search;
};

JoinedEnd JoinStart(CentralLineList& list, int slot, std::int16_t mask) {
  JoinedEnd end;
  const auto last = static_cast<std::ptrdiff_t>(list.points.size()) - 1;
  const std::ptrdiff_t f = FirstWithPoint(list, slot);
  if (list.points[f].umbraEdge[slot].lat > 90.0 || f == last) return end;
  end.done = true;
  end.search = NearestHorizonPoint(list, list.points[f].umbraEdge[slot],
                                   list.points[f + 1].umbraEdge[slot], mask, true);
  end.target = f == 0 ? 0 : f - 1;
  if (end.search.kept) list.points[end.target].umbraEdge[slot] = end.search.point;
  return end;
}

JoinedEnd JoinEnd(CentralLineList& list, int slot, std::int16_t mask) {
  JoinedEnd end;
  const auto last = static_cast<std::ptrdiff_t>(list.points.size()) - 1;
  const std::ptrdiff_t e = LastWithPoint(list, slot);
  if (list.points[e].umbraEdge[slot].lat > 90.0 || e == 0) return end;
  end.done = true;
  end.search = NearestHorizonPoint(list, list.points[e].umbraEdge[slot],
                                   list.points[e - 1].umbraEdge[slot], mask, false);
  end.target = e == last ? e : e + 1;
  if (end.search.kept) list.points[end.target].umbraEdge[slot] = end.search.point;
  return end;
}

}  // namespace

void JoinUmbraLimitEnds(CentralLineList& list) {
  if (list.points.empty()) return;
  auto& pts = list.points;
  const auto last = static_cast<std::ptrdiff_t>(pts.size()) - 1;

  // Starts of both limits; then the later start is carried back to the earlier
  // one so that both lines begin at the same step.
  const JoinedEnd start0 = JoinStart(list, 0, kTotalKind);
  if (start0.done && start0.search.point.lat <= 90.0) {
    const JoinedEnd start1 = JoinStart(list, 1, kAnnularKind);
    if (start1.done) {
      if (start0.target < start1.target) {
        for (std::ptrdiff_t i = start1.target - 1; i >= start0.target && i >= 0; --i)
          pts[i].umbraEdge[1] = start1.search.point;
      } else if (start0.target > start1.target) {
        for (std::ptrdiff_t i = start0.target - 1; i >= start1.target && i >= 0; --i)
          pts[i].umbraEdge[0] = start0.search.point;
      }
    }
  }

  // Ends of both limits, carried forward in the same way.
  const JoinedEnd end0 = JoinEnd(list, 0, kAnnularKind);
  if (end0.done && end0.search.point.lat <= 90.0) {
    const JoinedEnd end1 = JoinEnd(list, 1, kTotalKind);
    if (end1.done) {
      if (end0.target < end1.target) {
        for (std::ptrdiff_t i = end0.target + 1; i <= end1.target && i <= last; ++i)
          pts[i].umbraEdge[0] = end0.search.point;
      } else if (end0.target > end1.target) {
        for (std::ptrdiff_t i = end1.target + 1; i <= end0.target && i <= last; ++i)
          pts[i].umbraEdge[1] = end1.search.point;
      }
    }
  }
}

bool HasUmbralPoint(const CentralLineList& list) {
  for (const CentralLinePoint& p : list.points) {
    if (p.shadowType > 0) return true;
  }
  return false;
}

}  // namespace eclipse
