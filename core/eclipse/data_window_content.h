#pragma once

// What the eclipse data window ("Finsternisdaten") shows for one local
// result: its caption, the texts of its controls, the stored point and the
// phase level that the city report reads back.

#include <map>
#include <string>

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

// Text of a time in decimal hours, "hh.mm.ss".
std::string TimeText(double hours);

// Content of a central result at a place. first ... fourth are the contacts
// in decimal hours UT (a negative second or third shows " ------ "),
// halfWidthKm the distance of the path limit from the central line and
// distanceKm that of the place. A point of kPlaceAndTimeOnly shows its place,
// the time `first` and its date only.
DataWindowContent ShowCentralData(const CentralLinePoint& point, double first, double second,
                                  double third, double fourth, double halfWidthKm,
                                  double distanceKm);

// Content of a partial result (or of none): point.duration holds ten times the
// greatest obscuration in percent.
DataWindowContent ShowPartialData(const CentralLinePoint& point, double first, double fourth);

}  // namespace eclipse
