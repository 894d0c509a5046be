#pragma once

// The picture of several solar eclipses on one map: the base map drawn once,
// then the zone of every computed path over it, all through one fitted
// projection, on any device context (the window's off-screen picture, a
// benchmark's image).

#include <vector>

#include "core/eclipse/several_eclipses.h"
#include "gui/map/eclipse_map.h"
#include "platform/canvas.h"
#include "platform/map/platform_map_canvas.h"

namespace worldmap {

// Clears rect of dc to white, fits proj to it and draws the base map of the
// scene's view.
MapDrawResult StartSeveralEclipsesPicture(platform::Canvas& dc, MapProjection& proj, const MapRect& rect,
                                          const EclipseMapScene& scene, const MapStyle& style,
                                          const std::vector<MapLayer>& layers,
                                          const MapDrawControl& control = {});

// Draws each path handed to it with DrawEclipsePath and places the marks
// through the projection. Everything given must outlive it.
class MapSeveralEclipsesPicture : public eclipse::SeveralEclipsesPicture {
 public:
  MapSeveralEclipsesPicture(platform::Canvas& dc, const MapProjection& proj, const EclipseMapScene& scene,
                            const MapStyle& style, const MapDrawControl& control = {})
      : canvas_(dc), proj_(proj), scene_(scene), style_(style), control_(control) {}

  bool DrawPath(const eclipse::CentralLineList& list) override;
  std::optional<Pixel> PixelOf(double latDeg, double lonDeg) const override;

 private:
  PlatformMapCanvas canvas_;
  const MapProjection& proj_;
  const EclipseMapScene& scene_;
  const MapStyle& style_;
  const MapDrawControl& control_;
};

}  // namespace worldmap
