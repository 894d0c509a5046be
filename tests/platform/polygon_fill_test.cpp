// The polygon fill of the device context against the plain per-row rule it
// must reproduce pixel for pixel: on every row, every edge is tested for a
// crossing with the row's centre line, the crossings are sorted, and each
// pair covers the pixels whose centres lie between them (alternate rule).
// The reference below is that rule written out directly, slow and obvious.
#include <QtTest>

#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <vector>

using namespace platform;

namespace {

constexpr int kWidth = 97;
constexpr int kHeight = 83;
constexpr int kCoordinateLimit = 32767;  // the canvas keeps coordinates to 16 bits

// How often each pixel of the image is covered by the fill of `given`,
// clipped to `clip`.
std::vector<int> ReferenceCoverage(std::span<const QPoint> given, const QRect& clip) {
  std::vector<int> cover(static_cast<size_t>(kWidth * kHeight), 0);
  std::vector<QPoint> points(given.begin(), given.end());
  for (QPoint& p : points) {
    p = QPoint(std::clamp(p.x(), -kCoordinateLimit, kCoordinateLimit),
               std::clamp(p.y(), -kCoordinateLimit, kCoordinateLimit));
  }
  std::vector<double> xs;
  for (int y = clip.top(); y <= clip.bottom(); ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const QPoint a = points[i];
      const QPoint b = points[(i + 1) % points.size()];
      if (a.y() == b.y()) continue;
      const double y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
      if (yc < y0 || yc >= y1) continue;
      xs.push_back(a.x() + (yc - a.y()) * (b.x() - a.x()) / static_cast<double>(b.y() - a.y()));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int x0 = std::max(static_cast<int>(std::ceil(xs[i] - 0.5)), clip.left());
      const int x1 = std::min(static_cast<int>(std::ceil(xs[i + 1] - 0.5)), clip.right() + 1);
      for (int x = x0; x < x1; ++x) ++cover[static_cast<size_t>(y * kWidth + x)];
    }
  }
  return cover;
}

enum class Shape { Small, Grid, Wild, Walk, Star };

// Random polygons of a kind: small ones around the picture, vertices on a
// coarse grid (horizontal edges, shared vertices, crossings on half pixels),
// vertices far outside the 16-bit range, long self-crossing walks like a
// coastline, and many-pointed stars.
std::vector<QPoint> RandomPolygon(Shape shape, std::mt19937& gen) {
  auto uniform = [&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  std::vector<QPoint> pts;
  switch (shape) {
    case Shape::Small: {
      const int n = uniform(3, 10);
      for (int i = 0; i < n; ++i)
        pts.emplace_back(uniform(-10, kWidth + 10), uniform(-10, kHeight + 10));
      break;
    }
    case Shape::Grid: {
      const int n = uniform(3, 16);
      for (int i = 0; i < n; ++i)
        pts.emplace_back(4 * uniform(0, kWidth / 4), 4 * uniform(0, kHeight / 4));
      break;
    }
    case Shape::Wild: {
      const int n = uniform(3, 8);
      for (int i = 0; i < n; ++i) {
        const bool far = uniform(0, 2) == 0;
        pts.emplace_back(far ? uniform(-100000, 100000) : uniform(0, kWidth),
                         far ? uniform(-100000, 100000) : uniform(0, kHeight));
      }
      break;
    }
    case Shape::Walk: {
      const int n = uniform(200, 1500);
      QPoint p(uniform(0, kWidth), uniform(0, kHeight));
      for (int i = 0; i < n; ++i) {
        p += QPoint(uniform(-6, 6), uniform(-6, 6));
        p = QPoint(std::clamp(p.x(), -20, kWidth + 20), std::clamp(p.y(), -20, kHeight + 20));
        pts.push_back(p);
      }
      break;
    }
    case Shape::Star: {
      const int n = uniform(5, 60);
      const double turn = std::uniform_real_distribution<double>(0.3, 0.49)(gen);
      const double radius = uniform(10, 70);
      for (int i = 0; i < n; ++i) {
        const double a = i * 2.0 * M_PI * turn;
        pts.emplace_back(static_cast<int>(std::lround(kWidth / 2 + radius * std::cos(a))),
                         static_cast<int>(std::lround(kHeight / 2 + radius * std::sin(a))));
      }
      break;
    }
  }
  return pts;
}

QImage NoiseImage(std::mt19937& gen) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) img.setPixel(x, y, 0xFF000000u | (gen() & 0xFFFFFFu));
  }
  return img;
}

