// The save dialog of "Stadt-spezifische Daten..." ("DIALOG_17", caption
// "Finsternisdaten für Städte speichern"): the file dialog in save mode with
// the three report options as check boxes under the file list and a help
// button. Checking "Nur Städte in Zentralitätszone" greys "Nur Städte in
// Finsterniszone" (its check mark stays; the central filter includes it).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/widgets/file_dialog.h"

class QCheckBox;

namespace app {

inline constexpr int kIdReportHtml = 111;
inline constexpr int kIdReportOnlyEclipse = 112;
inline constexpr int kIdReportOnlyCentral = 113;
inline constexpr std::uint32_t kHelpCityReport = 1015;

class CityReportDialog : public HelpFileDialog {
 public:
  explicit CityReportDialog(QWidget* owner);

  // The report options (kReportHtml, kReportOnlyEclipse, kReportOnlyCentral),
  // all clear when the dialog opens and read from the boxes at every click.
  int options = 0;

  // While the dialog runs (for tests): called with the Qt dialog once it is
  // set up.
  std::function<void(QFileDialog&)> whileOpen;

 protected:
  void Customize(QFileDialog& dialog) override;
};

}  // namespace app
