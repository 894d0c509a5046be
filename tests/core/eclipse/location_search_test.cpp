// The search for the next deep solar eclipse at a place, through the lunar
// library. Expected eclipses from the published path maps: F. Espenak and
// J. Meeus, "Five Millennium Canon of Solar Eclipses" (NASA/TP-2006-214141):
// the total eclipse of 1999 Aug 11 crossed Stuttgart, that of 2024 Apr 8
// Dallas, and no earlier eclipse of the searched years covered either place
// to 98 % (Dallas saw about 75 % in 2017).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "core/eclipse/location_search.h"
#include "tests/core/eclipse/local_test_support.h"

namespace eclipse {
namespace {

using namespace local_test;

// Runs the location search against a scripted host and checks what it reports, what it returns and
// how it ends. The host records the texts, questions and eclipses it is handed, and its answer and
// stop settings decide whether the search accepts, goes on or breaks off. Each search test builds
// its own state, list, host and request, so no recorded data carries over from one run to the
// next. The last test calls the Delta-T and question text helpers directly, without the lunar
// library.
class RecordingHost : public LocationSearchHost {
 public:
  void SetText(int control, const std::string& text) override {
    // Texts for other controls are dropped, so that dates.back() is the last date written to this
    // one field.
    if (control == 241) dates.push_back(text);
  }
  bool StopRequested() const override { return stop; }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    // The flag goes up while the question is still open, so a declined search ends after this one
    // proposal instead of running on to later eclipses.
    if (stopOnQuestion) stop = true;
    return answer;
  }
  void PumpOne() override {
    ++pumps;
    // Zero switches this limit off. With 3, the third call raises the flag, and it stays up
    // because nothing here lowers it.
    if (stopAfterPumps > 0 && pumps >= stopAfterPumps) stop = true;
  }
  void CloseProgress() override { ++closed; }
  void ShowSolarEclipse(const astro::CalendarDate& date, double etHours,
                        double deltaTHours) override {
    shown.push_back({date, etHours});
    shownDeltaT = deltaTHours;
  }

  bool answer = true;
  bool stop = false;
  bool stopOnQuestion = false;
  int stopAfterPumps = 0;
  int pumps = 0;
  int closed = 0;
  std::vector<std::string> dates;
  std::vector<std::string> questions;
  std::vector<astro::DateAndHours> shown;
  double shownDeltaT = 0;
};

class LocationSearch : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no search runs without the
  // bound library.
  void SetUp() override { ASSERT_TRUE(BindLunor()); }
};

TEST_F(LocationSearch, FindsTheFirstDeepEclipseAtAPlace) {
  const struct {
    const char* place;
    double lat, lon;
    int startYear;
    astro::CalendarDate expected;
  } cases[] = {
      {"Stuttgart", 48.7758, 9.1829, 1990, {11, 8, 1999}},
      {"Dallas", 32.7767, -96.7970, 2000, {8, 4, 2024}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    LocalState state = MakeState();
    EclipseList list;
    RecordingHost host;
    LocationSearchRequest request;
    request.latitude = c.lat;
    request.longitude = c.lon;
    request.startYear = c.startYear;
    const LocationSearchResult r = RunLocationSearch(state, list, request, host);
    ASSERT_TRUE(r.accepted);
    const std::string dateText = astro::FormatDate(c.expected);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "Sonnenfinsternis gefunden:" + dateText + "\nFinsternisgebiet anzeigen ?");
    EXPECT_EQ(r.entry.day, c.expected.day);
    EXPECT_EQ(r.entry.month, c.expected.month);
    EXPECT_EQ(r.entry.year, c.expected.year);
    EXPECT_GE(r.obscuration, 98.0);
    // The count includes eclipses that were passed over without a question: more than one was
    // examined, yet only one was proposed.
    EXPECT_GT(r.examined, 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].date, c.expected);
    // The entry holds its time as packed hours and minutes times 100: 1830 becomes 18.30, which
    // unpacks to 18.5 hours.
    EXPECT_NEAR(host.shown[0].hours, astro::FromPacked(r.entry.time / 100.0), 1e-12);
    // The rule yields seconds and the host receives hours, hence the division by 3600. It is
    // evaluated at the date and time of the eclipse shown, not at the start year.
    EXPECT_NEAR(
        host.shownDeltaT,
        astro::BuiltInDeltaT(astro::CenturiesFromDate(c.expected, host.shown[0].hours)) / 3600.0,
        1e-12);
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(state.clock.date, c.expected);  // left at the accepted eclipse (ET)
    EXPECT_DOUBLE_EQ(state.place.latitude, c.lat);
    EXPECT_EQ(host.dates.back(), dateText);
  }
}

TEST_F(LocationSearch, DecliningKeepsSearchingUntilStopped) {
  LocalState state = MakeState();
  EclipseList list;
  RecordingHost host;
  host.answer = false;
  host.stopOnQuestion = true;
  LocationSearchRequest request;
  request.latitude = 32.7767;
  request.longitude = -96.7970;
  request.startYear = 2000;
  const LocationSearchResult r = RunLocationSearch(state, list, request, host);
  EXPECT_FALSE(r.accepted);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(host.closed, 1);
  // The result keeps the last eclipse examined even when it was declined, so entry is filled
  // although accepted is false.
  EXPECT_EQ(r.entry.year, 2024);
}

