// path: the visibility zone of one solar eclipse.

#include "core/program/result_files.h"
#include "core/program/version.h"
#include "core/program/zone_export.h"
#include "core/astro/text_file.h"
#include "core/astro/text_forms.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace cli {

namespace {

// Decimals of the printed values: degrees to 1e-6 (0.1 m), hours to 1e-6
// (4 ms), Julian days to 1e-6 (0.09 s).
constexpr int kDegreeDecimals = 6;
constexpr int kHourDecimals = 6;
constexpr int kJulianDayDecimals = 6;

std::string CsvHeader() {
  std::string h;
  for (int i = 0; i < 4; ++i) {
    h += "umbra" + std::to_string(i) + "_lat,umbra" + std::to_string(i) + "_lon,";
  }
  for (int i = 0; i < 4; ++i) {
    h += "penumbra" + std::to_string(i) + "_lat,penumbra" + std::to_string(i) + "_lon,";
  }
  return h +
         "center_lat,center_lon,day,month,year,speed,shadow_diameter,duration,shadow_type,"
         "time_ut\n";
}

std::string CsvRow(const eclipse::CentralLinePoint& p) {
  std::string row;
  for (const eclipse::EdgePoint& e : p.umbraEdge) {
    row += Fixed(e.lat, kDegreeDecimals) + "," + Fixed(e.lon, kDegreeDecimals) + ",";
  }
  for (const eclipse::EdgePoint& e : p.penumbraEdge) {
    row += Fixed(e.lat, kDegreeDecimals) + "," + Fixed(e.lon, kDegreeDecimals) + ",";
  }
  row += Fixed(p.centerLat, kDegreeDecimals) + "," + Fixed(p.centerLon, kDegreeDecimals) + ",";
  row += std::to_string(p.date.day) + "," + std::to_string(p.date.month) + "," +
         std::to_string(p.date.year) + ",";
  row += std::to_string(p.speed) + "," + std::to_string(p.shadowDiameter) + "," +
         std::to_string(p.duration) + "," + std::to_string(p.shadowType) + ",";
  return row + Fixed(p.timeUt, kHourDecimals) + "\n";
}

std::string EdgesJson(const std::array<eclipse::EdgePoint, 4>& edges) {
  std::vector<std::string> items;
  for (const eclipse::EdgePoint& e : edges) {
    items.push_back(JsonObject().Number("lat", e.lat).Number("lon", e.lon).Str());
  }
  return "[" + items[0] + "," + items[1] + "," + items[2] + "," + items[3] + "]";
}

std::string PointJson(const eclipse::CentralLinePoint& p) {
  return JsonObject()
      .Raw("umbra_edge", EdgesJson(p.umbraEdge))
      .Raw("penumbra_edge", EdgesJson(p.penumbraEdge))
      .Number("center_lat", p.centerLat)
      .Number("center_lon", p.centerLon)
      .Raw("date", JsonDate(p.date))
      .Number("speed", p.speed)
      .Number("shadow_diameter", p.shadowDiameter)
      .Number("duration", p.duration)
      .Number("shadow_type", p.shadowType)
      .Number("time_ut", p.timeUt)
      .Str();
}

// The zone as GeoJSON and KML, with the central lines for Delta-T +- sigma
// when the band is asked for.
void ExportZone(const ParsedOptions& options, const Environment& env, const PathRun& run,
                bool band) {
  // The list comes with its umbral limits joined to the sunrise/sunset
  // curves, as the map draws them.
  std::vector<app::ZoneFeature> features = app::ZoneFeatures(run.list);
  app::ZoneExportInfo info;
  if (band) {
    eclipse::SolarPathSetup setup;
    setup.routines = env.Routines();
    setup.model = env.Model();
    app::AddDeltaTBand(app::ComputeDeltaTBand(setup, run.list), features, info);
  }
  info.eclipseKind = app::ZoneEclipseKind(run.list);
  info.date = astro::DateFromCenturies(run.list.greatestT).date;
  info.deltaTSeconds = run.deltaTSeconds;
  info.programVersion = std::string(app::kProgramName) + " " + app::kProgramVersion;
  if (const auto path = options.Value("geojson")) {
    WriteOutputFile("geojson", *path, app::ZoneGeoJson(features, info));
  }
  if (const auto path = options.Value("kml")) {
    WriteOutputFile("kml", *path, app::ZoneKml(features, info, env.Settings()));
  }
}

void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const astro::CalendarDate date = ReadEclipseDateOption(options);
  const TimeOfDay time = ReadTime("time", Required(options, "time"));
  const std::optional<double> step = ReadStepOption(options);
  const std::optional<double> deltaT = ReadDeltaTOption(options);
  const bool partial = !options.Has("no-partial");
  const bool points = options.Has("points");
  const std::string format =
      options.Value("format")
          ? ReadChoice("format", *options.Value("format"), {"text", "csv", "json"})
          : "text";
  const std::optional<std::string> tableFile =
      options.Has("table") ? std::optional(ReadFileName(options, "table")) : std::nullopt;
  const bool band = options.Has("delta-t-sigma");
  env.Load();
  const PathRun run =
      ComputeZone(env, date, time.hours,
                  deltaT ? *deltaT : ProposedDeltaTSeconds(env.DeltaTRule(), date, time.hours),
                  step ? *step : env.SettingsStep(), partial);
  // Standard error of Delta-T at the year of greatest eclipse (Julian
  // centuries from 1900.0).
  const double sigma = app::DeltaTSigmaSeconds(1900.0 + run.list.greatestT * 100.0);
  if (options.Value("geojson") || options.Value("kml")) ExportZone(options, env, run, band);
  if (tableFile) {
    WriteOutputFile("table", *tableFile,
                    astro::EncodeTextLines(app::CentralLineTableLines(run.list)));
  }

