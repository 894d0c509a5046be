#pragma once

#include <QString>

#include "core/map/layer_drawing.h"
#include "core/map/map_background.h"
#include "core/map/map_layer.h"
#include "core/map/map_projection.h"
#include "core/map/world_data_bank.h"
#include "platform/canvas.h"

namespace worldmap {

// Finds the embedded layer resource by name without regard to case
// ("Erde_1", "Lake_2", "Grenze_1", "erde_s1", "erde_p1") and copies its
// stream. A missing resource gives a layer without data (not reported: the
// resources are part of the program).
MapLayer LoadMapLayer(const QString& name, const StepTable& steps);

// The ten fine layers in the order the main map draws them (ERDE_1..7 with
// kind 7, the cuts on ERDE_1; LAKE_1, LAKE_2 kind 3; GRENZE_1 kind 5).
std::vector<MapLayer> LoadFineLayers(const StepTable& fine);

// Screen metrics of the window system, for CreateMapProjection.
ScreenMetrics CurrentScreenMetrics();

// The layer drawings with the Escape key as their stop request.
bool DrawLayerOutline(platform::Canvas& dc, const MapProjection& proj, const MapLayer& layer);
bool DrawLayerFilled(platform::Canvas& dc, const MapProjection& proj, const MapLayer& layer);

// One World Data Bank file in the border colour; a wrong magic is shown in a
// message box without caption.
void DrawWorldDataBankFile(platform::Canvas& dc, const MapProjection& proj, const QString& path,
                           platform::Colour border);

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
