#include "core/eclipse/solar_path.h"

#include <cmath>
#include <memory>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "core/astro/sun.h"
#include "core/astro/text_forms.h"
#include "core/astro/transforms.h"
#include "core/eclipse/apparent_places.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

using astro::kHoursPerCentury;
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
  const astro::Vec3 p = astro::SphericalToCartesian(r, latDeg * astro::kDegToRad, lonDeg * astro::kDegToRad);
  return {p.x, p.y, p.z};
}

std::string TypeText(std::int16_t type) {
  if (type < 0) return res::LoadString(kStringNoEclipse, kStringMaxChars);
  std::string text;
  if (shadow::IsTotal(type)) {
    text = res::LoadString(kStringTotal, kStringMaxChars);
  } else if (shadow::IsAnnular(type)) {
    text = res::LoadString(kStringAnnular, kStringMaxChars);
  } else if (!shadow::IsUmbral(type)) {
    text = res::LoadString(kStringPartial, kStringMaxChars);
  }
  if (shadow::IsUmbral(type) && !shadow::IsCentral(type)) {
    text += res::LoadString(kStringNonCentral, kStringMaxChars);
  }
  return text;
}

// Central duration (minutes) as minutes * 100 + seconds.
std::int16_t PackedDuration(double minutes) {
  return astro::TruncToInt<std::int16_t>(100.0 * astro::ToPacked(minutes));
}

// The running state of one path computation, its phases as members.
class PathRun {
 public:
  PathRun(const SolarPathSetup& setup, astro::CalendarDate& date, double& timeOfDay,
          double deltaTHours, CentralLineList& list, PathProgress& progress)
      : setup_(setup),
        date_(date),
        timeOfDay_(timeOfDay),
        list_(list),
        progress_(progress),
        step_(list.step),
        stepHours_(list.step / 60.0),
        refreshEvery_(astro::RoundToInt<int>(1.0 / list.step)),
        source_(setup.routines, context_) {
    list_.deltaTCenturies = deltaTHours / kHoursPerCentury;
  }

  // Start kLeadHours before the given ET instant, in UT, on the next multiple
  // of the step (always strictly later), and fit the ephemeris from there.
  void Start(double deltaTHours) {
    timeOfDay_ = timeOfDay_ - kLeadHours - deltaTHours;
    timeOfDay_ = step_ * astro::Trunc(timeOfDay_ * 60.0 / step_ + 1.0) / 60.0;
    astro::NormaliseClock(date_, timeOfDay_);
    astro::MeanObliquity(date_, context_);
    t_ = (astro::JulianDay(date_) + timeOfDay_ / 24.0 - astro::kJulianDay1900) /
         astro::kDaysPerJulianCentury;
    cache_ = std::make_unique<EphemerisCache>();
    FitEphemeris(t_ + list_.deltaTCenturies, *cache_, source_);
  }

  // Steps until the penumbra has left the Earth, kMaxHoursWithoutContact
  // passed without contact, or a stop was requested.
  void Run() {
    for (;;) {
      const std::int16_t type = Step();
      if (refreshCounter_ > refreshEvery_) ShowProgress(type);
      if (type >= 0) {
        Record(type);
      } else if (phase_ == Phase::kInContact) {
        phase_ = Phase::kAfterContact;
      }
      t_ += stepHours_ / kHoursPerCentury;
      timeOfDay_ += stepHours_;
      astro::NormaliseClock(date_, timeOfDay_);
      ++refreshCounter_;
      progress_.Pump();

      if (phase_ == Phase::kAfterContact) break;
      if (elapsed_ > kMaxHoursWithoutContact && phase_ == Phase::kBeforeContact) break;
      if (progress_.StopRequested()) break;
    }
  }

  int LongestDuration() const { return longestDuration_; }

 private:
  // The shadow at the current instant. An instant past the ephemeris window
  // refits it from the first contact while the shadow is on the Earth, and
  // ends the computation before it.
  std::int16_t Step() {
    SunMoonPlace places;
    if (!EvalEphemeris(t_ + list_.deltaTCenturies, *cache_, places)) {
      if (phase_ == Phase::kInContact) {
        FitEphemeris(firstContactT_ + list_.deltaTCenturies, *cache_, source_);
        EvalEphemeris(t_ + list_.deltaTCenturies, *cache_, places);
      } else {
        progress_.RequestStop();
      }
    }
    const double theta = astro::GreenwichSiderealTime(t_, timeOfDay_);
    const std::int16_t type =
        ShadowStep(places, theta, step_, list_.partialPhases, setup_.model, prevQ_, shadow_);
    elapsed_ += stepHours_;
    return type;
  }

  void ShowProgress(std::int16_t type) {
    progress_.SetText(kProgressDateControl, astro::FormatDate(date_));
    progress_.SetText(kProgressTimeControl,
                      astro::PackedToText(astro::ToPacked(timeOfDay_), 5, 2));
    progress_.SetText(kProgressTypeControl, TypeText(type));
    refreshCounter_ = 0;
  }

