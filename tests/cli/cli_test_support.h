#pragma once
// Runs the built selnara-cli in a directory of its own (a link to the
// executable, the lunar library and, when a test wants one, a selnara.ini),
// so that no settings file of the build directory gets in the way, and binds
// the lunar library in the test program for the same computations through
// the library functions.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/solar_path.h"
#include "lunar_lib/lunar_binding.h"

extern char** environ;

namespace cli_test {

namespace fs = std::filesystem;

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch directory holding the executable and, unless told otherwise,
// the lunar library; removed at the end of the test.
class CliDirectory {
 public:
  explicit CliDirectory(bool withLunarLibrary = true) {
    std::string pattern = (fs::temp_directory_path() / "selnara-cli-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no scratch directory";
      return;
    }
    dir_ = pattern;
    Place(SELNARA_CLI, dir_ / "selnara-cli");
    if (withLunarLibrary) {
      Place(SELNARA_LUNOR_LIBRARY, dir_ / fs::path(SELNARA_LUNOR_LIBRARY).filename());
    }
  }
  ~CliDirectory() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  CliDirectory(const CliDirectory&) = delete;
  CliDirectory& operator=(const CliDirectory&) = delete;

  const fs::path& Path() const { return dir_; }
  fs::path Ini() const { return dir_ / "selnara.ini"; }

  // Writes selnara.ini with CR LF line ends.
  void WriteIni(const std::vector<std::string>& lines) const {
    std::ofstream out(Ini(), std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }

  // Runs selnara-cli with the arguments; stdout and stderr are caught in
  // files beside it (stdout in stdoutFile when one is given).
  CliRun Cli(const std::vector<std::string>& args, const std::string& stdoutFile = "") const {
    const std::string exe = (dir_ / "selnara-cli").string();
    const std::string outFile = stdoutFile.empty() ? (dir_ / "stdout.txt").string() : stdoutFile;
    const std::string errFile = (dir_ / "stderr.txt").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    CliRun r;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << exe;
      return r;
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    if (stdoutFile.empty()) {
      r.out = ReadWhole(outFile);
      fs::remove(outFile);
    }
    r.err = ReadWhole(errFile);
    fs::remove(errFile);
    return r;
  }

 private:
  // A hard link where the file system allows it, else a copy. Not a
  // symbolic link: the program takes its directory from its own file.
  static void Place(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error) fs::copy_file(from, to);
  }

  fs::path dir_;
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) fields.push_back(field);
  if (!line.empty() && line.back() == separator) fields.emplace_back();
  return fields;
}

// "key<TAB>rest" lines as key -> rest.
inline std::map<std::string, std::string> KeyValues(const std::string& text) {
  std::map<std::string, std::string> m;
  for (const std::string& line : Lines(text)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) m[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return m;
}

// The number after the first "key": of a JSON text; NaN when absent.
inline double JsonNumberAfter(const std::string& json, const std::string& key,
                              std::size_t from = 0) {
  const std::string mark = "\"" + key + "\":";
  const std::size_t at = json.find(mark, from);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(json.c_str() + at + mark.size(), nullptr);
}

// The lunar library of the build, bound once for the test program.
inline lunar::LibraryHandle& Lunor() {
  static lunar::LibraryHandle handle;
  return handle;
}

inline bool BindLunor() {
  if (Lunor().entry == nullptr) {
    lunar::BindLunarLibrary(SELNARA_LUNOR_LIBRARY, Lunor(),
                            [](const std::string& text, const std::string& caption) {
                              ADD_FAILURE() << caption << ": " << text;
                            });
  }
  return Lunor().entry != nullptr;
}

inline eclipse::EclipticRoutine LunorMoon() {
  return eclipse::FromLibraryEntry(Lunor().entry);
}

inline eclipse::LocalState MakeState() {
  eclipse::LocalState s;
  s.routines.moon = LunorMoon();
  return s;
}


// The zone through the library functions, as the program's display of an
// eclipse computes it.
struct LibraryPath {
  eclipse::CentralLineList list;
  double longest = 0;
};

inline LibraryPath ComputeLibraryPath(const astro::CalendarDate& date, double etHours,
                                      double deltaTSeconds, double step, bool partial,
                                      const eclipse::ShadowModel& model = {}) {
  LibraryPath p;
  p.list.step = step;
  p.list.partialPhases = partial;
  eclipse::SolarPathSetup setup;
  setup.routines.moon = LunorMoon();
  setup.model = model;
  astro::CalendarDate d = date;
  double h = etHours;
  eclipse::SilentProgress progress;
  p.longest = eclipse::ComputeSolarPath(setup, d, h, deltaTSeconds / 3600.0, p.list, progress);
  return p;
}

}  // namespace cli_test
