// Shared by the tests that render windows offscreen: saving a picture to
// SELNARA_RENDER_DIR (when set) and checking that no text of a window is cut
// off.
#pragma once

#include <QtTest>

#include <QAbstractButton>
#include <QTranslator>
#include <QLibraryInfo>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace render_check {

// The German texts of Qt's standard buttons ("Ja", "Nein", "Abbrechen").
inline void InstallGermanQtTexts() {
  static QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::German), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslator);
  }
}

inline void Save(const QImage& image, const QString& name) {
  const QByteArray dir = qgetenv("SELNARA_RENDER_DIR");
  if (dir.isEmpty()) return;
  QVERIFY(image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name));
}

// A text widget shows its whole text when it has at least the width its
// size hint asks for and lies inside its window.
inline void CheckNothingCutOff(QWidget* window) {
  const QRect inside = window->rect();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) text = group->title();
    if (text.isEmpty()) continue;
    QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(text));
    QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(text));
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    QVERIFY2(inside.contains(r), qPrintable(text));
  }
}

}  // namespace render_check
