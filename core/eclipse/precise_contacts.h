#pragma once

// Local circumstances of a solar eclipse to the second: the four contacts
// and the greatest eclipse at a place found by root finding in the
// topocentric geometry of the Sun's and the Moon's disks.
//
// At every instant the apparent geocentric places (the ephemeris cache of
// the path computation, fitted to the bound Moon and Sun routines) are turned
// into vectors of the true equator of date; the observer sits on the IERS
// ellipsoid (flattening 1/298.25642, sea level) and turns with the apparent
// sidereal time (mean sidereal time plus the equation of the equinoxes). The
// Moon's and the Sun's semidiameters follow from their exact topocentric
// distances: the Moon's radius is MoonEarthRP (model.moonRadiusPenumbra) for
// the outer and MoonEarthRU (model.moonRadiusUmbra) for the inner contacts,
// the Sun's semidiameter 959.63" at 1 AU. A contact is a zero of the
// separation of the centres less the sum (outer) or the difference (inner)
// of the semidiameters, bracketed by a one-minute scan and bisected to below
// 0.05 s; greatest eclipse is the smallest separation (golden-section search
// to the same tolerance). Geometric contacts: no refraction, no lunar limb
// profile.
//
// As in LocalContacts nothing counts while the Sun's centre is below the
// horizon (true altitude, no refraction): an eclipse in progress at sunrise
// begins at sunrise, one in progress at sunset ends there, and greatest
// eclipse is then the visible instant nearest the true one.

#include "core/astro/calendar.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/local_result.h"
#include "core/eclipse/solar_path.h"

namespace eclipse {

struct PreciseContactTimes {
  // Contacts in UT decimal hours of their day, -1 when there is none; for a
  // partial eclipse second and third are -1. maxObscuration: percent of the
  // Sun's disk area covered at greatest eclipse (100 when total). The
  // horizon flags of contacts: as in LocalContacts.
  ContactTimes contacts;
  // The central phase was under way at sunrise (second is the sunrise) or
  // at sunset (third is the sunset).
  bool secondAtSunrise = false;
  bool thirdAtSunset = false;
  LocalPhase phase = LocalPhase::kNone;
  astro::DateAndHours greatest;  // UT instant of greatest eclipse (phase != kNone)
  double durationMinutes = 0;    // of the central phase seen, 0 without one
};

// Contacts at state.place within 12 hours from state.clock (UT), with the
// ephemeris at UT + deltaTHours (ET - UT, hours). Leaves the clock at
// greatest eclipse; without an eclipse at the instant of the smallest
// separation seen with the Sun up (when there was one).
PreciseContactTimes PreciseLocalContacts(LocalState& state, double deltaTHours);

// The local result of the precise contacts at a place for the current
// eclipse (nearestSecond set when there is an eclipse): central (with the
// distance from the central line, the path width, the speed, the shadow
// diameter and the shadow kind of the nearest central-line point) when the
// place sees the central phase, else partial or none. Sets state.place;
// searches the 12 hours from 4 hours before the list's first instant (the
// list must have one); leaves the clock as PreciseLocalContacts does.
LocalResult PreciseCircumstances(LocalState& state, const CentralLineList& list, double latitude,
                                 double longitude, double deltaTHours);

// How the local circumstances of a place are computed.
struct LocalMethod {
  int newCalcMethod = 0;  // NewCalcMethod: 1 the umbra's outline, else the central line
  bool precise = false;   // PreciseContacts: the precise contacts above
};

// The local circumstances by the method in force: what a map click, the
// place dialog, the city report and the command line call for each place.
LocalResult LocalCircumstancesAt(LocalState& state, const CentralLineList& list, double latitude,
                                 double longitude, double deltaTHours, const LocalMethod& method);

}  // namespace eclipse
