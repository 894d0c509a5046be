#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
// Alpha of every pixel the canvas writes: the picture is always opaque.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr int kDefaultFontPixels = 12;
constexpr const char* kDefaultFontFamily = "DejaVu Sans";

// Channel order does not matter to the bitwise raster operations as long as
// both operands use the same one; pixels are kept as 0x00RRGGBB inside.
std::uint32_t ToPixel(Colour c) {
  return (static_cast<std::uint32_t>(RedOf(c)) << 16) |
         (static_cast<std::uint32_t>(GreenOf(c)) << 8) | static_cast<std::uint32_t>(BlueOf(c));
}
Colour FromPixel(std::uint32_t p) {
  return Rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}

// Binary raster operation: rop - 1 is a truth table whose bit (2*P + D)
// gives the result for pen bit P and destination bit D.
std::uint32_t ApplyRop2(int rop, std::uint32_t p, std::uint32_t d) {
  const unsigned table = static_cast<unsigned>(rop - 1) & 0xF;
  std::uint32_t r = 0;
  if (table & 8) r |= p & d;
  if (table & 4) r |= p & ~d;
  if (table & 2) r |= ~p & d;
  if (table & 1) r |= ~p & ~d;
  return r & kRgbMask;
}

// Ternary raster operation: bit (4*P + 2*S + D) of the truth table byte.
std::uint32_t ApplyRop3(std::uint8_t table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (table & (1u << i)) {
      r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
  }
  return r & kRgbMask;
}

bool Rop3UsesPattern(std::uint8_t t) {
  return ((t >> 4) & 0x0F) != (t & 0x0F);
}

// Dash patterns of the styled one-pixel pens, in pixels on, off, on, ...
struct DashPattern {
  std::array<int, 6> runs;
  int count;
};
DashPattern PatternOf(PenStyle s) {
  switch (s) {
    case PenStyle::Dash:
      return {{18, 6, 0, 0, 0, 0}, 2};
    case PenStyle::Dot:
      return {{3, 3, 0, 0, 0, 0}, 2};
    case PenStyle::DashDot:
      return {{9, 6, 3, 6, 0, 0}, 4};
    case PenStyle::DashDotDot:
      return {{9, 3, 3, 3, 3, 3}, 6};
    default:
      return {{1, 0, 0, 0, 0, 0}, 1};
  }
}

