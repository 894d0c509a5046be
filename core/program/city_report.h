#pragma once
// The city eclipse report: the local circumstances of the current solar
// eclipse, as the data window computes and shows them, for every city of
// the collection, one line per city as plain columns or as HTML table rows.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/local_result.h"
#include "core/eclipse/precise_contacts.h"
#include "core/eclipse/solar_path.h"
#include "core/program/city_collection.h"

namespace app {

class BatchPool;

// Option bits of the report dialog.
inline constexpr int kReportHtml = 1;         // "HTML-Tabelle erzeugen"
inline constexpr int kReportOnlyEclipse = 2;  // "Nur Städte in Finsterniszone"
inline constexpr int kReportOnlyCentral = 4;  // "Nur Städte in Zentralitätszone"

// The data-window controls whose texts a line holds, in the order of the
// line: begin, second contact, third contact, end, time of greatest
// eclipse, duration (or obscuration).
inline constexpr std::array<int, 6> kReportTextControls = {
    eclipse::data_window::kBegin,        eclipse::data_window::kSecondContact,
    eclipse::data_window::kThirdContact, eclipse::data_window::kEnd,
    eclipse::data_window::kTime,         eclipse::data_window::kDurationOrObscuration};

// W: the length of the longest name, in characters of the files' code page.
std::size_t ReportNameWidth(const CityCollection& cities);

// Whether a city of the data window's phase level (1 none, 3 partial,
// 7 central or above 99 %) is written under the options: when the level
// exceeds the two filter bits.
bool ReportKeeps(int phaseLevel, int options);

// One line of the report, without line end: the name padded with blanks to
// nameWidth (at most 30 blanks), the latitude (d.mm, 7 characters) and the
// longitude (8), two blanks and the six texts, each cut to 30 characters and
// followed by a blank. The HTML form puts "<tr> <td>" in front and "<td>"
// between the columns, and writes "&", "<", ">" and '"' of the name as
// entities (the padding counts the name's own characters).
std::string CityReportLine(const City& city, const std::array<std::string, 6>& texts,
                           std::size_t nameWidth, bool html);

// The six texts of a line (kReportTextControls) from the data window's
// content of a city's result; a control without a text gives an empty one.
std::array<std::string, 6> ReportTexts(const eclipse::DataWindowContent& shown);

// The report's computation, city after city in collection order, in
// batches that all cores compute together: for each city the data window's
// computation (eclipse::LocalCircumstancesAt by the method in force, with the
// list's Delta-T). Every computation sets the place
// and the clock it starts from, so a city's result does not depend on which
// cities its thread computed before: the lines are those of a computation
// one by one. The numbers are formatted as the data window formats them.
// Between batches the caller may show progress, dispatch
// messages and stop.
class CityReport {
 public:
  // The cities are copied: the report works on the collection as it was at
  // the start. state: routines and model set (each thread works on a copy).
  // The list must stay unchanged and hold at least one point while Step
  // runs. threads: as BatchPool (0: one per core).
  CityReport(const CityCollection& cities, const eclipse::CentralLineList& list,
             const eclipse::LocalState& state, const eclipse::LocalMethod& method, int options,
             unsigned threads = 0);
  ~CityReport();
  CityReport(const CityReport&) = delete;
  CityReport& operator=(const CityReport&) = delete;

  // Computes the next batch of cities; false when every city was done
  // before the call.
  bool Step();
  bool Finished() const { return done_ >= cities_.size(); }

  std::size_t Done() const { return done_; }
  std::size_t Count() const { return cities_.size(); }
  const City& CityAt(std::size_t index) const { return cities_[index]; }
  // The lines of the cities done so far that pass the filter.
  const std::vector<std::string>& Lines() const { return lines_; }
  // What the data window shows after the last city done: a control that a
  // computation leaves alone keeps the text of an earlier one.
  const eclipse::DataWindowContent& Shown() const { return shown_; }

 private:
  std::vector<City> cities_;
  const eclipse::CentralLineList& list_;
  eclipse::LocalMethod method_;
  int options_;
  std::size_t nameWidth_;
  std::size_t batchSize_;
  std::unique_ptr<BatchPool> pool_;
  std::vector<eclipse::LocalState> states_;  // one per thread
  std::vector<eclipse::DataWindowContent> batch_;  // formatted on the threads
  std::size_t done_ = 0;
  std::vector<std::string> lines_;
  eclipse::DataWindowContent shown_;
};

}  // namespace app
