/*
 * Copies settings fields into the structures the map drawing and the shadow geometry take, without
 * checking or converting values apart from one switch. Both results are independent snapshots, so
 * later changes to the settings need a new call.
 */
#include "core/program/map_settings.h"

namespace app {

worldmap::MapStyle MapStyleFromSettings(const Settings& s) {
  worldmap::MapStyle style;
  style.coast = s.Color_Coast;
  style.ocean = s.Color_Ocean;
  style.border = s.Color_Border;
  style.grid = s.Color_Grid;
  style.path.totalLimit = s.Color_BTotal;
  style.path.annularLimit = s.Color_BAnnular;
  style.path.partialLimit = s.Color_PartLine;
  style.path.centralLine = s.Color_CLine;
  style.path.pathFill = s.Color_Umbra;
  style.night.boundary = s.colorDayNight;
  style.night.night = s.Color_Night;
  style.newDrawMethod = s.NewDrawMethod;
  style.showBorders = s.SHOW_Staat != 0;
  style.aspectXY = s.AspectXY;
  style.worldDataBankFiles = s.CIA_Data;
  return style;
}

eclipse::ShadowModel ShadowModelFromSettings(const Settings& s) {
  eclipse::ShadowModel model;
  model.moonRadiusUmbra = s.MoonEarthRU;
  model.moonRadiusPenumbra = s.MoonEarthRP;
  // Unlike the two Moon radii, this ratio has no key in the settings file.
  model.sunRadius = s.sunEarthRatio;
  return model;
}

}  // namespace app
