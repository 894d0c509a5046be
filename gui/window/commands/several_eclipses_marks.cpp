/*
 * Converts between pixels of the picture of several eclipses and points of the client area, for
 * drawing and for clicks. Both directions start from the same placement of the picture in the
 * client area, so a click is matched against the marks where ShownMark puts them.
 */
#include <QImage>

#include "core/eclipse/several_eclipses.h"
#include "gui/map/eclipse_map.h"
#include "gui/window/commands/several_eclipses.h"

namespace app {

QPoint ShownMark(const QImage& picture, const eclipse::EclipseEntry& e, int clientWidth,
                 int clientHeight) {
  const worldmap::MapRect placement =
      worldmap::MapPicturePlacement(clientWidth, clientHeight, picture.width(), picture.height());
  const worldmap::Pixel p =
      worldmap::ShownPicturePixel(placement, picture.width(), picture.height(), e.markX, e.markY);
  return {p.x, p.y};
}

std::optional<std::size_t> MarkAt(const QImage& picture, QSize client,
                                  const eclipse::EclipseList& list, QPoint p) {
  const worldmap::MapRect placement = worldmap::MapPicturePlacement(
      client.width(), client.height(), picture.width(), picture.height());
  const worldmap::Pixel at =
      worldmap::PicturePixelShownAt(placement, picture.width(), picture.height(), p.x(), p.y());
  // The search runs in picture pixels, the unit of markX and markY, so only the click has to be
  // converted.
  return eclipse::NearestMark(list, at.x, at.y);
}

}  // namespace app
