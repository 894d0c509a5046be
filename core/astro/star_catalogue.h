#pragma once
// The star catalogue file and the object records of the star chart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

// What a record stands for. Values other than these are kept but not drawn.
namespace SkyObjectKind {
constexpr std::int16_t Header = 0;  // first record of the shipped catalogue
constexpr std::int16_t Star = 1;
constexpr std::int16_t Sun = 10;
constexpr std::int16_t Moon = 11;
constexpr std::int16_t Planet = 12;
}  // namespace SkyObjectKind

// One object of the star chart: a catalogue star, or the Sun, the Moon or a
// planet placed by the chart itself.
//
// On disk a record is 56 bytes, little-endian:
//   0  float32  right ascension, hours (catalogue: epoch 2000.0; chart: of date)
//   4  float32  declination, degrees
//   8  float32  visual magnitude
//  12  10 bytes text with a leading length byte, at most 9 characters: name
//  22  32 bytes text with a leading length byte, at most 31 characters: designation
//  54  int16    kind (SkyObjectKind)
// The texts are Windows-1252 on disk and UTF-8 in memory.
struct SkyObject {
  float rightAscensionHours = 0.0F;
  float declinationDeg = 0.0F;
  float magnitude = 0.0F;
  std::string name;         // proper name, empty for most stars
  std::string designation;  // e.g. "Alp UMi", "61 Cyg", "HIP 4151"
  std::int16_t kind = SkyObjectKind::Star;
};

constexpr std::size_t kSkyObjectBytes = 56;
constexpr std::size_t kSkyObjectNameMax = 9;
constexpr std::size_t kSkyObjectDesignationMax = 31;

// The catalogue's file name; the program looks for it in its own directory.
constexpr std::string_view kStarCatalogueFileName = "starsgt5.bin";

// Decodes one 56-byte record. A length byte larger than its field allows
// (9 or 31) is taken as the field's maximum, so a damaged record can never
// reach into the next field.
SkyObject DecodeSkyObject(const std::array<std::uint8_t, kSkyObjectBytes>& bytes);

// The 56 bytes of a record; texts are converted to Windows-1252 (characters
// outside it become "?") and cut to 9 and 31 characters.
std::array<std::uint8_t, kSkyObjectBytes> EncodeSkyObject(const SkyObject& object);

// Reads a whole catalogue file into memory: size div 56 records, in file
// order; bytes after the last whole record are ignored. A file that is
// missing or cannot be read completely gives an empty catalogue.
std::vector<SkyObject> ReadStarCatalogue(const std::string& fileName);

}  // namespace astro
