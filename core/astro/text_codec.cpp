/*
 * Converts text between Windows-1252 and UTF-8 with a Unicode code point as the middle step. One
 * table serves both directions: indexed by byte when decoding, searched by value when encoding. A
 * length of 0 from DecodeUtf8 marks malformed input, which ends the check in IsWellFormedUtf8 but
 * costs Utf8ToCp1252 one replaced byte.
 */
#include "core/astro/text_codec.h"

#include <array>
#include <cstdint>

namespace astro {
namespace {

// Unicode of 0x80 ... 0x9F (Microsoft's code page 1252 table); the five
// undefined codes map to the C1 control of the same number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC takes this branch: its bits split into 2, 0x02 and 0x2C, giving the bytes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one well-formed UTF-8 sequence at text[i]; returns its length, or
// 0 when none starts there.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
  // The cast matters where char is signed: a byte of 0x80 or more would otherwise be negative and
  // pass as ASCII. The index i must be below text.size().
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t length;
  char32_t min;
  if (b0 < 0x80) {
    c = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    min = 0x80;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    min = 0x800;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    min = 0x10000;
    c = b0 & 0x07;
  } else {
    return 0;
  }
  // Checked before the loop so that a sequence cut off by the end of the text is not read past it.
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // min rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes require. c has
  // been written even when 0 is returned, so it counts only with a nonzero length.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char code) {
  if (code >= 0x80 && code <= 0x9F) return kHighControls[code - 0x80];
  return code;
}

int UnicodeToCp1252(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<int>(codePoint);
  }
  // U+0081 is found at index 1 and gives 0x81, but U+0080 gives -1, because byte 0x80 belongs to
  // U+20AC.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char b : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(b)));
  return out;
}

bool IsWellFormedUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(bytes, i, c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(utf8, i, c);
    if (length == 0) {
      out += '?';
      // Moving on by a single byte lets the next one start a sequence of its own: E2 41 becomes
      // "?A".
      ++i;
      continue;
    }
    const int code = UnicodeToCp1252(c);
    out += (code < 0) ? '?' : static_cast<char>(code);
    i += length;
  }
  return out;
}

}  // namespace astro
