/*
 * Turns the cities of a collection into report lines, one batch per Step call. The constructor
 * copies the cities and gives each pool thread its own LocalState. Step computes a batch in
 * parallel into batch_, then walks it in collection order on the calling thread, merging each
 * result into shown_ and building lines from that merged content. Callers repeat Step until it
 * returns false and can read the lines and progress between calls.
 */
#include "core/program/city_report.h"

#include <algorithm>

#include "core/astro/text_codec.h"
#include "core/astro/text_utils.h"
#include "core/eclipse/precise_contacts.h"
#include "core/program/batch_pool.h"
#include "core/program/result_files.h"

namespace app {

namespace {

constexpr std::size_t kMaxPadding = 30;
constexpr std::size_t kMaxTextLength = 30;
constexpr int kLatitudeWidth = 7;
constexpr int kLongitudeWidth = 8;
constexpr int kFilterBits = kReportOnlyEclipse | kReportOnlyCentral;
// Cities per thread and batch: a batch takes a few milliseconds with the
// distance method and some tens with the outline method or the precise
// contacts, so that the window answers between batches.
constexpr std::size_t kBatchPerThreadDistance = 8;
constexpr std::size_t kBatchPerThreadSlow = 1;

// The first 30 characters of a text, as the report copies a control's text.
std::string CutText(const std::string& text) {
  // Measured and cut in the one-byte code page, so that 30 means characters and the cut cannot
  // split a UTF-8 sequence.
  const std::string bytes = astro::Utf8ToCp1252(text);
  if (bytes.size() <= kMaxTextLength) return text;
  return astro::Cp1252ToUtf8(std::string_view(bytes).substr(0, kMaxTextLength));
}

}  // namespace

std::size_t ReportNameWidth(const CityCollection& cities) {
  std::size_t width = 0;
  for (int i = 0; i < cities.Count(); ++i) width = std::max(width, cities.SortKey(i).size());
  return width;
}

bool ReportKeeps(int phaseLevel, int options) {
  // Levels 1, 3 and 7 against the masked bits: 0 keeps all three, 2 keeps 3 and 7, while 4 or 6
  // keeps only 7. The HTML bit must stay masked out, or it would drop level 1.
  return phaseLevel > (options & kFilterBits);
}

std::string CityReportLine(const City& city, const std::array<std::string, 6>& texts,
                           std::size_t nameWidth, bool html) {
  const std::size_t length = astro::Utf8ToCp1252(city.name).size();
  // The comparison comes first because the unsigned difference would wrap for a name longer than
  // nameWidth. With a width of 45, a name of 5 characters gets 30 blanks, not 40.
  const std::size_t padding = nameWidth > length ? std::min(nameWidth - length, kMaxPadding) : 0;
  const char* cell = html ? "<td>" : "";
  std::string line = html ? "<tr> <td>" + astro::MarkupEscaped(city.name) : city.name;
  line.append(padding, ' ');
  line += cell;
  line += ' ';
  line += ResultAngleText(city.latitude, kLatitudeWidth);
  line += cell;
  line += ResultAngleText(city.longitude, kLongitudeWidth);
  line += "  ";
  line += cell;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    line += CutText(texts[i]);
    line += ' ';
    // No cell is opened after the last text, which would add an empty column.
    if (i + 1 < texts.size()) line += cell;
  }
  return line;
}

std::array<std::string, 6> ReportTexts(const eclipse::DataWindowContent& shown) {
  std::array<std::string, 6> texts;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const auto it = shown.texts.find(kReportTextControls[k]);
    if (it != shown.texts.end()) texts[k] = it->second;
  }
  return texts;
}

// Members are initialised in declaration order: pool_ must stay declared before states_, which is
// sized by the thread count the pool reports.
CityReport::CityReport(const CityCollection& cities, const eclipse::CentralLineList& list,
                       const eclipse::LocalState& state, const eclipse::LocalMethod& method,
                       int options, unsigned threads)
    : list_(list),
      method_(method),
      options_(options),
      nameWidth_(ReportNameWidth(cities)),
      pool_(std::make_unique<BatchPool>(threads)),
      states_(pool_->Threads(), state) {
  const bool slow = method_.precise || method_.newCalcMethod == 1;
  // With 8 threads this gives 64 cities per batch, or 8 with a slow method.
  batchSize_ = pool_->Threads() * (slow ? kBatchPerThreadSlow : kBatchPerThreadDistance);
  cities_.reserve(static_cast<std::size_t>(cities.Count()));
  for (int i = 0; i < cities.Count(); ++i) cities_.push_back(cities.At(i));
  lines_.reserve(cities_.size());
}

// Defined here because BatchPool is an incomplete type in the header, and unique_ptr needs the
// full type to delete it.
CityReport::~CityReport() = default;

bool CityReport::Step() {
  if (Finished()) return false;
  const std::size_t first = done_;
  const std::size_t count = std::min(batchSize_, cities_.size() - first);
  // Fresh entries, so that no text of the previous batch is merged again below.
  batch_.assign(count, {});
  const double deltaTHours = list_.deltaTCenturies * astro::kHoursPerCentury;
  // Each task writes only its own batch_ entry and uses only its thread's state, so the results
  // need no lock.
  pool_->Run(count, [&](std::size_t i, unsigned thread) {
    const City& city = cities_[first + i];
    batch_[i] = eclipse::DataWindowContentOf(eclipse::LocalCircumstancesAt(
        states_[thread], list_, city.latitude, city.longitude, deltaTHours, method_));
  });
  const bool html = (options_ & kReportHtml) != 0;
  for (std::size_t i = 0; i < count; ++i) {
    eclipse::DataWindowContent& c = batch_[i];
    // Texts are merged one by one, since a control absent from this result must keep its earlier
    // text. This happens before the filter, so a city left out of the report still affects shown_.
    for (auto& [id, text] : c.texts) shown_.texts[id] = std::move(text);
    shown_.caption = std::move(c.caption);
    shown_.point = c.point;
    shown_.firstContact = c.firstContact;
    shown_.phaseLevel = c.phaseLevel;
    if (!ReportKeeps(c.phaseLevel, options_)) continue;
    lines_.push_back(CityReportLine(cities_[first + i], ReportTexts(shown_), nameWidth_, html));
  }
  done_ = first + count;
  return true;
}

}  // namespace app
