/*
 * Turns a central-line list into the frames of a moving shadow. StartOfShadowRun takes the first
 * instant, Delta-T and stride from the list, StepShadowIndex moves the index by that stride, and
 * ComputeShadowFrame works out what to show for the point at the index. SetShadowScales and
 * SetShadowCentre fill in the projection through which DrawShadowTrace draws the limit lines.
 * Nothing is kept between calls: the caller holds the index, the stride, Delta-T and the
 * projection.
 */
#include "core/map/shadow_frame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "core/astro/transforms.h"
#include "resources/strings/string_table.h"

namespace views {

namespace {

using eclipse::CentralLineList;
using eclipse::CentralLinePoint;

// Seconds of a Julian century: Delta-T in seconds as a part of T.
constexpr double kSecondsPerCentury = 3600.0 * astro::kHoursPerCentury;
// The Earth's equatorial radius in the list's 0.1 km.
constexpr double kEarthRadiusTenthKm = 63782.0;
// A shadow narrower than this many pixels gets a cross.
constexpr double kCrossBelowPixels = 1.5;

// Scales of a w x h picture per projection kind: the picture's width and
// height span this many Earth radii (globe, Lambert) or degrees (world map).
struct ScaleSpan {
  double x;
  double y;
};
constexpr ScaleSpan kWorldMapSpan{361.0, 181.0};
// Slightly more than the globe's diameter of 2, so a narrow margin stays free: 200 pixels give a
// radius of 99.
constexpr ScaleSpan kGlobeSpan{2.02, 2.02};
constexpr ScaleSpan kLambertSpan{3.0, 3.0};

// String numbers of the status texts.
constexpr int kStrTimeUt = 1045;
constexpr int kStrPhase = 1046;
constexpr int kStrTotal = 1001;
constexpr int kStrAnnular = 1002;
constexpr int kStrPartial = 1004;
constexpr int kStrNonCentral = 1112;

// Corrects by one turn at most, so the input must lie within 540 degrees of zero; 350 becomes -10,
// while 180 and -180 both stay as they are.
double NormalisedLongitude(double lon) {
  if (lon > 180.0) lon -= 360.0;
  if (lon < -180.0) lon += 360.0;
  return lon;
}

}  // namespace

int EffectiveView(int view) {
  return view >= 0 && view < kViewCount ? view : kViewMiddle;
}

int ProjectionKindOfView(int view) {
  return EffectiveView(view) == kViewLambert ? worldmap::kLambert : worldmap::kGlobe;
}

bool ViewShowsNightSide(int view) {
  return EffectiveView(view) != kViewFromSun;
}

// True for exactly the views whose centre ComputeShadowFrame leaves alone; a picture drawn once
// could not serve a centre that moves with each frame.
bool ViewHasBackground(int view) {
  const int v = EffectiveView(view);
  return v == kViewMiddle || v == kViewLambert;
}

int ShadowStride(const CentralLineList& list, double stepMinutes) {
  const std::size_t n = list.points.size();
  if (n < 2) return 1;
  // The list's step from points 0 and 3: three steps, or fewer in a
  // shorter list.
  const std::size_t last = std::min<std::size_t>(3, n - 1);
  double listHours = static_cast<double>(list.points[last].timeUt) - list.points[0].timeUt;
  // A list that crosses midnight: from 23.98 h to 0.03 h the difference is -23.95, which becomes
  // 0.05 h, or one minute per step over three steps.
  if (listHours < 0) listHours += 24.0;
  listHours /= static_cast<double>(last);
  const double stepHours = stepMinutes / 60.0;
  // The second test also keeps points that share one time from causing a division by zero below.
  if (stepHours <= listHours || listHours <= 0) return 1;
  return std::max(1, astro::RoundToInt<int>(stepHours / listHours));
}

std::optional<ShadowRunStart> StartOfShadowRun(const CentralLineList& list, double stepMinutes) {
  if (list.points.empty()) return std::nullopt;
  ShadowRunStart s;
  s.date = list.points[0].date;
  s.timeUt = list.points[0].timeUt;
  s.deltaTSeconds = list.deltaTCenturies * kSecondsPerCentury;
  s.stride = ShadowStride(list, stepMinutes);
  return s;
}

// Delta-T is added after the conversion, as a fraction of a century; passing 0 gives the UT
// argument, which ComputeShadowFrame relies on.
double EphemerisCenturies(const astro::CalendarDate& date, double timeUt, double deltaTSeconds) {
  return astro::CenturiesFromDate(date, timeUt) + deltaTSeconds / kSecondsPerCentury;
}

bool StepShadowIndex(int& index, int stride, bool backwards, std::size_t count) {
  // The sum is formed in 64 bits so that a large stride cannot overflow int before the range
  // check.
  const long long next = static_cast<long long>(index) + (backwards ? -stride : stride);
  if (next < 0 || next >= static_cast<long long>(count)) return false;
  index = static_cast<int>(next);
  return true;
}

std::string ShadowTimeText(double timeUt) {
  return res::LoadString(kStrTimeUt) + astro::FormatTime(astro::ToPacked(timeUt));
}

std::string ShadowPhaseText(std::int16_t shadowType) {
  std::string text = res::LoadString(kStrPhase);
  if (eclipse::shadow::IsTotal(shadowType)) {
    text += res::LoadString(kStrTotal);
  } else if (eclipse::shadow::IsAnnular(shadowType)) {
    text += res::LoadString(kStrAnnular);
  } else if (shadowType == eclipse::shadow::kPartial) {
    text += res::LoadString(kStrPartial);
  }
  // Codes below 1 never get the suffix; a code that matches none of the kinds above leaves the
  // bare label.
  if (shadowType >= 1 && !eclipse::shadow::IsCentral(shadowType)) {
    text += " (" + res::LoadString(kStrNonCentral) + ")";
  }
  return text;
}

bool ShadowNeedsCross(const CentralLinePoint& p, double scaleX) {
  // Written as a negated comparison so that a NaN scale is refused along with zero and negative
  // ones.
  if (!eclipse::shadow::IsCentralStep(p.shadowType) || !(scaleX > 0)) return false;
  // Tenths of a kilometre become Earth radii and then pixels: 637.82 is 0.01 radii, which at 0.005
  // radii per pixel makes 2 pixels and no cross.
  return p.shadowDiameter / scaleX / kEarthRadiusTenthKm < kCrossBelowPixels;
}

std::optional<ShadowFrameData> ComputeShadowFrame(const CentralLineList& list, int index, int view,
                                                  double deltaTSeconds,
                                                  const eclipse::EphemerisCache& cache) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.points.size()) return std::nullopt;
  const CentralLinePoint& p = list.points[static_cast<std::size_t>(index)];
  ShadowFrameData f;
  // Points into the caller's list, so the frame data must not outlive the list or a change to its
  // points.
  f.point = &p;
  f.date = p.date;
  f.timeUt = p.timeUt;
  f.timeText = ShadowTimeText(f.timeUt);
  f.phaseText = ShadowPhaseText(p.shadowType);
  // Kept in UT because sidereal time follows the Earth's rotation; only the ephemeris argument
  // below gets Delta-T added.
  const double tUt = EphemerisCenturies(f.date, f.timeUt, 0.0);
  // A list spans less than the cache's twelve hours: the end-of-window flag
  // does not matter.
  eclipse::EvalEphemeris(tUt + deltaTSeconds / kSecondsPerCentury, cache, f.places);
  f.siderealHours = astro::GreenwichSiderealTime(tUt, f.timeUt);
  // Right ascension less sidereal time, at 15 degrees an hour, east positive: 2 h and 5 h give
  // -45, that is 45 degrees west.
  const double subSolarLon = (f.places.sunRaHours - f.siderealHours) * 15.0;
  switch (EffectiveView(view)) {
    case kViewFromSun:
      f.newCentre = true;
      f.centreLat = f.places.sunDecDeg;
      f.centreLon = NormalisedLongitude(subSolarLon);
      break;
    case kViewCurrentMaximum:
      f.newCentre = true;
      f.centreLat = p.centerLat;
      f.centreLon = NormalisedLongitude(p.centerLon);
      break;
    default:
      break;
  }
  f.nightSide = ViewShowsNightSide(view);
  f.antiSolarLat = -f.places.sunDecDeg;
  f.antiSolarLon = subSolarLon + 180.0;
  f.totalPen = eclipse::shadow::IsTotal(p.shadowType);
  return f;
}

