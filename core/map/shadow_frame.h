// The moving Moon shadow without a window: the run's settings, its start and
// stride from the central-line list, the step through the list, and what one
// frame shows (instant, apparent places, sidereal time, centre of the view,
// status texts), the scales of its projection and the trace of the shadow's
// limits. The window (moon_shadow_window.h) draws on top of this.
//
// Times are UT unless a name says ET; T is in Julian centuries since
// JD 2415020.0; right ascension and sidereal time in hours, angles in degrees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/astro/calendar.h"
#include "core/eclipse/ephemeris_cache.h"
#include "core/eclipse/solar_path.h"
#include "core/map/map_canvas.h"
#include "core/map/map_projection.h"

namespace views {

// Points of view. The list offers the first three; the Lambert view is
// reached through the setting VIEWPOINT_SHDW only.
inline constexpr int kViewFromSun = 0;         // globe centred on the sub-solar point
inline constexpr int kViewCurrentMaximum = 1;  // globe centred on the frame's central point
inline constexpr int kViewMiddle = 2;          // globe centred on greatest eclipse
inline constexpr int kViewLambert = 3;         // Lambert map centred on greatest eclipse
inline constexpr int kViewCount = 4;

// Update times below this run the frames back to back instead of on a timer.
inline constexpr std::int32_t kLoopBelowMs = 50;

// The record of the dialog "Lauf des Mondschattens" and the window's copy.
struct ShadowRunSettings {
  int showMap = 1;            // coastlines, ocean (and, with showBorders, borders)
  int showGrid = 0;           // graticule
  int showTrace = 0;          // trace of the shadow's limits
  int showBorders = 1;        // state borders
  int blackBackground = 1;    // views 0 and 1 on black instead of white
  int view = kViewMiddle;     // 0 ... 3; anything else shows view 2 (-1: no choice in the list)
  int hiddenFlag = 0;         // "realistischer Halbschatten", hidden: always 0
  double stepMinutes = 1.2;   // least time between two frames
  std::int32_t updateMs = 0;  // timer interval, ms
  double rotationDeg = 0;     // rotation of the picture
  double deltaTSeconds = 0;   // ET - UT of the run
};

// A view the window can show: values the lists do not offer count as view 2.
int EffectiveView(int view);
// Globe for views 0 to 2, Lambert for view 3.
int ProjectionKindOfView(int view);
bool ViewShowsNightSide(int view);
// Views 2 and 3 draw map and graticule once into a background picture.
bool ViewHasBackground(int view);

// Run states.
enum class RunState { Stopped = 0, Running = 1, CloseRequested = 9 };

// Where a run starts: point 0's instant, the list's Delta-T and the stride.
struct ShadowRunStart {
  astro::CalendarDate date{};
  double timeUt = 0;         // hours
  double deltaTSeconds = 0;  // ET - UT
  int stride = 1;            // points one step advances
};

// The number of points one step advances so that a frame spans at least
// stepMinutes: 1 while the step is not longer than the list's own step
// (taken from points 0 and 3, across midnight when needed), otherwise
// round(step / list step), halves to even. Lists of fewer than four points
// take their step from their last point (one point: stride 1).
int ShadowStride(const eclipse::CentralLineList& list, double stepMinutes);
// Empty for an empty list.
std::optional<ShadowRunStart> StartOfShadowRun(const eclipse::CentralLineList& list,
                                               double stepMinutes);

// ET time argument of an instant: the start of the ephemeris window
// (FitEphemeris) and the argument of each frame (EvalEphemeris).
double EphemerisCenturies(const astro::CalendarDate& date, double timeUt, double deltaTSeconds);

// One step of the run from index: forward or backwards by the stride. False
// when the step leaves the list (index < 0 or >= count): the run ends and
// index is left as it was. An empty list always ends.
bool StepShadowIndex(int& index, int stride, bool backwards, std::size_t count);

// What a frame shows.
struct ShadowFrameData {
  const eclipse::CentralLinePoint* point = nullptr;
  astro::CalendarDate date{};
  double timeUt = 0;
  eclipse::SunMoonPlace places;  // apparent places at the frame's instant (ET)
  double siderealHours = 0;      // Greenwich mean sidereal time
  // The centre of views 0 and 1 (sub-solar point, frame's central point),
  // longitude in [-180, 180]; views 2 and 3 keep greatest eclipse.
  bool newCentre = false;
  double centreLat = 0;
  double centreLon = 0;
  bool nightSide = false;  // the anti-solar hemisphere is shaded
  double antiSolarLat = 0;
  double antiSolarLon = 0;
  bool totalPen = false;  // the umbra's edge pen is the total one (else annular)
  std::string timeText;   // "Zeit (UT): hh.mm.ss"
  std::string phaseText;  // " Phase: total" ...
};

// The frame of point index; empty when index does not lie in the list.
std::optional<ShadowFrameData> ComputeShadowFrame(const eclipse::CentralLineList& list, int index,
                                                  int view, double deltaTSeconds,
                                                  const eclipse::EphemerisCache& cache);

// "Zeit (UT): " and the time as hh.mm.ss.
std::string ShadowTimeText(double timeUt);
// " Phase: " and the kind of shadow of a ShadowType code (at most 23
// characters, within the 25 the phase status shows).
std::string ShadowPhaseText(std::int16_t shadowType);
// A central shadow narrower than 1.5 pixels is marked with a cross.
bool ShadowNeedsCross(const eclipse::CentralLinePoint& p, double scaleXEarthRadiiPerPixel);

// Fits the projection of a kind to a w x h picture: the globe's radius is
// 1/2.02 of the smaller side, the Lambert map spans 3 Earth radii, the world
// map 361 x 181 degrees; then the screen's aspect correction (aspectXY and
// the projection's metrics). Nothing changes below 2 x 2 pixels.
void SetShadowScales(worldmap::MapProjection& proj, int kind, int w, int h, double aspectXY);
// Centre of the projection (degrees; the longitude brought into range).
void SetShadowCentre(worldmap::MapProjection& proj, double latDeg, double lonDeg);

// Colours of the trace.
struct TracePens {
  worldmap::Rgb partial = 0;
  worldmap::Rgb total = 0;
  worldmap::Rgb annular = 0;
};

// The trace of points 0 to n - 1: the four umbral limit lines point by
// point and, with partialLimits, the four penumbral ones. A line is broken
// where a point is missing or invisible and where it jumps by WrapLimit
// pixels or more. Nothing for n < 2; n is cut to the list's length.
void DrawShadowTrace(worldmap::MapCanvas& dc, const worldmap::MapProjection& proj,
                     const eclipse::CentralLineList& list, int n, bool partialLimits,
                     const TracePens& pens);

}  // namespace views
