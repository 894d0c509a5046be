#pragma once
// Qt's own German texts ("Abbrechen", "Speichern", ...) for the dialogs a test
// shows, as the program loads them at start.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace testing_support {

inline void InstallGermanQtTexts() {
  static QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::German), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslator);
  }
}

}  // namespace testing_support
