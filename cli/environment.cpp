/*
 * Loads the settings and the ephemeris libraries once, then hands out what a computing command
 * needs from them. Load fills settings_, and Routines, Model, MakeLocalState and SettingsStep read
 * that shared state, so Load has to come first. ComputeZone draws routines and shadow model from a
 * loaded Environment and runs the solar path search with a Delta-T in seconds, which may come from
 * ProposedDeltaTSeconds. Failures leave as CommandFailure carrying the exit status, while load
 * reports go to standard error.
 */
#include "cli/environment.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/program/settings_location.h"
#include "core/astro/delta_t.h"
#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "lunar_lib/lunar_binding.h"
#include "resources/strings/string_table.h"

namespace cli {

namespace {

constexpr int kStringNoEclipseFound = 1048;
// Below this many seconds RealToText writes fixed point.
constexpr double kFieldFixedPointLimit = 100000.0;

// The failure texts of the binding break their lines with CR (the lunar
// library) or CR LF (the solar one), as message boxes want; a terminal wants
// LF.
std::string TerminalLines(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skips the LF of a CR LF pair, so the pair yields one line break; a lone CR yields one too,
      // and a lone LF passes unchanged.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The binding's report names the library as the settings do; where the
// loader tried another file (the platform's name of "lunor.DLL"), that file
// is named too.
void ReportOnStandardError(const std::string& text, const std::string& caption) {
  std::string lines = TerminalLines(text);
  constexpr std::string_view kFileLabel = "Filename: ";
  const std::size_t at = lines.find(kFileLabel);
  if (at != std::string::npos) {
    // The name runs from the label to the end of the text, so the label must introduce the last
    // item of the report.
    const std::string name = lines.substr(at + kFileLabel.size());
    const std::string tried = lunar::ResolveLibraryFileName(name);
    if (tried != name) lines += " (the file tried: " + tried + ")";
  }
  std::fprintf(stderr, "selnara-cli: %s\n%s\n", caption.c_str(), lines.c_str());
}


}  // namespace

std::string Environment::ProgramDirectory() const {
  const std::string directory = astro::ProgramDirectory();
  if (directory.empty()) {
    throw CommandFailure(kExitUsage, "cannot determine the directory of selnara-cli");
  }
  return directory;
}

void Environment::Load() {
  if (loaded_) return;
  // Set before the work, so a call after a failed one returns at once instead of reporting and
  // throwing again.
  loaded_ = true;
  app::SettingsEnvironment environment;
  environment.programDirectory = ProgramDirectory();
  environment.report = ReportOnStandardError;
  environment.screenWidth = screenWidth_;
  environment.screenHeight = screenHeight_;
  environment.moonLibraryOverride = moonLibrary_;
  environment.sunLibraryOverride = sunLibrary_;
  // LoadSettings only reads the file; SaveSettings, the only writer, is
  // never called here.
  const app::SettingsLocation location =
      app::ResolveSettingsLocation(app::CurrentSettingsPlaces(environment.programDirectory));
  const std::string& file = location.readPath;
  // A missing file passes silently with the defaults; only a file that exists and still fails to
  // load is reported.
  if (!app::LoadSettings(file, settings_, environment) && std::filesystem::exists(file)) {
    std::fprintf(stderr, "selnara-cli: %s cannot be read; the defaults apply\n", file.c_str());
  }
  // Only the lunar entry is required here; an unbound solar library does not stop the command.
  if (settings_.moonLibrary.entry == nullptr) {
    const std::string tried =
        lunar::ResolveLibraryFileName(app::LibraryPath(settings_.MoonDLL, environment));
    throw CommandFailure(kExitNoLibrary, "the lunar library " + tried +
                                             " could not be bound; nothing was computed");
  }
}

eclipse::EphemerisRoutines Environment::Routines() const {
  return app::BoundRoutines(settings_);
}

eclipse::ShadowModel Environment::Model() const {
  eclipse::ShadowModel m;
  m.moonRadiusUmbra = settings_.MoonEarthRU;
  m.moonRadiusPenumbra = settings_.MoonEarthRP;
  m.sunRadius = settings_.sunEarthRatio;
  return m;
}

eclipse::LocalState Environment::MakeLocalState() const {
  eclipse::LocalState s;
  s.routines = Routines();
  s.model = Model();
  s.deltaT = DeltaTRule();
  return s;
}

double Environment::SettingsStep() const {
  const double step = settings_.STEP_CALC;
  // Written as a negated range test so that NaN, for which every comparison is false, is refused
  // as well.
  if (!(step >= kMinStepMinutes && step <= kMaxStepMinutes)) {
    throw CommandFailure(kExitUsage, "selnara.ini: STEP_CALC=" + astro::RealToText(step, 0, 3) +
                                         " lies outside 0.029 ... 3 minutes; give --step");
  }
  return step;
}

double ProposedDeltaTSeconds(const astro::DeltaTRule& rule, const astro::CalendarDate& date,
                             double hours) {
  const double exact = rule(astro::CenturiesFromDate(date, hours));
  if (!std::isfinite(exact)) {
    throw CommandFailure(kExitUsage, "Delta-T of the rule in force is not a number at " +
                                         astro::FormatDate(date) + "; give --delta-t");
  }
  // The field's text holds one decimal in fixed point below 100000 s; beyond
  // it would turn to "1.0E+5", so the value is rounded to 0.1 s directly.
  if (std::abs(exact) >= kFieldFixedPointLimit) return astro::Round(exact * 10.0) / 10.0;
  // Going through the text gives the value a user would get by typing the shown field: 67.18
  // becomes "67.2" and is read back as 67.2. The blanks are removed first because the text may be
  // padded.
  const std::string field = astro::RemoveBlanks(astro::RealToText(exact, 6, 1));
  std::size_t pos = 0;
  return astro::NextNumber(field, pos).value;
}

PathRun ComputeZone(const Environment& env, const astro::CalendarDate& date, double etHours,
                    double deltaTSeconds, double stepMinutes, bool partialPhases) {
  PathRun run;
  run.deltaTSeconds = deltaTSeconds;
  run.list.step = stepMinutes;
  run.list.partialPhases = partialPhases;
  eclipse::SolarPathSetup setup;
  setup.routines = env.Routines();
  setup.model = env.Model();
  // Working copies of the instant, so the caller's date and hours stay as given. Delta-T is passed
  // on in hours: 72 s become 0.02.
  astro::CalendarDate clockDate = date;
  double clockHours = etHours;
  eclipse::SilentProgress progress;
  run.longestDuration = eclipse::ComputeSolarPath(setup, clockDate, clockHours,
                                                  deltaTSeconds / 3600.0, run.list, progress);
  // Either sign of failure is enough: a negative duration, or a list without points.
  if (run.longestDuration < 0 || run.list.points.empty()) {
    throw CommandFailure(kExitNoEclipse, NoEclipseFoundText());
  }
  return run;
}

std::string NoEclipseFoundText() {
  return res::LoadString(kStringNoEclipseFound);
}

double JulianDayOfCenturies(double t) {
  // For example, t = 0 gives 2415020.0 and t = 1, one century of 36525 days later, gives
  // 2451545.0.
  return astro::kJulianDay1900 + t * astro::kDaysPerJulianCentury;
}

}  // namespace cli
