/*
 * Turns the contacts of a lunar eclipse into dialog texts, button states and instants, finds list
 * entries by date, and computes the map's view under the Moon. The clock in LocalState tells
 * LocalContacts where to start and afterwards holds the instant of greatest eclipse, so it has to
 * be set before that call and read after it. Contacts stay in ET, with -1 for one that does not
 * occur; Delta-T comes off only when a button's instant is formed. The map view works the other
 * way round: it takes UT and adds Delta-T for the positions of Sun and Moon.
 */
#include "core/eclipse/lunar_eclipse.h"

#include <cmath>
#include <string>

#include "core/astro/delta_t.h"
#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "core/astro/transforms.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

using astro::kHoursPerCentury;
constexpr double kLeadHours = 3.0;
// Contact and greatest eclipse further apart than this lie on different days.
constexpr double kDayChangeHours = 18.0;
constexpr double kViewLeadHours = 0.1;
// A packed time whose minutes read 60 (the fraction .60, less a margin for
// the binary value of the text).
constexpr double kSixtyMinutesPacked = 0.6 - 1e-9;

constexpr int kStringStatusLunar = 1016;
constexpr int kStringEnd = 1030;
constexpr int kStringMaximum = 1031;
constexpr int kStringPenumbral = 1032;
constexpr int kStringNoTotality = 1033;

std::string PackedTimeText(double packed) {
  return astro::RealToText(packed, 5, 2);
}

// Unreadable text counts as 0, so a Delta-T field that cannot be parsed acts as no correction.
double ReadNumber(const std::string& text) {
  std::size_t pos = 0;
  const astro::NumberRead n = astro::NextNumber(text, pos);
  return n.kind == astro::NumberKind::kError ? 0.0 : n.value;
}

// The time field's text of a time of day (hours in [0, 24)): the packed
// value with two decimals. From 50 s past the 59th minute on, that rounding
// gives 60 minutes, which the field refuses; the text then carries into the
// next hour instead. True when the carry passed midnight.
bool MinutesText(double hours, std::string& text) {
  // The rounded text itself is tested, not the hours, so the check matches what the field would
  // show. 13:59:55 first reads 13.60 and becomes 14.00; 23:59:55 becomes 0.00 and returns true,
  // and the caller must then move its date on by a day.
  text = PackedTimeText(astro::ToPacked(hours));
  const double shown = ReadNumber(text);
  if (shown - std::floor(shown) < kSixtyMinutesPacked) return false;
  double next = std::floor(hours) + 1.0;
  const bool nextDay = next >= 24.0;
  if (nextDay) next -= 24.0;
  text = PackedTimeText(next);
  return nextDay;
}

}  // namespace

