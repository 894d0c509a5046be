#pragma once

// Chebyshev cache of the apparent geocentric places of the Sun and the Moon.
//
// The lunar and solar theories are sampled at ten instants of a 12-hour window
// and replaced by ten-term Chebyshev series per quantity (Press et al.,
// "Numerical Recipes", ch. 5.8, "Chebyshev approximation"), which the eclipse
// computations evaluate at every time step.

#include <array>

#include "core/astro/calendar.h"

namespace eclipse {

inline constexpr int kChebyshevTerms = 10;

// Full length of one cache window: 0.5 day in Julian centuries.
inline constexpr double kEphemerisWindowCenturies = 0.5 / astro::kDaysPerJulianCentury;

// Apparent geocentric equatorial places of date (nutation and, for the Sun,
// aberration included): right ascension in hours, declination in degrees,
// distance of the centres in equatorial Earth radii.
struct SunMoonPlace {
  double moonRaHours = 0;
  double moonDecDeg = 0;
  double moonDistEarthRadii = 0;
  double sunRaHours = 0;
  double sunDecDeg = 0;
  double sunDistEarthRadii = 0;
};

// Order of the six series inside the cache.
enum EphemerisSeries { kMoonRa = 0, kMoonDec, kMoonDist, kSunRa, kSunDec, kSunDist, kSeriesCount };

struct EphemerisCache {
  double center = 0;    // middle of the window, ET Julian centuries since JD 2415020.0
  double halfSpan = 0;  // half the window length, centuries
  std::array<std::array<double, kChebyshevTerms>, kSeriesCount> series{};
};

// Whatever gives the apparent places at one instant (ET centuries since
// JD 2415020.0). The program's source combines the built-in Sun (or a bound
// Sun routine) with the bound Moon routine; tests may pass analytic motions.
class EphemerisSource {
 public:
  virtual ~EphemerisSource() = default;
  virtual SunMoonPlace ApparentPlaces(double tEt) = 0;
};

// The ten Chebyshev nodes x_k = cos((2k-1)pi/20), k = 1..10, ascending
// (the first is cos(19pi/20)). Built by the angle-addition recurrence.
std::array<double, kChebyshevTerms> ChebyshevNodes();

// Fills the cache for the window [tEt, tEt + 0.5 day] (ET centuries). Both
// right-ascension series are made continuous across 0h by adding 24 h to a
// node value that is smaller than the one before it.
void FitEphemeris(double tEt, EphemerisCache& cache, EphemerisSource& source);

// Evaluates the cache at tEt. Returns false when tEt lies after the window's
// end; the places are then those of the end. Before the window's start the
// start's places are given and the result stays true. Right ascensions come
// back in [0, 24] h (one reduction by 24 h).
bool EvalEphemeris(double tEt, const EphemerisCache& cache, SunMoonPlace& places);

}  // namespace eclipse
