/*
 * Runs the selected entries of an eclipse list through the path computation one at a time, sharing
 * one clock and one path list, and writes mark and duration back into the entries. The mouse
 * lookup and the status text later read those fields alone, so they need no path data.
 */
#include "core/eclipse/several_eclipses.h"

#include <limits>

#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

constexpr int kStringLongest = 1007;  // " max.Dauer:"

// The mark's position is kept in 16 bits; a pixel outside that range (a
// picture far larger than any screen) gets no mark.
bool FitsMark(int v) {
  return v >= 0 && v <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

void ClearMarks(EclipseList& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].markX = kNoMark;
    entries[i].markY = kNoMark;
    entries[i].longestDuration = kNoDuration;
  }
}

std::vector<std::size_t> UmbralRows(const EclipseList& entries) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (HasUmbralPhase(entries[i])) rows.push_back(i);
  }
  return rows;
}

std::optional<std::size_t> NearestMark(const EclipseList& entries, int x, int y) {
  std::optional<std::size_t> found;
  // Starting at the limit with a strict comparison gives both the hit radius and the first of
  // equals: an offset of (4, 1) gives 17 and hits, (4, 2) gives 20 and misses.
  long best = kMarkHitSquared;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const EclipseEntry& e = entries[i];
    if (!HasMark(e)) continue;
    const long dx = e.markX - x;
    const long dy = e.markY - y;
    const long d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      found = i;
    }
  }
  return found;
}

std::string MarkStatusText(const EclipseEntry& entry) {
  return EclipseEntryText(entry, true) + res::LoadString(kStringLongest) +
         astro::RealToText(entry.longestDuration / 100.0, 5, 2);
}

SeveralEclipsesResult ComposeSeveralEclipses(const SolarPathSetup& setup, EclipseList& entries,
                                             const SelectionBits& selection,
                                             const SeveralEclipsesRequest& request,
                                             astro::CalendarDate& date, double& hours,
                                             CentralLineList& list, PathProgress& progress,
                                             SeveralEclipsesPicture& picture) {
  SeveralEclipsesResult result;
  for (std::size_t i = 0; i < entries.size() && !result.stopped; ++i) {
    EclipseEntry& e = entries[i];
    e.markX = kNoMark;
    e.markY = kNoMark;
    e.longestDuration = kNoDuration;
    if (!selection.Test(i)) continue;
    // Entries after a stop keep their earlier marks, as the loop clears each only on reaching it.
    if (progress.StopRequested()) {
      result.stopped = true;
      break;
    }
    date = {e.day, e.month, e.year};
    // A time of 1104 becomes 11.04, hours and minutes, then about 11.067 decimal hours.
    hours = astro::FromPacked(e.time / 100.0);
    list.points.clear();
    list.step = request.stepMinutes;
    list.partialPhases = false;
    const double longest = ComputeSolarPath(setup, date, hours, request.deltaTHours, list, progress);
    // A negative result signals a stopped path, which is neither counted nor drawn and gets no
    // EntryDone.
    if (longest < 0) {
      result.stopped = true;
      break;
    }
    ++result.computed;
    // This test also guarantees that points[1] below exists.
    if (list.points.size() > 2) {
      ++result.drawn;
      e.longestDuration = static_cast<std::int16_t>(astro::Round(100.0 * longest));
      // A refusal ends the loop only at its next test, so this entry still gets its mark and
      // EntryDone.
      result.stopped = !picture.DrawPath(list);
      const CentralLinePoint& second = list.points[1];
      if (const auto pixel = picture.PixelOf(second.centerLat, second.centerLon);
          pixel && FitsMark(pixel->x) && FitsMark(pixel->y)) {
        e.markX = static_cast<std::int16_t>(pixel->x);
        e.markY = static_cast<std::int16_t>(pixel->y);
      }
    }
    picture.EntryDone(list);
  }
  return result;
}

}  // namespace eclipse