LunarDialogContent ComputeLunarContacts(LocalState& state, const astro::CalendarDate& date,
                                        double packedTime) {
  namespace ld = lunar_dialog;
  LunarDialogContent c;
  const double hours = astro::FromPacked(packedTime);
  c.texts[ld::kDate] = astro::FormatDate(date);
  c.texts[ld::kTime] = PackedTimeText(packedTime);
  const double deltaT = state.deltaT(astro::CenturiesFromDate(date, hours));
  c.texts[ld::kDeltaT] = astro::RemoveBlanks(astro::RealToText(deltaT, 6, 1));

  // LocalContacts searches from this clock. An eclipse at 1.5 hours starts at -1.5, which
  // NormaliseClock turns into 22.5 on the day before.
  state.clock = {date, hours - kLeadHours};
  astro::NormaliseClock(state.clock);
  // With Delta-T 0 the contacts come out in the ET of the clock; ContactButtonInstant converts
  // them to UT later.
  const ContactTimes t = LocalContacts(state, EclipseMode::kLunar, 0.0);
  LunarContactSet& s = c.contacts;
  s.partialBegin = t.first;
  s.totalBegin = t.second;
  s.totalEnd = t.third;
  s.partialEnd = t.fourth;
  s.maxObscuration = t.maxObscuration;
  s.date = state.clock.date;
  s.greatestTime = state.clock.hours;

  // Both ends are needed; a single valid contact is treated like a penumbral eclipse.
  if (s.partialBegin >= 0 && s.partialEnd >= 0) {
    c.texts[ld::kPartialBegin] = TimeText(s.partialBegin);
    c.texts[ld::kPartialEnd] = TimeText(s.partialEnd);
    c.enabled[ld::kPartialBegin] = true;
    c.enabled[ld::kPartialEnd] = true;
    if (s.totalBegin >= 0 && s.totalEnd >= 0) {
      c.enabled[ld::kTotalBegin] = true;
      c.texts[ld::kTotalEndLabel] = res::LoadString(kStringEnd);
      c.texts[ld::kTotalBegin] = TimeText(s.totalBegin);
      c.texts[ld::kTotalEnd] = TimeText(s.totalEnd);
    } else {
      // Button 217 then shows the greatest eclipse and must put that instant.
      s.totalBegin = -1;
      s.totalEnd = s.greatestTime;
      c.texts[ld::kTotalEndLabel] = res::LoadString(kStringMaximum);
      c.texts[ld::kTotalEnd] = TimeText(s.greatestTime);
      c.texts[ld::kTotalBegin] = res::LoadString(kStringNoTotality);
      c.enabled[ld::kTotalBegin] = false;
    }
    c.pressed = ld::kPartialBegin;
  } else {
    // The -1 values make ContactButtonInstant return nothing for these three buttons, even if
    // LocalContacts had found one of the contacts.
    s.partialBegin = -1;
    s.totalBegin = -1;
    s.partialEnd = -1;
    c.texts[ld::kPartialBegin] = res::LoadString(kStringPenumbral);
    c.texts[ld::kPartialEnd] = "";
    c.texts[ld::kTotalBegin] = "";
    c.enabled[ld::kPartialBegin] = false;
    c.enabled[ld::kTotalBegin] = false;
    c.enabled[ld::kPartialEnd] = false;
    c.texts[ld::kTotalEndLabel] = res::LoadString(kStringMaximum);
    s.totalEnd = s.greatestTime;
    c.texts[ld::kTotalEnd] = TimeText(s.totalEnd);
    c.pressed = ld::kTotalEnd;
  }
  c.enabled[ld::kTotalEnd] = true;

  // Delta-T is read back from its text, so the instant rests on the tenth of a second the user
  // sees. The result replaces the ET date and time written at the top with the UT of the pressed
  // contact; without a result those stay.
  const std::optional<ContactInstant> at =
      ContactButtonInstant(s, c.pressed, ReadNumber(c.texts[ld::kDeltaT]));
  if (at) {
    c.texts[ld::kDate] = at->dateText;
    c.texts[ld::kTime] = at->timeText;
  }
  return c;
}

std::optional<ContactInstant> ContactButtonInstant(const LunarContactSet& contacts, int button,
                                                   double deltaTSeconds) {
  namespace ld = lunar_dialog;
  double value = -1;
  switch (button) {
    case ld::kPartialBegin:
      value = contacts.partialBegin;
      break;
    case ld::kTotalBegin:
      value = contacts.totalBegin;
      break;
    case ld::kTotalEnd:
      value = contacts.totalEnd;
      break;
    case ld::kPartialEnd:
      value = contacts.partialEnd;
      break;
    default:
      return std::nullopt;
  }
  if (value < 0) return std::nullopt;
  const double h = deltaTSeconds / 3600.0;
  double c = value - h;
  // Greatest eclipse is the reference for the day. Taking off Delta-T can carry it back over
  // midnight, so the date is normalised with it before the contact is compared.
  double r = contacts.greatestTime - h;
  ContactInstant out;
  out.date = contacts.date;
  astro::NormaliseClock(out.date, r);
  while (c < 0) c += 24.0;
  while (c >= 24.0) c -= 24.0;
  // Contact and greatest eclipse are only a few hours apart, so a large gap in time of day means
  // midnight lies between them. Greatest at 23.0 and contact at 0.8 differ by -22.2, so the
  // contact is on the next day; greatest at 0.5 and contact at 23.0 differ by 22.5, so it is on
  // the day before.
  if (c - r < -kDayChangeHours) astro::AddDays(out.date, 1);
  if (c - r > kDayChangeHours) astro::AddDays(out.date, -1);
  out.hours = c;
  astro::CalendarDate shownDate = out.date;
  // Only the shown date takes the carry; out.date and out.hours keep the unrounded instant.
  if (MinutesText(c, out.timeText)) astro::AddDays(shownDate, 1);
  out.dateText = astro::FormatDate(shownDate);
  return out;
}

