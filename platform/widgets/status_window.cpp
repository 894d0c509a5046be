#include "platform/widgets/status_window.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

#include "platform/system.h"

namespace app {

namespace {
// Text origin inside the border.
constexpr int kTextX = 2;
constexpr int kTextY = 0;
constexpr int kBorder = 1;
}  // namespace

int StatusWindow::FontHeightFor(int logPixelsY, int points) {
  return static_cast<int>(std::trunc(logPixelsY * 1.4 * points / 72.0 / 2.0));
}

StatusWindow::StatusWindow(QWidget* parent, int capacity, int x, int width, int height,
                           int fontPoints)
    : QWidget(parent),
      capacity_(std::max(1, capacity)),
      fontHeight_(FontHeightFor(platform::SystemMetrics::Current().logPixelsY, fontPoints)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  int h = height;
  if (h <= 0) {
    // The height of a horizontal scroll bar, but never less than the font's
    // cell inside the border: the styles here may draw slimmer scroll bars
    // than the text needs.
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::Canvas measure(&scratch);
    measure.SelectFont(platform::Font{-fontHeight_, 0, false, false, {}});
    h = std::max(platform::GetSystemMetrics(platform::SM_CYHSCROLL),
                 measure.GetTextMetrics().height + 2 * kBorder);
  }
  setGeometry(x, 0, width, h);
  show();
}

void StatusWindow::SetText(const QString& text) {
  text_ = text.left(capacity_ - 1);
  update();
}

QImage StatusWindow::Render() const {
  QImage picture(size(), QImage::Format_RGB32);
  platform::Canvas c(&picture);
  const QColor face = palette().color(QPalette::Button);
  c.FillRect(picture.rect(),
             platform::SolidBrush(platform::Rgb(face.red(), face.green(), face.blue())));
  c.SelectPen(platform::SolidPen(platform::Rgb(0, 0, 0)));
  c.SelectBrush(platform::NullBrush());
  c.Rectangle(0, 0, width(), height());
  // The client area lies inside the border; text beyond it is clipped.
  c.SetClipRect(picture.rect().adjusted(kBorder, kBorder, -kBorder, -kBorder));
  c.SelectFont(platform::Font{-fontHeight_, 0, false, false, {}});
  c.SetBkMode(platform::TRANSPARENT);
  c.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const QColor ink = palette().color(QPalette::ButtonText);
  c.SetTextColor(platform::Rgb(ink.red(), ink.green(), ink.blue()));
  c.TextOut(kBorder + kTextX, kBorder + kTextY, text_);
  return picture;
}

void StatusWindow::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, Render());
}

}  // namespace app
