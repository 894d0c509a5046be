// The menu "&?": help at the current context (114), the help index (113) and
// the about box (111); and "&Datenfenster" (126), which shows or hides the
// data window.
#include "gui/window/about_dialog.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "platform/help_window.h"

namespace app {

void CmHelp(EclipseWindow& w) {
  platform::ShowHelp(w.HelpContext());
}

void CmHelpIndex(EclipseWindow&) {
  platform::ShowHelpIndex();
}

void CmAbout(EclipseWindow& w) {
  AboutDialog about(&w);
  about.exec();
}

void CmToggleDataWindow(EclipseWindow& w) {
  DataWindow* data = w.Data();
  data->setVisible(!data->isVisible());
}

bool DataWindowShown(const EclipseWindow& w) {
  return w.Data()->isVisible();
}

}  // namespace app
