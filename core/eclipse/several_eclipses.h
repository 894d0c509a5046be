// Several solar eclipses on one map: the rules of the selection dialog, the
// loop that computes the selected paths one after the other into one picture
// and leaves a mark and the longest central duration on every drawn entry,
// and the lookup of the mark under the mouse. The picture itself is drawn
// by the caller (the window draws on its off-screen picture, tests on a
// projection alone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/eclipse/search.h"
#include "core/eclipse/selection_bits.h"
#include "core/eclipse/solar_path.h"

namespace eclipse {

// A click or the mouse is on a mark when its squared distance from the
// mark's centre is below this, pixels squared.
inline constexpr int kMarkHitSquared = 20;

// The one test for a mark (drawing, the mouse cursor, the click): an entry
// has one once the composition found the second point of its path on the
// picture. Every pixel of the picture, its first row and column included,
// may hold one; kNoMark (-1) and any other negative value mean none.
inline bool HasMark(const EclipseEntry& entry) {
  return entry.markX >= 0 && entry.markY >= 0;
}

// Every entry without a mark and without a duration.
void ClearMarks(EclipseList& entries);

// The rows of the selection list: the entries with an umbral or antumbral
// phase, in list order (row -> entry index).
std::vector<std::size_t> UmbralRows(const EclipseList& entries);
// "ringförmig" adds the annular rows, kind AND 6 = 2; "total" the total and
// hybrid ones, kind AND 4 = 4.
inline bool IsAnnularKind(const EclipseEntry& entry) { return (entry.kind & 6) == 2; }
inline bool IsTotalKind(const EclipseEntry& entry) { return (entry.kind & 4) == 4; }

// The entry whose mark is nearest to the pixel (x, y) within the hit
// distance; the first of equal distances.
std::optional<std::size_t> NearestMark(const EclipseList& entries, int x, int y);

// The status text of a clicked mark, e.g.
// "11.08.1999, ET:11.04, total max.Dauer: 2.23" (UTF-8).
std::string MarkStatusText(const EclipseEntry& entry);

// Where the composition draws.
class SeveralEclipsesPicture {
 public:
  struct Pixel {
    int x;
    int y;
  };

  virtual ~SeveralEclipsesPicture() = default;
  // Draws the zone of one computed path; false stops the composition.
  virtual bool DrawPath(const CentralLineList& list) = 0;
  // The pixel of a place (degrees) in the picture; none off the map.
  virtual std::optional<Pixel> PixelOf(double latDeg, double lonDeg) const = 0;
  // After every selected entry, drawn or not (the window shows the picture
  // as it grows).
  virtual void EntryDone(const CentralLineList& /*list*/) {}
};

struct SeveralEclipsesRequest {
  double stepMinutes = 1.0;  // path step
  double deltaTHours = 0.0;  // ET - UT
};

struct SeveralEclipsesResult {
  std::size_t computed = 0;  // paths computed
  std::size_t drawn = 0;     // of these, drawn (more than two points)
  bool stopped = false;      // "Abbrechen" or the picture ended the loop
};

// Computes the path of every selected entry in list order (partial phases
// off, the request's step and Delta-T) into list and hands each path of more
// than two points to the picture. Every entry the loop reaches first loses
// its mark and duration; a drawn entry gets the mark at the pixel of its path's second point (when that is
// on the picture) and its longest central duration (minutes * 100 +
// seconds). The loop ends at the first stopped path or when the picture
// asks to stop; what was drawn stays. The clock (date, hours) is left as
// the last path computation leaves it, the list with the last path.
SeveralEclipsesResult ComposeSeveralEclipses(const SolarPathSetup& setup, EclipseList& entries,
                                             const SelectionBits& selection,
                                             const SeveralEclipsesRequest& request,
                                             astro::CalendarDate& date, double& hours,
                                             CentralLineList& list, PathProgress& progress,
                                             SeveralEclipsesPicture& picture);

}  // namespace eclipse
