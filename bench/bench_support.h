#pragma once
// Shared by the benchmarks that need the Moon: the lunar library beside the
// bench program (the build's bin/), bound once for the whole program.

#include <string>

#include "astro/text_utils.h"
#include "lunar_lib/lunar_binding.h"

namespace bench {

inline bool BindLunor() {
  if (lunar::MoonRoutine != nullptr) return true;
  static lunar::LibraryHandle handle;
  lunar::BindLunarLibrary(astro::ProgramDirectory() + "lunor.dll", handle, nullptr);
  return lunar::MoonRoutine != nullptr;
}

}  // namespace bench
