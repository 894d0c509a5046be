// Shared by the tests of the result-file commands: answering a save dialog
// as a user does (the name typed into its field, then Return) and reading
// the file written.
#pragma once

#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>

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

}  // namespace window_test
