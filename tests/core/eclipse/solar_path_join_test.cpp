// Joining the ends of the umbral limit lines to the sunrise/sunset points,
// on a small hand-made list.

#include <gtest/gtest.h>

#include "core/eclipse/solar_path.h"

namespace eclipse {
namespace {

constexpr EdgePoint kNone{kNoPoint, 0.0};

// Six steps. The first limit (slot 0) runs along latitude 10 at steps 2-4,
// the second (slot 1) along latitude 8 at steps 1-3. The horizon slots hold
// one point on each limit's extension (the one to be chosen) and a decoy
// further off, then gaps.
CentralLineList Fixture(std::int16_t type) {
  CentralLineList list;
  const EdgePoint first[6] = {kNone, kNone, {10, 0}, {10, 1}, {10, 2}, kNone};
  const EdgePoint second[6] = {kNone, {8, -1}, {8, 0}, {8, 1}, kNone, kNone};
  // Horizon points of the start of the first and the end of the second limit.
  const EdgePoint horizonA[6] = {{10, -2}, {12, -1}, kNone, kNone, {6, 2.5}, {8, 2.2}};
  // Horizon points of the start of the second and the end of the first limit.
  const EdgePoint horizonB[6] = {{8, -3}, {5, -2}, kNone, kNone, {13, 3}, {10, 3.5}};
  const bool total = shadow::IsTotal(type);
  for (int i = 0; i < 6; ++i) {
    CentralLinePoint p;
    p.shadowType = type;
    p.umbraEdge[0] = first[i];
    p.umbraEdge[1] = second[i];
    // Total steps keep the first limit's start in slot 3, annular ones in slot 2.
    p.umbraEdge[total ? 3 : 2] = horizonA[i];
    p.umbraEdge[total ? 2 : 3] = horizonB[i];
    list.points.push_back(p);
  }
  return list;
}

void ExpectPoint(const EdgePoint& got, EdgePoint want, const char* what) {
  EXPECT_EQ(got.lat, want.lat) << what;
  EXPECT_EQ(got.lon, want.lon) << what;
}

TEST(JoinUmbraLimitEnds, ExtendsBothLimitsToTheNearestHorizonPoints) {
  for (const std::int16_t type : {shadow::kTotal, shadow::kAnnular}) {
    SCOPED_TRACE(type);
    CentralLineList list = Fixture(type);
    JoinUmbraLimitEnds(list);
    const auto& p = list.points;
    // Starts: the step before each limit's first point gets the horizon point
    // on its extension; the second limit starts earlier, so the first limit's
    // joined point is carried back to step 0 as well.
    ExpectPoint(p[1].umbraEdge[0], {10, -2}, "start of first limit");
    ExpectPoint(p[0].umbraEdge[1], {8, -3}, "start of second limit");
    ExpectPoint(p[0].umbraEdge[0], {10, -2}, "first limit carried back");
    // Ends: the step after each limit's last point; the second limit ends
    // earlier and its joined point is carried forward to step 5.
    ExpectPoint(p[5].umbraEdge[0], {10, 3.5}, "end of first limit");
    ExpectPoint(p[4].umbraEdge[1], {8, 2.2}, "end of second limit");
    ExpectPoint(p[5].umbraEdge[1], {8, 2.2}, "second limit carried forward");
    // The limits themselves are untouched.
    ExpectPoint(p[2].umbraEdge[0], {10, 0}, "inner point");
    ExpectPoint(p[3].umbraEdge[1], {8, 1}, "inner point");
  }
}

TEST(JoinUmbraLimitEnds, NothingToJoinWithoutHorizonPoints) {
  CentralLineList list = Fixture(shadow::kTotal);
  for (CentralLinePoint& p : list.points) p.umbraEdge[2] = p.umbraEdge[3] = kNone;
  const CentralLineList before = list;
  JoinUmbraLimitEnds(list);
  for (std::size_t i = 0; i < list.points.size(); ++i) {
    for (int s = 0; s < 2; ++s) {
      ExpectPoint(list.points[i].umbraEdge[s], before.points[i].umbraEdge[s], "unchanged");
    }
  }
  // Lists without umbral limits and empty lists are left alone.
  CentralLineList empty;
  JoinUmbraLimitEnds(empty);
  EXPECT_TRUE(empty.points.empty());
  EXPECT_FALSE(HasUmbralPoint(empty));
  EXPECT_TRUE(HasUmbralPoint(list));
  for (CentralLinePoint& p : list.points) p.shadowType = shadow::kPartial;
  EXPECT_FALSE(HasUmbralPoint(list));
}

}  // namespace
}  // namespace eclipse