// Bresenham's line from a to b, b included; calls f(x, y) for each pixel.
template <typename F>
void Bresenham(QPoint a, QPoint b, F f) {
  int x0 = a.x(), y0 = a.y();
  const int x1 = b.x(), y1 = b.y();
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    f(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Device coordinates are kept to the signed 16-bit range, so that a wild
// coordinate costs neither an overflow nor a line of a billion pixels.
constexpr int kCoordinateLimit = 32767;
int Clamp16(int v) {
  return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}
QPoint Clamp16(QPoint p) {
  return QPoint(Clamp16(p.x()), Clamp16(p.y()));
}

QRect NormalisedBox(int left, int top, int right, int bottom) {
  left = Clamp16(left);
  top = Clamp16(top);
  right = Clamp16(right);
  bottom = Clamp16(bottom);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// One edge of a polygon for the scan conversion. It is active on the rows
// whose centre line y + 0.5 lies in [top, bottom), that is top .. bottom - 1;
// horizontal edges are never active.
struct ScanEdge {
  QPoint a, b;  // in the polygon's order: the crossing is computed from a
  int top, bottom;
};

// The x at which the edge crosses the centre line yc of a row.
double CrossingAt(const ScanEdge& e, double yc) {
  return e.a.x() + (yc - e.a.y()) * (e.b.x() - e.a.x()) / static_cast<double>(e.b.y() - e.a.y());
}

// Scan conversion by the alternate (even-odd) rule with an edge table and an
// active edge list (Foley, van Dam et al., Computer Graphics, ch. 3.6). On
// each row from firstRow to lastRow, the crossings of the active edges with
// the row's centre line are sorted, and each pair (x0, x1) of them covers
// the pixels whose centres lie in [x0, x1): span(y, ceil(x0 - 0.5),
// ceil(x1 - 0.5)) is called with that half-open run of pixels (not clipped
// to any box; it may be empty). The closing edge from the last point back
// to the first is included.
template <typename SpanFn>
void ScanPolygon(std::span<const QPoint> points, int firstRow, int lastRow, SpanFn span) {
  const size_t n = points.size();
  std::vector<ScanEdge> edges;
  edges.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const QPoint a = points[i];
    const QPoint b = points[(i + 1) % n];
    if (a.y() == b.y()) continue;
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    if (bottom - 1 < firstRow || top > lastRow) continue;
    edges.push_back(ScanEdge{a, b, top, bottom});
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(),
            [](const ScanEdge& l, const ScanEdge& r) { return l.top < r.top; });

  // The active edges, kept in the order of their last crossings: from one
  // row to the next that order changes little, so an insertion sort is cheap.
  struct Crossing {
    double x;
    const ScanEdge* edge;
  };
  std::vector<Crossing> active;
  size_t next = 0;
  for (int y = std::max(firstRow, edges.front().top); y <= lastRow; ++y) {
    while (next < edges.size() && edges[next].top <= y) active.push_back({0.0, &edges[next++]});
    std::erase_if(active, [y](const Crossing& c) { return c.edge->bottom <= y; });
    if (active.empty()) {
      if (next == edges.size()) break;
      continue;
    }
    const double yc = y + 0.5;
    for (Crossing& c : active) c.x = CrossingAt(*c.edge, yc);
    // A polygon whose edges cross one another all over (random data) would
    // make the insertion sort quadratic: past a budget of moves, sort fully.
    const size_t budget = 4 * active.size() + 16;
    size_t moves = 0;
    for (size_t i = 1; i < active.size() && moves <= budget; ++i) {
      const Crossing c = active[i];
      size_t j = i;
      for (; j > 0 && active[j - 1].x > c.x; --j, ++moves) active[j] = active[j - 1];
      active[j] = c;
    }
    if (moves > budget) {
      std::sort(active.begin(), active.end(),
                [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    }
    for (size_t i = 0; i + 1 < active.size(); i += 2) {
      span(y, static_cast<int>(std::ceil(active[i].x - 0.5)),
           static_cast<int>(std::ceil(active[i + 1].x - 0.5)));
    }
  }
}

// A pixel mask over a box; set pixels are drawn once whatever the raster op.
struct Mask {
  QRect box;
  std::vector<std::uint8_t> bits;
  explicit Mask(const QRect& r)
      : box(r), bits(static_cast<size_t>(std::max(0, r.width()) * std::max(0, r.height())), 0) {}
  bool Contains(int x, int y) const { return box.contains(x, y); }
  std::uint8_t& At(int x, int y) {
    return bits[static_cast<size_t>((y - box.top()) * box.width() + (x - box.left()))];
  }
  std::uint8_t Get(int x, int y) const {
    if (!Contains(x, y)) return 0;
    return bits[static_cast<size_t>((y - box.top()) * box.width() + (x - box.left()))];
  }
  void Set(int x, int y) {
    if (Contains(x, y)) At(x, y) = 1;
  }
};

// The ellipse inscribed in box, row by row: a row takes the ellipse's width
// at its edge nearest to the centre, rounded to whole pixels, so that the
// ellipse touches all four sides of its box; each row's run is computed from
// the upper half and mirrored, which keeps the figure exactly symmetric.
// Only the part inside `window` (a part of the box) is kept.
// The pixels [x0, x1) of row y inside the ellipse of the box.
std::pair<int, int> EllipseRow(const QRect& box, int y) {
  const int l = box.left(), t = box.top();
  const int r = box.right() + 1, b = box.bottom() + 1;
  const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
  const double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
  const int maxStart = l + (box.width() - 1) / 2;
  const int upper = std::min(y, t + b - 1 - y);
  const double nearEdge = (upper + 1 <= cy) ? upper + 1.0 : cy;
  const double v = (nearEdge - cy) / ry;
  const double half = rx * std::sqrt(std::max(0.0, 1.0 - v * v));
  const int xs = std::min(static_cast<int>(std::floor(cx - half + 0.5)), maxStart);
  return {xs, l + r - xs};
}

Mask EllipseRegion(const QRect& box, const QRect& window) {
  Mask m(window);
  if (box.isEmpty() || window.isEmpty()) return m;
  for (int y = window.top(); y <= window.bottom(); ++y) {
    const auto [xs, xe] = EllipseRow(box, y);
    for (int x = std::max(xs, window.left()); x < std::min(xe, window.right() + 1); ++x)
      m.At(x, y) = 1;
  }
  return m;
}

// One step of erosion with the 4-neighbourhood.
Mask Erode(const Mask& m) {
  Mask out(m.box);
  const int w = m.box.width(), h = m.box.height();
  // Pixels on the box's edge have a neighbour outside: never kept.
  for (int y = 1; y + 1 < h; ++y) {
    const std::uint8_t* row = m.bits.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    std::uint8_t* dst = out.bits.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 1; x + 1 < w; ++x) {
      dst[x] = row[x] & row[x - 1] & row[x + 1] & row[x - w] & row[x + w];
    }
  }
  return out;
}

QFont MakeQFont(const Font& font) {
  QFont f(font.family.isEmpty() ? QString::fromLatin1(kDefaultFontFamily) : font.family);
  f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoFontMerging));
  f.setKerning(false);
  f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  int pixels = kDefaultFontPixels;
  if (font.height < 0) {
    pixels = -font.height;
  } else if (font.height > 0) {
    // A cell height: scale the em size so that ascent + descent fits it.
    f.setPixelSize(font.height);
    const QFontMetrics fm(f);
    const int cell = std::max(1, fm.ascent() + fm.descent());
    pixels = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(font.height) * font.height / cell)));
  }
  f.setPixelSize(std::max(1, pixels));
  return f;
}

}  // namespace

