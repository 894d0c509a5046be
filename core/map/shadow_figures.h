#pragma once

// The geometry of one eclipse instant on any map projection: the outlines of
// the umbra (antumbra) and of the penumbra where their cones meet the Earth,
// and the hemisphere centred on a point (the night side when the point is the
// anti-solar point, the Moon's side when it is the sub-lunar point).
//
// Frame and units as in core/eclipse/shadow_geometry.h: geocentric equatorial
// Cartesian coordinates of date in equatorial Earth radii, z divided by the
// polar ratio so that the Earth is the unit sphere; right ascension and
// sidereal time in hours, declination, latitude and longitude in degrees
// (east positive).

#include "core/eclipse/ephemeris_cache.h"
#include "core/eclipse/shadow_geometry.h"
#include "core/map/map_canvas.h"
#include "core/map/map_projection.h"

namespace worldmap {

// Mode bits of DrawShadowFigures.
inline constexpr int kUmbraOutline = 1;
inline constexpr int kPenumbraOutline = 2;

// Where one generator line of a shadow cone meets the Earth.
struct ConeHit {
  bool hit = false;
  double latDeg = 0.0;  // geodetic
  double lonDeg = 0.0;  // not brought into range
};

// The generator of the cone with half-angle tan f and radius l on the
// fundamental plane, on the side u (unit, across the axis). A line that misses
// the Earth gives the direction of its point on the fundamental plane; it
// counts as a hit only with realisticPenumbra and a near miss (discriminant
// above -0.04 max(|h|, 1)).
ConeHit ShadowEdgePoint(const eclipse::ShadowAxis& axis, double tanF, double l, const eclipse::Vec3& u,
                        bool realisticPenumbra);

// Pen and brush of the penumbra outline where the picture has its own (the
// moving shadow fills the penumbra); the main map draws it with the pen and
// brush in force.
struct PenumbraStyle {
  Rgb pen = MakeRgb(0, 0, 0);
  Rgb brush = MakeRgb(192, 192, 192);
};

// Draws the outlines of one instant in R2_MASKPEN, so that a filled figure
// lets the map show through, and leaves the copy mode selected.
// mode bit kUmbraOutline: a polygon of proj.umbraOutlinePoints points (the
// last repeats the first) with the pen and brush in force; on the world map
// an outline across the 180 degree meridian is drawn as one piece on each
// side. Bit kPenumbraOutline: with proj.realisticPenumbra one closed polygon
// of the hits and near misses completed by their opposite points; without it
// the visible arcs of the outline as open lines, each run of hits widened by
// one point at both ends (world map: the hits only). Pen and brush of the
// penumbra are penumbraStyle's, or those in force without one.
// Cone radii from model (Moon for the umbra and the penumbra, Sun).
void DrawShadowFigures(MapCanvas& dc, const MapProjection& proj, int mode, const eclipse::SunMoonPlace& places,
                       double siderealHours, const eclipse::ShadowModel& model,
                       const PenumbraStyle* penumbraStyle = nullptr);

// Colours of the night side: its boundary line ("Tag/Nacht Grenze") and the
// colour the hemisphere is masked with.
struct NightColours {
  Rgb boundary = MakeRgb(0, 220, 220);
  Rgb night = MakeRgb(127, 127, 127);
};

// Shades the hemisphere centred on (latDeg, lonDeg) with colours.night in
// R2_MASKPEN and draws its boundary great circle. Globe: one polygon
// (HemisphereCapPolygon). World map and Lambert: the boundary circle and a
// frame around the map in the boundary colour, then flood fills from seeds
// just inside the hemisphere (and, on the Lambert map, from the centre pixel
// when the centre lies on the hemisphere), bounded by the boundary colour.
// Leaves the copy mode, the black pen and the null brush selected.
void DrawNightSide(MapCanvas& dc, const MapProjection& proj, double latDeg, double lonDeg,
                   const NightColours& colours);

// The globe's part of the hemisphere: the visible half of the boundary circle
// (an ellipse with semi-axes R and |w| from the limb point at screen angle
// alpha, radians counter-clockwise from +x, to the opposite one) closed by the
// limb arc on the hemisphere's side; rho = ScaleX/ScaleY stretches it
// vertically. A polygon with the pen and brush in force; nothing when R < 1.
void HemisphereCapPolygon(MapCanvas& dc, int cx, int cy, int r, double w, double alpha, double rho);

}  // namespace worldmap
