#pragma once
// Shared by the local circumstances, lunar eclipse and location search tests:
// the lunar library bound once for the test program, the program's Delta-T,
// the reference file, and reading the data window's time texts back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/solar_path.h"
#include "lunar_lib/lunar_binding.h"

namespace eclipse::local_test {

// The lunar library from the build's bin directory, bound once per program
// and kept bound until it ends.
inline lunar::LibraryHandle& Lunor() {
  static lunar::LibraryHandle handle;
  return handle;
}

inline bool BindLunor() {
  if (Lunor().entry == nullptr) {
    lunar::BindLunarLibrary(std::string(SELNARA_BIN_DIR) + "/lunor.dll", Lunor(),
                            [](const std::string& text, const std::string& caption) {
                              ADD_FAILURE() << caption << ": " << text;
                            });
  }
  return Lunor().entry != nullptr;
}

inline EclipticRoutine LunorMoon() {
  return FromLibraryEntry(Lunor().entry);
}

inline LocalState MakeState() {
  LocalState s;
  s.routines.moon = LunorMoon();
  return s;
}

inline double DeltaTHours(const astro::CalendarDate& date, double hours) {
  return astro::BuiltInDeltaT(astro::CenturiesFromDate(date, hours)) / 3600.0;
}


// Path of the eclipse with greatest eclipse at (date, etHours), partial
// phases recorded, step 0.2 min.
inline CentralLineList Path(const astro::CalendarDate& date, double etHours, double deltaTHours) {
  CentralLineList list;
  list.step = 0.2;
  list.partialPhases = true;
  SolarPathSetup setup;
  setup.routines.moon = LunorMoon();
  astro::CalendarDate d = date;
  double t = etHours;
  SilentProgress progress;
  ComputeSolarPath(setup, d, t, deltaTHours, list, progress);
  return list;
}

inline double Hms(int h, int m, double s) {
  return h + m / 60.0 + s / 3600.0;
}

// Decimal hours of a "hh.mm.ss" text; NaN when it is not one.
inline double HoursOfText(const std::string& text) {
  int h = 0;
  int m = 0;
  int s = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &h, &m, &s) != 3) return std::nan("");
  return h + m / 60.0 + s / 3600.0;
}

// Seconds between two times of day, across midnight the short way.
inline double SecondsApart(double hoursA, double hoursB) {
  double d = (hoursA - hoursB) * 3600.0;
  while (d > 43200.0) d -= 86400.0;
  while (d < -43200.0) d += 86400.0;
  return std::abs(d);
}

// Hours of day (UT) of a Julian day.
inline double HoursOfJd(double jd) {
  const double f = jd + 0.5 - std::floor(jd + 0.5);
  return f * 24.0;
}

// Records "<kind> key=value ..." of a reference file under tests/data
// (local/local_reference.txt unless named).
struct Record {
  std::string kind;
  std::map<std::string, std::string> fields;
  double Number(const std::string& key) const { return std::stod(fields.at(key)); }
};

inline std::vector<Record> LoadReference(const std::string& file = "local/local_reference.txt") {
  std::ifstream in(std::string(SELNARA_TEST_DATA_DIR) + "/" + file);
  std::vector<Record> records;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Record r;
    words >> r.kind;
    std::string w;
    while (words >> w) {
      const std::size_t eq = w.find('=');
      if (eq != std::string::npos) r.fields[w.substr(0, eq)] = w.substr(eq + 1);
    }
    records.push_back(r);
  }
  return records;
}

inline Record FindRecord(const std::vector<Record>& records, const std::string& kind,
                         const std::string& id) {
  for (const Record& r : records) {
    if (r.kind == kind && r.fields.count("id") && r.fields.at("id") == id) return r;
  }
  ADD_FAILURE() << "no reference record " << kind << " " << id;
  return {};
}

}  // namespace eclipse::local_test
