#pragma once

// The map layers embedded in the program and the screen the map is fitted
// to: what the window, the printer, the picture files and the command line's
// map picture all draw from.

#include <QString>

#include <vector>

#include "core/map/map_layer.h"
#include "core/map/map_projection.h"
#include "core/map/step_table.h"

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

}  // namespace worldmap
