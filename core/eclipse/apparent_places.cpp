/*
 * Samples the Sun and the Moon for one instant, in ecliptic coordinates first, then as equatorial
 * places corrected for nutation. Each call rewrites the shared context, and the source holds only
 * references, so the context and the routines must outlive it.
 */
#include "core/eclipse/apparent_places.h"

#include "core/astro/geometry.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"

namespace eclipse {

SunMoonPlace ApparentPlacesSource::ApparentPlaces(double tEt) {
  // Also gives the mean longitude that the nutation correction uses.
  astro::SunPosition(tEt, context_);

  double moonLon = 0;
  double moonLat = 0;
  double moonDist = 0;
  routines_.moon(tEt, moonLon, moonLat, moonDist);

  double sunLon = 0;
  double sunLat = 0;
  double sunDist = 0;
  // The Sun routine is optional; without it sunLat stays 0.
  if (routines_.sun) {
    routines_.sun(tEt, sunLon, sunLat, sunDist);
  } else {
    // Just past longitude 0 the subtraction goes below 0, hence the reduction.
    sunLon = astro::Reduce2Pi(context_.trueLongitude - kSolarAberrationRad);
    sunDist = context_.radiusVector * kEarthRadiiPerAu;
  }

  SunMoonPlace p;
  const astro::Equatorial sun = astro::EclipticToEquatorial(sunLon, sunLat, context_);
  const astro::Equatorial moon = astro::EclipticToEquatorial(moonLon, moonLat, context_);
  p.sunRaHours = sun.ra;
  p.sunDecDeg = sun.dec;
  p.moonRaHours = moon.ra;
  p.moonDecDeg = moon.dec;
  astro::ApplyNutation(tEt, p.sunRaHours, p.sunDecDeg, context_);
  astro::ApplyNutation(tEt, p.moonRaHours, p.moonDecDeg, context_);
  p.sunDistEarthRadii = sunDist;
  p.moonDistEarthRadii = moonDist;
  return p;
}

}  // namespace eclipse
