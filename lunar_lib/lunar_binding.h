// The program's side of the ephemeris libraries: loading the lunar library
// (and an optional solar library with an entry of the same kind) at run time,
// looking up its position entry and releasing it again.
#pragma once

#include <functional>
#include <string>

namespace lunar {

// Position entry of a lunar or solar library.
//   t          Julian centuries since JD 2415020.0, Ephemeris Time
//   longitude  ecliptic longitude, radians, mean equinox of date
//   latitude   ecliptic latitude, radians
//   distance   distance from the Earth's centre in Earth equatorial radii
using PositionRoutine = void (*)(long double t, long double* longitude, long double* latitude,
                                 long double* distance);

// Name under which both kinds of library export their entry.
inline constexpr char kEntryName[] = "MONDEXAKT";

// The loader's error numbers shown in the load-failure message.
inline constexpr int kErrorFileNotFound = 2;  // no file of that name
inline constexpr int kErrorBadFormat = 11;    // the file exists but does not load

// One bound library: the loaded module and its position entry, or the
// loader's error number when loading failed. The owner (the settings record
// of the program, a test's fixture) keeps it until it releases it and hands
// the entry to the computations it starts; the entry stays valid while the
// module is loaded. A solar library's entry is tested at each use: while it
// is none the built-in solar position applies.
struct LibraryHandle {
  void* module = nullptr;
  PositionRoutine entry = nullptr;  // none while no library with the entry is bound
  int errorNumber = 0;

  bool IsLoaded() const { return module != nullptr; }
};

// Receives a failure message: its text and its caption. The program shows it
// in a message box without owner window and with an OK button.
using FailureReport = std::function<void(const std::string& text, const std::string& caption)>;

// File name that is actually loaded for a configured name. A name whose file
// part is "lunor.dll" in any case stands for the delivered lunar library and
// becomes the platform's file name of that library in the same directory
// (for example ".../liblunor.so"). A name without a directory is taken
// relative to the working directory, never searched on the system's library
// path.
std::string ResolveLibraryFileName(const std::string& fileName);

// Loads the lunar library into handle and binds handle.entry to its entry.
// Failures: a library that does not load gives "Error Loading DLL !" with the
// error number and the file name (entry none, handle.errorNumber set); a
// library without the entry gives "Error in GetProcAddress !" (entry none,
// the library stays loaded until released). A handle still holding a module
// is released first.
void BindLunarLibrary(const std::string& fileName, LibraryHandle& handle,
                      const FailureReport& report);

// The same for the solar library; the load-failure text breaks its line with
// CR LF where the lunar one has a lone CR.
void BindSolarLibrary(const std::string& fileName, LibraryHandle& handle,
                      const FailureReport& report);

// Unloads the library (when loaded) and clears the handle, its entry
// included. Safe on a handle that never loaded.
void ReleaseLunarLibrary(LibraryHandle& handle);
void ReleaseSolarLibrary(LibraryHandle& handle);

}  // namespace lunar
