/*
 * Draws a fixed-size start-up picture centred on the primary screen, on black wherever the bitmap
 * is missing or does not reach.
 */
#include "gui/window/splash_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/system.h"

namespace app {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      picture_(platform::LoadBitmap(QStringLiteral("BITMAP_1"))) {
  setObjectName(QStringLiteral("splash"));
  // Qt no longer erases the background, so paintEvent has to cover the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(kSplashWidth, kSplashHeight);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  move(screen.center() - QPoint(kSplashWidth / 2, kSplashHeight / 2));
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

}  // namespace app
