// sky: the Sun, the Moon and the planets as the star chart computes them.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "core/sky/sky_chart.h"

namespace cli {

namespace {

constexpr int kMinYear = -4000;
constexpr int kMaxYear = 9999;

// A fixed-point text without the sign of a value that rounds to zero
// (the new Moon's magnitude, -12 times a tiny phase, reads "0.00").
std::string Decimals(double x, int decimals) {
  std::string text = Fixed(x, decimals);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const astro::CalendarDate date = ReadDate("date", Required(options, "date"), kMinYear, kMaxYear);
  const TimeOfDay time = ReadTime("time", Required(options, "time"));
  const PlaceOptions place = ReadPlaceOptions(options);
  const std::optional<double> deltaT = ReadDeltaTOption(options);
  const std::string format = ReadTextJsonFormat(options);
  env.Load();
  const double deltaTSeconds =
      deltaT ? *deltaT : ProposedDeltaTSeconds(env.DeltaTRule(), date, time.hours);

  starchart::SkyChart chart;
  starchart::InitChart(chart, place.latitude, place.longitude);
  chart.date = date;
  chart.timeHours = time.hours;
  chart.deltaTHours = deltaTSeconds / 3600.0;
  starchart::ComputeChart(chart, env.Routines());

  std::vector<std::string> json;
  for (const astro::SkyObject& o : chart.objects) {
    const starchart::Horizontal h =
        starchart::HorizontalOf(chart, o.rightAscensionHours, o.declinationDeg);
    // From north through east, as a compass reads.
    const double azimuth = std::fmod(h.azimuthSouthDeg + 180.0, 360.0);
    const bool moon = o.kind == astro::SkyObjectKind::Moon;
    if (format == "json") {
      JsonObject j;
      j.Text("name", o.name)
          .Number("ra_hours", o.rightAscensionHours)
          .Number("dec_deg", o.declinationDeg)
          .Number("altitude_deg", h.altitudeDeg)
          .Number("azimuth_deg", azimuth)
          .Number("magnitude", o.magnitude);
      if (moon) j.Number("illuminated_fraction", chart.moonPhase);
      json.push_back(j.Str());
      continue;
    }
    // Appended field by field (GCC 12 at -O3 warns, -Wrestrict, about a
    // literal joined to temporaries).
    out += o.name;
    for (const std::string& field :
         {Decimals(o.rightAscensionHours, 6), Decimals(o.declinationDeg, 5),
          Decimals(h.altitudeDeg, 5), Decimals(azimuth, 5), Decimals(o.magnitude, 2)}) {
      out += '\t';
      out += field;
    }
    if (moon) {
      out += '\t';
      out += Decimals(chart.moonPhase, 4);
    }
    out += '\n';
  }
  if (format == "json") {
    JsonObject j;
    j.Number("delta_t", deltaTSeconds).Raw("objects", JsonArray(json));
    out += j.Str() + "\n";
  }
}

}  // namespace

Command SkyCommand() {
  return {"sky",
          "--date DD.MM.YYYY --time HH.MM --lat DEG --lon DEG [--packed] [--delta-t SEC] "
          "[--format text|json]",
          "Prints the Sun, the Moon and the planets Mercury ... Uranus as the star chart\n"
          "computes them for the instant (UT) and the place, one line each:\n"
          "name<TAB>right ascension (hours)<TAB>declination (degrees)<TAB>altitude<TAB>\n"
          "azimuth<TAB>magnitude, and for the Moon its illuminated fraction (0 ... 1).\n"
          "Places of date (the Moon topocentric), altitude without refraction, azimuth\n"
          "in degrees from north through east.",
          {{"date", "DD.MM.YYYY", "date (UT)"},
           {"time", "HH.MM", "time of day, UT (HH.MM or HH.MM.SS)"},
           {"lat", "DEG", "latitude, degrees north positive"},
           {"lon", "DEG", "longitude, degrees east positive"},
           {"packed", "", "coordinates in the packed form d.mmss (48.1230 = 48 deg 12' 30\")"},
           kDeltaTOption,
           kTextJsonFormatOption,
           kHelpOption},
          Run};
}

}  // namespace cli
