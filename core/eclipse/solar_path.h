#pragma once

// The visibility zone of a solar eclipse: the central line, the limits of the
// umbral (antumbral) and the partial zone and the shadow's crossings of the
// sunrise/sunset line, sampled at a fixed time step.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/shadow_geometry.h"

namespace eclipse {

// One recorded step of a path. A new point starts with every field zero.
struct CentralLinePoint {
  // [0] limit on the side +l_u n (northern for total, southern for annular
  // steps), [1] the other limit, [2] and [3] the umbral circle on the limb.
  std::array<EdgePoint, 4> umbraEdge{};
  // [0] partial limit on the side +n, [1] on the side -n, [2] and [3] the
  // penumbral circle on the limb.
  std::array<EdgePoint, 4> penumbraEdge{};
  double centerLat = 0;        // degrees; the axis on the Earth (central) or its nearest point
  double centerLon = 0;        // degrees, [-180, 180]
  astro::CalendarDate date{};  // UT date of the step
  std::int32_t speed = 0;      // ground speed of the central point, 0.1 km/h (0: not computed)
  std::uint16_t shadowDiameter = 0;  // umbral/antumbral diameter, 0.1 km (0 for partial steps)
  std::int16_t duration = 0;         // central duration, minutes*100 + seconds (0: not computed)
  std::int16_t shadowType = 0;
  float timeUt = 0;  // UT of the step, decimal hours in [0, 24)
};

// The points of one eclipse in time order plus the eclipse-wide values.
struct CentralLineList {
  static constexpr std::size_t kInitialCapacity = 4096;

  CentralLineList() { points.reserve(kInitialCapacity); }

  std::vector<CentralLinePoint> points;
  double step = 0.2;       // time step, minutes
  double greatestT = 0;    // greatest eclipse, UT Julian centuries since JD 2415020.0
  double greatestLat = 0;  // centre of the step of greatest eclipse, degrees
  double greatestLon = 0;
  double deltaTCenturies = 0;  // ET - UT in Julian centuries
  bool partialPhases = false;  // compute and record the penumbral data
};

// Control numbers of the three texts of the progress display.
inline constexpr int kProgressDateControl = 241;
inline constexpr int kProgressTimeControl = 242;
inline constexpr int kProgressTypeControl = 243;

// What the step loop reports to and reads from its progress display.
class PathProgress {
 public:
  virtual ~PathProgress() = default;
  // Shows text in one of the three controls above (UTF-8).
  virtual void SetText(int control, const std::string& text) = 0;
  // The stop flag, set by the display's stop button or by the loop itself.
  virtual bool StopRequested() const = 0;
  virtual void RequestStop() = 0;
  // Called after every step so that the user interface stays alive.
  virtual void Pump() {}
};

// A progress sink that shows nothing (command line, tests, benchmarks); the
// stop flag still works.
class SilentProgress : public PathProgress {
 public:
  void SetText(int, const std::string&) override {}
  bool StopRequested() const override { return stop_; }
  void RequestStop() override { stop_ = true; }

 private:
  bool stop_ = false;
};

// Everything the path computation takes from outside besides the list and
// the running clock.
struct SolarPathSetup {
  EphemerisRoutines routines;  // the Moon routine (required) and an optional Sun routine
  ShadowModel model;           // radii of the Moon (umbra, penumbra) and of the Sun
};

// Computes the path of the solar eclipse near the given instant.
//
// Clock (in/out): date and time of day hold an instant near greatest eclipse
// in ET; the loop starts six hours earlier (in UT, rounded up to the next
// multiple of the step) and runs until the penumbra leaves the Earth, or for at
// most 8 hours without contact. On return the clock holds the instant one step
// after the last computed step (UT). deltaTHours is ET - UT in hours.
// The list must come with step and partialPhases set and no points; it gets
// the points in time order and the greatest-eclipse fields (smallest gamma).
// Returns -1 when stopped (the list is emptied), otherwise the longest central
// duration as packed minutes.seconds (4 min 27 s gives 4.27), 0 without one.
// A step that is not a positive number computes nothing and returns 0 with
// the list and the clock untouched.
// Accuracy is that of the solar and lunar theories behind the routines
// (about 10" in the Moon's place, i.e. some tens of seconds in time).
double ComputeSolarPath(const SolarPathSetup& setup, astro::CalendarDate& date, double& timeOfDay,
                        double deltaTHours, CentralLineList& list, PathProgress& progress);

// Post-pass over a finished list: extends the start and the end of both
// umbral limit lines by one point on the nearest sunrise/sunset point.
void JoinUmbraLimitEnds(CentralLineList& list);

// True when some point has an umbral or antumbral shadow (type > 0).
bool HasUmbralPoint(const CentralLineList& list);

}  // namespace eclipse
