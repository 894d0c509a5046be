/*
 * Checks text and path helpers with literal inputs and expected outputs. The first three tests are
 * pure string work and need nothing around them. The last one looks at the file system: it takes
 * the running program's directory and expects the test binary to lie in it.
 */
#include "core/astro/text_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace astro {
namespace {

TEST(TextUtils, CaseBlanksAndCommas) {
  EXPECT_EQ(UpperCaseText("abc xyz 09 \xC3\xA4"), "ABC XYZ 09 \xC3\xA4");  // only ASCII letters
  EXPECT_EQ(RemoveBlanks(" 1 2  3 "), "123");
  struct Case {
    const char* in;
    const char* out;
  };
  // A text that already holds a point stays as it is, commas included: "1,5.2" is unchanged, while
  // "1,2,3" has both commas replaced.
  const Case cases[] = {
      {"1,5", "1.5"}, {"1,2,3", "1.2.3"}, {"1,5.2", "1,5.2"}, {"1.5", "1.5"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(DecimalCommaToPoint(c.in), c.out) << c.in;
}

TEST(TextUtils, MarkupEscaped) {
  EXPECT_EQ(MarkupEscaped(R"(a<b>&"c" 'd' ä)"), "a&lt;b&gt;&amp;&quot;c&quot; 'd' ä");
  // An ampersand is escaped even where it already starts an entity, so escaping twice changes the
  // text again.
  EXPECT_EQ(MarkupEscaped("&amp;"), "&amp;amp;");
  EXPECT_EQ(MarkupEscaped(""), "");
}

TEST(TextUtils, DirectoryAndExtension) {
  EXPECT_EQ(DirectoryPart("/home/user/cities.txt"), "/home/user/");
  EXPECT_EQ(DirectoryPart("cities.txt"), "");
  EXPECT_EQ(DirectoryPart("C:\\SELNARA\\selnara.ini"), "C:\\SELNARA\\");
  EXPECT_EQ(DirectoryPart("/"), "/");

  struct Case {
    const char* name;
    const char* extension;
    const char* rest;
  };
  const Case cases[] = {{"cities.txt", "txt", "cities"},
                        {"a.b.c", "c", "a.b"},
                        {"noext", "", "noext"},
                        {"/dir.d/file", "", "/dir.d/file"},
                        {"/dir.d/file.bmp", "bmp", "/dir.d/file"},
                        {"trailing.", "", "trailing"}};
  for (const Case& c : cases) {
    // SplitExtension shortens its argument in place, so each case needs its own string. The dot
    // goes too, even when the extension is empty: "trailing." leaves "trailing".
    std::string name = c.name;
    EXPECT_EQ(SplitExtension(name), c.extension) << c.name;
    EXPECT_EQ(name, c.rest) << c.name;
  }
}

TEST(TextUtils, ProgramDirectoryAndFileExists) {
  const std::string dir = ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(std::filesystem::equivalent(dir, SELNARA_BIN_DIR));
  EXPECT_TRUE(FileExists(dir + "astro_tests"));
  EXPECT_FALSE(FileExists(dir));  // a directory is no file
  EXPECT_FALSE(FileExists(dir + "no such file"));
  EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace astro