Font Font::FromPoints(int points, int logPixelsY) {
  Font f;
  f.height = -static_cast<int>(std::lround(static_cast<double>(points) * logPixelsY / 72.0));
  return f;
}

Canvas::Canvas(QImage* image, int logPixelsX, int logPixelsY)
    : image_(image), logPixelsX_(logPixelsX), logPixelsY_(logPixelsY) {
  if (image_->format() != QImage::Format_RGB32) {
    *image_ = image_->convertToFormat(QImage::Format_RGB32);
  }
  clip_ = image_->rect();
}

Pen Canvas::SelectPen(const Pen& pen) {
  Pen old = pen_;
  pen_ = pen;
  styleCounter_ = 0;
  return old;
}

Brush Canvas::SelectBrush(const Brush& brush) {
  Brush old = brush_;
  brush_ = brush;
  return old;
}

Font Canvas::SelectFont(const Font& font) {
  Font old = font_;
  font_ = font;
  qtFont_.reset();
  return old;
}

const QFont& Canvas::QtFont() const {
  if (!qtFont_) qtFont_ = MakeQFont(font_);
  return *qtFont_;
}

int Canvas::SetROP2(int rop) {
  const int old = rop2_;
  if (rop >= R2_BLACK && rop <= R2_WHITE) rop2_ = rop;
  return old;
}

int Canvas::SetBkMode(int mode) {
  const int old = bkMode_;
  if (mode == TRANSPARENT || mode == OPAQUE) bkMode_ = mode;
  return old;
}

Colour Canvas::SetBkColor(Colour c) {
  const Colour old = bkColour_;
  bkColour_ = c & kRgbMask;
  return old;
}

Colour Canvas::SetTextColor(Colour c) {
  const Colour old = textColour_;
  textColour_ = c & kRgbMask;
  return old;
}

unsigned Canvas::SetTextAlign(unsigned align) {
  const unsigned old = textAlign_;
  textAlign_ = align;
  return old;
}

void Canvas::SetClipRect(const QRect& r) {
  clip_ = r.normalized().intersected(image_->rect());
}

void Canvas::ClearClipRect() {
  clip_ = image_->rect();
}

QPoint Canvas::MoveTo(int x, int y) {
  const QPoint old = current_;
  current_ = Clamp16(QPoint(x, y));
  styleCounter_ = 0;
  return old;
}

void Canvas::LineTo(int x, int y) {
  Prepare();
  const QPoint to = Clamp16(QPoint(x, y));
  DrawLine(current_, to, false);
  current_ = to;
}

void Canvas::Prepare() {
  // bits() detaches an image shared with a copy, so it is asked for at the
  // start of every drawing call and not once per pixel.
  bits_ = image_->bits();
  bytesPerLine_ = image_->bytesPerLine();
}

