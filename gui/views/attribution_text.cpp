#include "gui/views/attribution_text.h"

#include <QImage>

namespace views {

void DrawAttributionText(platform::Canvas& dc, int width, int height, platform::Colour colour) {
  platform::Font font;
  font.height = 14;  // cell height
  font.italic = true;
  // The canvas writes horizontally only: the text goes into a mask first,
  // whose ink is then set turned by 90 degrees counter-clockwise, as a font
  // with an escapement of 900 tenths of a degree draws it.
  QImage probe(1, 1, QImage::Format_RGB32);
  platform::Canvas measure(&probe, dc.LogPixelsX(), dc.LogPixelsY());
  measure.SelectFont(font);
  const QSize extent = measure.GetTextExtent(kAttributionText);
  if (extent.isEmpty()) return;
  QImage mask(extent, QImage::Format_RGB32);
  mask.fill(Qt::white);
  platform::Canvas glyphs(&mask, dc.LogPixelsX(), dc.LogPixelsY());
  glyphs.SelectFont(font);
  glyphs.SetTextColor(platform::Rgb(0, 0, 0));
  glyphs.SetBkMode(platform::TRANSPARENT);
  glyphs.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  glyphs.TextOut(0, 0, kAttributionText);

  // Reference point (width - 15, height) at the top left of the text cell:
  // along the text (u) the picture's y falls, across it (v) x grows.
  const int x0 = width - 15;
  const int y0 = height;
  for (int v = 0; v < mask.height(); ++v) {
    const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(v));
    for (int u = 0; u < mask.width(); ++u) {
      if ((line[u] & 0xFFFFFF) == 0) dc.SetPixel(x0 + v, y0 - 1 - u, colour);
    }
  }
}

}  // namespace views
