#pragma once

// What the eclipse data window ("Finsternisdaten") shows for one local
// result: its caption, the texts of its controls, the stored point and the
// phase level that the city report reads back. All of it is formatted here,
// from the numbers of a LocalResult.

#include <map>
#include <string>

#include "core/eclipse/local_result.h"
#include "core/eclipse/solar_path.h"

namespace eclipse {

// Control ids of the data window.
namespace data_window {
inline constexpr int kLatitude = 231;
inline constexpr int kLongitude = 232;
inline constexpr int kTime = 233;
inline constexpr int kDurationOrObscuration = 234;
inline constexpr int kPhase = 235;
inline constexpr int kSpeed = 236;
inline constexpr int kShadowDiameter = 237;
inline constexpr int kViewButton = 238;
inline constexpr int kBegin = 239;
inline constexpr int kEnd = 240;
inline constexpr int kValueLabel = 241;  // label of control 234
inline constexpr int kDate = 242;
inline constexpr int kSecondContact = 251;
inline constexpr int kThirdContact = 252;
}  // namespace data_window

// ShadowType of a displayed point that holds only a place and a time (the
// lunar mode of the map).
inline constexpr std::int16_t kPlaceAndTimeOnly = 64;

// Phase levels of a result.
inline constexpr int kPhaseLevelNone = 1;
inline constexpr int kPhaseLevelPartial = 3;
inline constexpr int kPhaseLevelDeep = 7;  // central phase, or more than 99.0 % covered

struct DataWindowContent {
  std::string caption;
  // Control id -> text (UTF-8). A control that is not listed keeps the text
  // it had.
  std::map<int, std::string> texts;
  // The shown point: centerLat/centerLon the place, timeUt the instant of
  // "Zeit (UT)", date, duration (packed minutes*100 + seconds, or ten times
  // the obscuration in percent), shadowType.
  CentralLinePoint point;
  double firstContact = 0;  // decimal hours UT
  int phaseLevel = kPhaseLevelNone;
};

// Text of a time in decimal hours, "hh.mm.ss": the seconds cut after a
// tenth of a second is added (which absorbs the error of the packed form);
// 24 h and more wrap to the next day's hours.
std::string TimeText(double hours);

// Central duration (seconds) as minutes*100 + seconds, rounded to whole
// seconds before packing so that 2 min 59.7 s gives 300, not 260.
std::int16_t PackedDuration(double seconds);

// The data window's content of a local result.
//
// Central result: caption "<distance> km von Zentrallinie", label
// "Dauer [mm.ss]:", the duration as packed minutes.seconds, speed, shadow
// diameter and path width, the contacts (" ------ " for a second or third
// below 0). Partial result or none: label "Bedeckungsgrad:", the
// obscuration to 0.1 %, "---" for speed and diameter; caption and phase
// "Partielle Finsternis"/"partiell", or "Keine Finsternis" when the
// obscuration rounds to 0.0 %; without an eclipse begin and end show the
// instant timeUt. A place and time only: caption "Mondfinsternis", the
// instant, its date and the place, "---" elsewhere.
//
// Roundings the texts keep: the time of 233 of a solar result and the
// stored point's timeUt are the instant rounded to float (the point's
// type), the contacts and a place-and-time instant are shown from their
// double value; instants of a result with nearestSecond
// are rounded to the nearest second first (also for the stored point and
// firstContact). The stored point's duration is the packed duration
// (central) or ten times the obscuration rounded to an integer (partial),
// and the phase level follows from that integer.
DataWindowContent DataWindowContentOf(const LocalResult& result);

}  // namespace eclipse
