#include "core/astro/text_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace astro {
namespace {

TEST(TextCodec, AllCodesRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(b));
    EXPECT_EQ(UnicodeToCp1252(c), b) << b;
  }
}

TEST(TextCodec, KnownCharacters) {
  struct Case {
    unsigned char code;
    const char* utf8;
  };
  const Case cases[] = {
      {0x41, "A"},
      {0x80, "\xE2\x82\xAC"},  // euro sign
      {0x81, "\xC2\x81"},
      {0x8D, "\xC2\x8D"},
      {0x8F, "\xC2\x8F"},
      {0x90, "\xC2\x90"},
      {0x9D, "\xC2\x9D"},  // undefined codes: C1 controls
      {0x84, "\xE2\x80\x9E"},
      {0x96, "\xE2\x80\x93"},
      {0x9F, "\xC5\xB8"},
      {0xB0, "\xC2\xB0"},
      {0xB4, "\xC2\xB4"},
      {0xDF, "\xC3\x9F"},
      {0xE4, "\xC3\xA4"},
      {0xFF, "\xC3\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), std::string(1, static_cast<char>(c.code)));
  }
}

TEST(TextCodec, CharactersWithoutCodeAndMalformedUtf8) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  };
  const Case cases[] = {
      {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},  // two CJK characters
      {"\xC2\x80", "?"},                   // U+0080 has no code
      {"\xF0\x9F\x98\x80x", "?x"},         // a character beyond the BMP
      {"\xC3", "?"},                       // truncated at the end
      {"\xC3(", "?("},                     // missing continuation byte
      {"\xE2\x82", "??"},                  // truncated three-byte form
      {"\xC0\xAF", "??"},                  // overlong "/"
      {"\xED\xA0\x80", "???"},             // surrogate
      {"\xF4\x90\x80\x80", "????"},        // above U+10FFFF
      {"\x80", "?"},                       // stray continuation byte
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\xFC\xDF"
       "e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  }
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes(random() % 16, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    const std::string out = Utf8ToCp1252(bytes);
    ASSERT_LE(out.size(), bytes.size());
    // Whatever came in, the result is valid Windows-1252 that decodes again.
    ASSERT_EQ(Utf8ToCp1252(Cp1252ToUtf8(out)), out);
  }
}

}  // namespace
}  // namespace astro
