#pragma once
// Shared by the benchmarks that draw text or open windows: one application
// object for the whole program, on the offscreen platform.

#include <QApplication>

namespace bench {

inline void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

}  // namespace bench
