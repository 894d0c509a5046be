// The selection bits, the marks and the composition loop of the map of
// several solar eclipses, on the delivered lunar library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "core/eclipse/several_eclipses.h"
#include "tests/core/eclipse/local_test_support.h"

namespace eclipse {
namespace {

using local_test::BindLunor;
using local_test::LunorMoon;

TEST(SelectionBits, SizeLimitAndModes) {
  EXPECT_FALSE(SelectionBits::Create(SelectionBits::kTooManyBits));
  ASSERT_TRUE(SelectionBits::Create(SelectionBits::kTooManyBits - 1));
  std::optional<SelectionBits> empty = SelectionBits::Create(0);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->Test(0));
  EXPECT_FALSE(empty->Change(0, SelectionBits::Mode::kSet));
  EXPECT_EQ(empty->Count(), 0U);

  std::optional<SelectionBits> bits = SelectionBits::Create(17);
  ASSERT_TRUE(bits);
  struct Step {
    std::size_t bit;
    SelectionBits::Mode mode;
    bool state;
    std::uint32_t count;
  };
  using M = SelectionBits::Mode;
  const Step steps[] = {
      {0, M::kSet, true, 1},    {0, M::kSet, true, 1},     {16, M::kToggle, true, 2},
      {7, M::kToggle, true, 3}, {8, M::kClear, false, 3},  {7, M::kToggle, false, 2},
      {0, M::kClear, false, 1}, {17, M::kSet, false, 1},   {1000, M::kToggle, false, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.bit);
    EXPECT_EQ(bits->Change(s.bit, s.mode), s.state);
    EXPECT_EQ(bits->Test(s.bit), s.state);
    EXPECT_EQ(bits->Count(), s.count);
  }
  EXPECT_TRUE(bits->Test(16));
  EXPECT_FALSE(bits->Test(15));
}

EclipseEntry Marked(int x, int y) {
  EclipseEntry e{1999, 8, 11, 1104, kSolarTotal};
  e.markX = static_cast<std::int16_t>(x);
  e.markY = static_cast<std::int16_t>(y);
  e.longestDuration = 223;
  return e;
}

TEST(SeveralEclipsesMarks, NearestWithinTheHitDistance) {
  EclipseList list;
  ASSERT_TRUE(list.Append(EclipseEntry{2001, 6, 21, 1204, kSolarTotal}));  // no mark
  ASSERT_TRUE(list.Append(Marked(100, 100)));
  ASSERT_TRUE(list.Append(Marked(104, 100)));
  ASSERT_TRUE(list.Append(Marked(0, 0)));  // the corner pixel is a place on the map
  struct Case {
    int x, y;
    std::optional<std::size_t> found;
  };
  const Case cases[] = {
      {100, 100, 1}, {102, 100, 1},  // equally far from both: the first
      {103, 100, 2}, {104, 104, 2},  // 16 < 20
      {100, 104, 1}, {96, 98, std::nullopt},  // 16 + 4 = 20: not a hit
      {0, 0, 3},     {-1, -1, 3},  // the entry without a mark is never found
      {200, 200, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(NearestMark(list, c.x, c.y), c.found);
  }
  EXPECT_FALSE(HasMark(list[0]));
  EXPECT_EQ(MarkStatusText(list[1]), "11.08.1999, ET:11.04, total max.Dauer: 2.23");

  ClearMarks(list);
  for (const EclipseEntry& e : list) {
    EXPECT_FALSE(HasMark(e));
    EXPECT_EQ(e.longestDuration, kNoDuration);
  }
  EXPECT_EQ(NearestMark(list, 100, 100), std::nullopt);
}

TEST(SeveralEclipsesRows, UmbralRowsAndTheKindButtons) {
  EclipseList list;
  for (std::int16_t kind : {kSolarPartial, kSolarAnnular, kSolarTotal, kSolarPartial, kSolarHybrid,
                            kSolarAnnularNonCentral, kSolarTotalNonCentral, kSolarHybridNonCentral}) {
    ASSERT_TRUE(list.Append(EclipseEntry{2000, 1, 1, 0, kind}));
  }
  EXPECT_EQ(UmbralRows(list), (std::vector<std::size_t>{1, 2, 4, 5, 6, 7}));
  std::vector<std::size_t> annular, total;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (IsAnnularKind(list[i])) annular.push_back(i);
    if (IsTotalKind(list[i])) total.push_back(i);
  }
  EXPECT_EQ(annular, (std::vector<std::size_t>{1, 5}));
  EXPECT_EQ(total, (std::vector<std::size_t>{2, 4, 6, 7}));
}

// A picture that only records: the pixel of a place is its longitude and
// colatitude in tenths of a degree, none west of 100 degrees W (the Pacific).
class RecordingPicture : public SeveralEclipsesPicture {
 public:
  bool DrawPath(const CentralLineList& list) override {
    drawnPoints.push_back(list.points.size());
    return drawnPoints.size() != stopAfter;
  }
  std::optional<Pixel> PixelOf(double latDeg, double lonDeg) const override {
    if (lonDeg < -100) return std::nullopt;
    return Pixel{static_cast<int>(astro::Round((lonDeg + 180) * 10)), static_cast<int>(astro::Round((90 - latDeg) * 10))};
  }
  void EntryDone(const CentralLineList&) override { ++done; }