// Minimum 0 proposes the first eclipse with an umbral phase anywhere, even
// one that is not seen at the place at all (0 >= 0).
TEST_F(LocationSearch, MinimumZeroProposesTheFirstUmbralEclipse) {
  LocalState state = MakeState();
  EclipseList list;
  RecordingHost host;
  LocationSearchRequest request;
  request.latitude = 32.7767;
  request.longitude = -96.7970;
  request.startYear = 2000;
  request.minObscuration = 0;
  const LocationSearchResult r = RunLocationSearch(state, list, request, host);
  ASSERT_TRUE(r.accepted);
  EXPECT_EQ(host.questions.at(0),
            "Sonnenfinsternis gefunden:21.06.2001\nFinsternisgebiet anzeigen ?");
  // Exactly zero: the proposed eclipse does not touch the Sun at this place, and it still passes
  // the threshold.
  EXPECT_EQ(r.obscuration, 0.0);
  EXPECT_EQ(r.examined, 1);
}

TEST_F(LocationSearch, StopFlagEndsTheSearchAtAnyYear) {
  for (int startYear : {-5000, 2000, 9000}) {
    SCOPED_TRACE(startYear);
    LocalState state = MakeState();
    EclipseList list;
    RecordingHost host;
    host.stopAfterPumps = 3;
    LocationSearchRequest request;
    request.latitude = 0;
    request.longitude = 0;
    request.startYear = startYear;
    // The host would answer yes to a proposal, so the high threshold helps to keep the run going
    // until the stop flag ends it.
    request.minObscuration = 100;
    const LocationSearchResult r = RunLocationSearch(state, list, request, host);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(host.closed, 1);
    EXPECT_GE(r.examined, 1);
    // The flag rises at the third pump, which bounds the eclipses examined by then to three.
    EXPECT_LE(r.examined, 3);
    // The lower bound leaves room for an entry from the year before the start year.
    EXPECT_GE(r.entry.year, startYear - 1);
    EXPECT_LT(r.entry.year, startYear + 10);
  }
}

TEST(LocationSearchDeltaT, LinearModelAndFieldTexts) {
  LocationSearchRequest request;
  request.automaticDeltaT = false;
  request.startYear = 1900;
  request.deltaTStartSeconds = 60;
  request.deltaTChangePerYear = 0.5;
  EclipseEntry entry;
  entry.year = 2000;
  entry.month = 6;
  entry.day = 1;
  // 60 s + 0.5 s per year * (2000 - 1900) = 110 s. Only the calendar year counts: the first of
  // June adds no fraction of a year.
  EXPECT_DOUBLE_EQ(SearchDeltaTHours(astro::DeltaTRule(), request, entry, 12.0) * 3600.0, 110.0);

  request.automaticDeltaT = true;
  // The linear values 60 and 0.5 are still set in the request, and the automatic mode must ignore
  // them.
  EXPECT_NEAR(SearchDeltaTHours(astro::DeltaTRule(), request, entry, 12.0) * 3600.0,
              astro::BuiltInDeltaT(astro::CenturiesFromDate({1, 6, 2000}, 12.0)), 1e-9);

  // 1 January 2000: T = 0.99998631, 60.26 s; a century later 124.28 s.
  const DeltaTFields f = DeltaTFieldsForYear(astro::DeltaTRule(), 2000);
  EXPECT_EQ(f.startValue, "    60");
  // The change is the difference over a century divided by 100: (124.28 - 60.26) / 100 = 0.64,
  // shown as 0.6.
  EXPECT_EQ(f.changePerYear, "    0.6");
  // A rule handed in (the user's formula) takes the built-in one's place.
  const astro::DeltaTRule linear([](double t) { return 100.0 + 20.0 * t; });
  EXPECT_NEAR(SearchDeltaTHours(linear, request, entry, 12.0) * 3600.0,
              100.0 + 20.0 * astro::CenturiesFromDate({1, 6, 2000}, 12.0), 1e-9);
  const DeltaTFields g = DeltaTFieldsForYear(linear, 2000);
  // At T = 0.99998631 the formula gives 100 + 20 * T = 119.9997, which rounds to 120. Its slope of
  // 20 s per century makes 0.2 s per year.
  EXPECT_EQ(g.startValue, "   120");
  EXPECT_EQ(g.changePerYear, "    0.2");
  // The date text is cut after 20 characters, here just behind the blank that follows "more", and
  // that blank stays in front of the line break.
  EXPECT_EQ(FoundQuestionText("11.08.1999 and more than twenty"),
            "Sonnenfinsternis gefunden:11.08.1999 and more \nFinsternisgebiet anzeigen ?");
}

}  // namespace
}  // namespace eclipse
