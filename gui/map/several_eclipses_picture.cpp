/*
 * Draws the base map for several eclipses, then the individual paths over it.
 * StartSeveralEclipsesPicture has to run first with the same projection, because DrawPath and
 * PixelOf only read what it fitted.
 */
#include "gui/map/several_eclipses_picture.h"

namespace worldmap {

MapDrawResult StartSeveralEclipsesPicture(platform::Canvas& dc, MapProjection& proj, const MapRect& rect,
                                          const EclipseMapScene& scene, const MapStyle& style,
                                          const std::vector<MapLayer>& layers, const MapDrawControl& control) {
  PlatformMapCanvas canvas(dc);
  canvas.FillWhite(rect.left, rect.top, rect.right, rect.bottom);
  FitMapView(proj, scene.view, rect, style);
  return DrawBaseMap(canvas, proj, scene.view, style, layers, scene.cities, control);
}

bool MapSeveralEclipsesPicture::DrawPath(const eclipse::CentralLineList& list) {
  return DrawEclipsePath(canvas_, proj_, scene_.view, list, scene_, style_, control_);
}

std::optional<eclipse::SeveralEclipsesPicture::Pixel> MapSeveralEclipsesPicture::PixelOf(double latDeg,
                                                                                         double lonDeg) const {
  // Inside this class plain Pixel means the type of the base class, so the projection's own type
  // needs its namespace. A place the projection cannot show gives nullopt.
  const std::optional<worldmap::Pixel> p = Project(proj_, latDeg, lonDeg);
  if (!p) return std::nullopt;
  return Pixel{p->x, p->y};
}

}  // namespace worldmap