  if (format == "csv") {
    out += CsvHeader();
    for (const eclipse::CentralLinePoint& p : run.list.points) out += CsvRow(p);
  } else if (format == "json") {
    JsonObject json;
    AddZoneSummaryJson(run, json);
    if (band) json.Number("delta_t_sigma", sigma);
    if (points) {
      std::vector<std::string> items;
      for (const eclipse::CentralLinePoint& p : run.list.points) items.push_back(PointJson(p));
      json.Raw("points", JsonArray(items));
    }
    out += json.Str() + "\n";
  } else {
    out += ZoneSummaryLines(run);
    if (band) out += "delta_t_sigma\t" + Fixed(sigma, 1) + "\n";
    if (points) {
      out += CsvHeader();
      for (const eclipse::CentralLinePoint& p : run.list.points) out += CsvRow(p);
    }
  }
}

}  // namespace

std::string ZoneSummaryLines(const PathRun& run) {
  return "greatest\t" + Fixed(JulianDayOfCenturies(run.list.greatestT), kJulianDayDecimals) + "\t" +
         Fixed(run.list.greatestLat, kDegreeDecimals) + "\t" +
         Fixed(run.list.greatestLon, kDegreeDecimals) + "\n" + "longest_duration\t" +
         astro::RealToText(run.longestDuration, 0, 2) + "\n" + "points\t" +
         std::to_string(run.list.points.size()) + "\n";
}

void AddZoneSummaryJson(const PathRun& run, JsonObject& json) {
  json.Raw("greatest", JsonObject()
                           .Number("jd_ut", JulianDayOfCenturies(run.list.greatestT))
                           .Number("latitude", run.list.greatestLat)
                           .Number("longitude", run.list.greatestLon)
                           .Str())
      .Number("longest_duration", run.longestDuration)
      .Number("points_count", static_cast<double>(run.list.points.size()))
      .Number("delta_t", run.deltaTSeconds)
      .Number("step", run.list.step);
}

Command PathCommand() {
  return {"path",
          "--date DD.MM.YYYY --time HH.MM [--step MIN] [--delta-t SEC] [--no-partial] "
          "[--points] [--format text|csv|json] [--geojson FILE] [--kml FILE] [--delta-t-sigma]"
          " [--table FILE]",
          "Computes the visibility zone of the solar eclipse whose greatest eclipse lies\n"
          "near the given instant in Ephemeris Time (the date and ET time of the search\n"
          "list), stepping through it as the program does. Prints\n"
          "  greatest<TAB>Julian day (UT)<TAB>latitude<TAB>longitude\n"
          "  longest_duration<TAB>m.ss\n"
          "  points<TAB>number of central-line points\n"
          "and with --points a CSV table of every point: the umbral limits and the\n"
          "umbra's sunrise/sunset points (umbra0 ... umbra3), the same of the penumbra,\n"
          "the centre, the UT date, the ground speed (0.1 km/h), the shadow diameter\n"
          "(0.1 km), the central duration (minutes*100 + seconds), the shadow type\n"
          "(-1 none, 0 partial, 2/6 non-central annular/total, 3/7 central annular/\n"
          "total) and the UT in decimal hours. A latitude of 100 marks a slot without\n"
          "a point; limit longitudes are not normalised. csv prints the table alone.\n"
          "Degrees are east-positive. Exit status 3 when no eclipse is found.\n"
          "--geojson and --kml write the zone for other tools: the central line, the\n"
          "limits of the total or annular zone, the partial limits, the sunrise/sunset\n"
          "curves and the central zone as a polygon, cut at the 180 degree meridian\n"
          "(RFC 7946), each with its kind, date, UT of its ends and Delta-T.\n"
          "--delta-t-sigma prints the standard error of Delta-T at that date\n"
          "(Morrison and Stephenson 2004: 0.8 u^2 s, u = (year - 1820)/100) and adds\n"
          "to the files the central lines for Delta-T + sigma and Delta-T - sigma.\n"
          "--table also writes the central-line table as the program's \"Zentrallinie\n"
          "speichern\" writes it: two header lines, one row per point with an umbral or\n"
          "antumbral shadow (UT date and time, central line d.mm.ss, northern and\n"
          "southern limit d.mm, duration m.ss), an empty line, Windows-1252 with CR LF.\n"
          "Exit status 4 when a file cannot be written.",
          {kEclipseDateOption,
           kEclipseTimeOption,
           kStepOption,
           kDeltaTOption,
           {"no-partial", "", "leave out the limits of the partial phase"},
           {"points", "", "print every central-line point"},
           {"format", "FORMAT", "text (default), csv or json"},
           {"geojson", "FILE", "write the zone as GeoJSON"},
           {"kml", "FILE", "write the zone as KML"},
           {"delta-t-sigma", "", "print sigma of Delta-T; add the Delta-T +- sigma lines"},
           {"table", "FILE", "also write the central-line table"},
           kHelpOption},
          Run};
}

}  // namespace cli
