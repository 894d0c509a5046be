// Command 125 "&Allgemeine Einstellungen...": the general settings dialog;
// after "Ok" the window's Delta-T follows the rule now in force at the
// current eclipse's greatest eclipse, and the map is drawn anew in the new
// colours and switches.
#include "core/astro/delta_t.h"
#include "gui/dialogs/general_settings_dialog.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/eclipse_window.h"

namespace app {

void CmAllgemeineEinstellungen(EclipseWindow& window) {
  EclipseHost& w = window;
  Settings settings = w.AppSettings();
  if (!CmGeneralSettings(w.DialogOwner(), settings)) return;
  w.SetSettings(settings);
  w.SetDeltaTHours(DeltaTRuleOf(settings)(w.CentralLine().greatestT) / 3600.0);
  w.RedrawMap();
}

}  // namespace app
