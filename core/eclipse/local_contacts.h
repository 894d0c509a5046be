#pragma once

// Contacts of an eclipse seen from one place, found by following the
// apparent disks through a 12-hour window.
//
// Solar mode: the topocentric Sun and Moon at the observer; the obscuration
// is the covered percentage of the Sun's disk area. Lunar mode: the Moon and
// the Earth's umbra centred on the antisolar point (geocentric, no horizon);
// the obscuration is the percentage of the Moon's disk area in the umbra.
// The umbra's radius is enlarged by 2 % for the Earth's atmosphere
// (Chauvenet's 1/50; Meeus, "Astronomical Algorithms", ch. 54).

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"
#include "core/eclipse/ephemeris_cache.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/shadow_geometry.h"

namespace eclipse {

// The state every local computation reads and leaves behind: the ephemeris
// routines, the shadow radii, the shared solar context, the observer place
// (each computation sets it for the place it works on; it stays set) and the
// running clock (UT date and decimal hours; each computation says where it
// leaves it).
struct LocalState {
  EphemerisRoutines routines;  // the Moon routine is required
  ShadowModel model;
  // The Delta-T rule in force, for the computations that propose a Delta-T
  // of their own (the lunar contacts' text, the location search's automatic
  // Delta-T).
  astro::DeltaTRule deltaT;
  astro::AstroContext context;
  astro::ObserverPlace place;
  astro::DateAndHours clock;
};

enum class EclipseMode { kSolar, kLunar };

struct ObscurationSample {
  double obscuration = 0;  // percent of the covered disk's area, 0 ... 100
  double separation = 0;   // of the two centres, degrees [0, 180]
  bool sunUp = true;       // geocentric Sun's centre at or above the horizon; always true (lunar)
};

// Obscuration at one instant. t is UT Julian centuries since JD 2415020.0 and
// timeOfDay its UT decimal hours (the split used by the sidereal time); the
// cache is evaluated at t + deltaTHours/876600 (its end-of-window flag is
// ignored). Solar mode applies the parallax of the place for both bodies; the
// Moon's semidiameter uses its distance from the observer, found from the
// geocentric distance D (Earth radii) and the sine h of the Sun's altitude by
// the law of cosines, d = sqrt(D^2 - 1 + h^2) - h.
ObscurationSample ObscurationAt(const EphemerisCache& cache, EclipseMode mode, double t,
                                double timeOfDay, double deltaTHours,
                                const astro::ObserverPlace& place);

// Contact times in UT decimal hours of day, -1 when there is no such contact.
struct ContactTimes {
  double first = -1;
  double second = -1;
  double third = -1;
  double fourth = -1;
  double maxObscuration = 0;  // percent, counted only while the Sun is up (solar)
  // Solar mode: the eclipse was under way when the Sun rose (first is the
  // sunrise) or still under way when it set (fourth is the sunset).
  bool firstAtSunrise = false;
  bool fourthAtSunset = false;
};

// Coarse and fine stepping length of the contact search, hours.
inline constexpr double kCoarseStepHours = 1.0 / 60.0;
inline constexpr double kFineStepHours = 0.00025;
// Length of the window the contacts are searched in, hours.
inline constexpr double kContactWindowHours = 12.0;

// Contacts at state.place within 12 hours from state.clock (UT), with the
// ephemeris at UT + deltaTHours. A coarse pass of one minute finds the
// contacts and the maximum; a fine pass of 0.9 s refines them. While the Sun
// is down (solar mode) nothing counts as eclipsed: the first contact is then
// the first instant with the Sun up, the fourth the sunset instant. Annular
// phases never reach 100 % and come back as partial; for a partial eclipse
// second is -1 and third holds the coarse instant of the maximum. Times of
// day wrap at 24 h within the window.
//
// Leaves the clock at the end of totality (when there is one) or at the
// instant of greatest eclipse; with no eclipse at the instant of the
// smallest separation seen with the Sun up (when there was one).
ContactTimes LocalContacts(LocalState& state, EclipseMode mode, double deltaTHours);

}  // namespace eclipse
