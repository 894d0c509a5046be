#pragma once

// The window's quick map while a scroll bar moves, drawn from the embedded
// coarse coastline layer (platform/map/map_layer_resources.h).

#include "core/map/layer_drawing.h"
#include "core/map/map_background.h"
#include "core/map/map_layer.h"
#include "core/map/map_projection.h"
#include "core/map/world_data_bank.h"
#include "platform/canvas.h"
#include "platform/map/map_layer_resources.h"

namespace worldmap {

// What the preview takes from the settings.
struct PreviewStyle {
  bool newDrawMethod = true;
  platform::Colour ocean = platform::Rgb(150, 200, 250);
  platform::Colour grid = platform::Rgb(240, 240, 240);
  double aspectXY = 0.0;  // 0: the screen's own ratio (correction 1)
};

// Fast drawing of the main map while a scroll bar moves: fits the projection
// to the client rectangle, fills the map area (the client rectangle without
// the scroll bars) white, draws the background, the coarse coastline layer
// and, when the view asks for it, the graticule, clipped to the map area.
void DrawPreview(platform::Canvas& dc, MapProjection& proj, const MapView& view, const MapRect& client,
                 const MapLayer& coarseCoast, const PreviewStyle& style);

}  // namespace worldmap
