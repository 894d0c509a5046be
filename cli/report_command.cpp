// report: the city eclipse report of a solar eclipse over the cities of a
// city file.

#include <cstdio>

#include "core/program/city_file.h"
#include "core/program/city_report.h"
#include "core/astro/text_file.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace cli {

namespace {

constexpr int kMinYear = -4000;
constexpr int kMaxYear = 9999;

// The messages the program shows while reading a city file go to standard
// error; the strict checks are answered "go on checking".
void ReportReadMessages(const std::string& file, const app::CityReadLog& log) {
  for (const std::string& q : log.questions) {
    std::fprintf(stderr, "selnara-cli report: %s: %s\n", file.c_str(), q.c_str());
  }
  for (const std::string& m : log.messages) {
    std::fprintf(stderr, "selnara-cli report: %s: %s\n", file.c_str(), m.c_str());
  }
}

void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const astro::CalendarDate date = ReadDate("date", Required(options, "date"), kMinYear, kMaxYear);
  const TimeOfDay time = ReadTime("time", Required(options, "time"));
  const std::string citiesFile = ReadFileName(options, "cities");
  const bool strict = options.Has("strict");
  int reportOptions = options.Has("html") ? app::kReportHtml : 0;
  if (const std::optional<std::string> zone = options.Value("zone")) {
    reportOptions |= ReadChoice("zone", *zone, {"partial", "central"}) == "central"
                         ? app::kReportOnlyCentral
                         : app::kReportOnlyEclipse;
  }
  const std::optional<std::string> outFile =
      options.Has("out") ? std::optional(ReadFileName(options, "out")) : std::nullopt;
  const std::optional<std::string> methodText = options.Value("method");
  const int method = methodText ? ReadInteger("method", *methodText, 0, 1) : 0;
  const std::optional<double> step = ReadStepOption(options);
  const std::optional<double> deltaT = ReadDeltaTOption(options);

  app::CityCollection cities;
  app::CityReadLog log;
  const app::CityReadResult read = app::ReadCityFile(citiesFile, strict, cities, log);
  if (!read.opened) throw UsageError("--cities: '" + citiesFile + "' cannot be read");
  ReportReadMessages(citiesFile, log);
  if (cities.Empty()) throw UsageError("--cities: '" + citiesFile + "' holds no city");

  env.Load();
  // The program takes the exact method only for NewCalcMethod = 1.
  const int useMethod = methodText ? method : (env.Settings().NewCalcMethod == 1 ? 1 : 0);
  const bool precise = PreciseContactsWanted(options, env);
  const PathRun run =
      ComputeZone(env, date, time.hours,
                  deltaT ? *deltaT : ProposedDeltaTSeconds(env.DeltaTRule(), date, time.hours),
                  step ? *step : env.SettingsStep(), true);
  app::CityReport report(cities, run.list, env.MakeLocalState(), {useMethod, precise},
                         reportOptions);
  while (report.Step()) {
  }
  if (outFile) {
    WriteOutputFile("out", *outFile, astro::EncodeTextLines(report.Lines()));
  } else {
    out += astro::EncodeTextLines(report.Lines());
  }
}

}  // namespace

Command ReportCommand() {
  return {"report",
          "--date DD.MM.YYYY --time HH.MM --cities FILE [--strict] [--html] "
          "[--zone partial|central] [--out FILE] [--method 0|1] [--precise] [--delta-t SEC] "
          "[--step MIN]",
          "Computes the eclipse's visibility zone as the path command does, reads the\n"
          "city file as the program loads it (\"Stadtkoordinaten Laden\"; --strict for\n"
          "\"Strenge Prüfung\", its messages go to standard error) and writes the file\n"
          "that \"Stadt-spezifische Daten\" writes: one line per city in the order of the\n"
          "collection (sorted by name) with the name, latitude and longitude (d.mm) and\n"
          "the data window's begin, 2nd contact, 3rd contact, end, time of greatest\n"
          "eclipse and duration or obscuration; --html gives HTML table rows. The bytes\n"
          "are those of the program's file (Windows-1252, CR LF), to standard output or,\n"
          "with --out, to the file. --zone partial keeps the cities with an eclipse,\n"
          "central those in the central zone (or above 99 % obscured). Exit status 1\n"
          "when the city file cannot be read or holds no city, 3 when no eclipse is\n"
          "found, 4 when the report cannot be written.",
          {kEclipseDateOption,
           kEclipseTimeOption,
           {"cities", "FILE", "city file (name;latitude longitude [options], packed d.mmss)"},
           {"strict", "", "check every line strictly and remove exact duplicates"},
           {"html", "", "write HTML table rows"},
           {"zone", "partial|central", "only cities with an eclipse / in the central zone"},
           {"out", "FILE", "write the report to FILE instead of standard output"},
           kMethodOption,
           kPreciseOption,
           kDeltaTOption,
           kStepOption,
           kHelpOption},
          Run};
}

}  // namespace cli
