/*
 * Converts the map code's point arrays and UTF-8 text into Qt types before passing them to the
 * canvas.
 */
#include "gui/map/platform_map_canvas.h"

#include <QString>

namespace worldmap {

// The buffer is reused to spare an allocation per shape, so the returned reference holds its
// points only until the next call.
const std::vector<QPoint>& PlatformMapCanvas::Points(const Pixel* points, int count) {
  points_.resize(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) points_[k] = QPoint(points[k].x, points[k].y);
  return points_;
}

void PlatformMapCanvas::Polyline(const Pixel* points, int count) { dc_.Polyline(Points(points, count)); }

void PlatformMapCanvas::Polygon(const Pixel* points, int count) { dc_.Polygon(Points(points, count)); }

void PlatformMapCanvas::TextOut(int x, int y, const std::string& text) {
  dc_.TextOut(x, y, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace worldmap
