// Writing a map-sized picture as BMP: the header, 768 rows through the
// buffered atomic writer, the flush to disk and the rename.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/program/bmp_file.h"

namespace {

void BM_WriteBmpFile(benchmark::State& state) {
  const int width = 1024;
  const int height = 768;
  app::DibPicture picture;
  picture.width = width;
  picture.height = height;
  picture.bitsPerPixel = 32;
  picture.scanLine = [](int line, std::span<std::uint8_t> row) {
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(line + i);
  };
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("selnara_bench_" + std::to_string(::getpid()) + ".bmp"))
                               .string();
  for (auto _ : state) {
    if (!app::WriteBmpFile(picture, path)) state.SkipWithError("the picture was not written");
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * (54 + static_cast<std::int64_t>(width) * height * 4));
}
BENCHMARK(BM_WriteBmpFile)->Unit(benchmark::kMillisecond);

}  // namespace
