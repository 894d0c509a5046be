// The device context's primitives on a map-sized picture: the flood fill of
// a large area (the ocean fill of the map), lines and filled shapes.
#ifdef SELNARA_HAS_PLATFORM

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/gui_support.h"
#include "platform/canvas.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A white picture with a ring of black circles: the fill has to walk around
// many obstacles.
QImage RingPicture() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  platform::Canvas c(&img);
  c.SelectPen(platform::SolidPen(platform::Rgb(0, 0, 0)));
  c.SelectBrush(platform::NullBrush());
  for (int i = 0; i < 40; ++i) {
    const int x = static_cast<int>(kWidth / 2 + 300 * std::cos(i * 0.157));
    const int y = static_cast<int>(kHeight / 2 + 300 * std::sin(i * 0.157));
    c.Ellipse(x - 30, y - 30, x + 30, y + 30);
  }
  return img;
}

void BM_FloodFillMap(benchmark::State& state) {
  const QImage original = RingPicture();
  for (auto _ : state) {
    QImage img = original;
    platform::Canvas c(&img);
    c.SelectBrush(platform::SolidBrush(platform::Rgb(150, 200, 250)));
    benchmark::DoNotOptimize(c.FloodFill(0, 0, platform::Rgb(0, 0, 0)));
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FloodFillMap)->Unit(benchmark::kMillisecond);

void BM_Lines(benchmark::State& state) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  platform::Canvas c(&img);
  c.SelectPen(platform::SolidPen(platform::Rgb(200, 100, 0), static_cast<int>(state.range(0))));
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      c.MoveTo((i * 37) % kWidth, (i * 53) % kHeight);
      c.LineTo((i * 91) % kWidth, (i * 17) % kHeight);
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Lines)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_FilledEllipse(benchmark::State& state) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  platform::Canvas c(&img);
  c.SelectPen(platform::SolidPen(platform::Rgb(0, 0, 0)));
  c.SelectBrush(platform::SolidBrush(platform::Rgb(127, 127, 127)));
  for (auto _ : state) c.Ellipse(12, 0, 12 + kHeight, kHeight);
}
BENCHMARK(BM_FilledEllipse)->Unit(benchmark::kMillisecond);

void BM_StarPolygon(benchmark::State& state) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  platform::Canvas c(&img);
  c.SelectPen(platform::NullPen());
  c.SelectBrush(platform::SolidBrush(platform::Rgb(220, 220, 220)));
  std::vector<QPoint> pts;
  for (int i = 0; i < 400; ++i) {
    const double a = i * 2.0 * M_PI * 0.4;
    pts.emplace_back(static_cast<int>(512 + 380 * std::cos(a)),
                     static_cast<int>(384 + 380 * std::sin(a)));
  }
  for (auto _ : state) c.Polygon(pts);
}
BENCHMARK(BM_StarPolygon)->Unit(benchmark::kMillisecond);

// A closed ring like a filled continent: many short edges along a wavy
// coast around most of the picture, outlined with the pen.
void BM_CoastPolygon(benchmark::State& state) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  platform::Canvas c(&img);
  c.SelectPen(platform::SolidPen(platform::Rgb(0, 0, 0)));
  c.SelectBrush(platform::SolidBrush(platform::Rgb(255, 255, 255)));
  const int n = static_cast<int>(state.range(0));
  std::vector<QPoint> pts;
  for (int i = 0; i < n; ++i) {
    const double a = i * 2.0 * M_PI / n;
    const double r = 340 + 25 * std::sin(37 * a) + 10 * std::sin(211 * a);
    pts.emplace_back(static_cast<int>(512 + r * std::cos(a)),
                     static_cast<int>(384 + r * std::sin(a)));
  }
  for (auto _ : state) c.Polygon(pts);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CoastPolygon)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// City labels: many short texts per picture.
void BM_TextOut(benchmark::State& state) {
  bench::EnsureGuiApplication();
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  platform::Canvas c(&img);
  c.SelectFont(platform::Font::FromPoints(11, 96));
  c.SetBkMode(platform::TRANSPARENT);
  int i = 0;
  for (auto _ : state) {
    c.TextOut((i * 37) % kWidth, (i * 53) % kHeight, QStringLiteral("Überlingen"));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextOut)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif  // SELNARA_HAS_PLATFORM
