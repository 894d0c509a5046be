// The one-line status field that windows place along their edges: a small
// child window with a border and a button-face background that paints its
// own text in its own font, whose size follows the setting StatusWndFont.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/canvas.h"

namespace app {

class StatusWindow : public QWidget {
 public:
  // The text holds at most capacity - 1 characters. The window starts at
  // (x, 0) with the given width and height; a height of 0 or less takes the
  // height of a horizontal scroll bar, or the font's cell height plus the
  // border when that is more. fontPoints is StatusWndFont.
  StatusWindow(QWidget* parent, int capacity, int x, int width, int height, int fontPoints);

  // Replaces the shown text, cut after its first capacity - 1 characters,
  // and repaints the whole window (background first).
  void SetText(const QString& text);
  QString Text() const { return text_; }
  int Capacity() const { return capacity_; }

  // Character height in pixels: trunc(LOGPIXELSY * 1.4 * points / 72 / 2),
  // LOGPIXELSY of the screen.
  int FontHeight() const { return fontHeight_; }
  static int FontHeightFor(int logPixelsY, int points);

  // The window's picture as painted (border, background, text).
  QImage Render() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int capacity_;
  int fontHeight_;
  QString text_;
};

}  // namespace app