void SetShadowScales(worldmap::MapProjection& proj, int kind, int w, int h, double aspectXY) {
  if (w < 2 || h < 2) return;
  const ScaleSpan span = kind == worldmap::kWorldMap  ? kWorldMapSpan
                         : kind == worldmap::kLambert ? kLambertSpan
                                                      : kGlobeSpan;
  proj.kind = kind;
  // The larger ratio wins so that both spans fit: a globe in 400 x 200 pixels takes 2.02 / 200 =
  // 0.0101 radii per pixel.
  const double s = std::max(span.x / w, span.y / h);
  proj.scaleX = s;
  proj.scaleY = s;
  proj.aspect =
      static_cast<double>(proj.metrics.screenHeight) * aspectXY / proj.metrics.screenWidth;
  // Either branch enlarges one scale and leaves the other, so the figure only shrinks along one
  // axis and still fits the picture; an aspect of 0.8 turns a scaleY of 0.01 into 0.0125.
  if (proj.aspect < 1.0) {
    proj.scaleY /= proj.aspect;
  } else {
    proj.scaleX *= proj.aspect;
  }
}

void SetShadowCentre(worldmap::MapProjection& proj, double latDeg, double lonDeg) {
  proj.lon0 = NormalisedLongitude(lonDeg) * astro::kDegToRad;
  proj.sinLat0 = std::sin(latDeg * astro::kDegToRad);
  proj.cosLat0 = std::cos(latDeg * astro::kDegToRad);
}

