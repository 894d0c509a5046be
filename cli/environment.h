#pragma once
// What every computing sub-command shares: the settings read from
// selnara.ini where the program keeps it (its own directory, or the user's
// configuration folder for an installed program; read only, never written),
// the bound lunar (and optional solar) library, the exit statuses, and the
// visibility-zone computation that path, local and where-next run alike.

#include <stdexcept>
#include <string>
#include <utility>

#include "core/program/settings.h"
#include "core/astro/calendar.h"
#include "core/eclipse/dialog_ranges.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/shadow_geometry.h"
#include "core/eclipse/solar_path.h"

namespace cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;      // bad input: unknown option, bad value, refused formula
inline constexpr int kExitNoLibrary = 2;  // the lunar library's entry was not bound
inline constexpr int kExitNoEclipse = 3;  // nothing found where an eclipse was asked for
inline constexpr int kExitOutput = 4;     // the results could not be written

// A failure after the input was accepted; what() is the message.
class CommandFailure : public std::runtime_error {
 public:
  CommandFailure(int status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

// Ranges of the eclipse dialogs' Delta-T and time-step fields.
using eclipse::kMaxDeltaTSeconds;
using eclipse::kMaxStepMinutes;
using eclipse::kMinStepMinutes;

class Environment {
 public:
  // Reads selnara.ini from where the program keeps it (the directory of the
  // running executable, or the per-user file when that directory may not be
  // written; a missing file leaves the defaults, one that exists but cannot
  // be read is reported on standard error and the defaults apply) and binds
  // the libraries it names,
  // reporting load failures on standard error as the program reports them
  // in its message boxes. Throws CommandFailure(kExitNoLibrary) when the
  // lunar library's entry is not bound. Only the first call does anything.
  void Load();
  // Library file names that take the place of the file's MoonDLL and SunDLL
  // (empty: the file's); to be set before Load.
  void NameLibraries(std::string moonLibrary, std::string sunLibrary) {
    moonLibrary_ = std::move(moonLibrary);
    sunLibrary_ = std::move(sunLibrary);
  }

  // The screen whose width-to-height ratio is the default of AspectXY, as
  // the program takes it from its screen; before Load. Without one the
  // default ratio is 1 (it matters only to the map picture).
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  const app::Settings& Settings() const { return settings_; }
  std::string ProgramDirectory() const;

  // The Moon routine of the lunar library and, when one is bound, the solar
  // library's routine.
  eclipse::EphemerisRoutines Routines() const;
  // The Moon's radii (MoonEarthRU, MoonEarthRP) and the Sun's radius.
  eclipse::ShadowModel Model() const;
  // The Delta-T rule in force: the settings' formula, or the built-in rule.
  astro::DeltaTRule DeltaTRule() const { return app::DeltaTRuleOf(settings_); }
  // A state for the local computations with routines, model and Delta-T
  // rule set.
  eclipse::LocalState MakeLocalState() const;

  // The time step of the settings (STEP_CALC) when it lies in the range of
  // the dialog's field; otherwise CommandFailure(kExitUsage) naming it.
  double SettingsStep() const;

 private:
  bool loaded_ = false;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  app::Settings settings_;
  std::string moonLibrary_;
  std::string sunLibrary_;
};

// Delta-T in seconds that the eclipse dialogs propose for an instant: the
// rule's value, written with one decimal and read back. The range of
// +-99999 s is that of typed values; the rule's own value is taken at any
// size (about 1.0E+5 s before the year -3900), rounded to 0.1 s. Throws
// CommandFailure(kExitUsage) when a formula gives no number.
double ProposedDeltaTSeconds(const astro::DeltaTRule& rule, const astro::CalendarDate& date,
                             double hours);

// One visibility-zone computation as the program's display of a solar
// eclipse runs it.
struct PathRun {
  eclipse::CentralLineList list;
  double longestDuration = 0;  // packed m.ss
  double deltaTSeconds = 0;
};

// Computes the zone of the eclipse near (date, etHours). Throws
// CommandFailure(kExitNoEclipse, NoEclipseFoundText()) when the computation
// gives no point, as the program's message box says.
PathRun ComputeZone(const Environment& env, const astro::CalendarDate& date, double etHours,
                    double deltaTSeconds, double stepMinutes, bool partialPhases);

// "Keine Finsternis gefunden !", the program's message when no eclipse is
// found near an instant.
std::string NoEclipseFoundText();

// Julian day (UT) of an instant in Julian centuries since JD 2415020.0.
double JulianDayOfCenturies(double t);

}  // namespace cli
