// A device context on a QImage with the drawing rules of a classic raster
// graphics interface: integer device pixels, no antialiasing, lines that leave
// out their last pixel, shapes bounded by right/bottom-exclusive boxes, binary
// raster operations for pens and brushes, ternary raster operations for block
// transfers, and a flood fill bounded by a colour. Every primitive is drawn
// pixel by pixel by this class (text through a monochrome glyph mask), so the
// result is the same image on every machine.
//
// Coordinates: device pixels, origin at the top left, y downwards.
// Colours: Colour values 0x00BBGGRR (red in the lowest byte).
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Colour c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Colour c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// GetPixel outside the image or the clipping rectangle.
constexpr Colour kInvalidColour = 0xFFFFFFFFu;

enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

// Width 0 and 1 draw one device pixel; styled (non-solid) pens are drawn one
// pixel wide whatever their width, so that dashes keep their pattern.
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 0;
  Colour colour = Rgb(0, 0, 0);
};

enum class BrushStyle { Solid, Hatched, Null };
enum class HatchStyle {
  Horizontal = 0,
  Vertical = 1,
  FDiagonal = 2,
  BDiagonal = 3,
  Cross = 4,
  DiagCross = 5
};

// A hatched brush draws its lines in `colour` on an 8 x 8 pattern aligned to
// the device origin; its gaps take the background colour in OPAQUE mode and
// are left alone in TRANSPARENT mode.
struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Colour colour = Rgb(255, 255, 255);
  HatchStyle hatch = HatchStyle::Horizontal;
};

inline Pen SolidPen(Colour c, int width = 0) {
  return Pen{PenStyle::Solid, width, c};
}
inline Brush SolidBrush(Colour c) {
  return Brush{BrushStyle::Solid, c, HatchStyle::Horizontal};
}
inline Brush HatchBrush(HatchStyle h, Colour c) {
  return Brush{BrushStyle::Hatched, c, h};
}
inline Pen NullPen() {
  return Pen{PenStyle::Null, 0, 0};
}
inline Brush NullBrush() {
  return Brush{BrushStyle::Null, 0, HatchStyle::Horizontal};
}

// Binary raster operations (pen and brush against the destination).
enum RasterOp2 {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,
};

// Ternary raster operations (pattern, source, destination): the third byte
// is the truth table of the three inputs, the low word an operation code.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCPAINT = 0x00EE0086;
constexpr std::uint32_t SRCAND = 0x008800C6;
constexpr std::uint32_t SRCINVERT = 0x00660046;
constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t PATINVERT = 0x005A0049;
constexpr std::uint32_t DSTINVERT = 0x00550009;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;

enum BackgroundMode { TRANSPARENT = 1, OPAQUE = 2 };

enum TextAlign : unsigned {
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
};
constexpr unsigned kTextAlignHorizontalMask = 6;
constexpr unsigned kTextAlignVerticalMask = 24;

// A font by its logical description: height < 0 is the character
// height (em size) in pixels, height > 0 the cell height (ascent + descent),
// 0 a default of 12 pixels. Weight 0 or 400 is normal, 700 bold. The face is
// DejaVu Sans unless a family is named, so the glyphs are the same everywhere.
struct Font {
  int height = 0;
  int weight = 0;
  bool italic = false;
  bool underline = false;
  QString family;

  // Height in pixels for a size in points on a device of logPixelsY dots per
  // inch: -round(points * logPixelsY / 72) (MulDiv rounding).
  static Font FromPoints(int points, int logPixelsY);
};

struct TextMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;  // ascent + descent
};

class Canvas {
 public:
  // Draws on `image`, which must outlive the canvas; it is converted to
  // Format_RGB32 when it has another format. logPixels is the device's
  // resolution in dots per inch (screen 96, a printer its own).
  explicit Canvas(QImage* image, int logPixelsX = 96, int logPixelsY = 96);

  QImage& Image() { return *image_; }
  const QImage& Image() const { return *image_; }
  int Width() const { return image_->width(); }
  int Height() const { return image_->height(); }
  int LogPixelsX() const { return logPixelsX_; }
  int LogPixelsY() const { return logPixelsY_; }

