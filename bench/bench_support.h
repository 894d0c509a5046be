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

// The precise lunar and solar entries (lunor_elp, sol_vsop87 beside the
// bench program), bound once and taken out of the binding's globals, which
// the other benchmarks keep bound to the delivered lunar library. None when
// a library is missing.
struct PreciseEntries {
  lunar::PositionRoutine moon = nullptr;
  lunar::PositionRoutine sun = nullptr;
};

inline const PreciseEntries& Precise() {
  static const PreciseEntries entries = [] {
    static lunar::LibraryHandle moonHandle;
    static lunar::LibraryHandle sunHandle;
    const lunar::PositionRoutine savedMoon = lunar::MoonRoutine;
    const lunar::PositionRoutine savedSun = lunar::SunRoutine;
    lunar::BindLunarLibrary(astro::ProgramDirectory() + SELNARA_LUNOR_ELP_FILE_NAME, moonHandle,
                            nullptr);
    lunar::BindSolarLibrary(astro::ProgramDirectory() + SELNARA_SOL_VSOP87_FILE_NAME, sunHandle,
                            nullptr);
    const PreciseEntries bound{lunar::MoonRoutine, lunar::SunRoutine};
    lunar::MoonRoutine = savedMoon;
    lunar::SunRoutine = savedSun;
    return bound;
  }();
  return entries;
}

}  // namespace bench
