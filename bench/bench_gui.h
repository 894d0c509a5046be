#pragma once
// Shared by the benchmarks that draw text: the font database needs a GUI
// application (on the offscreen platform here), made once for the program.

#include <QCoreApplication>
#include <QGuiApplication>

namespace bench {

inline void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace bench