void Canvas::ApplyPen(int x, int y, std::uint32_t penRgb) {
  if (!InClip(x, y)) return;
  QRgb& p = Pixels(y)[x];
  if (rop2_ == R2_COPYPEN) {
    p = kOpaque | penRgb;
  } else {
    p = kOpaque | ApplyRop2(rop2_, penRgb, p & kRgbMask);
  }
}

void Canvas::PlotPen(int x, int y) {
  if (pen_.style == PenStyle::Solid) {
    ApplyPen(x, y, ToPixel(pen_.colour));
    return;
  }
  const DashPattern pattern = PatternOf(pen_.style);
  bool on = true;
  if (pattern.count > 1) {
    int period = 0;
    for (int i = 0; i < pattern.count; ++i) period += pattern.runs[static_cast<size_t>(i)];
    int pos = styleCounter_ % period;
    int run = 0;
    while (pos >= pattern.runs[static_cast<size_t>(run)]) {
      pos -= pattern.runs[static_cast<size_t>(run)];
      ++run;
    }
    on = (run % 2) == 0;
    ++styleCounter_;
  }
  if (on) {
    ApplyPen(x, y, ToPixel(pen_.colour));
  } else if (bkMode_ == OPAQUE) {
    ApplyPen(x, y, ToPixel(bkColour_));
  }
}

bool Canvas::BrushPixel(int x, int y, std::uint32_t* rgb) const {
  switch (brush_.style) {
    case BrushStyle::Null:
      return false;
    case BrushStyle::Solid:
      *rgb = ToPixel(brush_.colour);
      return true;
    case BrushStyle::Hatched: {
      const bool horizontal = (y & 7) == 0;
      const bool vertical = (x & 7) == 0;
      const bool forward = ((x - y) & 7) == 0;
      const bool backward = ((x + y) & 7) == 0;
      bool line = false;
      switch (brush_.hatch) {
        case HatchStyle::Horizontal:
          line = horizontal;
          break;
        case HatchStyle::Vertical:
          line = vertical;
          break;
        case HatchStyle::FDiagonal:
          line = forward;
          break;
        case HatchStyle::BDiagonal:
          line = backward;
          break;
        case HatchStyle::Cross:
          line = horizontal || vertical;
          break;
        case HatchStyle::DiagCross:
          line = forward || backward;
          break;
      }
      if (line) {
        *rgb = ToPixel(brush_.colour);
        return true;
      }
      if (bkMode_ == OPAQUE) {
        *rgb = ToPixel(bkColour_);
        return true;
      }
      return false;
    }
  }
  return false;
}

void Canvas::ApplyBrush(int x, int y) {
  std::uint32_t rgb = 0;
  if (BrushPixel(x, y, &rgb)) ApplyPen(x, y, rgb);
}

void Canvas::FillSpans(const std::vector<std::uint8_t>& bits, const QRect& box, bool pen) {
  const std::uint32_t penRgb = ToPixel(pen_.colour);
  const bool solidCopy = rop2_ == R2_COPYPEN && (pen || brush_.style == BrushStyle::Solid);
  const QRgb solid = kOpaque | (pen ? penRgb : ToPixel(brush_.colour));
  // A solid colour under another raster operation (R2_MASKPEN of the zone
  // and the night side).
  const bool solidOther = !solidCopy && (pen || brush_.style == BrushStyle::Solid);
  const std::uint32_t solidRgb = solid & kRgbMask;
  const QRect area = box.intersected(clip_);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const std::uint8_t* row =
        bits.data() + static_cast<size_t>(y - box.top()) * static_cast<size_t>(box.width());
    QRgb* line = Pixels(y);
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!row[x - box.left()]) continue;
      if (solidCopy) {
        line[x] = solid;
      } else if (solidOther) {
        // Inside the clipping rectangle already: the raster operation alone.
        line[x] = kOpaque | ApplyRop2(rop2_, solidRgb, line[x] & kRgbMask);
      } else if (pen) {
        ApplyPen(x, y, penRgb);
      } else {
        ApplyBrush(x, y);
      }
    }
  }
}

