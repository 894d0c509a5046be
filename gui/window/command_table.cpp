/*
 * Defines the main window's commands as one constant table and the small rules that decide from
 * the window's state whether an entry is enabled. A rule only reads the window: its view mode, its
 * eclipse lists, its central line and its cities. Callers either walk the whole table or look up a
 * single id, and get the handler, the rules and the busy policy together in one entry.
 */
#include "gui/window/command_table.h"

#include "core/eclipse/solar_path.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/eclipse_window.h"

namespace app {

namespace {

constexpr const char* kMenuTitles[] = {"&Datei", "&Bearbeiten", "&Ansicht", "E&xtras", "&?"};

// --- Enabling rules ------------------------------------------------------------
bool HaveLine(const EclipseWindow& w) {
  // An empty point list stands for "no path"; MapShown, HaveEclipse and HaveLineAndCities build on
  // this test.
  return !w.CentralLine().points.empty();
}
// The map as shown: not while busy; in the solar mode only with a path.
bool MapShown(const EclipseWindow& w) {
  // In the solar mode with an empty path this gives false; in the lunar mode an empty path doesn't
  // matter, and only the busy state can turn it off.
  return !w.IsBusy() && (w.ViewMode() != kViewSolar || HaveLine(w));
}
bool HaveSolarList(const EclipseWindow& w) {
  return !w.SolarEclipses().empty();
}
bool HaveLunarList(const EclipseWindow& w) {
  return !w.LunarEclipses().empty();
}
// Asks for an umbral point, not just for some point as HaveLine does. Saving the central line and
// exporting the zone share this rule, so the two are enabled together.
bool HaveUmbralPath(const EclipseWindow& w) {
  return eclipse::HasUmbralPoint(w.CentralLine());
}
// A lunar eclipse or a solar path is shown.
bool HaveEclipse(const EclipseWindow& w) {
  // The lunar mode is enough by itself; in every other mode the path decides.
  return w.ViewMode() == kViewLunar || HaveLine(w);
}
bool HaveCities(const EclipseWindow& w) {
  return w.Cities().CityCount() > 0;
}
// RunCityReport returns without a report when either of the two is missing, so the entry is
// offered under the same conditions.
bool HaveLineAndCities(const EclipseWindow& w) {
  return HaveLine(w) && HaveCities(w);
}
bool NotSeveral(const EclipseWindow& w) {
  return w.ViewMode() != kViewSeveral;
}

using enum BusyPolicy;

// A null rule means no condition, and a row that ends after its handler has no check mark rule.
// The first number is an index into kMenuTitles, so rows and titles must be changed together. The
// button rows carry kNoMenu (-1) and a null text: code that builds the menu has to skip them
// before using either field.
constexpr CommandEntry kCommands[] = {
    // menu, id, text, busy, enabled, handler, checked
    {0, cmd::kSonnenfinsternisseSpeichern, "&Sonnenfinsternisse speichern...", kRefuse,
     &HaveSolarList, &CmSaveSolarEclipses},
    {0, cmd::kMondfinsternisseSpeichern, "&Mondfinsternisse speichern...", kRefuse, &HaveLunarList,
     &CmSaveLunarEclipses},
    {0, cmd::kZentrallinieSpeichern, "&Zentrallinie speichern...", kRefuse, &HaveUmbralPath,
     &CmSaveCentralLine},
    {0, cmd::kFinsternisgebietExportieren, "Finsternisgebiet e&xportieren...", kRefuse,
     &HaveUmbralPath, &CmExportZone},
    {0, cmd::kBildSpeichern, "&Bild speichern...", kRefuse, &MapShown, &CmSavePicture},
    {0, cmd::kDruckerSetup, "&Drucker Setup...", kRefuse, nullptr, &CmPrinterSetup},
    {0, cmd::kFensterinhaltDrucken, "&Fensterinhalt drucken...", kRefuse, &MapShown, &CmPrint},
    {0, cmd::kStadtkoordinatenLaden, "Stadtkoordinaten &Laden...", kRefuse, nullptr, &CmLoadCities},
    {0, cmd::kStadtspezifischeDaten, "Stadt-s&pezifische Daten...", kRefuse, &HaveLineAndCities,
     &CmCityReport},
    {0, cmd::kStadtkoordinatenSpeichern, "Stadt&koordinaten Speichern...", kRefuse, &HaveCities,
     &CmSaveCities},
    {1, cmd::kSonnenfinsternis, "&Sonnenfinsternis...", kRefuse, nullptr, &CmSolarEclipse},
    {1, cmd::kMondfinsternis, "&Mondfinsternis...", kRefuse, nullptr, &CmLunarEclipse},
    {1, cmd::kEinstellungen, "&Einstellungen...", kRefuse, &NotSeveral, &CmMapView},
    {1, cmd::kGrafikKopieren, "&Grafik kopieren", kRefuse, &MapShown, &CmCopyPicture},
    {2, cmd::kBewegterMondschatten, "&Bewegter Mondschatten...", kRefuse, nullptr, &CmMovingShadow},
    {2, cmd::kAnsichtFinsternis, "&Ansicht der Finsternis...", kRefuse, &HaveEclipse,
     &CmShowCourse},
    {2, cmd::kSternkarte, "&Sternkarte...", kRefuse, &NotSeveral, &CmStarChart},
    {2, cmd::kDatenfenster, "&Datenfenster", kAllow, &NotSeveral, &CmToggleDataWindow,
     &DataWindowShown},
    {3, cmd::kMehrereSonnenfinsternisse, "&Mehrere Sonnenfinsternisse...", kRefuse, nullptr,
     &CmMultipleEclipses},
    {3, cmd::kOrtsspezifischeSuche, "&Ortsspezifische Suche...", kRefuse, nullptr,
     &CmLocationSearch},
    {3, cmd::kOrtsspezifischeDaten, "Ortsspezifische &Daten...", kRefuse, &HaveEclipse,
     &CmPlaceData},
    {3, cmd::kAllgemeineEinstellungen, "&Allgemeine Einstellungen...", kRefuse, nullptr,
     &CmAllgemeineEinstellungen},
    {4, cmd::kHilfe, "&Hilfe", kAllow, nullptr, &CmHelp},
    {4, cmd::kHilfeInhalt, "Hilfe &Inhalt", kAllow, nullptr, &CmHelpIndex},
    {4, cmd::kUeber, "Über &Selnara...", kAllow, nullptr, &CmAbout},
    // The buttons are ignored while the window is busy and need no rule.
    {kNoMenu, cmd::kVorherigeFinsternis, nullptr, kRefuse, nullptr, &CmPreviousEclipse},
    {kNoMenu, cmd::kNaechsteFinsternis, nullptr, kRefuse, nullptr, &CmNextEclipse},
};

}  // namespace

std::span<const char* const> MenuTitles() {
  return kMenuTitles;
}

std::span<const CommandEntry> CommandTable() {
  return kCommands;
}

const CommandEntry* FindCommand(int id) {
  // The first match wins, so ids must be unique in the table. The search covers the button rows
  // too: 505 finds the entry with CmPreviousEclipse, while an id such as 104 runs through to the
  // null return.
  for (const CommandEntry& c : kCommands) {
    // The reference in the loop matters: the address is that of the table's own entry, which lives
    // as long as the program, not of a copy.
    if (c.id == id) return &c;
  }
  return nullptr;
}

}  // namespace app
