#pragma once
// Checks of a rendered window shared by the window tests: every text of a
// label, button or group box is shown whole inside its window.

#include <QtTest>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace window_check {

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

}  // namespace window_check
