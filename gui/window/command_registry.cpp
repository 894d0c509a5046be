/*
 * Holds the menu table, the map from command ids to their bindings, and the list of extension
 * functions. A WindowExtension object adds its function to the list when it is constructed, and
 * WindowExtensions() hands the list out so that each function can be called with the window. The
 * table and the bindings are joined only by the command id.
 */
#include "gui/window/command_registry.h"

#include <vector>

namespace app {

namespace {

// The position is what the first field of kMenuCommands refers to: an entry with 3 belongs under
// "E&xtras". Inserting a title shifts the meaning of the numbers after it.
constexpr const char* kMenuTitles[] = {"&Datei", "&Bearbeiten", "&Ansicht", "E&xtras", "&?"};

constexpr MenuCommand kMenuCommands[] = {
    {0, cmd::kSonnenfinsternisseSpeichern, "&Sonnenfinsternisse speichern..."},
    {0, cmd::kMondfinsternisseSpeichern, "&Mondfinsternisse speichern..."},
    {0, cmd::kZentrallinieSpeichern, "&Zentrallinie speichern..."},
    {0, cmd::kFinsternisgebietExportieren, "Finsternisgebiet e&xportieren..."},
    {0, cmd::kBildSpeichern, "&Bild speichern..."},
    {0, cmd::kDruckerSetup, "&Drucker Setup..."},
    {0, cmd::kFensterinhaltDrucken, "&Fensterinhalt drucken..."},
    {0, cmd::kStadtkoordinatenLaden, "Stadtkoordinaten &Laden..."},
    {0, cmd::kStadtspezifischeDaten, "Stadt-s&pezifische Daten..."},
    {0, cmd::kStadtkoordinatenSpeichern, "Stadt&koordinaten Speichern..."},
    {1, cmd::kSonnenfinsternis, "&Sonnenfinsternis..."},
    {1, cmd::kMondfinsternis, "&Mondfinsternis..."},
    {1, cmd::kEinstellungen, "&Einstellungen..."},
    {1, cmd::kGrafikKopieren, "&Grafik kopieren"},
    {2, cmd::kBewegterMondschatten, "&Bewegter Mondschatten..."},
    {2, cmd::kAnsichtFinsternis, "&Ansicht der Finsternis..."},
    {2, cmd::kSternkarte, "&Sternkarte..."},
    {2, cmd::kDatenfenster, "&Datenfenster"},
    {3, cmd::kMehrereSonnenfinsternisse, "&Mehrere Sonnenfinsternisse..."},
    {3, cmd::kOrtsspezifischeSuche, "&Ortsspezifische Suche..."},
    {3, cmd::kOrtsspezifischeDaten, "Ortsspezifische &Daten..."},
    {3, cmd::kAllgemeineEinstellungen, "&Allgemeine Einstellungen..."},
    {4, cmd::kHilfe, "&Hilfe"},
    {4, cmd::kHilfeInhalt, "Hilfe &Inhalt"},
    {4, cmd::kUeber, "Über &Selnara..."},
};

std::vector<WindowExtensionFunction>& Extensions() {
  // Created on the first call, so it exists even when a static WindowExtension of another file is
  // constructed before this file's own statics. Between files that order is not fixed, so
  // extensions must not rely on running in a certain sequence.
  static std::vector<WindowExtensionFunction> extensions;
  return extensions;
}

}  // namespace

std::span<const char* const> MenuTitles() {
  return kMenuTitles;
}

std::span<const MenuCommand> MenuCommands() {
  return kMenuCommands;
}

void CommandRegistry::Register(int id, CommandBinding binding) {
  // Replaces the whole binding of an id already present; a rule left out of the new one is gone,
  // not kept from the old.
  bindings_[id] = std::move(binding);
}

const CommandBinding* CommandRegistry::Find(int id) const {
  const auto it = bindings_.find(id);
  // The pointer leads into the map: it stays valid while other ids are registered, and shows the
  // new content after its own id is bound again.
  return it == bindings_.end() ? nullptr : &it->second;
}

WindowExtension::WindowExtension(WindowExtensionFunction function) {
  Extensions().push_back(function);
}

std::span<const WindowExtensionFunction> WindowExtensions() {
  // The span views the vector's storage, so an extension constructed later can invalidate it. Ask
  // for it again instead of keeping it.
  return Extensions();
}

}  // namespace app
