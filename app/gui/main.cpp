// Selnara: the program. Until the main window exists this opens an empty
// window titled "Selnara".
#include <QApplication>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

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

  QMainWindow window;
  window.setWindowTitle("Selnara");
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
