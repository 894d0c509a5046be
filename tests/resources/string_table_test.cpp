#include "resources/strings/string_table.h"

#include <gtest/gtest.h>

namespace res {
namespace {

TEST(StringTable, KnownTexts) {
  struct Case {
    int id;
    const char* text;
  };
  const Case cases[] = {
      {1001, "total"},
      {1002, "ringf\xC3\xB6rmig"},
      {1003, " nichtzentral"},
      {1029, "Die Zahl mu\xC3\x9F zwischen %ld und %ld liegen."},
      {1041, "Warnung"},
      {1052, "\nFinsternisgebiet anzeigen ?"},
      {1068, "Ung\xC3\xBCltige Variable (nur \"t\" ist g\xC3\xBCltig) !"},
      {1113,
       "St\xC3\xA4"
       "dte-Daten wurden ge\xC3\xA4ndert. Trotzdem schlie\xC3\x9F"
       "en ?"},
      {1202, "Mitte der Finsternis"},
      {1302, "Lambert"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadString(c.id), c.text) << c.id;
  }
}

TEST(StringTable, CutsToCharactersNotBytes) {
  // "ringförmig": six characters are seven bytes; "ö" is never split.
  EXPECT_EQ(LoadString(1002, 6), "ringf\xC3\xB6");
  EXPECT_EQ(LoadString(1002, 5), "ringf");
  EXPECT_EQ(LoadString(1113, 50), LoadString(1113));  // 50 characters in 54 bytes
  EXPECT_EQ(LoadString(1001, 0), "");
  EXPECT_EQ(LoadString(1001, 100), "total");
  // The central-line header lines are loaded to 78 characters and are shorter.
  EXPECT_EQ(LoadString(1015, 78), LoadString(1015));
  EXPECT_EQ(LoadString(1014, 78).size(), LoadString(1014).size());
}

TEST(StringTable, UnknownNumbersGiveEmptyText) {
  for (const int id : {-1, 0, 999, 1000, 1042, 1050, 1299, 1303, 99999}) {
    EXPECT_EQ(LoadString(id), "") << id;
  }
}

TEST(StringTable, EveryTextIsValidUtf8) {
  for (const int id : StringNumbers()) {
    const std::string_view text = StringText(id);
    ASSERT_FALSE(text.empty()) << id;
    std::size_t i = 0;
    while (i < text.size()) {
      const auto b = static_cast<unsigned char>(text[i]);
      const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 0;
      ASSERT_NE(length, 0u) << id;
      ASSERT_LE(i + length, text.size()) << id;
      for (std::size_t k = 1; k < length; ++k) {
        ASSERT_EQ(static_cast<unsigned char>(text[i + k]) >> 6, 0x2u) << id;
      }
      i += length;
    }
  }
}

}  // namespace
}  // namespace res
