/*
 * Decides which path the settings are read from and which they are written to, and prepares the
 * folder for writing. CurrentSettingsPlaces gathers the program directory and two environment
 * values, ResolveSettingsLocation turns them into the two paths without creating anything, and
 * EnsureParentDirectory makes the folder. A per-user write path can name a folder that does not
 * exist yet, so that last step belongs before the file is opened for writing.
 */
#include "core/program/settings_location.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/astro/text_utils.h"

namespace app {

namespace {

std::string Getenv(const char* name) {
  const char* v = std::getenv(name);
  // A null pointer must not reach std::string, so an unset variable is replaced here.
  return v != nullptr ? v : "";
}

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

SettingsPlaces CurrentSettingsPlaces(const std::string& programDirectory) {
  SettingsPlaces p;
  p.programDirectory = programDirectory;
  p.xdgConfigHome = Getenv("XDG_CONFIG_HOME");
  p.home = Getenv("HOME");
  return p;
}

SettingsLocation ResolveSettingsLocation(const SettingsPlaces& places) {
  SettingsLocation loc;
  const std::string programFile = places.programDirectory + kSettingsFileName;
  loc.readPath = loc.writePath = programFile;
  // access(2) fails on an empty path, while the bare file name is relative to the current
  // directory, so that is the one tested.
  const std::string dir = places.programDirectory.empty() ? "." : places.programDirectory;
  const bool writable =
      places.writable ? places.writable(dir) : ::access(dir.c_str(), W_OK) == 0;
  if (writable) return loc;

  // Only an absolute $XDG_CONFIG_HOME counts; a relative one is ignored.
  std::string base;
  if (!places.xdgConfigHome.empty() && places.xdgConfigHome.front() == '/') {
    base = WithSlash(places.xdgConfigHome);
  } else if (!places.home.empty() && places.home.front() == '/') {
    base = WithSlash(places.home) + ".config/";
  } else {
    return loc;
  }
  loc.perUser = true;
  loc.writePath = base + "selnara/" + kSettingsFileName;
  // With only the shipped file present, it is read and the per-user path written; once the user's
  // file exists, both paths name it.
  loc.readPath = astro::FileExists(loc.writePath) || !astro::FileExists(programFile)
                     ? loc.writePath
                     : programFile;
  return loc;
}

bool EnsureParentDirectory(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return true;
  std::error_code error;
  if (std::filesystem::is_directory(parent, error)) return true;
  std::filesystem::create_directories(parent, error);
  if (error) return false;
  // New configuration folders are the user's alone.
  std::filesystem::permissions(parent, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  return std::filesystem::is_directory(parent, error);
}

}  // namespace app
