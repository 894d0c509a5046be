#pragma once

// What the map drawing takes from the settings record: the colours and
// switches of the picture, and the cone radii of the shadow outlines.

#include "core/eclipse/shadow_geometry.h"
#include "core/map/eclipse_map.h"
#include "core/program/settings.h"

namespace app {

worldmap::MapStyle MapStyleFromSettings(const Settings& settings);
eclipse::ShadowModel ShadowModelFromSettings(const Settings& settings);

}  // namespace app
