/*
 * Checks the city report at three levels: the text of a single line, the filter that decides which
 * cities stay, and whole runs with several threads. The layout tests need no ephemeris: they feed
 * fixed texts to CityReportLine and compare the written bytes with stored files. The run tests
 * share one central line, computed once for the fixture, and place cities around it. Their
 * reference comes from Circumstances, called city after city in collection order, and a CityReport
 * stepped to its end must give the same lines. A failure in the layout tests therefore points to
 * formatting, one in the run tests alone to computation, order or filtering.
 */
#include "core/program/city_report.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/core/eclipse/local_test_support.h"
#include "tests/core/program/result_test_support.h"

namespace app {
namespace {

using namespace result_test;
namespace lt = eclipse::local_test;

using Texts = std::array<std::string, 6>;

// The cities and texts of tests/data/results/city_report*.txt, in
// collection order. W = 12 ("Sankt Pölten"): "Wien" gets 8 blanks.
struct LayoutCity {
  City city;
  Texts texts;
};
// South is negative and east positive, in decimal degrees, as the Sydney entry shows. Fields other
// than these three keep the defaults of City.
City Place(std::string name, double latitude, double longitude) {
  City c;
  c.name = std::move(name);
  c.latitude = latitude;
  c.longitude = longitude;
  return c;
}
// Must stay above kLayoutCities, which copies it while the globals of this file are initialised in
// order of definition.
const Texts kPartial = {"10.01.02", " ------ ", " ------ ", "12.03.04", "11.02.03", " 88.1 %"};
// The names are chosen for their difficulties: the first holds characters with a meaning in HTML,
// the second a letter outside ASCII that must count as one character in the width. Sydney adds a
// southern latitude and a three-digit longitude.
const std::vector<LayoutCity> kLayoutCities = {
    {Place("A&B <x> \"q\"", 52.5167, 13.4), kPartial},
    {Place("Sankt Pölten", 48.2, 15.6333),
     {"17.23.34", "18.40.56", "18.45.03", "20.02.57", "18.43.00", "  4.06"}},
    {Place("Sydney", -33.8667, 151.2),
     {"07.00.00", " ------ ", " ------ ", "07.00.00", "07.00.00", "  0.0 %"}},
    {Place("Wien", 48.2, 16.3667), kPartial},
};

TEST(CityReportLayout, PlainAndHtmlLinesByteForByte) {
  CityCollection cities;
  for (const LayoutCity& c : kLayoutCities) cities.Insert(c.city);
  // The width comes from the whole collection, so every line is padded to the same longest name.
  const std::size_t width = ReportNameWidth(cities);
  EXPECT_EQ(width, 12u);
  for (const bool html : {false, true}) {
    std::vector<std::string> lines;
    for (const LayoutCity& c : kLayoutCities) {
      lines.push_back(CityReportLine(c.city, c.texts, width, html));
    }
    const std::string bytes = Written(lines);
    EXPECT_EQ(bytes, Expected(html ? "city_report.html.txt" : "city_report.txt"));
    // Ties the html flag to the table markup directly: cells must appear with it and be absent
    // without it.
    EXPECT_EQ(bytes.find("<td>") != std::string::npos, html);
  }
}

// Width 45 would ask for 42 blanks after "Ulm", but only 30 are given, plus one separator, which
// makes the 31 in the expected text. Latitude 48.4 follows in seven columns as degrees and
// minutes: 0.4 * 60 = 24, so "  48.24".
TEST(CityReportLayout, PaddingStopsAtThirtyBlanksAndTextsAtThirtyCharacters) {
  const City shortName = Place("Ulm", 48.4, 10.0);
  const std::string line = CityReportLine(shortName, {}, 45, false);
  EXPECT_EQ(line.substr(0, 3 + 30 + 1 + 7), "Ulm" + std::string(31, ' ') + "  48.24");
  const std::string longText(40, 'x');
  // Only the first of the six texts is set, the others are empty. Its 40 characters must be cut to
  // exactly 30: the first check finds 30 followed by blanks, the second rules out a 31st.
  const std::string withText = CityReportLine(shortName, {longText}, 3, false);
  EXPECT_NE(withText.find(std::string(30, 'x') + "      "), std::string::npos);
  EXPECT_EQ(withText.find(std::string(31, 'x')), std::string::npos);
}

TEST(CityReportFilter, ClassMustExceedTheFilterBits) {
  struct Case {
    int options;
    bool none, partial, deep;
  };
  // The central filter also drops places without an eclipse, so adding the eclipse filter to it
  // changes nothing. The html bit shares the same options value but must not influence the choice.
  const Case cases[] = {
      {0, true, true, true},
      {kReportHtml, true, true, true},
      {kReportOnlyEclipse, false, true, true},
      {kReportOnlyCentral, false, false, true},
      {kReportOnlyEclipse | kReportOnlyCentral | kReportHtml, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    EXPECT_EQ(ReportKeeps(eclipse::kPhaseLevelNone, c.options), c.none);
    EXPECT_EQ(ReportKeeps(eclipse::kPhaseLevelPartial, c.options), c.partial);
    EXPECT_EQ(ReportKeeps(eclipse::kPhaseLevelDeep, c.options), c.deep);
  }
}

class CityReportRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A failed binding returns from here before the path is computed; path_ then stays null, which
    // delete accepts.
    ASSERT_TRUE(lt::BindLunor());
    const astro::CalendarDate date{8, 4, 2024};
    const double et = lt::Hms(18, 17, 0);
    const double deltaTHours = lt::DeltaTHours(date, et);
    path_ = new eclipse::CentralLineList(lt::Path(date, et, deltaTHours));
  }
  static void TearDownTestSuite() { delete path_; }

