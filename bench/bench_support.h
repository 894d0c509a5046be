#pragma once
// Shared by the benchmarks that need the Moon: the lunar library beside the
// bench program (the build's bin/), bound once for the whole program.

#include <string>

#include "core/astro/calendar.h"
#include "core/astro/text_utils.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/location_search.h"
#include "lunar_lib/lunar_binding.h"

namespace bench {

// The delivered lunar library beside the bench program, bound once.
inline lunar::LibraryHandle& Lunor() {
  static lunar::LibraryHandle handle;
  return handle;
}

inline bool BindLunor() {
  if (Lunor().entry != nullptr) return true;
  lunar::BindLunarLibrary(astro::ProgramDirectory() + "lunor.dll", Lunor(), nullptr);
  return Lunor().entry != nullptr;
}

inline lunar::PositionRoutine LunorEntry() {
  return Lunor().entry;
}

// Search host that declines every proposal and stops once the year shown
// reaches the last.
class SearchUntilYear : public eclipse::LocationSearchHost {
 public:
  explicit SearchUntilYear(int lastYear) : lastYear_(lastYear) {}
  void SetText(int control, const std::string& text) override {
    // 241 holds "dd.mm.yyyy".
    if (control == 241 && text.size() > 6 && std::stoi(text.substr(6)) >= lastYear_) stop_ = true;
  }
  bool StopRequested() const override { return stop_; }
  bool Ask(const std::string&) override { return false; }
  void ShowSolarEclipse(const astro::CalendarDate&, double, double) override {}

 private:
  int lastYear_;
  bool stop_ = false;
};

// The location search at Stuttgart, minimum 100 %, over `years` years from
// startYear; the number of eclipses examined.
inline long SearchStuttgart(const eclipse::EphemerisRoutines& routines, int startYear, int years) {
  eclipse::LocalState s;
  s.routines = routines;
  eclipse::EclipseList list;
  eclipse::LocationSearchRequest request;
  request.latitude = 48.7758;
  request.longitude = 9.1829;
  request.startYear = startYear;
  request.minObscuration = 100;
  SearchUntilYear host(startYear + years);
  return eclipse::RunLocationSearch(s, list, request, host).examined;
}

// The precise lunar and solar entries (lunor_elp, sol_vsop87 beside the
// bench program), bound once. None when a library is missing.
struct PreciseEntries {
  lunar::PositionRoutine moon = nullptr;
  lunar::PositionRoutine sun = nullptr;
};

inline const PreciseEntries& Precise() {
  static const PreciseEntries entries = [] {
    static lunar::LibraryHandle moonHandle;
    static lunar::LibraryHandle sunHandle;
    lunar::BindLunarLibrary(astro::ProgramDirectory() + SELNARA_LUNOR_ELP_FILE_NAME, moonHandle,
                            nullptr);
    lunar::BindSolarLibrary(astro::ProgramDirectory() + SELNARA_SOL_VSOP87_FILE_NAME, sunHandle,
                            nullptr);
    return PreciseEntries{moonHandle.entry, sunHandle.entry};
  }();
  return entries;
}

}  // namespace bench
