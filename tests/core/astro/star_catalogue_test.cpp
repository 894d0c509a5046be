/*
 * Checks the 56-byte record format of the star catalogue from two sides. Some tests read the
 * catalogue of the source tree through ReadStarCatalogue, compare its bytes with the copy in the
 * binary directory and hold three stars against reference values. The others encode or damage
 * records in memory and decode them directly or through files in a TempDir. The build must define
 * SELNARA_SOURCE_ROOT and SELNARA_BIN_DIR.
 */
#include "core/astro/star_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using astro::SkyObject;

// The committed catalogue, and the copy the build puts next to the program.
std::string ShippedCatalogue() {
  return std::string(SELNARA_SOURCE_ROOT) + "/resources/stars/" +
         std::string(astro::kStarCatalogueFileName);
}
std::string InstalledCatalogue() {
  return std::string(SELNARA_BIN_DIR) + "/" + std::string(astro::kStarCatalogueFileName);
}

std::vector<char> FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // An iterator does not convert to char, so the braces pick the range constructor, not a list of
  // two elements.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Owns a directory with a random suffix, which keeps parallel test runs apart. Do not copy it:
// each destructor removes the whole tree.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() / ("selnara_stars_" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  // The stream closes on return, so the bytes are flushed before the caller opens the file.
  // Writing to a name again replaces its content, as the loop over random.bin does.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const auto file = (path_ / name).string();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  fs::path path() const { return path_; }

 private:
  fs::path path_;
};

// Hipparcos (ESA 1997) positions for J2000; V magnitudes of the Yale Bright
// Star Catalogue, 5th edition. The shipped file stores float32 values.
struct KnownStar {
  const char* name;
  const char* designation;
  double raHours;
  double decDeg;
  double vMag;
};
// The minus sign stands before the whole sum, so that minutes and seconds also count away from
// zero: Sirius becomes -(16 + 0.7 + 0.0161), about -16.7161.
constexpr KnownStar kKnownStars[] = {
    {"Polaris", "Alp UMi", 2.0 + 31.0 / 60 + 49.09 / 3600, 89.0 + 15.0 / 60 + 50.8 / 3600, 2.02},
    {"Sirius", "Alp CMa", 6.0 + 45.0 / 60 + 8.917 / 3600, -(16.0 + 42.0 / 60 + 58.02 / 3600),
     -1.46},
    {"Vega", "Alp Lyr", 18.0 + 36.0 / 60 + 56.336 / 3600, 38.0 + 47.0 / 60 + 1.28 / 3600, 0.03},
};
constexpr double kPositionToleranceArcsec = 1.0;
constexpr double kMagnitudeTolerance = 0.06;  // the source lists Hipparcos-based V

TEST(StarCatalogue, ShippedFileHoldsHeaderAndBrightStars) {
  const auto size = fs::file_size(ShippedCatalogue());
  const auto stars = astro::ReadStarCatalogue(ShippedCatalogue());
  ASSERT_EQ(stars.size(), size / astro::kSkyObjectBytes);
  // The reader ignores an incomplete record at the end, so the count alone would not show stray
  // bytes.
  ASSERT_EQ(size % astro::kSkyObjectBytes, 0U);
  EXPECT_GT(stars.size(), 1500U);
  EXPECT_LT(stars.size(), 1700U);

  EXPECT_EQ(stars.front().kind, astro::SkyObjectKind::Header);
  EXPECT_EQ(stars.front().name, "Selnara");
  for (std::size_t i = 1; i < stars.size(); ++i) {
    const SkyObject& s = stars[i];
    ASSERT_EQ(s.kind, astro::SkyObjectKind::Star) << i;
    EXPECT_LT(s.magnitude, 5.0F) << i;
    EXPECT_GE(s.rightAscensionHours, 0.0F) << i;
    EXPECT_LT(s.rightAscensionHours, 24.0F) << i;
    EXPECT_LE(std::fabs(s.declinationDeg), 90.0F) << i;
    EXPECT_FALSE(s.designation.empty()) << i;
  }
}

TEST(StarCatalogue, BuildCopiesTheCatalogueNextToTheProgram) {
  // FileBytes returns an empty vector for a file it cannot open, so a missing copy is caught here
  // and not reported as a difference in content.
  ASSERT_TRUE(fs::exists(InstalledCatalogue()));
  EXPECT_EQ(FileBytes(InstalledCatalogue()), FileBytes(ShippedCatalogue()));
}

TEST(StarCatalogue, KnownStarsReadBackFromShippedFile) {
  const auto stars = astro::ReadStarCatalogue(ShippedCatalogue());
  for (const KnownStar& known : kKnownStars) {
    SCOPED_TRACE(known.name);
    const SkyObject* found = nullptr;
    for (const SkyObject& s : stars) {
      if (s.name == known.name) found = &s;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->designation, known.designation);
    const double cosDec = std::cos(known.decDeg * std::numbers::pi / 180.0);
    // Hours times 15 * 3600 give arc seconds along the equator, and the cosine reduces them to arc
    // on the sky. For Polaris it is about 0.0128, so 1.5 arc seconds of right ascension count as
    // only 0.02.
    EXPECT_NEAR((found->rightAscensionHours - known.raHours) * 15.0 * 3600.0 * cosDec, 0.0,
                kPositionToleranceArcsec);
    EXPECT_NEAR((found->declinationDeg - known.decDeg) * 3600.0, 0.0, kPositionToleranceArcsec);
    EXPECT_NEAR(found->magnitude, known.vMag, kMagnitudeTolerance);
  }
}

