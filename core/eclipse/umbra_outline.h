#pragma once

// The outline of the umbra (antumbra) on the Earth, seen in the horizon plane
// of the observer, and the instants at which the observer enters and leaves
// it: the second and third contact of a central eclipse from the geometry of
// the shadow cone itself.

#include <vector>

#include "core/astro/calendar.h"
#include "core/astro/transforms.h"
#include "core/eclipse/ephemeris_cache.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/shadow_geometry.h"

namespace eclipse {

// One vertex of the outline in the observer's horizon plane (orthographic
// projection centred on the observer, Earth radii, rounded to 1e-5). miss
// marks a generator line of the cone that passes the Earth; its vertex is
// then the cone's point on the fundamental plane.
struct OutlineVertex {
  float x = 0;
  float y = 0;
  bool miss = false;
};

// The umbral cone's edge on the Earth at one instant, as the ordered ring of
// 200 vertices (400 when the shadow reaches beyond the limb), with the
// vertices on the far hemisphere of the observer dropped and runs of misses
// thinned to their ends. Empty when fewer than three vertices are left.
std::vector<OutlineVertex> UmbraOutline(const SunMoonPlace& places, double siderealHours,
                                        const ShadowModel& model,
                                        const astro::ObserverPlace& place);

struct InsideTest {
  bool inside = false;
  double distance = 0;  // from the outline, Earth radii; 2 when inside
  bool empty = false;   // no outline on the observer's side
};

// Whether the observer, the origin of the horizon plane, lies inside the
// outline (crossings of the horizontal line through it, counted on both
// sides), and its distance from the outline when it does not.
InsideTest InsideOutline(const std::vector<OutlineVertex>& outline);

// InsideOutline of the umbra at the instant t (UT centuries, with its time of
// day), the cache evaluated at t + deltaTHours.
InsideTest InsideUmbra(const EphemerisCache& cache, double t, double timeOfDay, double deltaTHours,
                       const ShadowModel& model, const astro::ObserverPlace& place);

// Failure values of CentralPhase::duration.
inline constexpr double kCentralPhaseNotProjected = -10;
inline constexpr double kCentralPhaseFailed = -2;

struct CentralPhase {
  double second = -1;  // UT decimal hours, -1 when not found
  double third = -1;
  double duration = 0;               // minutes; 0 when the umbra misses the place, < 0 on failure
  astro::CalendarDate secondDate{};  // date of the second contact
};

// Second and third contact at state.place of the central phase near the
// instant (date, hours UT): zoom passes of shrinking, alternating steps find
// one boundary of the time the place spends inside the outline to 0.18 s,
// then the other is searched in steps of that size. The ephemeris is fitted
// around the instant with deltaTHours. The running clock is not touched.
CentralPhase CentralPhaseAtPlace(LocalState& state, const astro::CalendarDate& date, double hours,
                                 double deltaTHours);

}  // namespace eclipse
