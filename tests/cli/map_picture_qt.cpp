// selnara-cli map: the picture as PNG and BMP, the lunar night side, and the
// refusals of bad options.

#include <QImage>

#include "tests/cli/cli_test_support.h"

namespace {

using cli_test::CliDirectory;
using cli_test::CliRun;

TEST(CliMap, PngAndBmpHoldTheSamePicture) {
  CliDirectory dir;
  const std::string png = (dir.Path() / "zone.png").string();
  const std::string bmp = (dir.Path() / "zone.bmp").string();
  for (const std::string& out : {png, bmp}) {
    const CliRun run = dir.Cli({"map", "--date", "11.08.1999", "--time", "11.04", "--projection",
                                "globus", "--zoom", "1", "--center", "48,10", "--size", "640x360",
                                "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "picture\t640x360\t" + out + "\n");
  }
  const QImage a(QString::fromStdString(png));
  const QImage b(QString::fromStdString(bmp));
  ASSERT_EQ(a.size(), QSize(640, 360));
  ASSERT_EQ(b.size(), a.size());
  int differing = 0;
  int umbra = 0;  // the filled path between the umbral limits (Color_Umbra masked over the map)
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
      umbra += (a.pixel(x, y) & 0xFFFFFF) == 0xDCDCDC;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(umbra, 1000);  // the 1999 path across Europe is there
}

TEST(CliMap, LunarEclipseShadesTheNightSide) {
  CliDirectory dir;
  const std::string png = (dir.Path() / "lunar.png").string();
  const CliRun run = dir.Cli({"map", "--date", "27.07.2018", "--time", "20.22", "--lunar",
                              "--projection", "erdkarte", "--size", "720x360", "--out", png});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage img(QString::fromStdString(png));
  ASSERT_FALSE(img.isNull());
  // Color_Night (127, 127, 127) covers the hemisphere facing the Moon,
  // about half of the map.
  int night = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) night += (img.pixel(x, y) & 0xFFFFFF) == 0x7F7F7F;
  }
  EXPECT_GT(night, img.width() * img.height() / 10);
}

TEST(CliMap, BadOptionsAreRefusedBeforeAnythingIsDrawn) {
  CliDirectory dir;
  const std::vector<std::vector<std::string>> cases = {
      {"--out", "x.jpg"},
      {"--out", "x.png", "--size", "100"},
      {"--out", "x.png", "--size", "8x8"},
      {"--out", "x.png", "--zoom", "5"},
      {"--out", "x.png", "--center", "95,0"},
      {"--out", "x.png", "--projection", "mercator"},
      {"--out", "x.png", "--outlines", "0"},
  };
  for (const auto& extra : cases) {
    std::vector<std::string> args = {"map", "--date", "08.04.2024", "--time", "18.21"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = dir.Cli(args);
    EXPECT_EQ(run.status, 1) << extra[1] << " " << (extra.size() > 2 ? extra[3] : "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.png"));
  }
  const CliRun unwritable = dir.Cli({"map", "--date", "08.04.2024", "--time", "18.21", "--out",
                                     (dir.Path() / "no-such" / "x.png").string()});
  EXPECT_EQ(unwritable.status, 4) << unwritable.err;
}

}  // namespace