TEST(StarCatalogue, RecordCountIsSizeDivFiftySix) {
  TempDir dir;
  EXPECT_TRUE(astro::ReadStarCatalogue(dir.Write("empty.bin", {})).empty());

  // 57 bytes: one whole record and one stray byte, which is ignored.
  SkyObject vega{18.6156F, 38.7837F, 0.03F, "Vega", "Alp Lyr", astro::SkyObjectKind::Star};
  const auto record = astro::EncodeSkyObject(vega);
  std::vector<std::uint8_t> bytes(record.begin(), record.end());
  bytes.push_back(0xAB);
  const auto one = astro::ReadStarCatalogue(dir.Write("57.bin", bytes));
  ASSERT_EQ(one.size(), 1U);
  EXPECT_EQ(one[0].name, "Vega");
  EXPECT_EQ(one[0].designation, "Alp Lyr");
  EXPECT_FLOAT_EQ(one[0].rightAscensionHours, 18.6156F);
  EXPECT_FLOAT_EQ(one[0].declinationDeg, 38.7837F);
  EXPECT_FLOAT_EQ(one[0].magnitude, 0.03F);

  // Missing files and directories give an empty catalogue, without a message.
  EXPECT_TRUE(astro::ReadStarCatalogue((dir.path() / "missing.bin").string()).empty());
  EXPECT_TRUE(astro::ReadStarCatalogue(dir.path().string()).empty());
}

// Pins the offsets: three float32 values at 0, 4 and 8, the name's length at 12 with its text from
// 13, the designation's length at 22 with its text from 23, and the kind in bytes 54 and 55.
TEST(StarCatalogue, RecordLayoutIsLittleEndianWithLengthPrefixedTexts) {
  // Sun record of the chart: RA 1.5 h (0x3FC00000), Dec -2.0 (0xC0000000),
  // magnitude -26.7, name "Sonne", kind 10 at offset 54.
  SkyObject sun{1.5F, -2.0F, -26.7F, "Sonne", "", astro::SkyObjectKind::Sun};
  const auto b = astro::EncodeSkyObject(sun);
  EXPECT_EQ(b[0], 0x00);
  // Low byte first, 0x3FC00000 is stored as 00 00 C0 3F, so the two bytes that are not zero come
  // last.
  EXPECT_EQ(b[2], 0xC0);
  EXPECT_EQ(b[3], 0x3F);
  EXPECT_EQ(b[7], 0xC0);
  EXPECT_EQ(b[12], 5);
  EXPECT_EQ(std::string(b.begin() + 13, b.begin() + 18), "Sonne");
  EXPECT_EQ(b[22], 0);
  EXPECT_EQ(b[54], 10);
  EXPECT_EQ(b[55], 0);

  // Texts are Windows-1252 on disk: "ä" is one byte 0xE4, "€" is 0x80; too long
  // texts are cut to 9 and 31 characters.
  SkyObject german{0, 0, 0, "Mäßig€", std::string(40, 'x'), -2};
  const auto g = astro::EncodeSkyObject(german);
  // The length counts stored bytes, not UTF-8 bytes: the name takes ten bytes in memory but six
  // here, which puts the euro sign at 13 + 5 = 18.
  EXPECT_EQ(g[12], 6);
  EXPECT_EQ(g[14], 0xE4);
  EXPECT_EQ(g[15], 0xDF);
  EXPECT_EQ(g[18], 0x80);
  EXPECT_EQ(g[22], 31);
  const SkyObject back = astro::DecodeSkyObject(g);
  EXPECT_EQ(back.name, "Mäßig€");
  EXPECT_EQ(back.designation, std::string(31, 'x'));
  EXPECT_EQ(back.kind, -2);  // other kinds are kept as they are
}

TEST(StarCatalogue, DamagedRecordsStayInsideTheirFields) {
  std::mt19937 random(20260101);
  std::uniform_int_distribution<int> byte(0, 255);
  TempDir dir;
  for (int round = 0; round < 50; ++round) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(random() % 600));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    // Forces the first name length far past its field. The minimum keeps the index inside short
    // inputs: with 5 bytes, byte 4 is set instead.
    if (!bytes.empty()) bytes[std::min<std::size_t>(12, bytes.size() - 1)] = 255;
    const auto objects = astro::ReadStarCatalogue(dir.Write("random.bin", bytes));
    ASSERT_EQ(objects.size(), bytes.size() / astro::kSkyObjectBytes);
    for (const SkyObject& o : objects) {
      // Each Windows-1252 byte becomes at most three UTF-8 bytes.
      EXPECT_LE(o.name.size(), 3 * astro::kSkyObjectNameMax);
      EXPECT_LE(o.designation.size(), 3 * astro::kSkyObjectDesignationMax);
    }
  }
  std::array<std::uint8_t, astro::kSkyObjectBytes> raw{};
  raw[12] = 200;  // length byte far beyond the 9 characters of the field
  for (std::size_t k = 13; k < 22; ++k) raw[k] = 'N';
  // The second length is read at its fixed offset, not behind the 200 bytes claimed by the first,
  // so the designation survives the damage.
  raw[22] = 3;
  raw[23] = 'D';
  raw[24] = 'e';
  raw[25] = 's';
  const SkyObject o = astro::DecodeSkyObject(raw);
  EXPECT_EQ(o.name, "NNNNNNNNN");
  EXPECT_EQ(o.designation, "Des");
}

}  // namespace
