#pragma once
// The sub-commands of selnara-cli. Each reads and checks all of its options
// first (bad input throws UsageError before anything is loaded or
// computed), then loads the environment, computes, and appends its results
// to out; a failure after that throws CommandFailure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/environment.h"
#include "cli/options.h"
#include "core/eclipse/search.h"

namespace cli {

struct Command {
  std::string_view name;
  std::string_view synopsis;     // the options in short, after the command's name
  std::string_view description;  // what it computes and prints
  std::vector<OptionDef> options;
  void (*run)(const ParsedOptions& options, Environment& env, std::string& out);
};

// All sub-commands, in the order the overall help lists them.
const std::vector<Command>& Commands();

// The sub-commands, one file each.
Command SearchCommand();
Command PathCommand();
Command LocalCommand();
Command LunarCommand();
Command WhereNextCommand();
Command DeltaTCommand();
Command ReportCommand();
Command MapCommand();  // only in a build with Qt
Command SkyCommand();

// --delta-t (seconds) and --step (minutes) when given, read and checked
// against their ranges; none when the option is absent.
inline std::optional<double> ReadDeltaTOption(const ParsedOptions& options) {
  const std::optional<std::string> text = options.Value("delta-t");
  if (!text) return std::nullopt;
  return ReadNumber("delta-t", *text, -kMaxDeltaTSeconds, kMaxDeltaTSeconds);
}
// --date (required), of the years the eclipse search serves.
inline astro::CalendarDate ReadEclipseDateOption(const ParsedOptions& options) {
  return ReadDate("date", Required(options, "date"), eclipse::kFirstSearchYear,
                  eclipse::kLastSearchYear);
}
inline std::optional<double> ReadStepOption(const ParsedOptions& options) {
  const std::optional<std::string> text = options.Value("step");
  if (!text) return std::nullopt;
  return ReadNumber("step", *text, kMinStepMinutes, kMaxStepMinutes);
}

// --lat and --lon in decimal degrees, or packed d.mmss with --packed.
struct PlaceOptions {
  double latitude = 0;
  double longitude = 0;
};
inline PlaceOptions ReadPlaceOptions(const ParsedOptions& options) {
  const bool packed = options.Has("packed");
  return {ReadAngle("lat", Required(options, "lat"), packed, 90.0),
          ReadAngle("lon", Required(options, "lon"), packed, 180.0)};
}
// --format text|json, text when absent.
inline std::string ReadTextJsonFormat(const ParsedOptions& options) {
  const std::optional<std::string> text = options.Value("format");
  return text ? ReadChoice("format", *text, {"text", "json"}) : "text";
}

// Options several sub-commands share.
inline constexpr OptionDef kHelpOption{"help", "", "show this help and exit"};
inline constexpr OptionDef kEclipseDateOption{"date", "DD.MM.YYYY",
                                              "date of greatest eclipse (ET)"};
inline constexpr OptionDef kEclipseTimeOption{"time", "HH.MM",
                                              "time of greatest eclipse, ET (HH.MM or HH.MM.SS)"};
inline constexpr OptionDef kDeltaTOption{"delta-t", "SEC",
                                         "ET - UT in seconds (default: Delta-T of the instant)"};
inline constexpr OptionDef kStepOption{
    "step", "MIN", "time step in minutes, 0.029 ... 3 (default: STEP_CALC of selnara.ini)"};
inline constexpr OptionDef kTextJsonFormatOption{"format", "FORMAT", "text (default) or json"};
inline constexpr OptionDef kMethodOption{
    "method", "0|1",
    "0 by the distance from the central line, 1 by the umbra's outline (default: "
    "NewCalcMethod of selnara.ini)"};
inline constexpr OptionDef kPreciseOption{
    "precise", "",
    "contacts to the second by root finding (default: PreciseContacts of selnara.ini)"};

// Options every sub-command takes besides its own: the ephemeris libraries
// in place of MoonDLL and SunDLL of selnara.ini.
inline constexpr OptionDef kMoonLibraryOption{
    "moon-library", "FILE",
    "lunar library in place of MoonDLL (a name without directory: beside selnara-cli)"};
inline constexpr OptionDef kSunLibraryOption{
    "sun-library", "FILE",
    "solar library in place of SunDLL (a name without directory: beside selnara-cli)"};

// A sub-command's own options and those every sub-command takes (before
// --help, which stays last).
inline std::vector<OptionDef> CommandOptions(const Command& c) {
  std::vector<OptionDef> options = c.options;
  const bool helpLast = !options.empty() && options.back().name == kHelpOption.name;
  options.insert(options.end() - (helpLast ? 1 : 0), {kMoonLibraryOption, kSunLibraryOption});
  return options;
}

// Whether the precise contact mode applies: --precise, else the setting.
inline bool PreciseContactsWanted(const ParsedOptions& options, const Environment& env) {
  return options.Has("precise") || env.Settings().PreciseContacts > 0;
}

// The lines path and where-next print for a computed zone:
//   greatest<TAB>JD (UT)<TAB>latitude<TAB>longitude
//   longest_duration<TAB>m.ss
//   points<TAB>N
std::string ZoneSummaryLines(const PathRun& run);
// The same as members of a JSON object.
void AddZoneSummaryJson(const PathRun& run, class JsonObject& json);

}  // namespace cli
