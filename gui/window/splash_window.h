// The start-up picture: a frameless window of 285 x 186 pixels in the middle
// of the screen, painting the bitmap "BITMAP_1", shown while the main window
// loads its settings and map data.
#pragma once

#include <QImage>
#include <QWidget>

namespace app {

inline constexpr int kSplashWidth = 285;
inline constexpr int kSplashHeight = 186;

class SplashWindow : public QWidget {
 public:
  SplashWindow();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace app
