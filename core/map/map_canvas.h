#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/map/map_projection.h"

namespace worldmap {

// Colour as 0x00BBGGRR (red in the lowest byte), as the device context and
// the settings file keep it.
using Rgb = std::uint32_t;
inline constexpr Rgb MakeRgb(int r, int g, int b) {
  return static_cast<Rgb>(r & 0xFF) | (static_cast<Rgb>(g & 0xFF) << 8) | (static_cast<Rgb>(b & 0xFF) << 16);
}
inline constexpr Rgb kWhite = MakeRgb(255, 255, 255);
inline constexpr Rgb kBlack = MakeRgb(0, 0, 0);

// What the map drawing asks of a device context: integer device pixels,
// pen width 0 is one pixel, polygons filled in alternate mode with the
// current brush and outlined with the current pen, the last point of a line
// not drawn. The program's canvas and the tests' recorders implement it.
class MapCanvas {
 public:
  virtual ~MapCanvas() = default;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Polyline(const Pixel* points, int count) = 0;
  virtual void Polygon(const Pixel* points, int count) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Solid pen of width 0 / the null pen / the stock black pen.
  virtual void SelectPen(Rgb colour) = 0;
  virtual void SelectNullPen() = 0;
  virtual void SelectBlackPen() = 0;
  // Solid brush / the stock white brush / the null brush.
  virtual void SelectBrush(Rgb colour) = 0;
  virtual void SelectWhiteBrush() = 0;
  virtual void SelectNullBrush() = 0;
  // Drawing mode R2_COPYPEN / R2_MASKPEN (pen and brush ANDed with the
  // pixels below, so that a filled figure lets the map show through).
  virtual void SetCopyPenMode() = 0;
  virtual void SetMaskPenMode() = 0;
  virtual Rgb GetPixel(int x, int y) = 0;
  // Fills with the current brush from (x, y) up to pixels of colour border.
  virtual void FloodFill(int x, int y, Rgb border) = 0;

  // Sets the rectangle (right and bottom exclusive) to white whatever the
  // pen, brush and drawing mode.
  virtual void FillWhite(int left, int top, int right, int bottom) = 0;
  // Dashed pen of width 0; its gaps take the background colour unless the
  // background is transparent.
  virtual void SelectDashedPen(Rgb colour) = 0;
  // What TextOut writes: the text colour; a transparent background (the
  // text's cell and a dashed pen's gaps leave the pixels below as they are);
  // the font of the program's face with a character height (em size) in
  // pixels; the text centred on its point with the point on the baseline.
  virtual void SetTextColour(Rgb colour) = 0;
  virtual void SetTransparentBackground() = 0;
  virtual void SelectFontOfHeight(int pixels) = 0;
  virtual void SetTextCentredOnBaseline() = 0;
  // Vertical resolution of the device in dots per inch.
  virtual int DotsPerInchY() const = 0;

  // Parts of the drawing state a part of the picture changes for itself and
  // gives back afterwards.
  enum StatePart : unsigned {
    kStatePen = 1,
    kStateDrawMode = 2,
    kStateTextColour = 4,
    kStateBackground = 8,
    kStateFont = 16,
    kStateTextAlign = 32,
  };
  // SaveState remembers the current value of the parts named (a set of
  // StatePart bits); RestoreState sets the parts of the last SaveState not
  // yet restored back to those values. Pairs nest.
  virtual void SaveState(unsigned parts) = 0;
  virtual void RestoreState() = 0;
};

// Asked after every point; true stops the drawing of the layer.
using StopRequest = std::function<bool()>;

}  // namespace worldmap
