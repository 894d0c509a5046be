/*
 * Converts between the 56-byte records of the star catalogue and SkyObject values, and loads a
 * whole file of them. ReadStarCatalogue fetches all complete records in one read and passes them
 * one by one to DecodeSkyObject. EncodeSkyObject is the reverse path; both directions use the same
 * offsets, so moving a field changes the file format for reading and writing alike.
 */
#include "core/astro/star_catalogue.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <ios>
#include <string_view>

#include "core/astro/text_codec.h"

namespace astro {

namespace {

// Each text field takes its length byte plus its maximum: 12 + 1 + 9 = 22, 22 + 1 + 31 = 54, and
// the two bytes of the kind end the record at 56.
constexpr std::size_t kRaOffset = 0;
constexpr std::size_t kDecOffset = 4;
constexpr std::size_t kMagnitudeOffset = 8;
constexpr std::size_t kNameOffset = 12;
constexpr std::size_t kDesignationOffset = 22;
constexpr std::size_t kKindOffset = 54;

float ReadFloat(const std::array<std::uint8_t, kSkyObjectBytes>& b, std::size_t at) {
  // Built by shifts, so the result does not depend on the byte order of the machine: 00 00 80 3F
  // gives 0x3F800000, which is 1.0.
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
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(b.data() + at + 1), length));
}

void WriteText(std::array<std::uint8_t, kSkyObjectBytes>& b, std::size_t at,
               const std::string& text, std::size_t maxChars) {
  const std::string bytes = Utf8ToCp1252(text);
  // The cut comes after the conversion, when each character is one byte, so it cannot split a
  // UTF-8 sequence.
  const std::size_t length = std::min(bytes.size(), maxChars);
  std::copy_n(bytes.begin(), length, b.begin() + static_cast<std::ptrdiff_t>(at + 1));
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
  // FF FF is combined to 65535 as an int; the cast makes it -1.
  o.kind = static_cast<std::int16_t>(bytes[kKindOffset] | (bytes[kKindOffset + 1] << 8));
  return o;
}

std::array<std::uint8_t, kSkyObjectBytes> EncodeSkyObject(const SkyObject& object) {
  // Zeroed first, because WriteText leaves the bytes behind a short text untouched.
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
  // One test covers both a failed open and a short read, since either leaves the stream in a
  // failed state.
  if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) {
    return {};  // unreadable or shortened meanwhile: no half catalogue
  }
  std::vector<SkyObject> objects;
  objects.reserve(count);
  std::array<std::uint8_t, kSkyObjectBytes> record{};
  for (std::size_t r = 0; r < count; ++r) {
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(r * kSkyObjectBytes), kSkyObjectBytes,
                record.begin());
    objects.push_back(DecodeSkyObject(record));
  }
  return objects;
}

}  // namespace astro