void DrawShadowTrace(worldmap::MapCanvas& dc, const worldmap::MapProjection& proj,
                     const CentralLineList& list, int n, bool partialLimits,
                     const TracePens& pens) {
  n = std::min(n, static_cast<int>(list.points.size()));
  if (n < 2) return;
  // The previous pixel of each line: penumbral limits 0 to 3, umbral 4 to 7.
  struct Slot {
    bool set = false;
    worldmap::Pixel px;
  };
  std::array<Slot, 8> slots{};
  const auto update = [&](Slot& slot, const eclipse::EdgePoint& e) {
    // A latitude beyond 90 degrees marks a missing point and is treated like an invisible one: the
    // slot is cleared and the next valid point starts a new piece.
    const auto px = std::abs(e.lat) <= 90.0 ? worldmap::Project(proj, e.lat, e.lon) : std::nullopt;
    if (!px) {
      slot.set = false;
      return;
    }
    // Without this test a line that leaves one side of the map and returns on the other would be
    // drawn right across the picture.
    if (slot.set && std::abs(px->x - slot.px.x) < proj.wrapLimit) {
      // Up to eight lines advance in turn on one canvas, so each segment must first go back to its
      // own line's last pixel.
      dc.MoveTo(slot.px.x, slot.px.y);
      dc.LineTo(px->x, px->y);
    }
    slot.set = true;
    slot.px = *px;
  };
  for (int i = 0; i < n; ++i) {
    const CentralLinePoint& q = list.points[static_cast<std::size_t>(i)];
    if (partialLimits) {
      dc.SelectPen(pens.partial);
      for (int k = 0; k < 4; ++k) update(slots[k], q.penumbraEdge[k]);
    }
    if (q.shadowType >= 1) {
      // The pen follows the current point, so the segment leading to a change of type already has
      // the new type's colour.
      dc.SelectPen(eclipse::shadow::IsTotal(q.shadowType) ? pens.total : pens.annular);
      for (int k = 0; k < 4; ++k) update(slots[4 + k], q.umbraEdge[k]);
    }
  }
  dc.SelectBlackPen();
}

}  // namespace views
