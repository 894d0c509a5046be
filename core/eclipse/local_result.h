#pragma once

// The local circumstances of a solar eclipse at one place as numbers: what
// every local computation (default, outline and precise method) returns and
// what the data window, the city report and the command line format, each
// in its own place.
//
// Time scale: every instant is UT. An instant is given as decimal hours of
// its own UT day (the computations follow the clock of day across
// midnight), in [0, 24) but for the default method's third contact, half
// the central duration after its central-line instant, which may pass 24
// by that much; `date` is the UT date of the shown instant `timeUt`, and a
// contact may lie on the day before or after it.

#include <cstdint>

#include "core/astro/calendar.h"

namespace eclipse {

enum class LocalPhase { kNone, kPartial, kTotal, kAnnular };

struct LocalContact {
  double hoursUt = -1;  // UT decimal hours of its day; -1: no such contact
  // The phase was already under way at sunrise (begin, second contact) or
  // still under way at sunset (third contact, end): the instant is then the
  // Sun's rising or setting (its centre on the geometric horizon), not the
  // contact of the disks.
  bool atHorizon = false;
};

struct LocalResult {
  // kNone: no eclipse seen from the place (the contacts are -1);
  // kPartial: only the partial phase; kTotal/kAnnular: the place sees the
  // central phase.
  LocalPhase phase = LocalPhase::kNone;
  // The map's lunar mode shows only a place and an instant: phase kNone,
  // no contacts, timeUt the instant.
  bool placeAndTimeOnly = false;

  double latitude = 0;   // of the place, degrees north
  double longitude = 0;  // degrees east
  astro::CalendarDate date{};
  // Greatest eclipse (precise method, partial results of the default
  // methods), mid-central phase (outline method) or the instant of the
  // nearest central-line point (default method); without an eclipse the
  // instant the search ended at. UT decimal hours.
  double timeUt = 0;

  LocalContact first;   // begin of the eclipse seen
  LocalContact second;  // begin of the central phase (central results only)
  LocalContact third;   // its end (central results only)
  LocalContact fourth;  // end of the eclipse seen

  double obscurationPercent = 0;  // of the Sun's disk area at greatest eclipse, with the Sun up
  double durationSeconds = 0;     // of the central phase at the place (central results)

  // Central results: the place's distance from the central line and the
  // path's width there, km; the ground speed and the umbral (antumbral)
  // diameter at the nearest central-line point, km/h and km (0 when none
  // lies within reach); shadowType that point's shadow kind
  // (shadow::kTotal ...), which names the phase the data window shows.
  double distanceKm = 0;
  double pathWidthKm = 0;
  double speedKmH = 0;
  double shadowDiameterKm = 0;
  std::int16_t shadowType = 0;

  // The precise contacts are good to a fraction of a second: their texts
  // show the instants to the nearest second. Those of the default methods
  // are cut to the whole second.
  bool nearestSecond = false;
};

constexpr bool IsCentral(const LocalResult& r) {
  return r.phase == LocalPhase::kTotal || r.phase == LocalPhase::kAnnular;
}

}  // namespace eclipse
