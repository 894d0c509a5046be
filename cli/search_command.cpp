// search: the solar or lunar eclipse list of a range of years.

#include "core/program/result_files.h"
#include "core/astro/text_file.h"
#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/eclipse/search.h"

namespace cli {

namespace {

// At most 2000 years.
constexpr int kMaxYears = 2000;

std::string PackedTimeText(const eclipse::EclipseEntry& e) {
  return astro::RemoveBlanks(astro::RealToText(e.time / 100.0, 5, 2));
}

void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const int from = ReadInteger("from", Required(options, "from"), eclipse::kFirstSearchYear,
                               eclipse::kLastSearchYear);
  const std::optional<std::string> yearsText = options.Value("years");
  const int years = yearsText ? ReadInteger("years", *yearsText, 1, kMaxYears) : 0;
  const bool lunar = options.Has("lunar");
  const std::string format =
      options.Value("format")
          ? ReadChoice("format", *options.Value("format"), {"text", "csv", "json"})
          : "text";
  const std::optional<std::string> listFile =
      options.Has("list-file") ? std::optional(ReadFileName(options, "list-file")) : std::nullopt;
  env.Load();
  int n = years;
  if (!yearsText) {
    n = env.Settings().SUCH_JAHRE;
    if (n < 1 || n > kMaxYears) {
      throw CommandFailure(kExitUsage, "selnara.ini: SUCH_JAHRE=" + std::to_string(n) +
                                           " lies outside 1 ... 2000; give --years");
    }
  }

  eclipse::EclipseList list;
  if (!eclipse::SearchEclipses(from, from + n, lunar, list)) {
    throw CommandFailure(kExitNoEclipse, "the eclipse list is full (16380 entries)");
  }
  // Only eclipses the other sub-commands can compute: none dated before
  // -4000 or after 9999.
  std::vector<eclipse::EclipseEntry> shown;
  for (const eclipse::EclipseEntry& e : list) {
    if (e.year >= eclipse::kFirstSearchYear && e.year <= eclipse::kLastSearchYear) {
      shown.push_back(e);
    }
  }
  const bool solar = !lunar;
  if (listFile) {
    WriteOutputFile("list-file", *listFile,
                    astro::EncodeTextLines(app::EclipseListLines(list, solar)));
  }
  if (format == "text") {
    for (const eclipse::EclipseEntry& e : shown) out += eclipse::EclipseEntryText(e, solar) + "\n";
  } else if (format == "csv") {
    out += "date,et_time,kind,kind_text\n";
    for (const eclipse::EclipseEntry& e : shown) {
      out += astro::FormatDate({e.day, e.month, e.year}) + "," + PackedTimeText(e) + "," +
             std::to_string(e.kind) + "," + eclipse::EclipseKindText(e, solar) + "\n";
    }
  } else {
    std::vector<std::string> rows;
    for (const eclipse::EclipseEntry& e : shown) {
      rows.push_back(JsonObject()
                         .Raw("date", JsonDate({e.day, e.month, e.year}))
                         .Number("et_time", e.time / 100.0)
                         .Number("kind", e.kind)
                         .Text("kind_text", eclipse::EclipseKindText(e, solar))
                         .Str());
    }
    out += JsonArray(rows) + "\n";
  }
}

}  // namespace

Command SearchCommand() {
  return {"search",
          "--from YEAR [--years N] [--lunar] [--format text|csv|json] [--list-file FILE]",
          "Searches the solar (or, with --lunar, the lunar) eclipses from the start of\n"
          "YEAR for N years, as the program's search does: the list ends with the first\n"
          "eclipse of year YEAR+N, and one of the last weeks before YEAR may head it;\n"
          "eclipses dated before -4000 or after 9999 are left out.\n"
          "Plain text gives one list line per eclipse (\"11.08.1999, ET:11.04, total\");\n"
          "csv and json give the date, the time of greatest eclipse in ET (hh.mm), the\n"
          "kind code and the kind text. --list-file also writes the list as the program's\n"
          "\"Sonnenfinsternisse speichern\" (\"Mondfinsternisse speichern\") writes it:\n"
          "a header line, one line per eclipse, an empty line, Windows-1252 with CR LF\n"
          "(an empty file for an empty list). Exit status 4 when it cannot be written.",
          {{"from", "YEAR", "first year, -4000 ... 9999"},
           {"years", "N", "number of years, 1 ... 2000 (default: SUCH_JAHRE of selnara.ini)"},
           {"lunar", "", "lunar instead of solar eclipses"},
           {"format", "FORMAT", "text (default), csv or json"},
           {"list-file", "FILE", "also write the eclipse list file"},
           kHelpOption},
          Run};
}

}  // namespace cli
