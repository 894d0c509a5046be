/*
 * Draws the quick preview map in one pass: it fits the projection, clears and clips the map area,
 * then paints background, coast and grid over one another. The projection passed in stays fitted
 * to the client rectangle afterwards.
 */
#include "gui/map/map_painting.h"

#include <QRect>

#include "platform/map/platform_map_canvas.h"
#include "platform/system.h"

namespace worldmap {

void DrawPreview(platform::Canvas& dc, MapProjection& proj, const MapView& view, const MapRect& client,
                 const MapLayer& coarseCoast, const PreviewStyle& style) {
  const double aspectXY = style.aspectXY > 0.0 ? style.aspectXY
                                               : static_cast<double>(proj.metrics.screenWidth) /
                                                     proj.metrics.screenHeight;
  SetView(proj, view, client, aspectXY);
  // QRect takes its corner points as inclusive, hence the - 1: a right side of 640 with a 17 pixel
  // scroll bar makes 622 the last column.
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
  // The grid's text colour, background mode and pen are put back, so that later drawing does not
  // inherit them.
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
