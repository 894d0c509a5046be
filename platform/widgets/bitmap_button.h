// A picture button: it shows one of two bitmaps of the program's resources
// (normal and pressed), follows the mouse while the left button is held, and
// on a release inside itself sends its command id to its parent.
#pragma once

#include <QString>
#include <QWidget>

namespace app {

class BitmapButton : public QWidget {
  Q_OBJECT

 public:
  BitmapButton(QWidget* parent, int id, int x, int y, int width, int height,
               const QString& normalBitmap, const QString& pressedBitmap);

  int ControlId() const { return id_; }
  bool Pressed() const { return pressed_; }

 signals:
  // The command of a click: the button's id and notification code 0.
  void Command(int id, int notification);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Whether a point in this button's coordinates lies within its rectangle
  // in the parent's coordinates, edges included.
  bool InsideRect(const QPoint& local) const;

  int id_;
  QString normalBitmap_;
  QString pressedBitmap_;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace app
