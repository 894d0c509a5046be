#pragma once
// The program's persistent preferences: the global record `Settings` and the
// text file selnara.ini that keeps it between runs (Windows-1252, CR LF, one
// "key=value" per line, keys compared without regard to case).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/astro/delta_t.h"
#include "core/astro/formula.h"
#include "core/eclipse/ephemeris_routines.h"
#include "lunar_lib/lunar_binding.h"

namespace app {

// A colour as the settings file keeps it: red in the lowest byte, then
// green, then blue.
using ColourRef = std::uint32_t;

constexpr ColourRef Rgb(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr unsigned RedOf(ColourRef c) {
  return c & 0xFFu;
}
constexpr unsigned GreenOf(ColourRef c) {
  return (c >> 8) & 0xFFu;
}
constexpr unsigned BlueOf(ColourRef c) {
  return (c >> 16) & 0xFFu;
}

// Defaults that other code compares with or falls back to.
constexpr double kDefaultMoonEarthRU = 0.27249;
constexpr double kDefaultMoonEarthRP = 0.2725076;
constexpr std::string_view kDefaultMoonLibraryName = "lunor.DLL";
// Size value that lets the window system choose a window's size.
constexpr std::int16_t kWindowSizeDefault = -32768;

// The settings record. Members named like a key of selnara.ini hold that key;
// the others are never read from or written to the file. int fields are
// signed 16-bit, word fields unsigned 16-bit, as the file's readers check.
// Texts are UTF-8 inside the program; an empty text means "none".
struct Settings {
  // Time steps in minutes.
  double STEP_CALC = 0.2;     // solar eclipse zone computation
  double STEP_SHDW = 1.2;     // minimum step of the moving-shadow animation
  double STEP_ANSICHT = 0.5;  // local eclipse view
  // Width-to-height ratio of the screen area; LoadSettings sets the default
  // from the screen size in pixels.
  double AspectXY = 1.0;
  std::int16_t IntervallPUmbra = 10;  // minutes
  std::uint16_t AKTZ_ANSICHT = 100;   // update time, ms
  std::uint16_t AKTZ_SHDW = 0;        // update time, ms
  std::int16_t SUCH_JAHRE = 200;      // years of an eclipse search
  std::uint16_t SHOW_GRDN = 0;
  std::uint16_t SHOW_ERDE = 1;
  std::uint16_t SHOW_Staat = 1;
  std::uint16_t SHOW_UMBRA = 0;
  std::uint16_t SHOW_PUMBR = 0;
  std::uint16_t SHOW_CENTER = 0;
  // The Delta-T uncertainty band on the map (0 off). Written only when set.
  std::uint16_t SHOW_DTSIGMA = 0;
  std::uint16_t SHOW_SPUR = 0;
  std::int16_t VIEWPOINT_SHDW = 2;
  std::int16_t Projektion = 1;
  // Main window geometry in pixels; the main window sets their defaults
  // before it calls LoadSettings, which leaves them alone.
  std::int16_t Window_XPOS = 0;
  std::int16_t Window_YPOS = 0;
  std::int16_t Window_XSize = 0;
  std::int16_t Window_YSize = 0;
  std::int16_t ShdwWnd_XSize = kWindowSizeDefault;
  std::int16_t ShdwWnd_YSize = kWindowSizeDefault;
  std::int16_t CitySize = 11;       // points
  std::int16_t StatusWndFont = 12;  // points
  std::int16_t WaitNewText = 2000;  // ms
  bool NewDrawMethod = true;
  bool SafeDraw = true;
  // Moon radius in Earth radii for the umbra / central phase and for the
  // penumbra / partial phase; the file's values are taken within 0.2 ... 0.35.
  double MoonEarthRU = kDefaultMoonEarthRU;
  double MoonEarthRP = kDefaultMoonEarthRP;
  // Sun radius in Earth radii (no key).
  double sunEarthRatio = 109.164;
  std::uint16_t Part_Spur = 0;
  std::uint16_t NewCalcMethod = 0;  // 1: exact computation
  // Above 0: local contacts to the second by root finding in the topocentric
  // geometry, in place of either method of NewCalcMethod. Written only when
  // set.
  std::uint16_t PreciseContacts = 0;

  // The user's Delta-T formula in t (Julian centuries since JD 2415020.0,
  // ET), seconds; none: the built-in rule. One formula object, shared by
  // the copies the settings dialog makes of the record.
  std::shared_ptr<astro::Formula> DeltaTFormula;
  // File names of the lunar and of the optional solar library, and their
  // handles while they are bound (run time only).
  std::string MoonDLL{kDefaultMoonLibraryName};
  std::string SunDLL;
  lunar::LibraryHandle moonLibrary;
  lunar::LibraryHandle sunLibrary;

  ColourRef Color_Ocean = Rgb(150, 200, 250);
  ColourRef Color_Grid = Rgb(240, 240, 240);
  ColourRef Color_Border = Rgb(255, 148, 148);
  ColourRef Color_PenUmbra = Rgb(192, 192, 192);
  ColourRef Color_BTotal = Rgb(0, 63, 127);
  ColourRef Color_BAnnular = Rgb(120, 0, 50);
  ColourRef Color_Coast = Rgb(0, 0, 0);
  ColourRef Color_Umbra = Rgb(220, 220, 220);
  ColourRef colorDayNight = Rgb(0, 220, 220);  // no key: every start begins with it
  ColourRef Color_Night = Rgb(127, 127, 127);
  ColourRef Color_CLine = Rgb(200, 100, 0);
  ColourRef Color_PartLine = Rgb(0, 128, 0);

  std::string CitiesFile;  // city file loaded at start
  // Keep the finished main-map picture and repaint from it (no key).
  bool keepMapPicture = true;
  // World Data Bank file names, in file order.
  std::vector<std::string> CIA_Data;
};

// What LoadSettings needs to know of its surroundings.
struct SettingsEnvironment {
  // Directory of the program with a trailing "/"; put in front of a library
  // name that has no directory part.
  std::string programDirectory;
  // Screen size in pixels, for the default of AspectXY.
  int screenWidth = 0;
  int screenHeight = 0;
  // Shows a library's load failure (message box without owner).
  lunar::FailureReport report;
  // Library names that take the place of the file's MoonDLL and SunDLL (the
  // command line's choice); empty: the file's. A name without a directory
  // is looked for in the program directory, like the file's names.
  std::string moonLibraryOverride;
  std::string sunLibraryOverride;
};

// Sets the defaults and then reads the file fileName (Windows-1252, CR LF)
// line by line into the record. A file that cannot be opened leaves the
// defaults; a read error ends the reading with the values read so far.
// A SunDLL line binds the solar library at once; after the file the lunar
// library of MoonDLL is bound (a name without directory is looked for in the
// program directory).
// Returns whether the file could be opened and read to its end.
bool LoadSettings(const std::string& fileName, Settings& settings,
                  const SettingsEnvironment& environment);

// The file name a library name of the settings is loaded by: a name without
// a directory part is looked for in the program directory.
std::string LibraryPath(const std::string& name, const SettingsEnvironment& environment);

// Writes the record to fileName, replacing the file only once the whole new
// contents are written and flushed; when that fails, the old file stays as it
// was. Afterwards the libraries are released, the formula is dropped (the
// built-in Delta-T rule applies again) and the owned texts and the World
// Data Bank list are emptied. Returns whether the file was replaced.
bool SaveSettings(const std::string& fileName, Settings& settings);

// The routines of the record's bound libraries for the computations: the
// lunar library's Moon (none while it is not bound) and the solar library's
// Sun when one is bound (else none: the built-in Sun applies). They stay
// valid while the record keeps the libraries loaded.
eclipse::EphemerisRoutines BoundRoutines(const Settings& settings);

// The Delta-T rule in force for the record: its formula, or the built-in
// rule when it has none. The rule shares the formula object, so a change of
// its text counts at the rule's next evaluation; after DeltaTFormula is
// replaced the rule is taken anew.
astro::DeltaTRule DeltaTRuleOf(const Settings& settings);

// Sets every field to its default, apart from the four main-window geometry
// fields. AspectXY becomes screenWidth / screenHeight (pixels), or 1 when the
// height is not positive.
void SetSettingsDefaults(Settings& settings, int screenWidth, int screenHeight);

// Applies one line of selnara.ini to the record: the chain of numeric keys
// first, then the text keys. The line is in UTF-8, without its line end;
// only its first 255 characters count.
void ApplySettingsLine(std::string_view line, Settings& settings,
                       const SettingsEnvironment& environment);

// The lines SaveSettings writes for the record, in file order, in UTF-8 and
// without line ends.
std::vector<std::string> SettingsFileLines(const Settings& settings);

}  // namespace app
