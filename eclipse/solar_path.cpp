#include "eclipse/solar_path.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "astro/geometry.h"
#include "astro/math_util.h"
#include "astro/sun.h"
#include "astro/text_forms.h"
#include "astro/transforms.h"
#include "eclipse/apparent_places.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

constexpr double kHoursPerCentury = 876600.0;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
// Start this many hours before the given instant; give up after this many
// hours without contact.
constexpr double kLeadHours = 6.0;
constexpr double kMaxHoursWithoutContact = 8.0;
// |displacement| (Earth radii per step) to 0.1 km/h: 6378.2 km * 60 min/h * 10.
constexpr double kSpeedFactor = 3826920.0;

// String table entries of the progress display's type text.
constexpr int kStringNoEclipse = 1022;
constexpr int kStringTotal = 1001;
constexpr int kStringAnnular = 1002;
constexpr int kStringPartial = 1004;
constexpr int kStringNonCentral = 1003;
constexpr std::size_t kStringMaxChars = 30;

enum class Phase { kBeforeContact, kInContact, kAfterContact };

// Position on a sphere of radius r (no flattening), angles in degrees.
Vec3 SphericalPoint(double r, double latDeg, double lonDeg) {
  const astro::Vec3 p = astro::SphericalToCartesian(r, latDeg * kRadPerDeg, lonDeg * kRadPerDeg);
  return {p.x, p.y, p.z};
}

std::string TypeText(std::int16_t type) {
  if (type < 0) return res::LoadString(kStringNoEclipse, kStringMaxChars);
  const int kind = type & 6;
  std::string text;
  if (kind == 6) {
    text = res::LoadString(kStringTotal, kStringMaxChars);
  } else if (kind == 2) {
    text = res::LoadString(kStringAnnular, kStringMaxChars);
  } else if (kind == 0) {
    text = res::LoadString(kStringPartial, kStringMaxChars);
  }
  if (kind > 0 && (type & 1) == 0) text += res::LoadString(kStringNonCentral, kStringMaxChars);
  return text;
}

// Central duration (minutes) as minutes * 100 + seconds.
std::int16_t PackedDuration(double minutes) {
  return astro::TruncToInt<std::int16_t>(100.0 * astro::ToPacked(minutes));
}

}  // namespace

