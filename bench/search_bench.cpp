// SearchEclipses over the largest range the search dialog allows (2000 years).
#include <benchmark/benchmark.h>

#include "core/eclipse/search.h"

namespace {

void BM_SearchEclipses2000Years(benchmark::State& state) {
  const bool lunar = state.range(0) != 0;
  eclipse::EclipseList list;
  for (auto _ : state) {
    eclipse::SearchEclipses(1000, 3000, lunar, list);
    benchmark::DoNotOptimize(list.size());
  }
  state.SetLabel(lunar ? "lunar" : "solar");
  state.counters["eclipses"] = static_cast<double>(list.size());
}
BENCHMARK(BM_SearchEclipses2000Years)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
