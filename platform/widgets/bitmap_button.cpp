#include "platform/widgets/bitmap_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/canvas.h"
#include "platform/system.h"

namespace app {

BitmapButton::BitmapButton(QWidget* parent, int id, int x, int y, int width, int height,
                           const QString& normalBitmap, const QString& pressedBitmap)
    : QWidget(parent), id_(id), normalBitmap_(normalBitmap), pressedBitmap_(pressedBitmap) {
  setObjectName(QStringLiteral("control%1").arg(id));
  setGeometry(x, y, width, height);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  show();
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QImage face(size(), QImage::Format_RGB32);
  face.fill(Qt::white);
  QImage bitmap = platform::LoadBitmap(pressed_ ? pressedBitmap_ : normalBitmap_);
  if (!bitmap.isNull()) {
    platform::Canvas target(&face);
    platform::Canvas source(&bitmap);
    target.BitBlt(0, 0, width(), height(), source, 0, 0, platform::SRCCOPY);
  }
  QPainter(this).drawImage(0, 0, face);
}

bool BitmapButton::InsideRect(const QPoint& local) const {
  const QPoint p = mapToParent(local);
  const QRect g = geometry();
  return p.x() >= g.left() && p.x() <= g.left() + g.width() && p.y() >= g.top() &&
         p.y() <= g.top() + g.height();
}

void BitmapButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  inside_ = true;
  // Qt keeps sending the mouse to this widget until the button is released,
  // so a release outside still reaches it and leaves the button up.
  update();
}

void BitmapButton::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const bool inside = InsideRect(event->position().toPoint());
  if (inside != inside_) {
    inside_ = inside;
    pressed_ = inside;
    update();
  }
}

void BitmapButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool wasPressed = pressed_;
  pressed_ = false;
  update();
  if (wasPressed && InsideRect(event->position().toPoint())) {
    emit Command(id_, 0);
  } else {
    inside_ = true;
  }
}

}  // namespace app