  std::vector<std::size_t> drawnPoints;
  std::size_t stopAfter = 0;
  int done = 0;
};

class SeveralEclipsesCompose : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BindLunor());
    setup_.routines.moon = LunorMoon();
    // 1999 Aug 11 total (eastern hemisphere), 2017 Aug 21 total (western),
    // 2022 Oct 25 partial, 2009 Jul 22 total.
    for (const EclipseEntry& e : {EclipseEntry{1999, 8, 11, 1104, kSolarTotal},
                                  EclipseEntry{2017, 8, 21, 1826, kSolarTotal},
                                  EclipseEntry{2022, 10, 25, 1101, kSolarPartial},
                                  EclipseEntry{2009, 7, 22, 235, kSolarTotal}}) {
      ASSERT_TRUE(list_.Append(e));
    }
  }

  // The path of entry i as the loop computes it.
  CentralLineList PathOf(std::size_t i, double& longest) const {
    const EclipseEntry& e = list_[i];
    CentralLineList path;
    path.step = kStep;
    path.partialPhases = false;
    astro::CalendarDate date{e.day, e.month, e.year};
    double hours = astro::FromPacked(e.time / 100.0);
    SilentProgress progress;
    longest = ComputeSolarPath(setup_, date, hours, kDeltaT, path, progress);
    return path;
  }

  // The loop over the fixture's list with the selected entries.
  SeveralEclipsesResult Compose(const SelectionBits& bits, PathProgress& progress,
                                SeveralEclipsesPicture& picture) {
    CentralLineList list;
    astro::CalendarDate date{};
    double hours = 0;
    return ComposeSeveralEclipses(setup_, list_, bits, {kStep, kDeltaT}, date, hours, list, progress,
                                  picture);
  }

  static constexpr double kStep = 1.0;
  static constexpr double kDeltaT = 65.0 / 3600.0;
  SolarPathSetup setup_;
  EclipseList list_;
};

TEST_F(SeveralEclipsesCompose, MarksAtTheSecondPointAndDurations) {
  std::optional<SelectionBits> bits = SelectionBits::Create(list_.size());
  ASSERT_TRUE(bits);
  for (std::size_t i : {0, 1, 2, 3}) bits->Change(i, SelectionBits::Mode::kSet);
  bits->Change(3, SelectionBits::Mode::kClear);
  list_[3].markX = 5;  // an old mark of an unselected entry goes
  list_[3].markY = 5;
  RecordingPicture picture;
  SilentProgress progress;
  const SeveralEclipsesResult r = Compose(*bits, progress, picture);
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(r.computed, 3U);
  EXPECT_EQ(r.drawn, 2U);  // the partial eclipse yields no path without its partial phases
  EXPECT_EQ(picture.done, 3);

  double longest = 0;
  const CentralLineList august1999 = PathOf(0, longest);
  ASSERT_GT(august1999.points.size(), 2U);
  const auto mark = picture.PixelOf(august1999.points[1].centerLat, august1999.points[1].centerLon);
  ASSERT_TRUE(mark);
  EXPECT_EQ(list_[0].markX, mark->x);
  EXPECT_EQ(list_[0].markY, mark->y);
  EXPECT_EQ(list_[0].longestDuration, astro::Round(100 * longest));

  // 2017: drawn, its second point in the northern Pacific is off this
  // picture: a duration but no mark.
  EXPECT_FALSE(HasMark(list_[1]));
  EXPECT_GT(list_[1].longestDuration, 200);
  EXPECT_FALSE(HasMark(list_[2]));
  EXPECT_EQ(list_[2].longestDuration, kNoDuration);
  EXPECT_FALSE(HasMark(list_[3]));
}

TEST_F(SeveralEclipsesCompose, StopsAtThePictureOrAtAbbrechen) {
  std::optional<SelectionBits> bits = SelectionBits::Create(list_.size());
  ASSERT_TRUE(bits);
  for (std::size_t i : {0, 1, 3}) bits->Change(i, SelectionBits::Mode::kSet);
  {
    RecordingPicture picture;
    picture.stopAfter = 1;
    SilentProgress progress;
    const SeveralEclipsesResult r = Compose(*bits, progress, picture);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.computed, 1U);
    EXPECT_TRUE(HasMark(list_[0]));  // what was drawn stays, with its mark
    EXPECT_EQ(list_[1].longestDuration, kNoDuration);
  }
  {
    RecordingPicture picture;
    SilentProgress progress;
    progress.RequestStop();
    const SeveralEclipsesResult r = Compose(*bits, progress, picture);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.computed, 0U);
    EXPECT_TRUE(picture.drawnPoints.empty());
    EXPECT_FALSE(HasMark(list_[0]));
  }
}

}  // namespace
}  // namespace eclipse
