#pragma once
// Where the program keeps selnara.ini. A program whose own directory may be
// written (a build tree, an unpacked copy) keeps it there, beside the
// executable. An installed program, whose directory belongs to the system,
// keeps it per user in $XDG_CONFIG_HOME/selnara/ (by default
// ~/.config/selnara/), as the XDG base directory rules ask; until
// the user's file exists, a selnara.ini shipped in the program directory
// gives the starting values. The file's contents are the same in both places.

#include <functional>
#include <string>

namespace app {

inline constexpr char kSettingsFileName[] = "selnara.ini";

struct SettingsLocation {
  std::string readPath;   // read at start (may not exist: the defaults apply)
  std::string writePath;  // written at the end
  bool perUser = false;   // writePath lies in the user's configuration folder
};

// What the choice depends on; tests set it, the program takes the process's.
struct SettingsPlaces {
  std::string programDirectory;  // with a trailing "/"
  std::string xdgConfigHome;     // $XDG_CONFIG_HOME (only an absolute path counts)
  std::string home;              // $HOME
  // Whether files may be created in a directory (default: access(2) W_OK).
  std::function<bool(const std::string& directory)> writable;
};

// The places of this process: $XDG_CONFIG_HOME and $HOME of the environment.
SettingsPlaces CurrentSettingsPlaces(const std::string& programDirectory);

// The program directory when writable; otherwise the per-user file (read
// from the program directory while the user has none yet). Without a usable
// home the program directory is kept.
SettingsLocation ResolveSettingsLocation(const SettingsPlaces& places);

// Creates the folders leading to path (like mkdir -p, mode 0700 for new
// ones, as a configuration folder should be). True when the folder exists.
bool EnsureParentDirectory(const std::string& path);

}  // namespace app
