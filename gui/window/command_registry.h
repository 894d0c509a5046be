// The commands of the main window's menu "MENU_1": the menu table (ids,
// German texts with their access keys) and the registry that binds a command
// id to its handler and its enabling rule.
//
// A group of commands lives in a file of its own in this folder and registers
// itself when the window is built:
//
//   namespace {
//   void RegisterSaveCommands(app::EclipseWindow& w) {
//     w.Commands().Register(115, {.handler = &CmSaveSolarEclipses});
//   }
//   const app::WindowExtension kSaveCommands(&RegisterSaveCommands);
//   }  // namespace
//
// A command without a handler stays in the menu, greyed.
#pragma once

#include <functional>
#include <map>
#include <span>

class QString;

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
}  // namespace cmd

// One entry of the menu table.
struct MenuCommand {
  int menu;          // index into MenuTitles()
  int id;
  const char* text;  // UTF-8, "&" before the access key
};
std::span<const char* const> MenuTitles();
std::span<const MenuCommand> MenuCommands();

// What runs a command may or may not do while the window is busy.
enum class BusyPolicy {
  // Changes the lists, the cities or starts a computation: greyed and refused
  // while a long command runs.
  kRefuse,
  // Only shows something (help, about box, data window).
  kAllow,
};

using CommandHandler = std::function<void(EclipseWindow&)>;
using CommandRule = std::function<bool(const EclipseWindow&)>;

struct CommandBinding {
  CommandHandler handler{};
  // Extra enabling condition besides the window's standing rules; none:
  // always.
  CommandRule enabled{};
  BusyPolicy busy = BusyPolicy::kRefuse;
  // Check mark of the menu entry; none: never checked.
  CommandRule checked{};
};

class CommandRegistry {
 public:
  // Binds (or rebinds) the command id.
  void Register(int id, CommandBinding binding);
  // The binding of an id, or none.
  const CommandBinding* Find(int id) const;

 private:
  std::map<int, CommandBinding> bindings_;
};

// A piece of the main window built in another file: the window calls every
// registered extension once in its constructor, after its menu, lists and
// child windows exist and before the settings are loaded, so that commands,
// the client-area painter and the start-up city reader are in place. Meant
// for objects of static storage duration in the files of this folder.
using WindowExtensionFunction = void (*)(EclipseWindow&);
class WindowExtension {
 public:
  explicit WindowExtension(WindowExtensionFunction function);
};
std::span<const WindowExtensionFunction> WindowExtensions();

}  // namespace app
