/*
 * Lets the map drawing code, which knows only the MapCanvas interface, draw on a platform canvas.
 * Most calls are passed straight on, while colours become pens and brushes first. The adapter
 * keeps no drawing state of its own, so calls made directly on Dc() and calls made through it
 * affect each other.
 */
#pragma once

#include <QPoint>
#include <vector>

#include "core/map/map_canvas.h"
#include "platform/canvas.h"

namespace worldmap {

// The map drawing on the platform's device context.
class PlatformMapCanvas : public MapCanvas {
 public:
  // Only a reference is kept, so the canvas must outlive this object.
  explicit PlatformMapCanvas(platform::Canvas& dc) : dc_(dc) {}
  platform::Canvas& Dc() { return dc_; }

  void MoveTo(int x, int y) override { dc_.MoveTo(x, y); }
  void LineTo(int x, int y) override { dc_.LineTo(x, y); }
  void Polyline(const Pixel* points, int count) override;
  void Polygon(const Pixel* points, int count) override;
  void Rectangle(int left, int top, int right, int bottom) override { dc_.Rectangle(left, top, right, bottom); }
  void Ellipse(int left, int top, int right, int bottom) override { dc_.Ellipse(left, top, right, bottom); }
  void TextOut(int x, int y, const std::string& text) override;
  // The previous pen is not handed back; a caller who wants it again has to save it through Dc().
  void SelectPen(Rgb colour) override { dc_.SelectPen(platform::SolidPen(colour, 0)); }
  void SelectNullPen() override { dc_.SelectPen(platform::NullPen()); }
  void SelectBlackPen() override { dc_.SelectPen(platform::SolidPen(platform::Rgb(0, 0, 0), 0)); }
  void SelectBrush(Rgb colour) override { dc_.SelectBrush(platform::SolidBrush(colour)); }
  void SelectWhiteBrush() override { dc_.SelectBrush(platform::SolidBrush(platform::Rgb(255, 255, 255))); }
  void SelectNullBrush() override { dc_.SelectBrush(platform::NullBrush()); }
  void SetCopyPenMode() override { dc_.SetROP2(platform::R2_COPYPEN); }
  // Combines pen and screen colour bit by bit with AND: yellow (255, 255, 0) over cyan (0, 255,
  // 255) gives green (0, 255, 0), and black stays black.
  void SetMaskPenMode() override { dc_.SetROP2(platform::R2_MASKPEN); }
  Rgb GetPixel(int x, int y) override { return dc_.GetPixel(x, y); }
  void FloodFill(int x, int y, Rgb border) override { dc_.FloodFill(x, y, border); }

 private:
  const std::vector<QPoint>& Points(const Pixel* points, int count);
  platform::Canvas& dc_;
  std::vector<QPoint> points_;
};

}  // namespace worldmap
