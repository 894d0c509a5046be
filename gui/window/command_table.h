// The commands of the main window: their ids, and the one table that says
// for every command its menu entry of "MENU_1" (menu and German text with its
// access key), what it may do while the window is busy, when it is enabled,
// when its entry is checked, and which routine runs it. The menu is built
// from the table in its order; the buttons 505 and 506 are commands of the
// table without a menu entry.
#pragma once

#include <span>

namespace app {

class EclipseWindow;

// Command ids of the menu.
namespace cmd {
inline constexpr int kEinstellungen = 101;         // map view dialog
inline constexpr int kGrafikKopieren = 102;
inline constexpr int kSonnenfinsternis = 103;
inline constexpr int kAnsichtFinsternis = 106;     // local view
inline constexpr int kMehrereSonnenfinsternisse = 107;
inline constexpr int kBewegterMondschatten = 109;
inline constexpr int kMondfinsternis = 110;
inline constexpr int kUeber = 111;                 // about box
inline constexpr int kOrtsspezifischeSuche = 112;
inline constexpr int kHilfeInhalt = 113;
inline constexpr int kHilfe = 114;
inline constexpr int kSonnenfinsternisseSpeichern = 115;
inline constexpr int kMondfinsternisseSpeichern = 116;
inline constexpr int kZentrallinieSpeichern = 117;
inline constexpr int kDruckerSetup = 118;
inline constexpr int kFensterinhaltDrucken = 119;
inline constexpr int kOrtsspezifischeDaten = 120;
inline constexpr int kStadtkoordinatenLaden = 121;
inline constexpr int kStadtspezifischeDaten = 122;
inline constexpr int kBildSpeichern = 123;
inline constexpr int kSternkarte = 124;
inline constexpr int kAllgemeineEinstellungen = 125;
inline constexpr int kDatenfenster = 126;
inline constexpr int kStadtkoordinatenSpeichern = 127;
// The zone as GeoJSON or KML for other tools; enabled when 117 is.
inline constexpr int kFinsternisgebietExportieren = 128;
// The previous / next eclipse buttons of the client area.
inline constexpr int kVorherigeFinsternis = 505;
inline constexpr int kNaechsteFinsternis = 506;
}  // namespace cmd

// What runs a command may or may not do while the window is busy.
enum class BusyPolicy {
  // Changes the lists, the cities or starts a computation: greyed and refused
  // while a long command runs.
  kRefuse,
  // Only shows something (help, about box, data window).
  kAllow,
};

using CommandHandler = void (*)(EclipseWindow&);
using CommandRule = bool (*)(const EclipseWindow&);

// The menu of an entry without one (the buttons).
inline constexpr int kNoMenu = -1;

// One command of the table.
struct CommandEntry {
  int menu;  // index into MenuTitles(), or kNoMenu
  int id;
  const char* text;  // UTF-8, "&" before the access key; none without a menu
  BusyPolicy busy;
  // What the view mode and the lists allow; none: always.
  CommandRule enabled;
  CommandHandler handler;
  // Check mark of the menu entry; none: never checked.
  CommandRule checked = nullptr;
};

std::span<const char* const> MenuTitles();
// Every command, the menu entries in menu order.
std::span<const CommandEntry> CommandTable();
// The entry of an id, or none.
const CommandEntry* FindCommand(int id);

}  // namespace app
