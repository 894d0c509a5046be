#pragma once

// Lunar eclipses: the umbral contacts of the dialog that chooses one, the
// stepping by one Saros period, and the state of the map's lunar mode (the
// point with the Moon in the zenith at the chosen instant).

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "core/astro/calendar.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/local_result.h"
#include "core/eclipse/search.h"

namespace eclipse {

// Control ids of the dialog.
namespace lunar_dialog {
inline constexpr int kDate = 211;
inline constexpr int kTime = 212;
inline constexpr int kDeltaT = 213;
inline constexpr int kList = 214;
inline constexpr int kPartialBegin = 215;
inline constexpr int kTotalBegin = 216;
inline constexpr int kTotalEnd = 217;
inline constexpr int kPartialEnd = 218;
inline constexpr int kTotalEndLabel = 219;
inline constexpr int kWeekday = 221;
}  // namespace lunar_dialog

// One Saros period, days.
inline constexpr double kSarosDays = 6585.32;

// Umbral contacts of one lunar eclipse, decimal hours of the time scale the
// computation ran in (the dialog passes ET with Delta-T 0).
struct LunarContactSet {
  double partialBegin = -1;
  double totalBegin = -1;
  double totalEnd = -1;  // without totality: the instant of greatest eclipse
  double partialEnd = -1;
  double greatestTime = 0;  // the clock after the contacts: end of totality or greatest eclipse
  astro::CalendarDate date{};
  double maxObscuration = 0;  // percent of the Moon's disk in the umbra
};

// What the dialog shows after computing the contacts.
struct LunarDialogContent {
  LunarContactSet contacts;
  std::map<int, std::string> texts;  // control id -> text
  std::map<int, bool> enabled;       // contact buttons
  int pressed = 0;                   // the contact button acted upon (215 or 217)
};

// Contacts of the eclipse near (date, packedTime h.mm in ET): LocalContacts
// in lunar mode with Delta-T 0 from 3 hours before, the fields 211 ... 219,
// then the effect of pressing 215 (217 for a penumbral eclipse) on 211 and
// 212. Leaves state.clock as LocalContacts leaves it.
LunarDialogContent ComputeLunarContacts(LocalState& state, const astro::CalendarDate& date,
                                        double packedTime);

// date and hours: the instant; dateText and timeText: as the date and time
// fields show it, to the minute (a time that rounds to the full hour is
// written as that hour, on the next day after 23:59:50).
struct ContactInstant {
  astro::CalendarDate date{};
  double hours = 0;      // UT
  std::string dateText;  // for 211
  std::string timeText;  // for 212: packed h.mm
};

// The instant a contact button puts into the date and time fields: the
// contact less Delta-T (seconds), on the date that goes with it (the kept
// date moved across midnight when the contact and the greatest eclipse lie
// on different days). Empty for a contact below 0 or an unknown button.
std::optional<ContactInstant> ContactButtonInstant(const LunarContactSet& contacts, int button,
                                                   double deltaTSeconds);

// The instant one Saros period away, to the minute as the fields show it.
struct SarosTarget {
  astro::CalendarDate date{};
  double packedTime = 0;  // h.mm, as the time field shows it
  std::string dateText;
  std::string timeText;
  std::optional<std::size_t> entry;  // list entry of that month within a day, if any
};

// One Saros period before (direction -1) or after (+1) date and packed time.
SarosTarget SarosStep(const EclipseList& list, const astro::CalendarDate& date, double packedTime,
                      int direction);

// Index of the entry nearest to the date (the first of equal ones); empty
// for an empty list.
std::optional<std::size_t> NearestEntryIndex(const EclipseList& list,
                                             const astro::CalendarDate& date);

// The map's lunar mode at one instant.
struct LunarView {
  double subLunarLat = 0;  // degrees
  double subLunarLon = 0;  // degrees east, [-180, 180]
  double deltaTHours = 0;
  double greatestT = 0;  // UT centuries since JD 2415020.0 of the instant
  int horizontalScroll = 0;
  int verticalScroll = 0;
  std::string statusDate;   // first field of the status line
  std::string statusTime;   // second field
  CentralLinePoint point;   // the data window's point (kPlaceAndTimeOnly)
  double firstContact = 0;  // where the local view starts, hours UT
};

// Sub-lunar point of the apparent Moon at (date, hours UT) with Delta-T in
// seconds.
LunarView ComputeLunarView(LocalState& state, const astro::CalendarDate& date, double hours,
                           double deltaTSeconds);

// The result for a place shown with only an instant (lunar mode), hours UT.
LocalResult PlaceAndTime(double latitude, double longitude, const astro::CalendarDate& date,
                         double hours);

}  // namespace eclipse
