// Decoding and drawing of the ten fine map layers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/map/layer_drawing.h"
#include "core/map/map_layer.h"
#include "core/map/map_projection.h"

#ifdef SELNARA_MAP_DRAW_AVAILABLE
#include <QImage>

#include "core/astro/delta_t.h"
#include "bench/gui_support.h"
#include "bench/bench_support.h"
#include "core/eclipse/solar_path.h"
#include "core/map/eclipse_map.h"
#include "platform/canvas.h"
#include "platform/map/map_layer_resources.h"
#include "platform/map/platform_map_canvas.h"
#endif

namespace {

using namespace worldmap;

const StepTable& Fine() {
  static const StepTable t = BuildStepTable(kFineStepDeg);
  return t;
}

const std::vector<MapLayer>& FineLayers() {
  static const std::vector<MapLayer> layers = [] {
    std::vector<MapLayer> v;
    const char* names[] = {"erde_1", "erde_2", "erde_3", "erde_4", "erde_5",
                           "erde_6", "erde_7", "lake_1", "lake_2", "grenze_1"};
    for (int k = 0; k < 10; ++k) {
      v.push_back(LoadMapLayerFile(std::string(SELNARA_MAP_RESOURCE_DIR) + "/" + names[k] + ".bin",
                                   Fine()));
      v.back().kind = k < 7 ? kKindCoastline : (k < 9 ? kKindInlandWater : kKindBorder);
    }
    SetContinentCuts(v[0]);
    return v;
  }();
  return layers;
}

MapProjection Globe() {
  MapProjection p = CreateMapProjection({1024, 768, 16, 16}, kGlobe);
  MapView v;
  v.centerLat = 30;
  v.centerLon = 40;
  SetView(p, v, {0, 0, 1024, 768}, 1024.0 / 768.0);
  return p;
}

// Counts what the drawing hands to the device context, draws nothing.
class NullCanvas : public MapCanvas {
 public:
  long points = 0;
  void MoveTo(int, int) override {}
  void LineTo(int, int) override { ++points; }
  void Polyline(const Pixel*, int n) override { points += n; }
  void Polygon(const Pixel*, int n) override { points += n; }
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  void SelectPen(Rgb) override {}
  void SelectNullPen() override {}
  void SelectBlackPen() override {}
  void SelectBrush(Rgb) override {}
  void SelectWhiteBrush() override {}
  void SelectNullBrush() override {}
  void SetCopyPenMode() override {}
  void SetMaskPenMode() override {}
  Rgb GetPixel(int, int) override { return kWhite; }
  void FloodFill(int, int, Rgb) override {}
  void FillWhite(int, int, int, int) override {}
  void SelectDashedPen(Rgb) override {}
  void SetTextColour(Rgb) override {}
  void SetTransparentBackground() override {}
  void SelectFontOfHeight(int) override {}
  void SetTextCentredOnBaseline() override {}
  int DotsPerInchY() const override { return 96; }
  void SaveState(unsigned) override {}
  void RestoreState() override {}
};

void BM_DecodeFineLayersToDegrees(benchmark::State& state) {
  const auto& layers = FineLayers();
  for (auto _ : state) {
    std::size_t n = 0;
    for (const MapLayer& l : layers) n += DecodeLayerPolylines(l).size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_DecodeFineLayersToDegrees)->Unit(benchmark::kMillisecond);

// Decoding and projecting only (no raster work): coastlines filled, lakes and
// borders outlined, as the globe with the new drawing method does.
void BM_ProjectFineLayersGlobe(benchmark::State& state) {
  const auto& layers = FineLayers();
  const MapProjection p = Globe();
  for (auto _ : state) {
    NullCanvas dc;
    for (const MapLayer& l : layers) {
      if (l.kind == kKindCoastline) {
        DrawLayerFilled(dc, p, l);
      } else {
        DrawLayerOutline(dc, p, l);
      }
    }
    benchmark::DoNotOptimize(dc.points);
  }
}
BENCHMARK(BM_ProjectFineLayersGlobe)->Unit(benchmark::kMillisecond);

#ifdef SELNARA_MAP_DRAW_AVAILABLE
// Decoding and drawing all fine layers on the globe at 1024 x 768 through
// the platform canvas (filled land, or outlines only).
void BM_DrawFineLayersGlobe1024x768(benchmark::State& state) {
  const bool filled = state.range(0) != 0;
  const auto& layers = FineLayers();
  const MapProjection p = Globe();
  QImage image(1024, 768, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(0xFFFFFFFF);
    platform::Canvas canvas(&image);
    PlatformMapCanvas dc(canvas);
    dc.SelectBlackPen();
    dc.SelectWhiteBrush();
    for (const MapLayer& l : layers) {
      if (l.kind == kKindCoastline && filled) {
        DrawLayerFilled(dc, p, l);
      } else {
        DrawLayerOutline(dc, p, l);
      }
    }
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DrawFineLayersGlobe1024x768)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole main-map picture as a redraw makes it: the globe at 1024 x 768
// with every layer, the graticule and the path of 8 April 2024 with its
// central line and umbra and penumbra outlines every 10 minutes. Args: filled
// land (1) or the outlines with the ocean fill (0); with the path (1) or the
// base map alone (0).
void BM_EclipseMapGlobe2024(benchmark::State& state) {
  if (!bench::BindLunor()) {
    state.SkipWithError("lunar library not found");
    return;
  }
  bench::EnsureGuiApplication();  // the graticule labels
  const astro::CalendarDate date{8, 4, 2024};
  const double et = 18.35;
  const double dt = astro::BuiltInDeltaT(astro::CenturiesFromDate(date, et)) / 3600.0;
  eclipse::CentralLineList list;
  list.step = 0.2;
  list.partialPhases = true;
  eclipse::SolarPathSetup setup;
  setup.routines.moon = eclipse::FromLibraryEntry(bench::LunorEntry());
  astro::CalendarDate d = date;
  double t = et;
  eclipse::SilentProgress progress;
  eclipse::ComputeSolarPath(setup, d, t, dt, list, progress);

  // The layers keep a pointer to their step table.
  static const std::vector<MapLayer> layers = LoadFineLayers(Fine());
  EclipseMapScene scene;
  scene.view.projection = kGlobe;
  scene.view.centerLat = 30;
  scene.view.centerLon = -95;
  scene.view.showGrid = 1;
  scene.view.showCentralLine = 1;
  scene.view.showUmbra = 1;
  scene.view.showPenumbra = 1;
  scene.view.interval = 10;
  scene.path = &list;
  scene.routines = setup.routines;
  MapStyle style;
  style.newDrawMethod = state.range(0) != 0;
  // The base map alone: a list of one point composes no zone.
  eclipse::CentralLineList none;
  none.points.resize(1);
  if (state.range(1) == 0) scene.path = &none;
  QImage image(1024, 768, QImage::Format_RGB32);
  for (auto _ : state) {
    platform::Canvas dc(&image);
    PlatformMapCanvas canvas(dc);
    MapProjection proj = CreateMapProjection({1024, 768, 16, 16}, kGlobe);
    proj.realisticPenumbra = false;
    benchmark::DoNotOptimize(DrawEclipseMap(canvas, proj, {0, 0, 1024, 768}, scene, style, layers));
  }
}
BENCHMARK(BM_EclipseMapGlobe2024)->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMillisecond);
#endif

}  // namespace