  // A step with the penumbra on the Earth: the greatest eclipse so far, the
  // point (umbral steps always, partial ones when asked for), and the umbral
  // values.
  void Record(std::int16_t type) {
    if (shadow_.gamma < smallestGamma_) {
      smallestGamma_ = shadow_.gamma;
      list_.greatestLat = shadow_.centerLat;
      list_.greatestLon = shadow_.centerLon;
      list_.greatestT = t_;
    }
    if (type > 0 || list_.partialPhases) {
      CentralLinePoint& p = list_.points.emplace_back();
      p.umbraEdge = shadow_.umbraEdge;
      p.penumbraEdge = shadow_.penumbraEdge;
      p.centerLat = shadow_.centerLat;
      p.centerLon = shadow_.centerLon;
      p.date = date_;
      p.shadowType = type;
      p.timeUt = static_cast<float>(timeOfDay_);
      // A time a hair before midnight rounds up to 24 as a float: it is the
      // next day's midnight.
      if (p.timeUt >= 24.0f) {
        p.timeUt = 0.0f;
        astro::AddDays(p.date, 1);
      }
      if (type > 0) RecordUmbral(p);
    }
    if (phase_ == Phase::kBeforeContact) {
      firstContactT_ = t_;
      phase_ = Phase::kInContact;
    }
  }

  // Diameter, ground speed and central duration of an umbral step. The first
  // umbral step gets its speed and duration from the second.
  void RecordUmbral(CentralLinePoint& point) {
    const double r = std::max(shadow_.gamma, 1.0);
    const double absD = std::abs(shadow_.diameter);
    point.shadowDiameter = astro::TruncToInt<std::uint16_t>(absD * 10.0 * kEarthRadiusKm);
    if (umbralSteps_ == 0) {
      firstDiameter_ = absD;
      firstAxis_ = shadow_.axisEarthFixed;
      firstUmbralIndex_ = list_.points.size() - 1;
    } else {
      const Vec3 delta = SphericalPoint(r, shadow_.centerLat, shadow_.centerLon) -
                         SphericalPoint(prevR_, prevLat_, prevLon_);
      const double moved2 = Dot(delta, delta);
      point.speed = astro::TruncToInt<std::int32_t>(std::sqrt(moved2) * kSpeedFactor / step_);
      const double along = Dot(delta, shadow_.axisEarthFixed);
      const double across = std::sqrt(std::max(0.0, moved2 - along * along));
      // A shadow that does not move across its axis has no duration to give.
      if (across > 0) {
        point.duration = PackedDuration(absD / across * step_);
        longestDuration_ = std::max<int>(longestDuration_, point.duration);
      }
      if (umbralSteps_ == 1) {
        CentralLinePoint& first = list_.points[firstUmbralIndex_];
        first.speed = point.speed;
        const double along1 = Dot(delta, firstAxis_);
        const double across1 = std::sqrt(std::max(0.0, moved2 - along1 * along1));
        if (across1 > 0) first.duration = PackedDuration(firstDiameter_ / across1 * step_);
      }
    }
    ++umbralSteps_;
    prevR_ = r;
    prevLat_ = shadow_.centerLat;
    prevLon_ = shadow_.centerLon;
  }

  const SolarPathSetup& setup_;
  astro::CalendarDate& date_;
  double& timeOfDay_;
  CentralLineList& list_;
  PathProgress& progress_;
  const double step_;
  const double stepHours_;
  const int refreshEvery_;
  astro::AstroContext context_;
  ApparentPlacesSource source_;
  std::unique_ptr<EphemerisCache> cache_;
  double t_ = 0;  // UT Julian centuries since JD 2415020.0

  double elapsed_ = 0;
  Vec3 prevQ_;
  ShadowStepResult shadow_;
  double prevR_ = 0;
  double prevLat_ = 0;
  double prevLon_ = 0;
  int umbralSteps_ = 0;
  double firstDiameter_ = 0;
  Vec3 firstAxis_;
  std::size_t firstUmbralIndex_ = 0;
  Phase phase_ = Phase::kBeforeContact;
  double firstContactT_ = 0;
  double smallestGamma_ = 10.0;
  int longestDuration_ = 0;
  int refreshCounter_ = 0;
};

}  // namespace

double ComputeSolarPath(const SolarPathSetup& setup, astro::CalendarDate& date, double& timeOfDay,
                        double deltaTHours, CentralLineList& list, PathProgress& progress) {
  // A step that is not a positive number would never let the loop end.
  if (!(list.step > 0.0) || !std::isfinite(list.step)) return 0.0;
  PathRun run(setup, date, timeOfDay, deltaTHours, list, progress);
  run.Start(deltaTHours);
  run.Run();
  if (progress.StopRequested()) {
    list.points.clear();
    return -1.0;
  }
  if (run.LongestDuration() > 0) JoinUmbraLimitEnds(list);
  return run.LongestDuration() / 100.0;
}

}  // namespace eclipse
