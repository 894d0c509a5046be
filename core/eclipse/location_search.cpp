/*
 * Walks the solar eclipses from the start year on, works out how deep each umbral one is at the
 * requested place and puts those that reach the minimum to the user. The caller's LocalState and
 * eclipse list are working storage: every block refills the list, and every examined eclipse
 * resets the clock and place before LocalContacts reads them. The host shows progress, asks the
 * question and can stop the search between eclipses. Entry times are in ET and the contacts run in
 * UT, so Delta-T is settled first for each eclipse.
 */
#include "core/eclipse/location_search.h"

#include <cstdint>
#include <limits>

#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "core/astro/transforms.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

constexpr int kProgressDate = 241;
constexpr int kProgressKind = 243;
constexpr int kStringSolarEclipse = 1005;
constexpr int kStringFound = 1051;
constexpr int kStringShowZone = 1052;
constexpr std::size_t kQuestionDateChars = 20;
constexpr double kLeadHours = 6.0;
// The last block that still fits the calendar's 16-bit years.
constexpr int kLastBlockStart =
    std::numeric_limits<std::int16_t>::max() - kLocationSearchBlockYears;

// The entry holds 100 times the packed h.mm time: 1430 becomes 14.30 and then 14.5 hours.
double EntryHours(const EclipseEntry& e) {
  return astro::FromPacked(e.time / 100.0);
}

}  // namespace

double SearchDeltaTHours(const astro::DeltaTRule& rule, const LocationSearchRequest& request,
                         const EclipseEntry& entry, double etHours) {
  if (request.automaticDeltaT) {
    const astro::CalendarDate date{entry.day, entry.month, entry.year};
    return rule(astro::CenturiesFromDate(date, etHours)) / 3600.0;
  }
  // Only the calendar year counts, not the month: 60 s at the start in 2000 and 0.5 s per year
  // give 70 s throughout 2020.
  return (request.deltaTStartSeconds +
          request.deltaTChangePerYear * (entry.year - request.startYear)) /
         3600.0;
}

DeltaTFields DeltaTFieldsForYear(const astro::DeltaTRule& rule, int year) {
  const astro::CalendarDate jan1{1, 1, static_cast<std::int16_t>(year)};
  const double t = astro::CenturiesFromDate(jan1, 0.0);
  const double d0 = rule(t);
  // The rule takes centuries, so t + 1.0 is 100 years on; 64 s rising to 204 s gives 1.4 s per
  // year.
  const double d1 = rule(t + 1.0);
  return {astro::RealToText(d0, 6, 0), astro::RealToText((d1 - d0) / 100.0, 7, 1)};
}

std::string FoundQuestionText(const std::string& dateText) {
  return res::LoadString(kStringSolarEclipse) + res::LoadString(kStringFound) +
         dateText.substr(0, kQuestionDateChars) + res::LoadString(kStringShowZone);
}

LocationSearchResult RunLocationSearch(LocalState& state, EclipseList& solarList,
                                       const LocationSearchRequest& request,
                                       LocationSearchHost& host) {
  LocationSearchResult result;
  for (int block = request.startYear; !result.accepted && !host.StopRequested();
       block += kLocationSearchBlockYears) {
    // Must come before the cast below. From 2000 the last block starts at 32400, since 32600 is
    // above the limit of 32567.
    if (block > kLastBlockStart) break;
    state.clock.date.year = static_cast<std::int16_t>(block);
    SearchEclipses(block, block + kLocationSearchBlockYears, false, solarList);
    // The loop holds references into solarList, so nothing the host runs from Ask or PumpOne may
    // change the list.
    for (const EclipseEntry& entry : solarList) {
      if (result.accepted || host.StopRequested()) break;
      if (!HasUmbralPhase(entry)) continue;
      const astro::CalendarDate date{entry.day, entry.month, entry.year};
      const double etHours = EntryHours(entry);
      const std::string dateText = astro::FormatDate(date);
      host.SetText(kProgressDate, dateText);
      host.SetText(kProgressKind, EclipseKindText(entry, true));
      const double deltaTHours = SearchDeltaTHours(state.deltaT, request, entry, etHours);
      // ET less Delta-T is UT. The lead can make the hours negative, which NormaliseClock turns
      // into the evening before: -3.0 becomes 21.0 on the previous day.
      state.clock = {date, etHours - kLeadHours - deltaTHours};
      astro::NormaliseClock(state.clock);
      astro::InitObserverPlace(request.latitude, request.longitude, state.place);
      const double p = LocalContacts(state, EclipseMode::kSolar, deltaTHours).maxObscuration;
      ++result.examined;
      // Stored before the question, so a search that is stopped or runs out still reports the last
      // eclipse examined.
      result.entry = entry;
      result.obscuration = p;
      result.deltaTHours = deltaTHours;
      if (p >= request.minObscuration && host.Ask(FoundQuestionText(dateText))) {
        // LocalContacts has moved the clock, so it is put back to greatest eclipse, this time in
        // ET.
        state.clock = {date, etHours};
        host.CloseProgress();
        host.ShowSolarEclipse(date, etHours, deltaTHours);
        result.accepted = true;
      }
      host.PumpOne();
    }
    // Also between blocks, so that the stop button works where a block holds
    // nothing to examine.
    host.PumpOne();
  }
  // An accepted eclipse closed the display before drawing, so each run closes it once.
  if (!result.accepted) host.CloseProgress();
  return result;
}

}  // namespace eclipse
