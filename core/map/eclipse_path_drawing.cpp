#include "core/map/eclipse_path_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/astro/sun.h"
#include "core/astro/text_forms.h"
#include "core/astro/transforms.h"
#include "core/eclipse/apparent_places.h"
#include "core/eclipse/ephemeris_cache.h"
#include "core/map/shadow_figures.h"

namespace worldmap {

namespace {

constexpr int kMinutesPerDay = 1440;
// A point this many minutes after the pending instant is taken to lie before
// midnight while the instant has already wrapped to the next day.
constexpr int kMidnightWindow = 1320;

using Slot = std::optional<Pixel>;

// The working state of one drawing: the previous pixel of each polyline.
class PathTracer {
 public:
  PathTracer(MapCanvas& dc, const MapView& view, const MapProjection& proj, const PathColours& colours,
             bool partialPhases)
      : dc_(dc), view_(view), proj_(proj), colours_(colours), partialPhases_(partialPhases) {}

  void Step(const eclipse::CentralLinePoint& p) {
    if (partialPhases_) {
      dc_.SelectPen(colours_.partialLimit);
      for (int k = 0; k < 4; ++k) Trace(penumbra_[k], p.penumbraEdge[k], true);
    }
    if (p.shadowType > 0) {
      lastType_ = p.shadowType;
      SelectLimitPen(p.shadowType);
      for (int k = 0; k < 4; ++k) {
        const Slot before = umbra_[k];
        if (Trace(umbra_[k], p.umbraEdge[k], true) && k < 2) older_[k] = before;
      }
      FillPathQuadrilateral();
    } else if (lastType_ > 0 && umbra_[2] && umbra_[3]) {
      // The umbra has left the Earth: close its sunrise/sunset curve.
      SelectLimitPen(lastType_);
      Line(*umbra_[2], *umbra_[3]);
      lastType_ = 0;
    }
  }

  // The central line goes over the zone in a pass of its own: where the
  // zone is only a few pixels wide its limits would otherwise cover it.
  void CentralLine(const std::vector<eclipse::CentralLinePoint>& points) {
    if (view_.showCentralLine != 1) return;
    dc_.SelectPen(colours_.centralLine);
    for (const eclipse::CentralLinePoint& p : points) {
      if (p.shadowType > 0) {
        Trace(centre_, {p.centerLat, p.centerLon}, false);
      } else {
        centre_.reset();
      }
    }
  }

  void Finish() {
    // Closes the penumbra's sunrise/sunset curve at the end of the eclipse.
    if (partialPhases_ && penumbra_[2] && penumbra_[3]) {
      dc_.SelectPen(colours_.partialLimit);
      Line(*penumbra_[2], *penumbra_[3]);
    }
  }

 private:
  void SelectLimitPen(int type) {
    dc_.SelectPen(eclipse::shadow::IsTotal(type) ? colours_.totalLimit : colours_.annularLimit);
  }

  void Line(const Pixel& a, const Pixel& b) {
    dc_.MoveTo(a.x, a.y);
    dc_.LineTo(b.x, b.y);
  }

  // Continues the polyline of slot s to e; true when e gave a pixel. A jump
  // across the world map (WrapLimit or more) is not drawn.
  bool Trace(Slot& s, const eclipse::EdgePoint& e, bool latitudeTest) {
    const auto px = latitudeTest && std::abs(e.lat) > 90.0 ? std::nullopt : Project(proj_, e.lat, e.lon);
    if (!px) {
      s.reset();
      return false;
    }
    if (s && (proj_.kind != kWorldMap || std::abs(px->x - s->x) < proj_.wrapLimit)) Line(*s, *px);
    s = px;
    return true;
  }

  void FillPathQuadrilateral() {
    if (!older_[0] || !older_[1] || !umbra_[0] || !umbra_[1]) return;
    const std::array<Pixel, 4> q{*older_[0], *umbra_[0], *umbra_[1], *older_[1]};
    if (proj_.kind == kWorldMap) {
      auto wide = [&](const Pixel& a, const Pixel& b) { return std::abs(a.x - b.x) >= proj_.centerX; };
      if (wide(q[1], q[0]) || wide(q[2], q[3]) || wide(q[2], q[1]) || wide(q[0], q[3])) return;
    }
    dc_.SetMaskPenMode();
    dc_.SelectNullPen();
    dc_.Polygon(q.data(), 4);
    dc_.SetCopyPenMode();
  }

