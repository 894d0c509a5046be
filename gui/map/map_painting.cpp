#include "gui/map/map_painting.h"

#include <QByteArray>
#include <QRect>

#include "gui/map/platform_map_canvas.h"
#include "platform/message_box.h"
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

bool DrawLayerOutline(platform::Canvas& dc, const MapProjection& proj, const MapLayer& layer) {
  PlatformMapCanvas c(dc);
  return DrawLayerOutline(c, proj, layer, [] { return platform::EscapeHeld(); });
}

bool DrawLayerFilled(platform::Canvas& dc, const MapProjection& proj, const MapLayer& layer) {
  PlatformMapCanvas c(dc);
  return DrawLayerFilled(c, proj, layer, [] { return platform::EscapeHeld(); });
}

void DrawWorldDataBankFile(platform::Canvas& dc, const MapProjection& proj, const QString& path,
                           platform::Colour border) {
  PlatformMapCanvas c(dc);
  DrawWorldDataBankFile(c, proj, path.toStdString(), border, [](const std::string& text) {
    platform::MessageBox(nullptr, QString::fromStdString(text), QString(), platform::MB_OK);
  });
}

void DrawPreview(platform::Canvas& dc, MapProjection& proj, const MapView& view, const MapRect& client,
                 const MapLayer& coarseCoast, const PreviewStyle& style) {
  const double aspectXY = style.aspectXY > 0.0 ? style.aspectXY
                                               : static_cast<double>(proj.metrics.screenWidth) /
                                                     proj.metrics.screenHeight;
  SetView(proj, view, client, aspectXY);
  const QRect area(QPoint(client.left + proj.metrics.vScrollWidth, client.top + proj.metrics.hScrollHeight),
                   QPoint(client.right - proj.metrics.vScrollWidth - 1, client.bottom - 1));
  dc.FillRect(area, platform::SolidBrush(platform::Rgb(255, 255, 255)));
  dc.SetClipRect(area);
  PlatformMapCanvas c(dc);
  c.SelectBlackPen();
  DrawMapBackground(c, proj, style.newDrawMethod, style.ocean);
  if (style.newDrawMethod && proj.kind == kGlobe) {
    c.SelectWhiteBrush();
    DrawLayerFilled(c, proj, coarseCoast, [] { return platform::EscapeHeld(); });
  } else {
    DrawLayerOutline(c, proj, coarseCoast, [] { return platform::EscapeHeld(); });
  }
  if (view.showGrid == 1) {
    const int oldMode = dc.SetBkMode(platform::TRANSPARENT);
    const platform::Colour oldText = dc.SetTextColor(style.grid);
    c.SelectPen(style.grid);
    DrawGraticule(c, proj);
    c.SelectBlackPen();
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
  }
  dc.ClearClipRect();
}

}  // namespace worldmap
