#pragma once

#include "core/map/map_canvas.h"
#include "core/map/map_layer.h"
#include "core/map/map_projection.h"

namespace worldmap {

// Draws every polyline of the layer with the canvas's current pen through
// the projection (all three types). Points closer than 2 pixels to their
// predecessor are merged; on the world map a line that crosses the map edge
// is drawn to one edge and continued from the other at the mean height.
// Returns true when stop() asked to stop (what was buffered is drawn).
bool DrawLayerOutline(MapCanvas& dc, const MapProjection& proj, const MapLayer& layer,
                      const StopRequest& stop = {});

// Draws every polyline of a coastline layer as a polygon with the current pen
// and brush on the globe (type 1; other types draw nothing). Hidden points
// are moved onto the limb; the continent layer's cuts split the largest
// polygons where they run behind the limb. Returns true when stopped.
bool DrawLayerFilled(MapCanvas& dc, const MapProjection& proj, const MapLayer& layer,
                     const StopRequest& stop = {});

// Points of the cut line of the first cut (along about 92 deg E), south to
// north, latitude and longitude in radians.
struct CutLinePoint {
  double lat;
  double lon;
};
extern const CutLinePoint kCutLinePoints[6];

}  // namespace worldmap