void Canvas::DrawLine(QPoint from, QPoint to, bool resetStyle) {
  if (pen_.style == PenStyle::Null) return;
  from = Clamp16(from);
  to = Clamp16(to);
  if (resetStyle) styleCounter_ = 0;
  if (pen_.width <= 1 || pen_.style != PenStyle::Solid) {
    if (from == to) return;
    Bresenham(from, to, [&](int x, int y) {
      if (x == to.x() && y == to.y()) return;
      PlotPen(x, y);
    });
    return;
  }
  // Wide pen: a round pen of the given diameter swept along the line, both
  // end points included. The swept shape is convex, so each row is one run
  // of pixels; every covered pixel is drawn once.
  const int w = pen_.width;
  const int lo = -(w / 2), hi = (w - 1) / 2 + (w % 2 == 0 ? 1 : 0);
  const double c = (w % 2 == 0) ? 0.5 : 0.0;
  const double r2 = (w / 2.0) * (w / 2.0);
  std::vector<int> discLeft, discRight;  // per dy - lo: the disc's run, empty when left > right
  for (int dy = lo; dy <= hi; ++dy) {
    int left = hi + 1, right = lo - 1;
    for (int dx = lo; dx <= hi; ++dx) {
      if ((dx + c) * (dx + c) + (dy + c) * (dy + c) <= r2) {
        left = std::min(left, dx);
        right = std::max(right, dx);
      }
    }
    discLeft.push_back(left);
    discRight.push_back(right);
  }
  const int top = std::min(from.y(), to.y()) + lo;
  const int rows = std::abs(to.y() - from.y()) + hi - lo + 1;
  std::vector<int> runLeft(static_cast<size_t>(rows), std::numeric_limits<int>::max());
  std::vector<int> runRight(static_cast<size_t>(rows), std::numeric_limits<int>::min());
  Bresenham(from, to, [&](int x, int y) {
    for (int dy = lo; dy <= hi; ++dy) {
      const size_t d = static_cast<size_t>(dy - lo);
      if (discLeft[d] > discRight[d]) continue;
      const size_t row = static_cast<size_t>(y + dy - top);
      runLeft[row] = std::min(runLeft[row], x + discLeft[d]);
      runRight[row] = std::max(runRight[row], x + discRight[d]);
    }
  });
  const std::uint32_t penRgb = ToPixel(pen_.colour);
  for (int row = 0; row < rows; ++row) {
    for (int x = runLeft[static_cast<size_t>(row)]; x <= runRight[static_cast<size_t>(row)]; ++x) {
      ApplyPen(x, top + row, penRgb);
    }
  }
}

void Canvas::Polyline(std::span<const QPoint> points) {
  Prepare();
  styleCounter_ = 0;
  for (size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1], points[i], false);
}

