#include "platform/map/map_layer_resources.h"

#include <QByteArray>

#include <cstdint>
#include <span>

#include "platform/system.h"

namespace worldmap {

MapLayer LoadMapLayer(const QString& name, const StepTable& steps) {
  const QByteArray bytes = platform::LoadResource(name);
  return MakeMapLayer(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size())),
                      steps);
}

std::vector<MapLayer> LoadFineLayers(const StepTable& fine) {
  std::vector<MapLayer> layers;
  for (int k = 1; k <= 7; ++k) {
    layers.push_back(LoadMapLayer(QStringLiteral("Erde_%1").arg(k), fine));
    layers.back().kind = kKindCoastline;
  }
  SetContinentCuts(layers[0]);
  for (int k = 1; k <= 2; ++k) {
    layers.push_back(LoadMapLayer(QStringLiteral("Lake_%1").arg(k), fine));
    layers.back().kind = kKindInlandWater;
  }
  layers.push_back(LoadMapLayer(QStringLiteral("Grenze_1"), fine));
  layers.back().kind = kKindBorder;
  return layers;
}

ScreenMetrics CurrentScreenMetrics() {
  const platform::SystemMetrics m = platform::SystemMetrics::Current();
  return {m.screenWidth, m.screenHeight, m.hScrollHeight, m.vScrollWidth};
}

}  // namespace worldmap
