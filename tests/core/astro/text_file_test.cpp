/*
 * Tests reading and writing whole text files, with UTF-8 lines in memory and Windows-1252 with CR
 * LF on disk, and the replacing of files through a temporary file that is renamed at the end. The
 * tests address files with Path and list the folder with Entries, so a temporary file left behind
 * shows up as an extra entry.
 */
#include "core/astro/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "tests/test_folder.h"

namespace astro {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public testing_support::TestFolder {
 protected:
  TextFileTest() : TestFolder("selnara_text_file_") {}
};

TEST_F(TextFileTest, WritesWindows1252WithCrLfAndReadsItBack) {
  const std::vector<std::string> lines = {"Wien;16.22;48.12", "M\xC3\xBCnchen \xE2\x82\xAC", "",
                                          "\xE6\x97\xA5"};
  ASSERT_TRUE(WriteTextLines(Path("cities.txt"), lines));
  // Each line gets its CR LF, the empty and the last one too. The final character has no
  // Windows-1252 code and is stored as "?", so the text read back differs from lines[3].
  EXPECT_EQ(*ReadFileBytes(Path("cities.txt")), "Wien;16.22;48.12\r\nM\xFCnchen \x80\r\n\r\n?\r\n");
  const auto back = ReadTextLines(Path("cities.txt"));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, (std::vector<std::string>{lines[0], lines[1], "", "?"}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"cities.txt"});
}

TEST_F(TextFileTest, ReadsLoneLineFeedsAndAnUnendedLastLine) {
  {
    std::ofstream out(Path("mixed.txt"), std::ios::binary);
    out << "a\r\nb\nc\r\rd";
  }
  const auto lines = ReadTextLines(Path("mixed.txt"));
  ASSERT_TRUE(lines);
  // A CR is dropped only directly before a line feed; the two in front of "d" belong to the text.
  EXPECT_EQ(*lines, (std::vector<std::string>{"a", "b", "c\r\rd"}));
  EXPECT_FALSE(ReadTextLines(Path("missing.txt")));
  EXPECT_FALSE(ReadFileBytes(Path("missing.txt")));
}

TEST_F(TextFileTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
  ASSERT_TRUE(WriteFileAtomically(Path("selnara.ini"), "old"));
  // The rename puts a new file in place of the old one, so the mode has to be carried over. 0640
  // differs from the 0644 that a new file gets under the common umask 022.
  ASSERT_EQ(::chmod(Path("selnara.ini").c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(Path("selnara.ini"), "new content"));
  EXPECT_EQ(*ReadFileBytes(Path("selnara.ini")), "new content");
  struct stat st {};
  ASSERT_EQ(::stat(Path("selnara.ini").c_str(), &st), 0);
  // The mask strips the file type from st_mode and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"selnara.ini"});
}

TEST_F(TextFileTest, FailedWriteLeavesNothingBehind) {
  // The target is a directory that holds a file: the rename must fail.
  fs::create_directories(dir_ / "busy");
  { std::ofstream(Path("busy/keep.txt")) << "keep"; }
  EXPECT_FALSE(WriteFileAtomically(Path("busy"), "data"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"busy"});
  // Entries shows the top level only, so the content of the directory needs its own check.
  EXPECT_EQ(*ReadFileBytes(Path("busy/keep.txt")), "keep");
  // A directory that does not exist.
  EXPECT_FALSE(WriteTextLines(Path("no/such/dir/file.txt"), {"x"}));
  EXPECT_FALSE(WriteFileAtomically("", "x"));
}

TEST_F(TextFileTest, PiecewiseWriterReplacesOnlyOnCommit) {
  ASSERT_TRUE(WriteFileAtomically(Path("picture.bmp"), "old"));
  // Pieces below, at and above the writer's buffer size.
  const std::string small(1000, 'a');
  const std::string large(200 * 1024, 'b');
  {
    AtomicFileWriter file(Path("picture.bmp"));
    ASSERT_TRUE(file.Ok());
    ASSERT_TRUE(file.Write(small));
    ASSERT_TRUE(file.Write(large));
    // Not committed: the old file stays, the temporary file goes.
  }
  EXPECT_EQ(*ReadFileBytes(Path("picture.bmp")), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"picture.bmp"});
  {
    AtomicFileWriter file(Path("picture.bmp"));
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(file.Write(small));
    ASSERT_TRUE(file.Write(large));
    ASSERT_TRUE(file.Write("end"));
    // All 100 * 1000 + 204800 + 3 = 304803 bytes have been accepted, yet readers see the old
    // content until Commit.
    EXPECT_EQ(*ReadFileBytes(Path("picture.bmp")), "old");
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(file.Write("x"));
  }
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += small;
  // Read after the writer is gone: its destructor must leave a committed file alone, and small and
  // large pieces must have kept their order.
  EXPECT_EQ(*ReadFileBytes(Path("picture.bmp")), expected + large + "end");
  EXPECT_EQ(Entries(), std::vector<std::string>{"picture.bmp"});
  // A writer that could not start does not throw; each later call just reports failure.
  AtomicFileWriter nowhere(Path("no/such/dir/picture.bmp"));
  EXPECT_FALSE(nowhere.Ok());
  EXPECT_FALSE(nowhere.Write("x"));
  EXPECT_FALSE(nowhere.Commit());
}

}  // namespace
}  // namespace astro