  MapCanvas& dc_;
  const MapView& view_;
  const MapProjection& proj_;
  const PathColours& colours_;
  bool partialPhases_;
  std::array<Slot, 4> penumbra_;
  std::array<Slot, 4> umbra_;
  std::array<Slot, 2> older_;
  Slot centre_;
  int lastType_ = 0;
};

// "hh.mm" of a minute of the day.
std::string MinuteLabel(int minuteOfDay) {
  const std::string text = astro::FormatTime(astro::ToPacked(minuteOfDay / 60.0));
  return text.substr(0, text.size() - 3);
}

}  // namespace

std::vector<OutlineInstant> OutlineInstants(const eclipse::CentralLineList& list, int intervalMinutes) {
  std::vector<OutlineInstant> instants;
  if (list.points.size() <= 2) return instants;
  const int interval = std::max(1, intervalMinutes);
  int next = static_cast<int>(std::trunc(list.points[0].timeUt * 60.0 / interval + 1.0)) * interval;
  if (next >= kMinutesPerDay) next -= kMinutesPerDay;
  for (std::size_t i = 1; i < list.points.size(); ++i) {
    const double m = list.points[i].timeUt * 60.0;
    if (next > m || m - next >= kMidnightWindow) continue;
    // The latest multiple of the interval the point has reached.
    const int at = next + static_cast<int>(std::floor((m - next) / interval)) * interval;
    instants.push_back({i, list.points[i].date, at});
    next = at + interval;
    if (next >= kMinutesPerDay) next -= kMinutesPerDay;
  }
  return instants;
}

int OutlineLabelHeight(int logPixelsY, double zoom, int showCities) {
  const int f = std::min(9, static_cast<int>(std::trunc(logPixelsY * 1.4 * zoom * 9.0 / 72.0 / 4.0)));
  return showCities == 1 && f >= 7 ? f : 0;
}

bool DrawEclipsePath(MapCanvas& dc, const MapView& view, const MapProjection& proj,
                     const eclipse::CentralLineList& list, const PathDrawing& drawing) {
  if (list.points.size() < 2) return true;
  dc.SelectBrush(drawing.colours.pathFill);
  PathTracer tracer(dc, view, proj, drawing.colours, list.partialPhases);
  for (const eclipse::CentralLinePoint& p : list.points) tracer.Step(p);
  tracer.Finish();
  tracer.CentralLine(list.points);

  bool completed = true;
  const bool outlines = (view.showUmbra == 1 || view.showPenumbra == 1) && drawing.routines.moon;
  const std::vector<OutlineInstant> instants = outlines ? OutlineInstants(list, view.interval)
                                                        : std::vector<OutlineInstant>{};
  if (!instants.empty()) {
    const eclipse::CentralLinePoint& first = list.points[0];
    astro::AstroContext context;
    astro::MeanObliquity(first.date, context);
    eclipse::ApparentPlacesSource source(drawing.routines, context);
    auto cache = std::make_unique<eclipse::EphemerisCache>();
    eclipse::FitEphemeris(astro::CenturiesFromDate(first.date, first.timeUt) + list.deltaTCenturies, *cache,
                          source);
    dc.SelectNullBrush();
    std::size_t pending = 0;
    for (std::size_t i = 1; i < list.points.size() && completed; ++i) {
      for (; pending < instants.size() && instants[pending].point == i; ++pending) {
        const OutlineInstant& at = instants[pending];
        const eclipse::CentralLinePoint& p = list.points[i];
        int mode = view.showPenumbra == 1 ? kPenumbraOutline : 0;
        if (view.showUmbra == 1 && eclipse::shadow::IsUmbral(p.shadowType)) {
          mode |= kUmbraOutline;
          if (drawing.labels && p.shadowType > 0)
            if (const auto px = Project(proj, p.centerLat, p.centerLon))
              dc.TextOut(px->x, px->y, MinuteLabel(at.minuteOfDay));
        }
        if (mode == 0) continue;
        const double hours = at.minuteOfDay / 60.0;
        const double t = astro::CenturiesFromDate(at.date, hours);
        eclipse::SunMoonPlace places;
        // Past the window's end the places of its end are used.
        eclipse::EvalEphemeris(t + list.deltaTCenturies, *cache, places);
        dc.SelectBlackPen();
        DrawShadowFigures(dc, proj, mode, places, astro::GreenwichSiderealTime(t, hours), drawing.model);
      }
      if (drawing.step && !drawing.step()) completed = false;
    }
  }
  dc.SelectBlackPen();
  dc.SelectWhiteBrush();
  return completed;
}

}  // namespace worldmap
