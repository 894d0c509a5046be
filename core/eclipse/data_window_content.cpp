#include "core/eclipse/data_window_content.h"

#include "core/astro/text_forms.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

constexpr int kStringLunarEclipse = 1006;
constexpr int kStringFromCentralLine = 1018;
constexpr int kStringDurationLabel = 1019;
constexpr int kStringObscurationLabel = 1020;
constexpr int kStringPartialEclipse = 1021;
constexpr int kStringNoEclipse = 1022;
constexpr int kStringTotal = 1001;
constexpr int kStringAnnular = 1002;
constexpr int kStringPartial = 1004;
constexpr int kStringNonCentral = 1112;

constexpr char kNoValue[] = "---";
constexpr char kNoContact[] = " ------ ";
// Obscuration (tenths of a percent) above which a partial result counts as deep.
constexpr int kDeepObscurationTenths = 990;

std::string CoordinateText(double degrees) {
  return astro::PackedToText(astro::ToPacked(degrees), 7, 2);
}

std::string ContactText(double hours) {
  return hours < 0 ? std::string(kNoContact) : TimeText(hours);
}

std::string PhaseText(std::int16_t shadowType) {
  if (shadowType == kPlaceAndTimeOnly) return kNoValue;
  std::string text;
  if (shadow::IsTotal(shadowType)) {
    text = res::LoadString(kStringTotal);
  } else if (shadow::IsAnnular(shadowType)) {
    text = res::LoadString(kStringAnnular);
  }
  if (!shadow::IsCentral(shadowType)) text += " (" + res::LoadString(kStringNonCentral) + ")";
  return text;
}

}  // namespace

std::string TimeText(double hours) {
  return astro::FormatTime(astro::ToPacked(hours));
}

DataWindowContent ShowCentralData(const CentralLinePoint& point, double first, double second,
                                  double third, double fourth, double halfWidthKm,
                                  double distanceKm) {
  namespace dw = data_window;
  DataWindowContent c;
  c.texts[dw::kValueLabel] = res::LoadString(kStringDurationLabel);
  if (point.shadowType == kPlaceAndTimeOnly) {
    c.caption = res::LoadString(kStringLunarEclipse);
    c.texts[dw::kTime] = TimeText(first);
    // The date belongs to the time shown; a stale one would mislead.
    c.texts[dw::kDate] = astro::FormatDate(point.date);
    for (int id : {dw::kBegin, dw::kEnd, dw::kShadowDiameter, dw::kDurationOrObscuration,
                   dw::kSpeed, dw::kSecondContact, dw::kThirdContact}) {
      c.texts[id] = kNoValue;
    }
  } else {
    c.caption =
        astro::RealToText(distanceKm, 0, 1) + " km " + res::LoadString(kStringFromCentralLine);
    c.texts[dw::kTime] = TimeText(point.timeUt);
    c.texts[dw::kBegin] = TimeText(first);
    c.texts[dw::kEnd] = TimeText(fourth);
    c.texts[dw::kDate] = astro::FormatDate(point.date);
    c.texts[dw::kSecondContact] = ContactText(second);
    c.texts[dw::kThirdContact] = ContactText(third);
    c.texts[dw::kShadowDiameter] = astro::RealToText(point.shadowDiameter / 10.0, 6, 1) + " /" +
                                   astro::RealToText(2.0 * halfWidthKm, 6, 1);
    c.texts[dw::kDurationOrObscuration] = astro::RealToText(point.duration / 100.0, 6, 2);
    c.texts[dw::kSpeed] = astro::RealToText(point.speed / 10.0, 6, 1);
  }
  c.point = point;
  c.firstContact = first;
  c.texts[dw::kLatitude] = CoordinateText(point.centerLat);
  c.texts[dw::kLongitude] = CoordinateText(point.centerLon);
  c.texts[dw::kPhase] = PhaseText(point.shadowType);
  c.phaseLevel = kPhaseLevelDeep;
  return c;
}

DataWindowContent ShowPartialData(const CentralLinePoint& point, double first, double fourth) {
  namespace dw = data_window;
  DataWindowContent c;
  c.texts[dw::kValueLabel] = res::LoadString(kStringObscurationLabel);
  c.texts[dw::kLatitude] = CoordinateText(point.centerLat);
  c.texts[dw::kLongitude] = CoordinateText(point.centerLon);
  c.texts[dw::kShadowDiameter] = kNoValue;
  c.texts[dw::kDurationOrObscuration] = astro::RealToText(point.duration / 10.0, 5, 1) + " %";
  c.texts[dw::kSpeed] = kNoValue;
  c.firstContact = first;
  c.point = point;
  c.texts[dw::kTime] = TimeText(point.timeUt);
  c.texts[dw::kBegin] = TimeText(first);
  c.texts[dw::kEnd] = TimeText(fourth);
  c.texts[dw::kDate] = astro::FormatDate(point.date);
  c.texts[dw::kSecondContact] = kNoContact;
  c.texts[dw::kThirdContact] = kNoContact;
  if (point.duration > 0) {
    c.caption = res::LoadString(kStringPartialEclipse);
    c.texts[dw::kPhase] = res::LoadString(kStringPartial);
    c.phaseLevel = point.duration > kDeepObscurationTenths ? kPhaseLevelDeep : kPhaseLevelPartial;
  } else {
    c.caption = res::LoadString(kStringNoEclipse);
    c.texts[dw::kPhase] = c.caption;
    c.phaseLevel = kPhaseLevelNone;
  }
  return c;
}

}  // namespace eclipse
