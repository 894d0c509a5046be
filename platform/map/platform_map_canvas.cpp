#include "platform/map/platform_map_canvas.h"

#include <QString>

namespace worldmap {

platform::Canvas* PlatformMapCanvas::DcOf(MapCanvas& canvas) {
  auto* platformCanvas = dynamic_cast<PlatformMapCanvas*>(&canvas);
  return platformCanvas != nullptr ? &platformCanvas->Dc() : nullptr;
}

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

void PlatformMapCanvas::SelectFontOfHeight(int pixels) {
  platform::Font font;
  font.height = -pixels;
  dc_.SelectFont(font);
}

void PlatformMapCanvas::SaveState(unsigned parts) {
  // The device context hands out the text colour, background mode and
  // alignment only as the value a setter replaces: set and put back.
  SavedState s;
  s.parts = parts;
  if ((parts & kStatePen) != 0) s.pen = dc_.CurrentPen();
  if ((parts & kStateDrawMode) != 0) s.drawMode = dc_.GetROP2();
  if ((parts & kStateTextColour) != 0) {
    s.textColour = dc_.SetTextColor(0);
    dc_.SetTextColor(s.textColour);
  }
  if ((parts & kStateBackground) != 0) {
    s.background = dc_.SetBkMode(platform::TRANSPARENT);
    dc_.SetBkMode(s.background);
  }
  if ((parts & kStateFont) != 0) s.font = dc_.CurrentFont();
  if ((parts & kStateTextAlign) != 0) {
    s.textAlign = dc_.SetTextAlign(0);
    dc_.SetTextAlign(s.textAlign);
  }
  saved_.push_back(s);
}

void PlatformMapCanvas::RestoreState() {
  if (saved_.empty()) return;
  const SavedState s = saved_.back();
  saved_.pop_back();
  if ((s.parts & kStatePen) != 0) dc_.SelectPen(s.pen);
  if ((s.parts & kStateDrawMode) != 0) dc_.SetROP2(s.drawMode);
  if ((s.parts & kStateTextColour) != 0) dc_.SetTextColor(s.textColour);
  if ((s.parts & kStateBackground) != 0) dc_.SetBkMode(s.background);
  if ((s.parts & kStateFont) != 0) dc_.SelectFont(s.font);
  if ((s.parts & kStateTextAlign) != 0) dc_.SetTextAlign(s.textAlign);
}

}  // namespace worldmap
