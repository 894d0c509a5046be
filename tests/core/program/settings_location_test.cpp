// Where selnara.ini is kept: beside a writable program, per user for an
// installed one, and what happens when neither place can be written.

#include "core/program/settings_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/program/settings.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("selnara_location_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "program");
    fs::create_directories(root_ / "home");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The tests run as root, for whom every directory is writable: whether the
  // program directory may be written is told, not tried.
  SettingsPlaces Places(bool programWritable, std::string xdg = "") const {
    SettingsPlaces p;
    p.programDirectory = (root_ / "program").string() + "/";
    p.home = (root_ / "home").string();
    p.xdgConfigHome = std::move(xdg);
    p.writable = [programWritable](const std::string&) { return programWritable; };
    return p;
  }
  std::string ProgramFile() const { return (root_ / "program" / "selnara.ini").string(); }
  std::string UserFile() const { return (root_ / "home/.config/selnara/selnara.ini").string(); }

  // One run of the program: load from the location, change nothing but the
  // step, save to the location.
  bool RunProgram(const SettingsLocation& loc, double step, Settings* loaded = nullptr) {
    Settings s;
    SettingsEnvironment env;
    env.programDirectory = (root_ / "program").string() + "/";
    env.report = [](const std::string&, const std::string&) {};
    LoadSettings(loc.readPath, s, env);
    if (loaded != nullptr) loaded->STEP_CALC = s.STEP_CALC;
    s.STEP_CALC = step;
    return EnsureParentDirectory(loc.writePath) && SaveSettings(loc.writePath, s);
  }

  fs::path root_;
};

TEST_F(SettingsLocationTest, ChoiceOfPlace) {
  const std::string xdg = (root_ / "xdg").string();
  struct Case {
    const char* name;
    bool writable;
    std::string xdg;
    std::string home;
    bool userFileExists;
    bool programFileExists;
    std::string read;
    std::string write;
  };
  const std::string userXdg = xdg + "/selnara/selnara.ini";
  const Case cases[] = {
      {"writable program directory", true, xdg, "", false, false, ProgramFile(), ProgramFile()},
      {"installed, first start", false, "", "", false, false, UserFile(), UserFile()},
      {"installed, shipped defaults", false, "", "", false, true, ProgramFile(), UserFile()},
      {"installed, own file", false, "", "", true, true, UserFile(), UserFile()},
      {"XDG_CONFIG_HOME", false, xdg, "", false, false, userXdg, userXdg},
      {"relative XDG_CONFIG_HOME ignored", false, "rel/conf", "", false, false, UserFile(),
       UserFile()},
      {"no home at all", false, "", "-", false, false, ProgramFile(), ProgramFile()},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_ / "home/.config");
    fs::remove(ProgramFile());
    if (c.userFileExists) {
      fs::create_directories(fs::path(UserFile()).parent_path());
      std::ofstream(UserFile()) << "STEP_CALC=1\r\n";
    }
    if (c.programFileExists) std::ofstream(ProgramFile()) << "STEP_CALC=2\r\n";
    SettingsPlaces p = Places(c.writable, c.xdg);
    if (c.home == "-") p.home.clear();
    const SettingsLocation loc = ResolveSettingsLocation(p);
    EXPECT_EQ(loc.readPath, c.read) << c.name;
    EXPECT_EQ(loc.writePath, c.write) << c.name;
    EXPECT_EQ(loc.perUser, c.write != ProgramFile()) << c.name;
  }
}

TEST_F(SettingsLocationTest, InstalledProgramCreatesThePerUserFileAndReadsItBack) {
  const SettingsLocation first = ResolveSettingsLocation(Places(false));
  ASSERT_FALSE(fs::exists(UserFile()));
  ASSERT_TRUE(RunProgram(first, 1.5));
  ASSERT_TRUE(fs::exists(UserFile()));
  EXPECT_FALSE(fs::exists(ProgramFile()));
  // A new configuration folder is the user's alone.
  EXPECT_EQ(fs::status(fs::path(UserFile()).parent_path()).permissions() & fs::perms::all,
            fs::perms::owner_all);

  const SettingsLocation second = ResolveSettingsLocation(Places(false));
  EXPECT_EQ(second.readPath, UserFile());
  Settings loaded;
  ASSERT_TRUE(RunProgram(second, 0.5, &loaded));
  EXPECT_DOUBLE_EQ(loaded.STEP_CALC, 1.5);
}

TEST_F(SettingsLocationTest, WritableProgramDirectoryKeepsTheFileBesideTheProgram) {
  const SettingsLocation loc = ResolveSettingsLocation(Places(true));
  ASSERT_TRUE(RunProgram(loc, 0.7));
  EXPECT_TRUE(fs::exists(ProgramFile()));
  EXPECT_FALSE(fs::exists(root_ / "home/.config"));
}

TEST_F(SettingsLocationTest, NowhereToWriteFailsAndLosesNothing) {
  // The configuration folder cannot be made: a plain file stands where
  // $XDG_CONFIG_HOME/selnara should be a folder. The user's previous file
  // elsewhere and the shipped defaults stay as they were.
  fs::create_directories(root_ / "xdg");
  std::ofstream(root_ / "xdg/selnara") << "not a folder";
  std::ofstream(ProgramFile()) << "STEP_CALC=2\r\n";
  const std::string before = ReadBytes(ProgramFile());
  const SettingsLocation loc = ResolveSettingsLocation(Places(false, (root_ / "xdg").string()));
  EXPECT_EQ(loc.readPath, ProgramFile());
  EXPECT_FALSE(RunProgram(loc, 1.0));
  EXPECT_EQ(ReadBytes(ProgramFile()), before);
  EXPECT_EQ(ReadBytes(root_ / "xdg/selnara"), "not a folder");
}

}  // namespace
}  // namespace app
