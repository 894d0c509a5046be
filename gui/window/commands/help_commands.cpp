// The menu "&?": help at the current context (114), the help index (113) and
// the about box (111); and "&Datenfenster" (126), which shows or hides the
// data window.
#include "gui/window/about_dialog.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "platform/help_window.h"

namespace app {

namespace {

void RegisterHelpCommands(EclipseWindow& w) {
  CommandRegistry& c = w.Commands();
  c.Register(cmd::kHilfe, {.handler = [](EclipseWindow& win) { platform::ShowHelp(win.HelpContext()); },
                           .busy = BusyPolicy::kAllow});
  c.Register(cmd::kHilfeInhalt,
             {.handler = [](EclipseWindow&) { platform::ShowHelpIndex(); }, .busy = BusyPolicy::kAllow});
  c.Register(cmd::kUeber, {.handler =
                               [](EclipseWindow& win) {
                                 AboutDialog about(&win);
                                 about.exec();
                               },
                           .busy = BusyPolicy::kAllow});
  c.Register(cmd::kDatenfenster,
             {.handler =
                  [](EclipseWindow& win) {
                    DataWindow* data = win.Data();
                    data->setVisible(!data->isVisible());
                  },
              .busy = BusyPolicy::kAllow,
              .checked = [](const EclipseWindow& win) { return win.Data()->isVisible(); }});
}

const WindowExtension kHelpCommands(&RegisterHelpCommands);

}  // namespace

}  // namespace app
