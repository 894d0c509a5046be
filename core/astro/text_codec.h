#pragma once
// Windows-1252 <-> UTF-8. Files the program reads and writes as text are
// Windows-1252; inside the program texts are UTF-8.
//
// All 256 codes are mapped: the 27 printable codes of 0x80 ... 0x9F to their
// Unicode characters, the five codes Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) to the control characters U+0081 etc., every
// other code to the code point of the same number. Converting back is exact
// for every character that has a code; any other character becomes "?".

#include <string>
#include <string_view>

namespace astro {

// Unicode code point of a Windows-1252 code.
char32_t Cp1252ToUnicode(unsigned char code);

// Windows-1252 code of a code point, or -1 when it has none.
int UnicodeToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view bytes);

// True when the bytes are well-formed UTF-8 throughout (as defined for
// Utf8ToCp1252 below).
bool IsWellFormedUtf8(std::string_view bytes);

// Malformed UTF-8 (a stray or missing continuation byte, an overlong form, a
// surrogate, a value above U+10FFFF) gives one "?" per byte that does not
// start a well-formed sequence.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace astro
