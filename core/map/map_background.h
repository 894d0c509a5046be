#pragma once

#include "core/map/map_canvas.h"
#include "core/map/map_projection.h"

namespace worldmap {

// Draws the globe disk (type 1), the Lambert rectangle (type 2) or the world
// map rectangle (type 0) with the current pen, filled white, or with the
// ocean colour on the globe when oceanFill is set (the new drawing method).
// Sets the projection's RadiusXSq/RadiusYSq used by FloodFillAt.
void DrawMapBackground(MapCanvas& dc, MapProjection& proj, bool oceanFill, Rgb ocean);

// Meridians and parallels with their labels in whole degrees, with the
// current pen and text settings of the canvas.
void DrawGraticule(MapCanvas& dc, const MapProjection& proj);

// Flood-fills the white region around a point (degrees) with the current
// brush, up to pixels of the coastline colour. Nothing happens when the point
// is invisible, not white, or (globe) outside the disk shrunk by 2 pixels.
void FloodFillAt(MapCanvas& dc, const MapProjection& proj, double latDeg, double lonDeg, Rgb coast);

}  // namespace worldmap
