// Selnara: the program. Creates the application "Selnara" and its main
// window; ends with status 1 when the window gives up at start-up (no Moon
// routine).
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "gui/window/eclipse_window.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Selnara");
  platform::InstallPlatformHooks();

  // Standard buttons of Qt's own dialogs in German ("Ja", "Nein", "Abbrechen").
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::German), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslator);
  }

  app::EclipseWindow window(app::WindowStartup{platform::ProgramDirectory()});
  if (!window.Started()) return 1;
  window.show();
  return QApplication::exec();
}
