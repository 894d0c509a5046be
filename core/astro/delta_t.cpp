/*
 * Evaluates one of two quadratics in T; T = -1 gives about -17.8 seconds.
 */
#include "core/astro/delta_t.h"

namespace astro {

double BuiltInDeltaT(double t) {
  if (t <= -1.0) return 60.0 * (0.41 + 1.2053 * t + 0.4992 * t * t);
  return 4.5027 + 51.63 * t + 4.13 * t * t;
}

}  // namespace astro
