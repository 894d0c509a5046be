// Reading a city file of 16 000 cities, in the order of a name-sorted file
// and shuffled (every insertion then moves half the collection).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/program/city_file.h"
#include "core/astro/text_utils.h"
#ifdef SELNARA_MAP_DRAW_AVAILABLE
#include <QImage>

#include "bench/gui_support.h"
#include "gui/map/city_drawing.h"
#include "platform/canvas.h"
#endif

namespace {

constexpr int kCities = 16000;

std::string CityFileBytes(bool shuffled) {
  std::mt19937 random(16000);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::uniform_int_distribution<int> minutes(0, 59);
  std::vector<std::string> lines;
  for (int i = 0; i < kCities; ++i) {
    std::string name(1, static_cast<char>('A' + i % 26));
    for (int k = 0; k < 8; ++k) name += static_cast<char>(letter(random));
    char line[96];
    std::snprintf(line, sizeof line, "%s;%d.%02d%02d %d.%02d%02d %d", name.c_str(), i % 90 - 45,
                  minutes(random), minutes(random), i % 360 - 180, minutes(random),
                  minutes(random), 66 + (i % 3) * 64);
    lines.emplace_back(line);
  }
  if (shuffled) {
    std::shuffle(lines.begin(), lines.end(), random);
  } else {
    std::sort(lines.begin(), lines.end());
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

void BM_ReadCityFile(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("selnara_bench_cities_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path, std::ios::binary) << CityFileBytes(state.range(0) != 0);
  for (auto _ : state) {
    app::CityCollection cities;
    app::CityReadLog log;
    const app::CityReadResult result = app::ReadCityFile(path.string(), true, cities, log);
    if (cities.Count() != kCities || result.stop != app::CityReadStop::kEndOfFile) {
      state.SkipWithError("not every city was read");
    }
    benchmark::DoNotOptimize(cities);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadCityFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteCityFile(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("selnara_bench_cities_w_" + std::to_string(::getpid()) + ".txt");
  app::CityCollection cities;
  app::CityReadLog log;
  app::ReadCityText(CityFileBytes(true), false, cities, log);
  for (auto _ : state) {
    if (!app::WriteCityFile(path.string(), cities)) state.SkipWithError("not written");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteCityFile)->Unit(benchmark::kMillisecond);

#ifdef SELNARA_MAP_DRAW_AVAILABLE
// The shipped world list (beside the bench program) on the globe at zoom 3 over central Europe, as the
// base map draws it: markers, names and the label list.
void BM_DrawCities(benchmark::State& state) {
  bench::EnsureGuiApplication();
  app::CityCollection cities;
  app::CityReadLog log;
  app::ReadCityFile(astro::ProgramDirectory() + "staedte_welt.txt", false, cities, log);
  worldmap::MapView view;
  view.zoom = 3.0;
  view.centerLat = 50.0;
  view.centerLon = 10.0;
  view.showCities = 1;
  worldmap::MapProjection proj =
      worldmap::CreateMapProjection(worldmap::ScreenMetrics{1024, 768, 16, 16}, worldmap::kGlobe);
  worldmap::SetView(proj, view, {0, 0, 1024, 768}, 1024.0 / 768.0);
  QImage image(1024, 768, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::Canvas dc(&image);
  worldmap::CityLabelList labels;
  if (cities.Count() != app::kMaxCities) state.SkipWithError("staedte_welt.txt not read");
  for (auto _ : state) {
    worldmap::DrawCities(dc, proj, view, cities, 11, labels);
    benchmark::DoNotOptimize(labels.Count());
  }
  state.counters["labels"] = labels.Count();
}
BENCHMARK(BM_DrawCities)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