SarosTarget SarosStep(const EclipseList& list, const astro::CalendarDate& date, double packedTime,
                      int direction) {
  // Any direction not below 0 steps forward. The fraction 0.32 of a day moves the time by 7 h 40
  // min 48 s, so 12.00 goes to 19.40 or beyond by rounding, 6585 days later.
  const double jd = astro::JulianDay(date) + astro::FromPacked(packedTime) / 24.0 +
                    (direction < 0 ? -kSarosDays : kSarosDays);
  const astro::DateAndHours to = astro::DateFromJulianDay(jd);
  SarosTarget s;
  s.date = to.date;
  if (MinutesText(to.hours, s.timeText)) astro::AddDays(s.date, 1);
  // Read back from the text so that the number and the field agree to the minute.
  s.packedTime = ReadNumber(s.timeText);
  s.dateText = astro::FormatDate(s.date);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const EclipseEntry& e = list[i];
    // Compares with the date before any carry of the rounded time, and allows one day either way
    // within the same month and year. The first match is taken.
    if (e.month == to.date.month && e.year == to.date.year && std::abs(e.day - to.date.day) < 2) {
      s.entry = i;
      break;
    }
  }
  return s;
}

std::optional<std::size_t> NearestEntryIndex(const EclipseList& list,
                                             const astro::CalendarDate& date) {
  std::optional<std::size_t> best;
  double bestDays = 0;
  const double jd = astro::JulianDay(date);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const EclipseEntry& e = list[i];
    const double days = std::abs(astro::JulianDay({e.day, e.month, e.year}) - jd);
    // The first entry is taken unconditionally, so the initial bestDays of 0 is not compared.
    // Julian days make the distance hold across month and year ends.
    if (!best || days < bestDays) {
      best = i;
      bestDays = days;
    }
  }
  return best;
}

LunarView ComputeLunarView(LocalState& state, const astro::CalendarDate& date, double hours,
                           double deltaTSeconds) {
  LunarView v;
  v.deltaTHours = deltaTSeconds / 3600.0;
  // Has to run first: the conversion to equatorial coordinates below takes the obliquity from
  // state.context.
  astro::MeanObliquity(date, state.context);
  const double t = astro::CenturiesFromDate(date, hours);
  v.greatestT = t;
  const double theta = astro::GreenwichSiderealTime(t, hours);
  // The Earth's rotation follows UT, so the sidereal time above uses t, while the places of Sun
  // and Moon need ET. A Delta-T of 72 s adds 0.02 hours, scaled to centuries.
  const double tEt = t + v.deltaTHours / kHoursPerCentury;
  astro::SunPosition(tEt, state.context);
  double lon = 0;
  double lat = 0;
  double dist = 0;
  state.routines.moon(tEt, lon, lat, dist);
  const astro::Equatorial eq = astro::EclipticToEquatorial(lon, lat, state.context);
  double ra = eq.ra;
  double dec = eq.dec;
  astro::ApplyNutation(tEt, ra, dec, state.context);

  // The Moon is in the zenith where the local sidereal time equals its right ascension. Hours
  // times 15 give degrees east: ra 2 and theta 20 give -270, which wraps to 90. A single turn is
  // enough while both lie within one day.
  double subLon = (ra - theta) * 15.0;
  if (subLon > 180.0) {
    subLon -= 360.0;
  } else if (subLon < -180.0) {
    subLon += 360.0;
  }
  v.subLunarLat = dec;
  v.subLunarLon = subLon;
  v.point.centerLat = dec;
  v.point.centerLon = subLon;
  v.point.date = date;
  v.point.timeUt = static_cast<float>(hours);
  v.point.shadowType = kPlaceAndTimeOnly;
  v.firstContact = hours - kViewLeadHours;
  // Scroll positions are in tenths of a degree, with the horizontal one negated: 90 degrees east
  // gives -900, 12.3 degrees north gives 123.
  v.horizontalScroll = -astro::RoundToInt<int>(10.0 * subLon);
  v.verticalScroll = astro::RoundToInt<int>(10.0 * dec);
  v.statusDate = res::LoadString(kStringStatusLunar) + astro::FormatDate(date);
  v.statusTime = "UT:" + TimeText(hours);
  // Leaves the clock in UT, unlike ComputeLunarContacts, which leaves it in ET.
  state.clock = {date, hours};
  return v;
}

// Computes no contacts or obscuration; the flag tells readers of the result that the fields not
// set here hold only their defaults.
LocalResult PlaceAndTime(double latitude, double longitude, const astro::CalendarDate& date,
                         double hours) {
  LocalResult r;
  r.placeAndTimeOnly = true;
  r.latitude = latitude;
  r.longitude = longitude;
  r.date = date;
  r.timeUt = hours;
  return r;
}

}  // namespace eclipse
