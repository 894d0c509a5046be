/*
 * Computes the Sun, Moon and planets for one instant and place, and answers questions about the
 * result. InitChart and the caller's date, time and Delta-T must come before ComputeChart, which
 * fills the shared context step by step: obliquity, then the Sun, which the Moon's phase and the
 * planets need. The radius and horizon functions read what it left in the chart, so they must be
 * called after it.
 */
#include "core/sky/sky_chart.h"

#include <cmath>
#include <cstddef>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "resources/strings/string_table.h"

namespace starchart {

namespace {

// String numbers of the names: the Sun, the Moon, then planet k at 1072 + k.
constexpr int kSunNameString = 1071;
constexpr int kMoonNameString = 1072;

// Magnitudes the chart gives the Sun and the full Moon.
constexpr float kSunMagnitude = -26.0F;
constexpr double kFullMoonMagnitude = -12.0;

// Phase angle of the Moon (Meeus, Astronomical Formulae for Calculators,
// ch. 31): the elongation plus a term for the Moon's distance from the
// Earth, (Earth-Moon / Earth-Sun) in degrees, varying with the Moon's and
// the Sun's mean anomaly.
constexpr double kPhaseDistanceTermDeg = 0.1468;
constexpr double kMoonDistanceVariation = 0.0549;
constexpr double kSunDistanceVariation = 0.0167;

astro::SkyObject MakeObject(astro::Equatorial place, float magnitude, std::string name,
                            std::int16_t kind) {
  astro::SkyObject o;
  // Places are narrowed to float here, so everything that later reads the objects works with about
  // seven digits.
  o.rightAscensionHours = static_cast<float>(place.ra);
  o.declinationDeg = static_cast<float>(place.dec);
  o.magnitude = magnitude;
  o.name = std::move(name);
  o.kind = kind;
  return o;
}

}  // namespace

void InitChart(SkyChart& chart, double latitude, double longitude) {
  astro::InitPlanetConstants(chart.planets);
  astro::InitObserverPlace(latitude, longitude, chart.place);
}

double ChartCenturiesUt(const SkyChart& chart) {
  return astro::CenturiesFromDate(chart.date, chart.timeHours);
}

void ComputeChart(SkyChart& chart, const eclipse::EphemerisRoutines& routines) {
  astro::AstroContext& ctx = chart.context;
  astro::MeanObliquity(chart.date, ctx);
  const double t = ChartCenturiesUt(chart);
  // Fifteen degrees of longitude make one hour, and positive longitudes add to Greenwich time. The
  // sum is not brought back into 0 ... 24 here.
  chart.siderealTimeHours =
      astro::GreenwichSiderealTime(t, chart.timeHours) + chart.place.longitude / 15.0;
  // The Earth's rotation above goes by UT, the motions of the bodies by ET. A Delta-T of 69
  // seconds adds about 2.2e-8 centuries.
  const double tEt = t + chart.deltaTHours / astro::kHoursPerCentury;
  astro::SunPosition(tEt, ctx);

  // The Moon, topocentric.
  double lambda = 0;
  double beta = 0;
  double d = 60;
  routines.moon(tEt, lambda, beta, d);
  astro::Equatorial moon = astro::EclipticToEquatorial(lambda, beta, ctx);
  astro::ApplyNutation(tEt, moon.ra, moon.dec, ctx);
  astro::TopocentricPlace(chart.siderealTimeHours, moon.ra, moon.dec, d, chart.place);
  const double s = astro::SinAltitude(chart.siderealTimeHours, moon.ra, moon.dec, chart.place);
  // Solves the triangle of Earth's centre, observer and Moon, with the Earth's radius as 1. It
  // needs the altitude seen by the observer, hence the topocentric place first. With d = 60 the
  // distance is 59 at the zenith and 59.99 at the horizon.
  chart.moonDistance = std::sqrt(d * d - 1.0 + s * s) - s;

  // Its phase.
  const astro::NutationAngles args = astro::NutationArguments(t);
  // The elongation from the geocentric Moon, taking the Sun's latitude as 0. It grows from 0 at
  // new Moon to pi at full, so the fraction below uses 1 - cos: 90 degrees gives i = 90.15 and a
  // phase of 0.501.
  const double psi = std::acos(std::cos(lambda - ctx.trueLongitude) * std::cos(beta));
  double i = psi * astro::kRadToDeg +
             kPhaseDistanceTermDeg *
                 (1.0 - kMoonDistanceVariation * std::sin(args.moonMeanAnomaly)) /
                 (1.0 - kSunDistanceVariation * std::sin(args.sunMeanAnomaly)) * std::sin(psi);
  if (i < 0) i += 180.0;
  chart.moonPhase = (1.0 - std::cos(i * astro::kDegToRad)) / 2.0;
  // The magnitude is scaled by the phase: -12 at full Moon, -6 at half, 0 at new.
  chart.objects[1] = MakeObject(moon, static_cast<float>(kFullMoonMagnitude * chart.moonPhase),
                                res::LoadString(kMoonNameString), astro::SkyObjectKind::Moon);

  // The Sun, apparent.
  double sunLongitude = 0;
  double sunLatitude = 0;
  // Aberration is subtracted only for the built-in Sun; a longitude from routines.sun is used as
  // it comes. Both branches must set sunDistance.
  if (routines.sun) {
    routines.sun(tEt, sunLongitude, sunLatitude, chart.sunDistance);
  } else {
    chart.sunDistance = ctx.radiusVector * astro::kEarthRadiiPerAu;
    sunLongitude = astro::Reduce2Pi(ctx.trueLongitude - astro::kAberrationDeg * astro::kDegToRad);
  }
  astro::Equatorial sun = astro::EclipticToEquatorial(sunLongitude, sunLatitude, ctx);
  astro::ApplyNutation(tEt, sun.ra, sun.dec, ctx);
  chart.objects[0] =
      MakeObject(sun, kSunMagnitude, res::LoadString(kSunNameString), astro::SkyObjectKind::Sun);

  // The planets, geometric, of the mean equinox of date.
  astro::ComputePlanetElements(tEt, 0, chart.planets);
  for (int k = 1; k <= astro::kPlanetCount; ++k) {
    const astro::PlanetPosition p =
        astro::PlanetPositionAt(tEt, k, {ctx.trueLongitude, ctx.radiusVector});
    // Slot k + 1 agrees with PlanetIndex: Mercury, k = 1, sits in slot 2 and has the index -3,
    // which ChartObject turns back into 2.
    chart.objects[static_cast<std::size_t>(k + 1)] =
        MakeObject(astro::EclipticToEquatorial(p.geoLongitudeRad, p.geoLatitudeRad, ctx),
                   static_cast<float>(p.magnitude), res::LoadString(kMoonNameString + k),
                   astro::SkyObjectKind::Planet);
  }
}

// The pointer leads into the catalogue or the chart itself, so it lasts only as long as they do,
// and the next ComputeChart overwrites a chart object behind it. Index 0 gives null.
const astro::SkyObject* ChartObject(const SkyChart& chart,
                                    const std::vector<astro::SkyObject>& catalogue, int index) {
  if (index >= 1 && static_cast<std::size_t>(index) <= catalogue.size()) {
    return &catalogue[static_cast<std::size_t>(index - 1)];
  }
  if (index <= -1 && index >= -kChartObjectCount) {
    return &chart.objects[static_cast<std::size_t>(-index - 1)];
  }
  return nullptr;
}

double MoonRadiusDeg(const SkyChart& chart, double moonEarthRadii) {
  return std::atan(moonEarthRadii / chart.moonDistance) * astro::kRadToDeg;
}

double SunRadiusDeg(const SkyChart& chart) {
  // Scales with the radius vector in AU, not with sunDistance: at 0.983 AU the radius is about
  // 976".
  return astro::kSunSemidiameterDegAtOneAu / chart.context.radiusVector;
}

Horizontal HorizontalOf(const SkyChart& chart, double raHours, double decDeg) {
  // The call converts in place: a enters as right ascension and leaves as azimuth, h enters as
  // declination and leaves as altitude. Working on a copy of the place keeps the chart unchanged.
  astro::ObserverPlace place = chart.place;
  double a = raHours;
  double h = decDeg;
  astro::EquatorialToHorizontal(chart.siderealTimeHours, a, h, place);
  return {h, a};
}

}  // namespace starchart
