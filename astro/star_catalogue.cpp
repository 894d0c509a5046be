#include "astro/star_catalogue.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <ios>

namespace astro {

namespace {

constexpr std::size_t kRaOffset = 0;
constexpr std::size_t kDecOffset = 4;
constexpr std::size_t kMagnitudeOffset = 8;
constexpr std::size_t kNameOffset = 12;
constexpr std::size_t kDesignationOffset = 22;
constexpr std::size_t kKindOffset = 54;

// Unicode code points of the Windows-1252 bytes 0x80 ... 0x9F. The five
// bytes the code page leaves undefined map to the C1 control of the same
// value, as the Windows converter does, so that they survive a round trip.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t Cp1252ToUnicode(std::uint8_t b) {
  return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char32_t{b};
}

// Next code point of a UTF-8 text; a malformed sequence yields U+FFFD and
// skips one byte.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t b0 = byte(i);
  std::size_t length = 1;
  char32_t c = b0;
  if (b0 >= 0xF0 && b0 < 0xF8) {
    length = 4;
    c = b0 & 0x07;
  } else if (b0 >= 0xE0) {
    length = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xC0) {
    length = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0x80) {
    ++i;
    return 0xFFFD;
  }
  if (length > 1) {
    if (i + length > s.size()) {
      ++i;
      return 0xFFFD;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) {
        ++i;
        return 0xFFFD;
      }
      c = (c << 6) | (byte(i + k) & 0x3F);
    }
  }
  i += length;
  return c;
}

std::uint8_t UnicodeToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<std::uint8_t>(c);
  for (std::size_t k = 0; k < kCp1252High.size(); ++k) {
    if (kCp1252High[k] == c) return static_cast<std::uint8_t>(0x80 + k);
  }
  return '?';
}

float ReadFloat(const std::array<std::uint8_t, kSkyObjectBytes>& b, std::size_t at) {
  const std::uint32_t bits = std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
                             (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
  return std::bit_cast<float>(bits);
}

void WriteFloat(std::array<std::uint8_t, kSkyObjectBytes>& b, std::size_t at, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (std::size_t k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(bits >> (8 * k));
}

std::string ReadText(const std::array<std::uint8_t, kSkyObjectBytes>& b, std::size_t at,
                     std::size_t maxChars) {
  const std::size_t length = std::min<std::size_t>(b[at], maxChars);
  std::string text;
  for (std::size_t k = 0; k < length; ++k) AppendUtf8(text, Cp1252ToUnicode(b[at + 1 + k]));
  return text;
}

void WriteText(std::array<std::uint8_t, kSkyObjectBytes>& b, std::size_t at,
               const std::string& text, std::size_t maxChars) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size() && length < maxChars;) {
    b[at + 1 + length] = UnicodeToCp1252(NextCodePoint(text, i));
    ++length;
  }
  b[at] = static_cast<std::uint8_t>(length);
}

}  // namespace

SkyObject DecodeSkyObject(const std::array<std::uint8_t, kSkyObjectBytes>& bytes) {
  SkyObject o;
  o.rightAscensionHours = ReadFloat(bytes, kRaOffset);
  o.declinationDeg = ReadFloat(bytes, kDecOffset);
  o.magnitude = ReadFloat(bytes, kMagnitudeOffset);
  o.name = ReadText(bytes, kNameOffset, kSkyObjectNameMax);
  o.designation = ReadText(bytes, kDesignationOffset, kSkyObjectDesignationMax);
  o.kind = static_cast<std::int16_t>(bytes[kKindOffset] | (bytes[kKindOffset + 1] << 8));
  return o;
}

std::array<std::uint8_t, kSkyObjectBytes> EncodeSkyObject(const SkyObject& object) {
  std::array<std::uint8_t, kSkyObjectBytes> b{};
  WriteFloat(b, kRaOffset, object.rightAscensionHours);
  WriteFloat(b, kDecOffset, object.declinationDeg);
  WriteFloat(b, kMagnitudeOffset, object.magnitude);
  WriteText(b, kNameOffset, object.name, kSkyObjectNameMax);
  WriteText(b, kDesignationOffset, object.designation, kSkyObjectDesignationMax);
  const auto kind = static_cast<std::uint16_t>(object.kind);
  b[kKindOffset] = static_cast<std::uint8_t>(kind & 0xFF);
  b[kKindOffset + 1] = static_cast<std::uint8_t>(kind >> 8);
  return b;
}

std::vector<SkyObject> ReadStarCatalogue(const std::string& fileName) {
  // Only a regular file counts: a directory of that name opens as a stream on
  // some systems and reports a nonsensical size.
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error) return {};
  const auto count = static_cast<std::size_t>(size / kSkyObjectBytes);
  if (count == 0) return {};
  std::ifstream in(fileName, std::ios::binary);
  std::vector<std::uint8_t> raw(count * kSkyObjectBytes);
  if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) {
    return {};  // unreadable or shortened meanwhile: no half catalogue
  }
  std::vector<SkyObject> objects;
  objects.reserve(count);
  std::array<std::uint8_t, kSkyObjectBytes> record{};
  for (std::size_t r = 0; r < count; ++r) {
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(r * kSkyObjectBytes),
                kSkyObjectBytes, record.begin());
    objects.push_back(DecodeSkyObject(record));
  }
  return objects;
}

}  // namespace astro