double ComputeSolarPath(const SolarPathSetup& setup, astro::CalendarDate& date, double& timeOfDay,
                        double deltaTHours, CentralLineList& list, PathProgress& progress) {
  const double step = list.step;
  // A step that is not a positive number would never let the loop end.
  if (!(step > 0.0) || !std::isfinite(step)) return 0.0;
  const double stepHours = step / 60.0;
  const int refreshEvery = astro::RoundToInt<int>(1.0 / step);

  // Start kLeadHours before the given ET instant, in UT, on the next multiple
  // of the step (always strictly later).
  timeOfDay = timeOfDay - kLeadHours - deltaTHours;
  timeOfDay = step * astro::Trunc(timeOfDay * 60.0 / step + 1.0) / 60.0;
  astro::NormaliseClock(date, timeOfDay);

  astro::AstroContext context;
  astro::MeanObliquity(date, context);
  list.deltaTCenturies = deltaTHours / kHoursPerCentury;
  double t = (astro::JulianDay(date) + timeOfDay / 24.0 - astro::kJulianDay1900) /
             astro::kDaysPerJulianCentury;
  ApparentPlacesSource source(setup.routines, context);
  auto cache = std::make_unique<EphemerisCache>();
  FitEphemeris(t + list.deltaTCenturies, *cache, source);

  double elapsed = 0;
  Vec3 prevQ;
  ShadowStepResult shadow;
  double prevR = 0;
  double prevLat = 0;
  double prevLon = 0;
  int umbralSteps = 0;
  double firstDiameter = 0;
  Vec3 firstAxis;
  std::size_t firstUmbralIndex = 0;
  Phase phase = Phase::kBeforeContact;
  double firstContactT = 0;
  double smallestGamma = 10.0;
  int longestDuration = 0;
  int refreshCounter = 0;

  for (;;) {
    SunMoonPlace places;
    if (!EvalEphemeris(t + list.deltaTCenturies, *cache, places)) {
      if (phase == Phase::kInContact) {
        FitEphemeris(firstContactT + list.deltaTCenturies, *cache, source);
        EvalEphemeris(t + list.deltaTCenturies, *cache, places);
      } else {
        progress.RequestStop();
      }
    }
    const double theta = astro::GreenwichSiderealTime(t, timeOfDay);
    const std::int16_t type =
        ShadowStep(places, theta, step, list.partialPhases, setup.model, prevQ, shadow);
    elapsed += stepHours;

    if (refreshCounter > refreshEvery) {
      progress.SetText(kProgressDateControl, astro::FormatDate(date));
      progress.SetText(kProgressTimeControl, astro::RealToText(astro::ToPacked(timeOfDay), 5, 2));
      progress.SetText(kProgressTypeControl, TypeText(type));
      refreshCounter = 0;
    }

    if (type >= 0) {
      if (shadow.gamma < smallestGamma) {
        smallestGamma = shadow.gamma;
        list.greatestLat = shadow.centerLat;
        list.greatestLon = shadow.centerLon;
        list.greatestT = t;
      }
      const double r = std::max(shadow.gamma, 1.0);
      CentralLinePoint* point = nullptr;
      if (type > 0 || list.partialPhases) {
        CentralLinePoint& p = list.points.emplace_back();
        p.umbraEdge = shadow.umbraEdge;
        p.penumbraEdge = shadow.penumbraEdge;
        p.centerLat = shadow.centerLat;
        p.centerLon = shadow.centerLon;
        p.date = date;
        p.shadowType = type;
        p.timeUt = static_cast<float>(timeOfDay);
        point = &p;
      }
      if (type > 0) {
        const double absD = std::abs(shadow.diameter);
        point->shadowDiameter = astro::TruncToInt<std::uint16_t>(absD * 10.0 * kEarthRadiusKm);
        if (umbralSteps == 0) {
          firstDiameter = absD;
          firstAxis = shadow.axisEarthFixed;
          firstUmbralIndex = list.points.size() - 1;
        } else {
          const Vec3 delta = SphericalPoint(r, shadow.centerLat, shadow.centerLon) -
                             SphericalPoint(prevR, prevLat, prevLon);
          const double moved2 = Dot(delta, delta);
          point->speed = astro::TruncToInt<std::int32_t>(std::sqrt(moved2) * kSpeedFactor / step);
          const double along = Dot(delta, shadow.axisEarthFixed);
          const double across = std::sqrt(std::max(0.0, moved2 - along * along));
          // A shadow that does not move across its axis has no duration to give.
          if (across > 0) {
            point->duration = PackedDuration(absD / across * step);
            longestDuration = std::max<int>(longestDuration, point->duration);
          }
          if (umbralSteps == 1) {
            CentralLinePoint& first = list.points[firstUmbralIndex];
            first.speed = point->speed;
            const double along1 = Dot(delta, firstAxis);
            const double across1 = std::sqrt(std::max(0.0, moved2 - along1 * along1));
            if (across1 > 0) first.duration = PackedDuration(firstDiameter / across1 * step);
          }
        }
        ++umbralSteps;
        prevR = r;
        prevLat = shadow.centerLat;
        prevLon = shadow.centerLon;
      }
      if (phase == Phase::kBeforeContact) {
        firstContactT = t;
        phase = Phase::kInContact;
      }
    } else if (phase == Phase::kInContact) {
      phase = Phase::kAfterContact;
    }

    t += stepHours / kHoursPerCentury;
    timeOfDay += stepHours;
    astro::NormaliseClock(date, timeOfDay);
    ++refreshCounter;
    progress.Pump();

    if (phase == Phase::kAfterContact) break;
    if (elapsed > kMaxHoursWithoutContact && phase == Phase::kBeforeContact) break;
    if (progress.StopRequested()) break;
  }

  if (progress.StopRequested()) {
    list.points.clear();
    return -1.0;
  }
  if (longestDuration > 0) JoinUmbraLimitEnds(list);
  return longestDuration / 100.0;
}

}  // namespace eclipse
