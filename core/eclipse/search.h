#pragma once
// Finding eclipses over a range of years from mean lunations with a short
// periodic correction (after J. Meeus, Astronomical Formulae for Calculators,
// 4th ed. 1988, the chapters on the Moon's phases and on eclipses): for each new moon (solar) or full moon (lunar)
// a test of the Moon's argument of latitude and of the least distance gamma
// of the shadow axis from the Earth's centre, the instant of greatest eclipse
// and a classification. No ephemeris is evaluated; the precise geometry
// starts from the instant found here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eclipse {

// Solar kind codes: bit 0 set = central (the shadow axis meets the Earth),
// bits 1-2 the umbral character.
enum SolarKind : std::int16_t {
  kSolarPartial = 0,
  kSolarAnnularNonCentral = 2,
  kSolarAnnular = 3,
  kSolarHybridNonCentral = 4,
  kSolarHybrid = 5,
  kSolarTotalNonCentral = 6,
  kSolarTotal = 7,
};

// Lunar kind codes.
enum LunarKind : std::int16_t {
  kLunarPenumbral = 0,
  kLunarPartial = 1,
  kLunarTotal = 2,
};

// One found eclipse. time is the instant of greatest eclipse in Ephemeris
// Time as hours * 100 + minutes, the minutes truncated (11h 04m 59s is 1104).
// markX, markY and longestDuration belong to the map of several eclipses,
// which sets and reads them: the pixel of the entry's mark on that map and
// the longest central duration found there (minutes * 100 + seconds). An
// entry starts without either.
inline constexpr std::int16_t kNoMark = -1;
inline constexpr std::int16_t kNoDuration = -1;

struct EclipseEntry {
  std::int16_t year = 0;
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t time = 0;
  std::int16_t kind = 0;
  std::int16_t markX = kNoMark;
  std::int16_t markY = kNoMark;
  std::int16_t longestDuration = kNoDuration;

  friend bool operator==(const EclipseEntry&, const EclipseEntry&) = default;
};

// The solar or the lunar eclipse list: entries in chronological order, at
// most kLimit of them.
class EclipseList {
 public:
  static constexpr std::size_t kLimit = 16380;

  EclipseList() { entries_.reserve(kInitialRoom); }

  // Appends the entry; false (and nothing appended) when the list is full.
  bool Append(const EclipseEntry& entry);
  void Clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool full() const { return entries_.size() >= kLimit; }
  const EclipseEntry& operator[](std::size_t i) const { return entries_[i]; }
  EclipseEntry& operator[](std::size_t i) { return entries_[i]; }
  std::vector<EclipseEntry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<EclipseEntry>::const_iterator end() const { return entries_.end(); }

 private:
  static constexpr std::size_t kInitialRoom = 1024;
  std::vector<EclipseEntry> entries_;
};

// Constants of the lunation test.
inline constexpr double kLunationsPerCentury = 1236.8262;  // tropical century
inline constexpr double kSolarPhase = 0.0;                 // new moon
inline constexpr double kLunarPhase = 0.5;                 // full moon
inline constexpr double kSolarGammaLimit = 1.5432;
inline constexpr double kLunarGammaLimit = 1.55725;
// The years the eclipse search serves, and with it every computation on an
// eclipse of its list.
inline constexpr int kFirstSearchYear = -4000;
inline constexpr int kLastSearchYear = 9999;

// The number of years the search dialog proposes first.
inline constexpr int kDefaultSearchYears = 200;

// Tests lunation k + phase (k counted from the new moon of 1900 January 0)
// for an eclipse. limit bounds |gamma|, in Earth radii; lunar selects the
// lunar classification. Returns true when an eclipse takes place; jd is then
// the Julian Ephemeris Day of greatest eclipse (otherwise the mean instant of
// the lunation, to 0.0004 day). When kind is 0 on entry it
// receives the kind code; any other value is left untouched (no
// classification). Meant for the years -4000 to 12000 (k about -73000 to
// +124000).
bool FindEclipseAtLunation(int k, double phase, double limit, bool lunar, int& kind, double& jd);

// Empties the list and fills it with the eclipses of the years startYear to
// endYear - 1, in chronological order, followed by the first eclipse dated
// in endYear or later (an eclipse in the last weeks before startYear may head
// the list). Dates are Julian before 15 October 1582. Returns false when the
// list was full before the search reached endYear (it then holds the first
// kLimit eclipses).
bool SearchEclipses(int startYear, int endYear, bool lunar, EclipseList& list);

// Julian Ephemeris Day of the nearest eclipse of the kind (solar or lunar)
// from the lunation of t (Julian centuries since JD 2415020.0, ET) in the
// direction of step (+1 or -1), never at that lunation itself: from the
// instant of an eclipse it gives the previous or the next one, in the order
// of SearchEclipses. Empty for a t outside about -400 ... +400 centuries or
// a step other than +1 or -1.
std::optional<double> StepToEclipse(double t, int step, bool lunar);

// Kind text of an entry, e.g. "total", "NZringförmig", "Halbschatten"
// (UTF-8); empty for a code without a text.
std::string EclipseKindText(const EclipseEntry& entry, bool solar);

// The line of the list boxes and of the eclipse list files, e.g.
// "11.08.1999, ET:11.04, total".
std::string EclipseEntryText(const EclipseEntry& entry, bool solar);

// True for every solar eclipse with an umbral or antumbral phase somewhere
// on the Earth, that is every kind but partial.
bool HasUmbralPhase(const EclipseEntry& entry);

}  // namespace eclipse
