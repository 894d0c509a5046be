// The picture of several solar eclipses: the world map at 1024 x 768 and the
// paths of all total and hybrid eclipses of 2001-2030, computed and drawn
// one after the other as command 107 does (partial phases off). Arg: the
// path step in 0.1 min.
#include <benchmark/benchmark.h>

#ifdef SELNARA_MAP_DRAW_AVAILABLE
#include <QImage>

#include "bench/gui_support.h"
#include "bench/bench_support.h"
#include "core/eclipse/several_eclipses.h"
#include "gui/map/several_eclipses_picture.h"
#include "platform/map/map_layer_resources.h"

namespace {

void BM_SeveralEclipsesTotals2001To2030(benchmark::State& state) {
  if (!bench::BindLunor()) {
    state.SkipWithError("lunar library not found");
    return;
  }
  bench::EnsureGuiApplication();
  static const worldmap::StepTable fine = worldmap::BuildStepTable(worldmap::kFineStepDeg);
  static const std::vector<worldmap::MapLayer> layers = worldmap::LoadFineLayers(fine);
  eclipse::EclipseList list;
  eclipse::SearchEclipses(2001, 2031, false, list);
  std::optional<eclipse::SelectionBits> bits = eclipse::SelectionBits::Create(list.size());
  std::size_t selected = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (eclipse::IsTotalKind(list[i]) && list[i].year <= 2030) {
      bits->Change(i, eclipse::SelectionBits::Mode::kSet);
      ++selected;
    }
  }
  worldmap::EclipseMapScene scene;
  scene.viewMode = worldmap::kViewSeveral;
  scene.view.projection = worldmap::kWorldMap;
  scene.view.showCentralLine = 1;
  scene.view.showUmbra = 1;
  scene.routines.moon = eclipse::FromLibraryEntry(bench::LunorEntry());
  const worldmap::MapStyle style;
  const eclipse::SeveralEclipsesRequest request{static_cast<double>(state.range(0)) / 10.0, 65.0 / 3600.0};
  QImage image(1024, 768, QImage::Format_RGB32);
  std::size_t drawn = 0;
  for (auto _ : state) {
    platform::Canvas dc(&image);
    worldmap::MapProjection proj = worldmap::CreateMapProjection({1024, 768, 16, 16}, worldmap::kWorldMap);
    proj.realisticPenumbra = false;
    worldmap::StartSeveralEclipsesPicture(dc, proj, {0, 0, 1024, 768}, scene, style, layers);
    worldmap::MapSeveralEclipsesPicture picture(dc, proj, scene, style);
    eclipse::CentralLineList path;
    eclipse::SilentProgress progress;
    astro::CalendarDate date{};
    double hours = 0;
    drawn = eclipse::ComposeSeveralEclipses({scene.routines, scene.model}, list, *bits, request, date, hours,
                                            path, progress, picture)
                .drawn;
  }
  state.counters["eclipses"] = static_cast<double>(selected);
  state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_SeveralEclipsesTotals2001To2030)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