void Canvas::Polygon(std::span<const QPoint> given) {
  Prepare();
  if (given.size() < 2) return;
  std::vector<QPoint> points(given.begin(), given.end());
  for (QPoint& p : points) p = Clamp16(p);
  if (brush_.style != BrushStyle::Null && points.size() >= 3) {
    const bool solidCopy = rop2_ == R2_COPYPEN && brush_.style == BrushStyle::Solid;
    const QRgb solid = kOpaque | ToPixel(brush_.colour);
    ScanPolygon(points, clip_.top(), clip_.bottom(), [&](int y, int x0, int x1) {
      x0 = std::max(x0, clip_.left());
      x1 = std::min(x1, clip_.right() + 1);
      if (x0 >= x1) return;
      if (solidCopy) {
        QRgb* line = Pixels(y);
        std::fill(line + x0, line + x1, solid);
      } else {
        for (int x = x0; x < x1; ++x) ApplyBrush(x, y);
      }
    });
  }
  styleCounter_ = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    DrawLine(points[i], points[(i + 1) % points.size()], false);
  }
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  Prepare();
  const QRect box = NormalisedBox(left, top, right, bottom);
  if (box.width() <= 0 || box.height() <= 0) return;
  if (pen_.style == PenStyle::Null) {
    const QRect inner(box.left(), box.top(), box.width() - 1, box.height() - 1);
    if (brush_.style != BrushStyle::Null) FillArea(inner);
    return;
  }
  const int w = (pen_.style == PenStyle::Solid) ? std::max(1, pen_.width) : 1;
  const QRect inner = box.adjusted(w, w, -w, -w);
  if (brush_.style != BrushStyle::Null && inner.width() > 0 && inner.height() > 0) {
    FillArea(inner);
  }
  if (w == 1) {
    const QPoint path[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft(),
                           box.topLeft()};
    styleCounter_ = 0;
    for (int i = 0; i < 4; ++i) DrawLine(path[i], path[i + 1], false);
    return;
  }
  const QRect visible = box.intersected(clip_);
  if (visible.isEmpty()) return;
  Mask m(visible);
  for (int y = visible.top(); y <= visible.bottom(); ++y) {
    for (int x = visible.left(); x <= visible.right(); ++x) {
      if (!inner.contains(x, y)) m.At(x, y) = 1;
    }
  }
  FillSpans(m.bits, m.box, true);
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  Prepare();
  QRect box = NormalisedBox(left, top, right, bottom);
  if (box.width() <= 0 || box.height() <= 0) return;
  if (pen_.style == PenStyle::Null) {
    box.setWidth(box.width() - 1);
    box.setHeight(box.height() - 1);
    if (box.isEmpty() || brush_.style == BrushStyle::Null) return;
    const Mask region = EllipseRegion(box, box.intersected(clip_));
    FillSpans(region.bits, region.box, false);
    return;
  }
  const int w = (pen_.style == PenStyle::Solid) ? std::max(1, pen_.width) : 1;
  // Only the visible part and a margin of the pen's width are computed, so
  // that the outline is found correctly up to the clip box's edges.
  const QRect window = box.intersected(clip_.adjusted(-w, -w, w, w));
  if (window.isEmpty()) return;
  if (w == 1) {
    EllipseByRows(box, window);
    return;
  }
  const Mask region = EllipseRegion(box, window);
  Mask inner = region;
  for (int i = 0; i < w; ++i) inner = Erode(inner);
  // Erosion also removes the window's own edge; where that edge is not the
  // box's, those pixels lie in the margin outside the clip box.
  Mask outline(window);
  for (size_t i = 0; i < region.bits.size(); ++i)
    outline.bits[i] = region.bits[i] && !inner.bits[i];
  if (brush_.style != BrushStyle::Null) FillSpans(inner.bits, inner.box, false);
  FillSpans(outline.bits, outline.box, true);
}

// The one-pixel outline and the inside of an ellipse row by row: each row of
// the ellipse is one run, so the region's erosion by one pixel (as the mask
// path computes it) is the run shrunk by one at both ends and cut to the
// runs of the rows above and below.
void Canvas::EllipseByRows(const QRect& box, const QRect& window) {
  struct Run {
    int x0 = 0;
    int x1 = 0;  // exclusive
  };
  const int rows = window.height();
  std::vector<Run> runs(static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    const auto [xs, xe] = EllipseRow(box, window.top() + i);
    runs[i] = {std::max(xs, window.left()), std::min(xe, window.right() + 1)};
  }
  const std::uint32_t penRgb = ToPixel(pen_.colour);
  const bool fill = brush_.style != BrushStyle::Null;
  const auto span = [&](int y, int x0, int x1, bool pen) {
    if (y < clip_.top() || y > clip_.bottom()) return;
    x0 = std::max(x0, clip_.left());
    x1 = std::min(x1, clip_.right() + 1);
    if (x0 >= x1) return;
    QRgb* line = Pixels(y);
    if (rop2_ == R2_COPYPEN && (pen || brush_.style == BrushStyle::Solid)) {
      std::fill(line + x0, line + x1, 0xFF000000u | (pen ? penRgb : ToPixel(brush_.colour)));
      return;
    }
    for (int x = x0; x < x1; ++x) {
      if (pen) {
        ApplyPen(x, y, penRgb);
      } else {
        ApplyBrush(x, y);
      }
    }
  };
  for (int i = 0; i < rows; ++i) {
    const int y = window.top() + i;
    const Run& run = runs[i];
    if (run.x0 >= run.x1) continue;
    Run inner{run.x0 + 1, run.x1 - 1};
    if (i == 0 || i + 1 == rows) {
      inner = {run.x0, run.x0};
    } else {
      inner.x0 = std::max({inner.x0, runs[i - 1].x0, runs[i + 1].x0});
      inner.x1 = std::min({inner.x1, runs[i - 1].x1, runs[i + 1].x1});
    }
    if (inner.x0 >= inner.x1) {
      span(y, run.x0, run.x1, true);
      continue;
    }
    if (fill) span(y, inner.x0, inner.x1, false);
    span(y, run.x0, inner.x0, true);
    span(y, inner.x1, run.x1, true);
  }
}