  // Places across the central line of 8 April 2024, at up to 2.5 degrees
  // of latitude from it, and two out of the eclipse's reach; several share
  // a name.
  static CityCollection Places(int count) {
    std::vector<const eclipse::CentralLinePoint*> central;
    for (const eclipse::CentralLinePoint& p : path_->points) {
      if (p.shadowType > 0) central.push_back(&p);
    }
    CityCollection cities;
    for (int i = 0; i < count; ++i) {
      const eclipse::CentralLinePoint& p = *central[central.size() * i / count];
      const double across = 0.5 * ((i * 7) % 11 - 5);
      cities.Insert(Place("Ort " + std::to_string(i % 9), p.centerLat + across, p.centerLon));
    }
    cities.Insert(Place("Perth", -31.95, 115.86));
    cities.Insert(Place("Tokio", 35.68, 139.69));
    return cities;
  }

  // The data window's computation of one city, as the program calls it.
  static eclipse::DataWindowContent Circumstances(eclipse::LocalState& state, const City& c,
                                                  const eclipse::LocalMethod& method) {
    return eclipse::DataWindowContentOf(eclipse::LocalCircumstancesAt(
        state, *path_, c.latitude, c.longitude, path_->deltaTCenturies * 876600.0, method));
  }

  static eclipse::CentralLineList* path_;
};

eclipse::CentralLineList* CityReportRun::path_ = nullptr;

// The lines and the data window the report leaves must be those of a
// computation city after city, whatever the number of threads.
TEST_F(CityReportRun, AllCoresGiveTheLinesOfTheOneByOneComputation) {
  const eclipse::LocalMethod methods[] = {{0, false}, {1, false}, {0, true}};
  for (const eclipse::LocalMethod& method : methods) {
    // The trace shows 0, 1 or 10 for the three methods.
    SCOPED_TRACE(method.newCalcMethod + 10 * method.precise);
    const bool slow = method.newCalcMethod == 1 || method.precise;
    const CityCollection cities = Places(slow ? 14 : 60);
    std::vector<std::string> expected;
    int central = 0;
    eclipse::LocalState state = lt::MakeState();
    eclipse::DataWindowContent last;
    for (int i = 0; i < cities.Count(); ++i) {
      const City& c = cities.At(i);
      // After the loop this holds the window of the last city in collection order, which the
      // report must show at its end too.
      last = Circumstances(state, c, method);
      Texts texts;
      for (std::size_t k = 0; k < texts.size(); ++k)
        texts[k] = last.texts.at(kReportTextControls[k]);
      expected.push_back(CityReportLine(c, texts, ReportNameWidth(cities), false));
      central += last.phaseLevel == eclipse::kPhaseLevelDeep;
    }
    // At least three cities must be central and at least three not, so the two distant places
    // alone cannot satisfy the second check.
    EXPECT_GT(central, 2);
    EXPECT_LT(central, cities.Count() - 2);
    for (const unsigned threads : {1u, 3u, 0u}) {
      SCOPED_TRACE(threads);
      CityReport report(cities, *path_, lt::MakeState(), method, 0, threads);
      int steps = 0;
      while (report.Step()) ++steps;
      // With a single thread the work must be spread over several steps and not finish in one
      // call; for the other thread counts no number of steps is demanded.
      if (threads == 1) {
        EXPECT_GE(steps, 2);
      }
      EXPECT_EQ(report.Done(), static_cast<std::size_t>(cities.Count()));
      EXPECT_EQ(report.Lines(), expected);
      // Whichever thread finishes last, the window shown must belong to the last city of the
      // collection.
      EXPECT_EQ(report.Shown().texts, last.texts);
      EXPECT_EQ(report.Shown().caption, last.caption);
    }
  }
}

TEST_F(CityReportRun, FiltersKeepTheClassesInCollectionOrder) {
  const CityCollection cities = Places(40);
  // Unfiltered reference in HTML form. The filtered runs below also get kReportHtml, since their
  // lines are compared with these as whole strings.
  CityReport all(cities, *path_, lt::MakeState(), {}, kReportHtml, 2);
  while (all.Step()) {
  }
  // Line i is used below as the line of city i, which holds only if no city was left out.
  ASSERT_EQ(all.Lines().size(), static_cast<std::size_t>(cities.Count()));
  for (const int options : {kReportOnlyEclipse, kReportOnlyCentral,
                            kReportOnlyCentral | kReportOnlyEclipse | kReportHtml}) {
    SCOPED_TRACE(options);
    CityReport filtered(cities, *path_, lt::MakeState(), {}, options | kReportHtml, 2);
    while (filtered.Step()) {
    }
    eclipse::LocalState state = lt::MakeState();
    std::vector<std::string> expected;
    for (int i = 0; i < cities.Count(); ++i) {
      const City& c = cities.At(i);
      const int level = Circumstances(state, c, {}).phaseLevel;
      if (ReportKeeps(level, options)) expected.push_back(all.Lines()[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(filtered.Lines(), expected);
    // The filter must keep some cities and drop some, otherwise the comparison above would prove
    // little.
    EXPECT_FALSE(expected.empty());
    EXPECT_LT(expected.size(), static_cast<std::size_t>(cities.Count()));
  }
}

// An empty collection is finished from construction on, so even the first Step returns false.
TEST_F(CityReportRun, NoCitiesNoLines) {
  CityReport report(CityCollection(), *path_, lt::MakeState(), {}, 0, 2);
  EXPECT_TRUE(report.Finished());
  EXPECT_FALSE(report.Step());
  EXPECT_TRUE(report.Lines().empty());
}

}  // namespace
}  // namespace app
