#pragma once

// The eclipse map of the windows on the platform canvas: the composition of
// core/map/eclipse_map.h drawn through PlatformMapCanvas, the cities drawn
// on the device context, and the kept picture of several eclipses copied
// onto a device.

#include <QImage>

#include "core/map/eclipse_map.h"
#include "platform/canvas.h"
#include "platform/map/platform_map_canvas.h"

namespace worldmap {

// Cities that draw on the device context: the window's and the printed
// page's. A picture drawn on a canvas that is no PlatformMapCanvas gets no
// cities.
class MapCityLayer : public CityOverlay {
 public:
  virtual void DrawCities(platform::Canvas& dc, const MapProjection& proj, const MapView& view) = 0;
  void DrawOn(MapCanvas& dc, const MapProjection& proj, const MapView& view) final;
};

// Copies a kept picture onto dc scaled with its proportions kept and centred
// (1:1 at the origin when the sizes agree, MapPicturePlacement): the screen
// picture on a printer.
void CopyMapPicture(platform::Canvas& dc, const QImage& picture);

}  // namespace worldmap
