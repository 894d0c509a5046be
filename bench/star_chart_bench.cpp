// The star chart: computing its objects (Sun, Moon, six planets) for an
// instant, and drawing one whole picture with the catalogue's stars.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "core/sky/sky_chart.h"
#ifdef SELNARA_HAS_PLATFORM
#include "bench/gui_support.h"
#include "gui/views/star_chart_painter.h"
#endif

namespace {

// Builds one fixed chart for a place and an instant, and times two stages apart: computing the
// chart's objects, and painting a chart that was computed beforehand. Both benchmarks need the
// lunar routine and give up with an error when it is not there. The painting one also reads the
// star catalogue from the program's own directory.
starchart::SkyChart Dallas2024() {
  starchart::SkyChart chart;
  starchart::InitChart(chart, 32.7767, -96.797);
  chart.date = {8, 4, 2024};
  chart.timeHours = 18.7;
  chart.deltaTHours = 69.2 / 3600.0;
  return chart;
}

// The lunar routine stays empty when the library cannot be bound, and the callers test for that
// before computing.
eclipse::EphemerisRoutines Routines() {
  eclipse::EphemerisRoutines r;
  if (bench::BindLunor()) r.moon = eclipse::FromLibraryEntry(bench::LunorEntry());
  return r;
}

void BM_ComputeChart(benchmark::State& state) {
  const eclipse::EphemerisRoutines routines = Routines();
  if (!routines.moon) {
    state.SkipWithError("lunar library not bound");
    return;
  }
  starchart::SkyChart chart = Dallas2024();
  for (auto _ : state) {
    starchart::ComputeChart(chart, routines);
    benchmark::DoNotOptimize(chart.moonPhase);
  }
}
BENCHMARK(BM_ComputeChart)->Unit(benchmark::kMicrosecond);

#ifdef SELNARA_HAS_PLATFORM
void BM_DrawStarChart(benchmark::State& state) {
  bench::EnsureGuiApplication();
  const eclipse::EphemerisRoutines routines = Routines();
  if (!routines.moon) {
    state.SkipWithError("lunar library not bound");
    return;
  }
  starchart::SkyChart chart = Dallas2024();
  // Done once outside the loop, so the timing covers painting alone.
  starchart::ComputeChart(chart, routines);
  const auto catalogue =
      astro::ReadStarCatalogue((std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                                std::string(astro::kStarCatalogueFileName))
                                   .string());
  starchart::LayoutInput in;
  in.width = 800;
  in.height = 680;
  in.scrollBarHeight = 17;
  in.statusHeight = 20;
  in.resolutionX = 1280;
  views::StarChartPicture picture;
  // The picture holds only pointers to the chart and the catalogue, so both must outlive it.
  picture.chart = &chart;
  picture.catalogue = &catalogue;
  picture.layout = starchart::ComputeLayout(in);
  picture.grid = state.range(0) != 0;
  picture.statusHeight = in.statusHeight;
  QImage image(in.width, in.height, QImage::Format_RGB32);
  // Shared by all iterations, so its storage can be reused from one picture to the next.
  std::vector<starchart::Hit> hits;
  for (auto _ : state) {
    platform::Canvas dc(&image);
    views::DrawStarChart(dc, picture, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_DrawStarChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
