#pragma once

// The visibility zone of one solar eclipse on the map: the limits of the
// total or annular zone with the path between them filled, the partial
// limits with the penumbra's sunrise/sunset curves, the central line, and at
// a fixed interval of minutes the umbra and penumbra outlines with their time
// labels.

#include <functional>
#include <vector>

#include "core/astro/calendar.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/shadow_geometry.h"
#include "core/eclipse/solar_path.h"
#include "core/map/map_canvas.h"
#include "core/map/map_projection.h"

namespace worldmap {

// Pen and brush colours of the zone.
struct PathColours {
  Rgb totalLimit = MakeRgb(0, 63, 127);      // Color_BTotal
  Rgb annularLimit = MakeRgb(120, 0, 50);    // Color_BAnnular
  Rgb partialLimit = MakeRgb(0, 128, 0);     // Color_PartLine
  Rgb centralLine = MakeRgb(200, 100, 0);    // Color_CLine
  Rgb pathFill = MakeRgb(220, 220, 220);     // Color_Umbra
};

// One instant at which the shadow outlines are drawn.
struct OutlineInstant {
  std::size_t point = 0;     // the list point that reached it (its centre carries the label)
  astro::CalendarDate date;  // UT date of the instant
  int minuteOfDay = 0;       // UT, a multiple of the interval
};

// The outline instants of a path: every multiple of intervalMinutes (at
// least 1) after the first point's minute, each at the first later point
// that reaches it. When the step of the list is longer than the interval, a
// point that passes several multiples takes the latest of them, so that the
// outlines stay at their own instants instead of falling behind. Midnight is
// crossed: after the instant has wrapped to the next day, points still before
// midnight wait. Empty for fewer than 3 points.
std::vector<OutlineInstant> OutlineInstants(const eclipse::CentralLineList& list, int intervalMinutes);

// Character height in pixels of the outline time labels on a device of
// logPixelsY dots per inch: trunc(logPixelsY 1.4 zoom 9/72/4), at most 9; 0
// (no labels) below 7 or unless the view shows cities.
int OutlineLabelHeight(int logPixelsY, double zoom, int showCities);

struct PathDrawing {
  PathColours colours;
  // Ephemeris and cone radii of the outlines; without a Moon routine the
  // outlines are left out.
  eclipse::EphemerisRoutines routines;
  eclipse::ShadowModel model;
  // Labels are drawn by TextOut at the central point (the caller selects the
  // font, alignment and background mode).
  bool labels = false;
  // Called after each point of the outline pass; false stops the drawing.
  std::function<bool()> step;
};

// Draws the zone of list with the view's flags (ShowCentralLine, ShowUmbra,
// ShowPenumbra, Interval) through proj. Fewer than 2 points draw nothing;
// the outlines need more than 2. The instants of the outlines come from the
// list itself (no program clock is read or changed). Zone fill and outlines
// are drawn in R2_MASKPEN. Returns false when step() stopped it.
bool DrawEclipsePath(MapCanvas& dc, const MapView& view, const MapProjection& proj,
                     const eclipse::CentralLineList& list, const PathDrawing& drawing);

}  // namespace worldmap