QRect RandomClip(std::mt19937& gen, int trial) {
  if (trial % 3 == 0) return QRect(0, 0, kWidth, kHeight);
  auto uniform = [&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  const int l = uniform(0, kWidth - 1), t = uniform(0, kHeight - 1);
  return QRect(QPoint(l, t), QPoint(uniform(l, kWidth - 1), uniform(t, kHeight - 1)));
}

// The first pixel where the two pictures differ, for the failure message.
QString FirstDifference(const QImage& got, const QImage& expected) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (got.pixel(x, y) != expected.pixel(x, y)) {
        return QStringLiteral("pixel (%1, %2): %3 instead of %4")
            .arg(x)
            .arg(y)
            .arg(got.pixel(x, y) & 0xFFFFFF, 6, 16)
            .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16);
      }
    }
  }
  return {};
}

}  // namespace

Q_DECLARE_METATYPE(Shape)

class PolygonFillTest : public QObject {
  Q_OBJECT

 private slots:
  void fillEqualsThePerRowRule_data() {
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<int>("trials");
    QTest::newRow("small") << Shape::Small << 400;
    QTest::newRow("grid") << Shape::Grid << 400;
    QTest::newRow("wild") << Shape::Wild << 300;
    QTest::newRow("walk") << Shape::Walk << 60;
    QTest::newRow("star") << Shape::Star << 200;
  }
  // Three ways to fill, each against the reference coverage: a solid brush
  // copied (every covered pixel takes the brush), a solid brush XORed onto
  // the picture (a pixel covered twice would come back unchanged), and a
  // hatched brush with transparent gaps (the brush pattern stays aligned to
  // the device origin).
  void fillEqualsThePerRowRule() {
    QFETCH(Shape, shape);
    QFETCH(int, trials);
    std::mt19937 gen(static_cast<unsigned>(shape) * 7919u + 11u);
    constexpr Colour kBrush = Rgb(0x2E, 0x8B, 0x57);
    int partlyFilled = 0;  // trials that neither fill nothing nor their whole clip box
    for (int trial = 0; trial < trials; ++trial) {
      const std::vector<QPoint> pts = RandomPolygon(shape, gen);
      const QRect clip = RandomClip(gen, trial);
      const std::vector<int> cover = ReferenceCoverage(pts, clip);
      const auto covered = std::count_if(cover.begin(), cover.end(), [](int n) { return n > 0; });
      if (covered > 0 && covered < clip.width() * clip.height()) ++partlyFilled;
      const QImage original = NoiseImage(gen);

      QImage hatchedEverywhere = original;
      {
        Canvas h(&hatchedEverywhere);
        h.SetBkMode(TRANSPARENT);
        h.FillRect(QRect(0, 0, kWidth, kHeight), HatchBrush(HatchStyle::DiagCross, kBrush));
      }

      for (int mode = 0; mode < 3; ++mode) {
        QImage got = original;
        Canvas c(&got);
        c.SetClipRect(clip);
        c.SelectPen(NullPen());
        c.SetBkMode(TRANSPARENT);
        c.SelectBrush(mode == 2 ? HatchBrush(HatchStyle::DiagCross, kBrush) : SolidBrush(kBrush));
        c.SetROP2(mode == 1 ? R2_XORPEN : R2_COPYPEN);
        c.Polygon(pts);

        QImage expected = original;
        for (int y = 0; y < kHeight; ++y) {
          for (int x = 0; x < kWidth; ++x) {
            const int n = cover[static_cast<size_t>(y * kWidth + x)];
            if (n == 0) continue;
            const QRgb o = original.pixel(x, y);
            QRgb e = o;
            if (mode == 0) e = 0xFF000000u | qRgb(RedOf(kBrush), GreenOf(kBrush), BlueOf(kBrush));
            if (mode == 1 && n % 2 == 1) {
              e = 0xFF000000u |
                  ((o ^ qRgb(RedOf(kBrush), GreenOf(kBrush), BlueOf(kBrush))) & 0xFFFFFFu);
            }
            if (mode == 2) e = hatchedEverywhere.pixel(x, y);
            expected.setPixel(x, y, e);
          }
        }
        if (got != expected) {
          QFAIL(qPrintable(QStringLiteral("trial %1, mode %2, %3 points: %4")
                               .arg(trial)
                               .arg(mode)
                               .arg(pts.size())
                               .arg(FirstDifference(got, expected))));
        }
      }
    }
    // The random cases must be worth comparing: most cut through the clip box.
    QVERIFY2(partlyFilled > trials / 2, qPrintable(QString::number(partlyFilled)));
  }
};

QTEST_MAIN(PolygonFillTest)
#include "polygon_fill_test.moc"
