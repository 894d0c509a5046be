// What the star chart computes for one picture: the six planets, the
// precession of every catalogue star to the date, and (once per window) the
// reading of the catalogue file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/astro/planets.h"
#include "core/astro/precession.h"
#include "core/astro/star_catalogue.h"

namespace {

// The catalogue lies next to the bench program, in the program directory.
std::string CataloguePath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() /
          std::string(astro::kStarCatalogueFileName))
      .string();
}

void BM_SixPlanetPositions(benchmark::State& state) {
  const astro::SolarQuantities sun{4.9, 0.983};
  double t = 1.2;
  for (auto _ : state) {
    for (int k = 1; k <= astro::kPlanetCount; ++k) {
      benchmark::DoNotOptimize(astro::PlanetPositionAt(t, k, sun));
    }
    t += 1e-6;
  }
}
BENCHMARK(BM_SixPlanetPositions);

void BM_PrecessCatalogue(benchmark::State& state) {
  const auto stars = astro::ReadStarCatalogue(CataloguePath());
  const double toEpoch = static_cast<double>(state.range(0));
  for (auto _ : state) {
    for (const auto& s : stars) {
      double ra = s.rightAscensionHours;
      double dec = s.declinationDeg;
      astro::PrecessPosition(2000.0, toEpoch, ra, dec);
      benchmark::DoNotOptimize(ra);
      benchmark::DoNotOptimize(dec);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(stars.size()));
}
BENCHMARK(BM_PrecessCatalogue)->Arg(2050)->Arg(1500);

void BM_ReadStarCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::ReadStarCatalogue(CataloguePath()));
  }
}
BENCHMARK(BM_ReadStarCatalogue);

}  // namespace
