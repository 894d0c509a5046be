// The open dialog of "Stadtkoordinaten Laden..." ("DIALOG_16", caption
// "Stadtkoordinaten einlesen"): the file dialog in open mode with the three
// load options as check boxes under the file list and a help button.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/widgets/file_dialog.h"

class QCheckBox;

namespace app {

// Load option bits.
inline constexpr std::uint32_t kLoadDeleteCities = 1;  // "Bereits geladene Städte löschen"
inline constexpr std::uint32_t kLoadStrict = 2;        // "Strenge Prüfung"
inline constexpr std::uint32_t kLoadAutomatic = 4;     // "Automatisch laden"

inline constexpr int kIdDeleteCities = 104;
inline constexpr int kIdStrictCheck = 105;
inline constexpr int kIdLoadAutomatically = 106;
inline constexpr std::uint32_t kHelpLoadCities = 1014;

class CityOpenDialog : public FileDialog {
 public:
  // loadedCities: the number of cities in the collection; above 0 it is
  // shown in the text of the first box, which is otherwise disabled.
  CityOpenDialog(QWidget* owner, int loadedCities);

  // The options chosen, set as the boxes are clicked.
  std::uint32_t options = 0;

  // While the dialog runs (for tests): called with the Qt dialog once it is
  // set up.
  std::function<void(QFileDialog&)> whileOpen;

 protected:
  void Customize(QFileDialog& dialog) override;

 private:
  int loadedCities_;
};

}  // namespace app