  // Selection of drawing objects; each returns the previous one.
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  Font SelectFont(const Font& font);
  const Pen& CurrentPen() const { return pen_; }
  const Brush& CurrentBrush() const { return brush_; }
  const Font& CurrentFont() const { return font_; }

  int SetROP2(int rop);
  int GetROP2() const { return rop2_; }
  int SetBkMode(int mode);
  Colour SetBkColor(Colour c);
  Colour SetTextColor(Colour c);
  unsigned SetTextAlign(unsigned align);

  // Clipping to a rectangle (right/bottom exclusive) within the image.
  void SetClipRect(const QRect& r);
  void ClearClipRect();
  QRect ClipBox() const { return clip_; }

  // Lines: from the current position to (x, y); the end pixel is left out
  // and becomes the new current position.
  QPoint MoveTo(int x, int y);
  void LineTo(int x, int y);
  QPoint CurrentPosition() const { return current_; }
  // Lines through the points; the last point is not drawn. The current
  // position is not used or changed.
  void Polyline(std::span<const QPoint> points);
  // Filled with the brush by the alternate (even-odd) rule at the pixel
  // centres, outlined with the pen (closed).
  void Polygon(std::span<const QPoint> points);
  // Box (left, top, right, bottom) with right and bottom exclusive: the
  // outline runs along columns left and right-1 and rows top and bottom-1;
  // with the null pen the filled area is one pixel smaller on the right and
  // at the bottom.
  void Rectangle(int left, int top, int right, int bottom);
  // The ellipse inscribed in the same box as Rectangle.
  void Ellipse(int left, int top, int right, int bottom);
  // Fills the rectangle (right/bottom exclusive) with a brush, PATCOPY.
  void FillRect(const QRect& r, const Brush& brush);

  bool PatBlt(int x, int y, int width, int height, std::uint32_t rop);
  bool BitBlt(int x, int y, int width, int height, const Canvas& source, int sx, int sy,
              std::uint32_t rop);

  Colour GetPixel(int x, int y) const;
  // Returns the colour set, or kInvalidColour outside the clip box.
  Colour SetPixel(int x, int y, Colour c);

  // Fills with the current brush every pixel 4-connected to (x, y) whose
  // colour is not `border`; false when the start lies outside the clip box
  // or has the border colour. Iterative, so any region size is safe. The
  // brush combines with the pixels by the current raster operation.
  bool FloodFill(int x, int y, Colour border);

  // Text in the current font and text colour at the reference point (x, y)
  // interpreted by the text alignment; OPAQUE mode fills the text's cell
  // with the background colour first. Not affected by the raster op.
  void TextOut(int x, int y, const QString& text);
  QSize GetTextExtent(const QString& text) const;
  TextMetrics GetTextMetrics() const;

 private:
  void Prepare();
  const QFont& QtFont() const;
  QRgb* Pixels(int y) {
    return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * bytesPerLine_);
  }
  void PlotPen(int x, int y);
  void ApplyPen(int x, int y, std::uint32_t penRgb);
  void ApplyBrush(int x, int y);
  bool BrushPixel(int x, int y, std::uint32_t* rgb) const;
  void DrawLine(QPoint from, QPoint to, bool resetStyle);
  void FillArea(const QRect& r);  // current brush and raster op
  void EllipseByRows(const QRect& box, const QRect& window);
  void FillSpans(const std::vector<std::uint8_t>& mask, const QRect& box, bool pen);
  bool InClip(int x, int y) const {
    return x >= clip_.left() && x <= clip_.right() && y >= clip_.top() && y <= clip_.bottom();
  }

  QImage* image_;
  uchar* bits_ = nullptr;
  qsizetype bytesPerLine_ = 0;
  int logPixelsX_;
  int logPixelsY_;
  Pen pen_;
  Brush brush_;
  Font font_;
  mutable std::optional<QFont> qtFont_;  // font_ resolved, until the next SelectFont
  int rop2_ = R2_COPYPEN;
  int bkMode_ = OPAQUE;
  Colour bkColour_ = Rgb(255, 255, 255);
  Colour textColour_ = Rgb(0, 0, 0);
  unsigned textAlign_ = TA_LEFT | TA_TOP;
  QRect clip_;
  QPoint current_;
  int styleCounter_ = 0;
};

}  // namespace platform
