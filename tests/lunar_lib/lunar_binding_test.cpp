// Loading the ephemeris libraries by file name, and the two failure messages.
#include "lunar_lib/lunar_binding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Message {
  std::string text;
  std::string caption;
};

class BindingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    lunar::ReleaseLunarLibrary(lunarHandle_);
    lunar::ReleaseSolarLibrary(solarHandle_);
  }

  lunar::FailureReport Recorder() {
    return [this](const std::string& text, const std::string& caption) {
      messages_.push_back({text, caption});
    };
  }

  static std::string InBinDir(const std::string& name) {
    return std::string(SELNARA_BIN_DIR) + "/" + name;
  }

  lunar::LibraryHandle lunarHandle_;
  lunar::LibraryHandle solarHandle_;
  std::vector<Message> messages_;
};

TEST(ResolveLibraryFileName, MapsTheDeliveredNameAndKeepsOthers) {
  const std::string lunor = SELNARA_LUNOR_FILE_NAME;
  const struct {
    const char* configured;
    std::string loaded;
  } cases[] = {
      {"/opt/selnara/lunor.DLL", "/opt/selnara/" + lunor},
      {"/opt/selnara/LUNOR.dll", "/opt/selnara/" + lunor},
      {"lunor.dll", "./" + lunor},
      {"/opt/selnara/sun.so", "/opt/selnara/sun.so"},
      {"/opt/selnara/lunor.dll.old", "/opt/selnara/lunor.dll.old"},
      {"/opt/lunor.dll/other.so", "/opt/lunor.dll/other.so"},
      {"sun.so", "./sun.so"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lunar::ResolveLibraryFileName(c.configured), c.loaded) << c.configured;
  }
}

TEST_F(BindingTest, BindsTheDeliveredLibraryForMoonAndSunAndReleasesIt) {
  lunar::BindLunarLibrary(InBinDir("lunor.DLL"), lunarHandle_, Recorder());
  lunar::BindSolarLibrary(InBinDir("Lunor.Dll"), solarHandle_, Recorder());
  EXPECT_TRUE(messages_.empty());
  ASSERT_NE(lunarHandle_.entry, nullptr);
  ASSERT_NE(solarHandle_.entry, nullptr);
  EXPECT_TRUE(lunarHandle_.IsLoaded());

  long double lon = 0, lat = 0, dist = 0;
  lunarHandle_.entry(1.0L, &lon, &lat, &dist);
  EXPECT_NEAR(static_cast<double>(dist), 63.095, 1e-3);

  lunar::ReleaseSolarLibrary(solarHandle_);
  EXPECT_EQ(solarHandle_.entry, nullptr);
  EXPECT_NE(lunarHandle_.entry, nullptr);
  lunar::ReleaseLunarLibrary(lunarHandle_);
  EXPECT_EQ(lunarHandle_.entry, nullptr);
  EXPECT_FALSE(lunarHandle_.IsLoaded());
}

TEST_F(BindingTest, MissingFileReportsErrorCode2WithTheConfiguredName) {
  const std::string name = InBinDir("nowhere/lunor.DLL");
  lunar::BindLunarLibrary(name, lunarHandle_, Recorder());
  lunar::BindSolarLibrary("/nonexistent/sun.so", solarHandle_, Recorder());

  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].caption, "Error Loading DLL !");
  EXPECT_EQ(messages_[0].text, "Error Code: 2\rFilename: " + name);
  EXPECT_EQ(messages_[1].caption, "Error Loading DLL !");
  EXPECT_EQ(messages_[1].text, "Error Code: 2\r\nFilename: /nonexistent/sun.so");
  EXPECT_EQ(lunarHandle_.entry, nullptr);
  EXPECT_EQ(solarHandle_.entry, nullptr);
  EXPECT_EQ(lunarHandle_.errorNumber, lunar::kErrorFileNotFound);
  EXPECT_FALSE(lunarHandle_.IsLoaded());
}

TEST_F(BindingTest, FileThatDoesNotLoadReportsErrorCode11) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("selnara_binding_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string bogus = (dir / "lunor.so").string();
  std::ofstream(bogus) << "not a shared library\n";

  lunar::BindLunarLibrary(bogus, lunarHandle_, Recorder());
  lunar::BindSolarLibrary(dir.string(), solarHandle_, Recorder());  // a directory
  std::filesystem::remove_all(dir);

  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].text, "Error Code: 11\rFilename: " + bogus);
  EXPECT_EQ(messages_[0].caption, "Error Loading DLL !");
  EXPECT_EQ(messages_[1].text, "Error Code: 11\r\nFilename: " + dir.string());
  EXPECT_EQ(lunarHandle_.errorNumber, lunar::kErrorBadFormat);
  EXPECT_EQ(lunarHandle_.entry, nullptr);
  EXPECT_EQ(solarHandle_.entry, nullptr);
}

TEST_F(BindingTest, LibraryWithoutTheEntryReportsGetProcAddressAndStaysLoaded) {
  lunar::BindLunarLibrary(SELNARA_NO_ENTRY_FIXTURE, lunarHandle_, Recorder());
  lunar::BindSolarLibrary(SELNARA_NO_ENTRY_FIXTURE, solarHandle_, Recorder());

  ASSERT_EQ(messages_.size(), 2u);
  for (const Message& m : messages_) {
    EXPECT_EQ(m.text, "Searched function not found in DLL !");
    EXPECT_EQ(m.caption, "Error in GetProcAddress !");
  }
  EXPECT_EQ(lunarHandle_.entry, nullptr);
  EXPECT_EQ(solarHandle_.entry, nullptr);
  EXPECT_TRUE(lunarHandle_.IsLoaded());
  EXPECT_TRUE(solarHandle_.IsLoaded());
  lunar::ReleaseLunarLibrary(lunarHandle_);
  EXPECT_FALSE(lunarHandle_.IsLoaded());
}

TEST_F(BindingTest, RebindingAfterAFailureBindsAgain) {
  lunar::BindLunarLibrary(SELNARA_NO_ENTRY_FIXTURE, lunarHandle_, Recorder());
  ASSERT_EQ(lunarHandle_.entry, nullptr);
  lunar::BindLunarLibrary(InBinDir("lunor.DLL"), lunarHandle_, Recorder());
  EXPECT_NE(lunarHandle_.entry, nullptr);
  EXPECT_EQ(lunarHandle_.errorNumber, 0);
  lunar::BindLunarLibrary(InBinDir("missing.so"), lunarHandle_, Recorder());
  EXPECT_EQ(lunarHandle_.entry, nullptr);
  EXPECT_FALSE(lunarHandle_.IsLoaded());
  EXPECT_EQ(messages_.size(), 2u);
}

}  // namespace
