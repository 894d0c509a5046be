// MONDEXAKT per call, through the entry bound at run time as the program
// calls it (the library beside the bench program in the build's bin/).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "lunar_lib/lunar_binding.h"

namespace {

void BM_MondexaktPerCall(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe").parent_path();
  lunar::LibraryHandle handle;
  std::string failure;
  lunar::BindLunarLibrary(
      (dir / "lunor.DLL").string(), handle,
      [&](const std::string& text, const std::string& caption) { failure = caption + " " + text; });
  if (handle.entry == nullptr) {
    state.SkipWithError(failure.c_str());
    return;
  }
  long double t = 0.9;
  long double lon = 0, lat = 0, dist = 0;
  for (auto _ : state) {
    handle.entry(t, &lon, &lat, &dist);
    benchmark::DoNotOptimize(lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(dist);
    t += 1e-5L;  // a new instant each call (about 8 minutes on)
  }
  lunar::ReleaseLunarLibrary(handle);
}
BENCHMARK(BM_MondexaktPerCall);

}  // namespace
