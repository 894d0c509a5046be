#pragma once
// The objects of the star chart for one instant and place: the Sun, the
// Moon with its phase and the planets Mercury ... Uranus, with the
// quantities the drawing needs (sidereal time, distances, phase).

#include <array>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/astro/planets.h"
#include "core/astro/star_catalogue.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"
#include "core/eclipse/ephemeris_routines.h"

namespace starchart {

// Indices of the hit list and of picked objects: a catalogue record number
// (>= 2; record 1 is the file's header) or one of the chart's own objects.
inline constexpr int kSunIndex = -1;
inline constexpr int kMoonIndex = -2;
// Planet k (1 ... 6) has the index -(k + 2).
inline constexpr int PlanetIndex(int planet) {
  return -(planet + 2);
}
// No object picked.
inline constexpr int kNoObject = 0x8000;

inline constexpr int kChartObjectCount = 2 + astro::kPlanetCount;

struct SkyChart {
  // The instant (UT) and place of the chart; set by the caller.
  astro::CalendarDate date{1, 1, 2000};
  double timeHours = 0;    // UT
  double deltaTHours = 0;  // ET - UT
  astro::ObserverPlace place;

  // Filled by ComputeChart.
  astro::AstroContext context;  // the Sun of date and the mean obliquity
  astro::PlanetElements planets;
  double siderealTimeHours = 0;  // local mean sidereal time
  // 0 the Sun, 1 the Moon, 2 ... 7 Mercury ... Uranus: right ascension
  // (hours) and declination (degrees) of date, the Moon topocentric;
  // magnitude, name and kind.
  std::array<astro::SkyObject, kChartObjectCount> objects;
  double moonDistance = 60;      // topocentric, Earth radii
  double sunDistance = 23454.8;  // Earth radii
  double moonPhase = 0;          // illuminated fraction 0 ... 1
};

// Sets the planet constants of the chart and its place (InitObserverPlace).
void InitChart(SkyChart& chart, double latitude, double longitude);

// T (Julian centuries from JD 2415020.0) of the chart's instant, UT.
double ChartCenturiesUt(const SkyChart& chart);

// Computes the objects for the chart's date, time, Delta-T and place.
// The Sun: the built-in theory (Meeus, Astronomical Formulae for
// Calculators, ch. 18) with aberration, or routines.sun when set; nutation
// applied. The Moon: routines.moon (required), nutation applied, then the
// topocentric place of Meeus ch. 39, and its phase from the elongation
// (Meeus ch. 31). The planets: geometric geocentric places of the mean
// equinox of date from VSOP87 and the Sun of date, with the almanac's
// magnitudes.
void ComputeChart(SkyChart& chart, const eclipse::EphemerisRoutines& routines);

// The object of a chart index (kSunIndex, kMoonIndex, PlanetIndex(k)), or
// the catalogue record of a record number (1-based); null when the index
// names nothing.
const astro::SkyObject* ChartObject(const SkyChart& chart,
                                    const std::vector<astro::SkyObject>& catalogue, int index);

// Apparent radii in degrees: the Moon for the chart's topocentric distance
// and the Moon's radius in Earth radii (MoonEarthRU); the Sun for its radius
// vector (959.63" at 1 AU).
double MoonRadiusDeg(const SkyChart& chart, double moonEarthRadii);
double SunRadiusDeg(const SkyChart& chart);

// Horizontal coordinates of a place of date (right ascension hours,
// declination degrees) at the chart's sidereal time and place: altitude in
// degrees (no refraction) and azimuth in degrees [0, 360) from the south
// toward the west.
struct Horizontal {
  double altitudeDeg = 0;
  double azimuthSouthDeg = 0;
};
Horizontal HorizontalOf(const SkyChart& chart, double raHours, double decDeg);

}  // namespace starchart
