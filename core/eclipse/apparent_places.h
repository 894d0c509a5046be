#pragma once

// Apparent geocentric places of the Sun and the Moon from the program's
// ephemeris routines, as the eclipse computations sample them.

#include "core/astro/sun.h"
#include "core/eclipse/ephemeris_cache.h"
#include "core/eclipse/ephemeris_routines.h"

namespace eclipse {

// Aberration of the Sun's longitude, 20.484" (0.00569 deg), in radians.
inline constexpr double kSolarAberrationRad = 9.930923443847735e-05;
// Earth radii per astronomical unit.
inline constexpr double kEarthRadiiPerAu = 23454.8;

// EphemerisSource over the routines: at each instant the solar theory fills
// the shared astronomical context (its mean longitude also serves the
// nutation), the Moon (and the Sun) come from the routines, or the Sun from
// the built-in theory (latitude 0, true longitude minus aberration, radius
// vector in Earth radii); both become apparent RA/Dec by the ecliptic to
// equatorial transform and the nutation correction. The context must hold
// the obliquity (MeanObliquity for the date) before the first call.
class ApparentPlacesSource : public EphemerisSource {
 public:
  ApparentPlacesSource(const EphemerisRoutines& routines, astro::AstroContext& context)
      : routines_(routines), context_(context) {}

  SunMoonPlace ApparentPlaces(double tEt) override;

 private:
  const EphemerisRoutines& routines_;
  astro::AstroContext& context_;
};

}  // namespace eclipse
