#pragma once
// Shared by the tests of the result files: the bytes of a file, the bytes
// the program writes for lines, and the hand-made expected files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/astro/text_file.h"

namespace app::result_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tests/data/results/<name>.
inline std::string Expected(const std::string& name) {
  const fs::path path = fs::path(SELNARA_TEST_DATA_DIR) / "results" / name;
  EXPECT_TRUE(fs::exists(path)) << path;
  return ReadBytes(path);
}

// The bytes the program writes for the lines.
inline std::string Written(const std::vector<std::string>& lines) {
  const fs::path file =
      fs::temp_directory_path() / ("selnara_results_" + std::to_string(::getpid()) + ".txt");
  EXPECT_TRUE(astro::WriteTextLines(file.string(), lines));
  std::string bytes = ReadBytes(file);
  fs::remove(file);
  return bytes;
}

}  // namespace app::result_test
