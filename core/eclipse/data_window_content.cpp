/*
 * Turns a computed local result into the strings and numbers of the data window, without touching
 * the window itself. One function fills the place and date, then takes one of three paths: place
 * and time only, central eclipse, or partial and none. Where a number is both stored and shown,
 * the text is mostly made from the stored, rounded value, so that the two agree.
 */
#include "core/eclipse/data_window_content.h"

#include "core/astro/math_util.h"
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

// Instants of the precise contacts, to the nearest second; below 0 (no
// contact) as they are.
double ToNearestSecond(double hours) {
  // 12.50013 h is 45000.468 s, which rounds to 45000 s and gives 12.5 h.
  return hours < 0 ? hours : astro::Round(hours * 3600.0) / 3600.0;
}

std::string CoordinateText(double degrees) {
  return astro::PackedToText(astro::ToPacked(degrees), 7, 2);
}

std::string ContactText(double hours) {
  return hours < 0 ? std::string(kNoContact) : TimeText(hours);
}

std::string PhaseText(std::int16_t shadowType) {
  // This value marks a point without an eclipse type, so it is handled before the shadow tests.
  if (shadowType == kPlaceAndTimeOnly) return kNoValue;
  std::string text;
  // Total is tested first, so a type that passed both tests would show as total. A type that
  // passes neither adds no word of its own.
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

std::int16_t PackedDuration(double seconds) {
  // 150 s is 2.5 min, packed as 2.30 and stored as 230. The second rounding matters because 2.30
  // has no exact binary form and plain truncation could give 229.
  const double wholeSeconds = astro::Round(seconds);
  return astro::RoundToInt<std::int16_t>(100.0 * astro::ToPacked(wholeSeconds / 60.0));
}

// A control without an entry keeps its old text, so each of the three paths writes the same
// thirteen controls, all but the view button. A new control needs a text in every path, or the
// previous result stays visible.
DataWindowContent DataWindowContentOf(const LocalResult& r) {
  namespace dw = data_window;
  DataWindowContent c;
  c.texts[dw::kLatitude] = CoordinateText(r.latitude);
  c.texts[dw::kLongitude] = CoordinateText(r.longitude);
  c.texts[dw::kDate] = astro::FormatDate(r.date);
  c.point.centerLat = r.latitude;
  c.point.centerLon = r.longitude;
  c.point.date = r.date;

  if (r.placeAndTimeOnly) {
    c.caption = res::LoadString(kStringLunarEclipse);
    c.texts[dw::kValueLabel] = res::LoadString(kStringDurationLabel);
    c.texts[dw::kTime] = TimeText(r.timeUt);
    for (int id : {dw::kBegin, dw::kEnd, dw::kShadowDiameter, dw::kDurationOrObscuration,
                   dw::kSpeed, dw::kSecondContact, dw::kThirdContact}) {
      c.texts[id] = kNoValue;
    }
    // Set before the phase text, which is derived from it.
    c.point.shadowType = kPlaceAndTimeOnly;
    c.point.timeUt = static_cast<float>(r.timeUt);
    c.texts[dw::kPhase] = PhaseText(c.point.shadowType);
    c.firstContact = r.timeUt;
    c.phaseLevel = kPhaseLevelDeep;
    return c;
  }

  const auto shown = [&r](const LocalContact& contact) {
    return r.nearestSecond ? ToNearestSecond(contact.hoursUt) : contact.hoursUt;
  };
  const double time = r.nearestSecond ? ToNearestSecond(r.timeUt) : r.timeUt;
  c.point.timeUt = static_cast<float>(time);
  // Reads the stored float, not the double, so the text shows the same instant as the point. Near
  // 12 h neighbouring floats lie about 0.003 s apart.
  c.texts[dw::kTime] = TimeText(c.point.timeUt);
  // Without an eclipse begin and end show the instant the search ended at.
  const bool none = r.phase == LocalPhase::kNone;
  const double first = none ? r.timeUt : shown(r.first);
  const double fourth = none ? r.timeUt : shown(r.fourth);
  c.texts[dw::kBegin] = TimeText(first);
  c.texts[dw::kEnd] = TimeText(fourth);
  c.firstContact = first;

  if (IsCentral(r)) {
    c.point.duration = PackedDuration(r.durationSeconds);
    // Speed and diameter are stored in tenths: 3456.78 km/h becomes 34568. The diameter's unsigned
    // 16-bit form ends at 6553.5 km.
    c.point.speed = astro::RoundToInt<std::int32_t>(10.0 * r.speedKmH);
    c.point.shadowDiameter = astro::RoundToInt<std::uint16_t>(10.0 * r.shadowDiameterKm);
    c.point.shadowType = r.shadowType;
    c.caption =
        astro::RealToText(r.distanceKm, 0, 1) + " km " + res::LoadString(kStringFromCentralLine);
    c.texts[dw::kValueLabel] = res::LoadString(kStringDurationLabel);
    c.texts[dw::kSecondContact] = ContactText(shown(r.second));
    c.texts[dw::kThirdContact] = ContactText(shown(r.third));
    // One control carries two numbers, the shadow diameter and then the path width, both in km.
    c.texts[dw::kShadowDiameter] =
        astro::RealToText(r.shadowDiameterKm, 6, 1) + " /" + astro::RealToText(r.pathWidthKm, 6, 1);
    // Made from the packed integer, so 230 shows as 2.30, meaning 2 min 30 s and not 2.3 minutes.
    c.texts[dw::kDurationOrObscuration] = astro::RealToText(c.point.duration / 100.0, 6, 2);
    c.texts[dw::kSpeed] = astro::RealToText(r.speedKmH, 6, 1);
    c.texts[dw::kPhase] = PhaseText(r.shadowType);
    c.phaseLevel = kPhaseLevelDeep;
    return c;
  }

  // Partial or none: the obscuration to 0.1 %, and what it rounds to decides
  // the caption and the level.
  c.point.duration = none ? 0 : astro::RoundToInt<std::int16_t>(10.0 * r.obscurationPercent);
  c.texts[dw::kValueLabel] = res::LoadString(kStringObscurationLabel);
  c.texts[dw::kShadowDiameter] = kNoValue;
  c.texts[dw::kDurationOrObscuration] = astro::RealToText(c.point.duration / 10.0, 5, 1) + " %";
  c.texts[dw::kSpeed] = kNoValue;
  c.texts[dw::kSecondContact] = kNoContact;
  c.texts[dw::kThirdContact] = kNoContact;
  // An obscuration of 0.04 % rounds to 0 and is captioned as no eclipse, although begin and end
  // still show its contacts when the phase is not kNone.
  if (c.point.duration > 0) {
    c.caption = res::LoadString(kStringPartialEclipse);
    c.texts[dw::kPhase] = res::LoadString(kStringPartial);
    // 99.04 % rounds to 990 and stays partial, while 99.06 % rounds to 991 and counts as deep.
    c.phaseLevel = c.point.duration > kDeepObscurationTenths ? kPhaseLevelDeep : kPhaseLevelPartial;
  } else {
    c.caption = res::LoadString(kStringNoEclipse);
    c.texts[dw::kPhase] = c.caption;
    c.phaseLevel = kPhaseLevelNone;
  }
  return c;
}

}  // namespace eclipse
