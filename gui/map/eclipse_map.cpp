/*
 * Connects the eclipse map to a platform canvas: cities are passed on to the device behind the map
 * canvas, and a finished picture is fitted to a device and copied there.
 */
#include "gui/map/eclipse_map.h"

namespace worldmap {

void MapCityLayer::DrawOn(MapCanvas& dc, const MapProjection& proj, const MapView& view) {
  if (platform::Canvas* device = PlatformMapCanvas::DcOf(dc)) DrawCities(*device, proj, view);
}

void CopyMapPicture(platform::Canvas& dc, const QImage& picture) {
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return;
  const MapRect to = MapPicturePlacement(dc.Width(), dc.Height(), picture.width(), picture.height());
  const int w = to.right - to.left;
  const int h = to.bottom - to.top;
  // Fast scaling picks existing pixels instead of blending them, so thin lines keep their colours.
  // The copy must outlive the canvas that points to it.
  QImage copy = (w == picture.width() && h == picture.height())
                    ? picture.convertToFormat(QImage::Format_RGB32)
                    : picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                          .convertToFormat(QImage::Format_RGB32);
  const platform::Canvas source(&copy);
  dc.BitBlt(to.left, to.top, w, h, source, 0, 0, platform::SRCCOPY);
}

}  // namespace worldmap