void Canvas::FillArea(const QRect& r) {
  const QRect area = r.intersected(clip_);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ApplyBrush(x, y);
  }
}

void Canvas::FillRect(const QRect& r, const Brush& brush) {
  Prepare();
  const Brush saved = brush_;
  const int savedRop = rop2_;
  brush_ = brush;
  rop2_ = R2_COPYPEN;
  const QRect area = r.normalized().intersected(clip_);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ApplyBrush(x, y);
  }
  brush_ = saved;
  rop2_ = savedRop;
}

bool Canvas::PatBlt(int x, int y, int width, int height, std::uint32_t rop) {
  Prepare();
  const QRect area = NormalisedBox(x, y, x + width, y + height).intersected(clip_);
  const std::uint8_t table = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
  const bool usesPattern = Rop3UsesPattern(table);
  // WHITENESS and BLACKNESS clear whole pictures: written a row at a time.
  if (table == 0xFF || table == 0x00) {
    const QRgb value = table == 0xFF ? 0xFFFFFFFFu : 0xFF000000u;
    for (int py = area.top(); py <= area.bottom(); ++py)
      std::fill(Pixels(py) + area.left(), Pixels(py) + area.right() + 1, value);
    return true;
  }
  for (int py = area.top(); py <= area.bottom(); ++py) {
    QRgb* line = Pixels(py);
    for (int px = area.left(); px <= area.right(); ++px) {
      std::uint32_t p = 0;
      if (usesPattern && !BrushPixel(px, py, &p)) continue;
      line[px] = kOpaque | ApplyRop3(table, p, 0, line[px] & kRgbMask);
    }
  }
  return true;
}

bool Canvas::BitBlt(int x, int y, int width, int height, const Canvas& source, int sx, int sy,
                    std::uint32_t rop) {
  Prepare();
  if (width <= 0 || height <= 0) return false;
  // A copy of the source block, so that overlapping blits on one image read
  // the pixels as they were before the transfer.
  const QRect srcRect(sx, sy, width, height);
  const QImage src = source.Image().copy(srcRect);
  const std::uint8_t table = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
  const bool usesPattern = Rop3UsesPattern(table);
  const QRect srcBounds = source.Image().rect();
  const QRect area = QRect(x, y, width, height).intersected(clip_);
  for (int py = area.top(); py <= area.bottom(); ++py) {
    QRgb* line = Pixels(py);
    const int srcY = py - y;
    for (int px = area.left(); px <= area.right(); ++px) {
      const int srcX = px - x;
      if (!srcBounds.contains(sx + srcX, sy + srcY)) continue;
      std::uint32_t p = 0;
      if (usesPattern && !BrushPixel(px, py, &p)) continue;
      const std::uint32_t s = src.pixel(srcX, srcY) & kRgbMask;
      line[px] = kOpaque | ApplyRop3(table, p, s, line[px] & kRgbMask);
    }
  }
  return true;
}

Colour Canvas::GetPixel(int x, int y) const {
  if (!InClip(x, y)) return kInvalidColour;
  return FromPixel(image_->pixel(x, y) & kRgbMask);
}

Colour Canvas::SetPixel(int x, int y, Colour c) {
  Prepare();
  if (!InClip(x, y)) return kInvalidColour;
  Pixels(y)[x] = kOpaque | ToPixel(c);
  return c & kRgbMask;
}

