#pragma once
// The visibility zone of a solar eclipse as geographic features for other
// tools: GeoJSON (RFC 7946) and KML 2.2. The lines and the central zone are
// taken from a computed CentralLineList; every geometry is split at the
// 180 degree meridian (RFC 7946, section 3.1.9), so that each part lies in
// [-180, 180] and no segment runs the long way round, and polygon rings are
// closed and wound counter-clockwise (RFC 7946, section 3.1.6).

#include <optional>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/eclipse/solar_path.h"
#include "core/program/settings.h"

namespace app {

// Longitude east positive and latitude, degrees.
struct LonLat {
  double lon = 0;
  double lat = 0;
};
using GeoLine = std::vector<LonLat>;

// Cuts a line where it crosses the 180 degree meridian (a step of more than
// 180 degrees in longitude between two points goes the short way across
// it). Each part ends on the meridian at +-180 and the next starts there with
// the other sign; longitudes are brought into [-180, 180]. Parts of fewer
// than two points are dropped.
std::vector<GeoLine> SplitLineAtAntimeridian(const GeoLine& line);

// Cuts a closed ring (last point = first point, or closed here) into rings
// that each lie within [-180, 180]. A ring that goes once round the pole is
// closed over that pole. The results are closed and counter-clockwise;
// rings of fewer than four points (three distinct) are dropped.
std::vector<GeoLine> SplitRingAtAntimeridian(const GeoLine& ring);

// One feature of the zone: a line (several parts after a split) or the
// central zone (one ring per part).
struct ZoneFeature {
  // "central_line", "northern_limit", "southern_limit",
  // "partial_northern_limit", "partial_southern_limit", "rise_set_curve"
  // (where the penumbra meets the sunrise/sunset line),
  // "umbra_rise_set_curve", "central_zone", and with the Delta-T band
  // "central_line_delta_t_plus_sigma", "central_line_delta_t_minus_sigma".
  std::string kind;
  bool polygon = false;
  std::vector<GeoLine> parts;
  double utBeginJd = 0;  // UT Julian days of the first and the last point used
  double utEndJd = 0;
};

// The features of a computed zone, in the order above. The umbral limits are
// sorted into north and south per step (the slots swap sides between total
// and annular steps). Empty lines are left out.
std::vector<ZoneFeature> ZoneFeatures(const eclipse::CentralLineList& list);

// The central line of a zone computed with another Delta-T, as a feature of
// the given kind.
std::optional<ZoneFeature> CentralLineFeature(const eclipse::CentralLineList& list,
                                              const std::string& kind);

// What every feature carries besides its kind and the UT of its ends.
struct ZoneExportInfo {
  std::string eclipseKind;             // "total", "annular", "hybrid", "partial"
  astro::CalendarDate date{};          // UT date of greatest eclipse
  double deltaTSeconds = 0;            // the Delta-T the zone was computed with
  std::optional<double> deltaTSigma;   // seconds, when the band is exported
  std::string programVersion;
};

// The kind of eclipse the list shows: "total", "annular", "hybrid" (both
// kinds of umbral steps) or "partial".
std::string ZoneEclipseKind(const eclipse::CentralLineList& list);

// An ISO 8601 UT instant of a Julian day, to the second
// ("2024-04-08T18:17:16Z"; years before 1 and after 9999 with a sign and at
// least four digits, astronomical numbering: -0762 is 763 BC).
std::string IsoUtOfJulianDay(double jdUt);

// A GeoJSON FeatureCollection (UTF-8, LF line ends, coordinates to 1e-6
// degrees, about 0.1 m).
std::string ZoneGeoJson(const std::vector<ZoneFeature>& features, const ZoneExportInfo& info);

// A KML 2.2 document with the same features, one Placemark each, styled in
// the map's colours of the settings (Color_CLine, Color_BTotal or
// Color_BAnnular, Color_PartLine, Color_Umbra half transparent).
std::string ZoneKml(const std::vector<ZoneFeature>& features, const ZoneExportInfo& info,
                    const Settings& colours);

// Standard error of Delta-T in seconds at a decimal year, after Morrison and
// Stephenson, "Historical values of the Earth's clock error Delta-T and the
// calculation of eclipses", J. Hist. Astron. 35 (2004) 327: sigma = 0.8 u^2
// with u = (year - 1820) / 100.
double DeltaTSigmaSeconds(double year);

// The zone again with Delta-T + sigma and Delta-T - sigma: where the central
// line lies within one standard error of the Earth's rotation. Started near
// the greatest eclipse of list, with its step, partial phases and Delta-T.
struct DeltaTBand {
  double sigmaSeconds = 0;
  eclipse::CentralLineList plus;
  eclipse::CentralLineList minus;
};
DeltaTBand ComputeDeltaTBand(const eclipse::SolarPathSetup& setup,
                             const eclipse::CentralLineList& list);

// Appends the band's two central lines to the features
// ("central_line_delta_t_plus_sigma", "..._minus_sigma") and its sigma to
// the export's properties.
void AddDeltaTBand(const DeltaTBand& band, std::vector<ZoneFeature>& features,
                   ZoneExportInfo& info);

}  // namespace app
