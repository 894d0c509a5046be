#pragma once

#include <QPoint>
#include <vector>

#include "core/map/map_canvas.h"
#include "platform/canvas.h"

namespace worldmap {

// The map drawing on the platform's device context.
class PlatformMapCanvas : public MapCanvas {
 public:
  explicit PlatformMapCanvas(platform::Canvas& dc) : dc_(dc) {}
  platform::Canvas& Dc() { return dc_; }
  // The device context a map canvas draws on; null when it is not one of
  // these (a recorder).
  static platform::Canvas* DcOf(MapCanvas& canvas);

  void MoveTo(int x, int y) override { dc_.MoveTo(x, y); }
  void LineTo(int x, int y) override { dc_.LineTo(x, y); }
  void Polyline(const Pixel* points, int count) override;
  void Polygon(const Pixel* points, int count) override;
  void Rectangle(int left, int top, int right, int bottom) override { dc_.Rectangle(left, top, right, bottom); }
  void Ellipse(int left, int top, int right, int bottom) override { dc_.Ellipse(left, top, right, bottom); }
  void TextOut(int x, int y, const std::string& text) override;
  void SelectPen(Rgb colour) override { dc_.SelectPen(platform::SolidPen(colour, 0)); }
  void SelectNullPen() override { dc_.SelectPen(platform::NullPen()); }
  void SelectBlackPen() override { dc_.SelectPen(platform::SolidPen(platform::Rgb(0, 0, 0), 0)); }
  void SelectBrush(Rgb colour) override { dc_.SelectBrush(platform::SolidBrush(colour)); }
  void SelectWhiteBrush() override { dc_.SelectBrush(platform::SolidBrush(platform::Rgb(255, 255, 255))); }
  void SelectNullBrush() override { dc_.SelectBrush(platform::NullBrush()); }
  void SetCopyPenMode() override { dc_.SetROP2(platform::R2_COPYPEN); }
  void SetMaskPenMode() override { dc_.SetROP2(platform::R2_MASKPEN); }
  Rgb GetPixel(int x, int y) override { return dc_.GetPixel(x, y); }
  void FloodFill(int x, int y, Rgb border) override { dc_.FloodFill(x, y, border); }

  void FillWhite(int left, int top, int right, int bottom) override {
    dc_.PatBlt(left, top, right - left, bottom - top, platform::WHITENESS);
  }
  void SelectDashedPen(Rgb colour) override { dc_.SelectPen(platform::Pen{platform::PenStyle::Dash, 0, colour}); }
  void SetTextColour(Rgb colour) override { dc_.SetTextColor(colour); }
  void SetTransparentBackground() override { dc_.SetBkMode(platform::TRANSPARENT); }
  void SelectFontOfHeight(int pixels) override;
  void SetTextCentredOnBaseline() override { dc_.SetTextAlign(platform::TA_BASELINE | platform::TA_CENTER); }
  int DotsPerInchY() const override { return dc_.LogPixelsY(); }
  void SaveState(unsigned parts) override;
  void RestoreState() override;

 private:
  // The values of the parts one SaveState remembered.
  struct SavedState {
    unsigned parts = 0;
    platform::Pen pen;
    int drawMode = platform::R2_COPYPEN;
    platform::Colour textColour = 0;
    int background = platform::OPAQUE;
    platform::Font font;
    unsigned textAlign = 0;
  };

  const std::vector<QPoint>& Points(const Pixel* points, int count);
  platform::Canvas& dc_;
  std::vector<QPoint> points_;
  std::vector<SavedState> saved_;
};

}  // namespace worldmap
