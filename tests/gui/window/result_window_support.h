// Shared by the tests of the result-file commands: answering a save dialog
// as a user does (the name typed into its field, then Return), reading the
// file written, and the window's path of 8 April 2024.
#pragma once

#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>

#include "core/eclipse/solar_path.h"
#include "gui/window/eclipse_window.h"

namespace window_test {

// Once a file dialog is shown: calls look with it (to check or tick what the
// test wants), types the name into the file name field and presses Return.
inline void AnswerFileDialog(const QString& name, std::function<void(QFileDialog&)> look = {}) {
  auto* timer = new QTimer();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QFileDialog*>(w);
      if (d == nullptr || !d->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      if (look) look(*d);
      auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      edit->setText(name);
      QTest::keyClick(edit, Qt::Key_Return);
      return;
    }
  });
  timer->start();
}

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Computes the path of 8 April 2024 (step 0.5 min, Delta-T 69 s) into the
// window's central-line list.
inline void ComputeWindowPath2024(app::EclipseWindow& w) {
  eclipse::CentralLineList list = w.CentralLine();
  list.step = 0.5;
  astro::CalendarDate date{8, 4, 2024};
  double hours = 18.3;
  eclipse::SilentProgress progress;
  eclipse::ComputeSolarPath(w.PathSetup(), date, hours, 69.0 / 3600, list, progress);
  w.SetCentralLine(list, list.greatestLat, list.greatestLon);
}

}  // namespace window_test