bool Canvas::FloodFill(int x, int y, Colour border) {
  Prepare();
  if (!InClip(x, y)) return false;
  const std::uint32_t borderPixel = ToPixel(border);
  const uchar* bits = image_->constBits();
  const qsizetype bpl = image_->bytesPerLine();
  auto fillable = [&](int px, int py) {
    return (reinterpret_cast<const QRgb*>(bits + py * bpl)[px] & kRgbMask) != borderPixel;
  };
  if (!fillable(x, y)) return false;
  // The region is found first on the unchanged picture (a scan-line fill
  // with an explicit stack), then painted with the brush.
  // Every point pushed lies inside the clipping rectangle, which is the
  // region's box: the loops read the mask and the pixels unchecked.
  Mask region(clip_);
  std::vector<QPoint> stack{QPoint(x, y)};
  while (!stack.empty()) {
    const QPoint seed = stack.back();
    stack.pop_back();
    const int sy = seed.y();
    std::uint8_t* done = &region.At(clip_.left(), sy) - clip_.left();
    if (done[seed.x()] || !fillable(seed.x(), sy)) continue;
    int x0 = seed.x(), x1 = seed.x();
    while (x0 - 1 >= clip_.left() && !done[x0 - 1] && fillable(x0 - 1, sy)) --x0;
    while (x1 + 1 <= clip_.right() && !done[x1 + 1] && fillable(x1 + 1, sy)) ++x1;
    std::fill(done + x0, done + x1 + 1, std::uint8_t{1});
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < clip_.top() || ny > clip_.bottom()) continue;
      const std::uint8_t* seen = &region.At(clip_.left(), ny) - clip_.left();
      bool inRun = false;
      for (int px = x0; px <= x1; ++px) {
        const bool open = !seen[px] && fillable(px, ny);
        if (open && !inRun) stack.emplace_back(px, ny);
        inRun = open;
      }
    }
  }
  // The brush is applied with the current raster operation, as the raster
  // interfaces do; since the region was found first, a fill that leaves
  // its pixels as they were (R2_MASKPEN on a darker colour) still ends.
  FillSpans(region.bits, region.box, false);
  return true;
}

TextMetrics Canvas::GetTextMetrics() const {
  const QFontMetrics fm(QtFont());
  return TextMetrics{fm.ascent(), fm.descent(), fm.ascent() + fm.descent()};
}

QSize Canvas::GetTextExtent(const QString& text) const {
  const QFontMetrics fm(QtFont());
  return QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
}

void Canvas::TextOut(int x, int y, const QString& text) {
  Prepare();
  if (text.isEmpty()) return;
  const QFont& qfont = QtFont();
  const QFontMetrics fm(qfont);
  const int width = fm.horizontalAdvance(text);
  const int ascent = fm.ascent();
  const int height = ascent + fm.descent();

  int left = x;
  switch (textAlign_ & kTextAlignHorizontalMask) {
    case TA_RIGHT:
      left = x - width;
      break;
    case TA_CENTER:
      left = x - width / 2;
      break;
    default:
      break;
  }
  int top = y;
  switch (textAlign_ & kTextAlignVerticalMask) {
    case TA_BASELINE:
      top = y - ascent;
      break;
    case TA_BOTTOM:
      top = y - height;
      break;
    default:
      break;
  }

  if (bkMode_ == OPAQUE) {
    const QRect cell = QRect(left, top, width, height).intersected(clip_);
    const QRgb bk = kOpaque | ToPixel(bkColour_);
    for (int py = cell.top(); py <= cell.bottom(); ++py) {
      QRgb* line = Pixels(py);
      for (int px = cell.left(); px <= cell.right(); ++px) line[px] = bk;
    }
  }

  // Glyphs are rasterised without antialiasing into a mask with a margin for
  // overhanging strokes; covered mask pixels take the text colour.
  const int pad = qfont.pixelSize() + 2;
  QImage mask(width + 2 * pad, height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(qfont);
    p.setPen(Qt::black);
    p.drawText(QPoint(pad, pad + ascent), text);
  }
  const QRgb ink = kOpaque | ToPixel(textColour_);
  const int maskWidth = mask.width(), maskHeight = mask.height();
  const int firstX = std::max(0, clip_.left() - (left - pad));
  const int endX = std::min(maskWidth, clip_.right() + 1 - (left - pad));
  for (int my = 0; my < maskHeight; ++my) {
    const int py = top + my - pad;
    if (py < clip_.top() || py > clip_.bottom()) continue;
    const QRgb* src = reinterpret_cast<const QRgb*>(mask.constScanLine(my));
    QRgb* line = Pixels(py);
    for (int mx = firstX; mx < endX; ++mx) {
      if (qAlpha(src[mx]) >= 128) line[left + mx - pad] = ink;
    }
  }
}

}  // namespace platform
