#pragma once

// Local circumstances of the current solar eclipse at one place: contacts,
// greatest obscuration and, for places in the umbral (antumbral) path, the
// central phase, taken from the eclipse's central-line list either by the
// place's distance from the central line or from the outline of the umbra.
// The results are numbers (LocalResult); data_window_content.h formats them.

#include <string>

#include "core/astro/calendar.h"
#include "core/astro/geometry.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/local_result.h"
#include "core/eclipse/solar_path.h"

namespace eclipse {

// Greatest obscuration (percent) above which the default method takes a
// place near the central line as central.
inline constexpr double kCentralObscurationPercent = 82.0;
// Search radii around the place: central-line points and limit points, km.
inline constexpr double kCentralPointRadiusKm = 1000.0;
inline constexpr double kLimitPointRadiusKm = 10000.0;

struct DurationFactor {
  double factor = -1;      // sqrt(1 - (d/D)^2), or -1 outside the segment or the path
  double placeKm = 0;      // d: distance of the place from the line, km
  double halfWidthKm = 0;  // D: distance of the limit point from the line, km
};

// Factor by which the central duration shrinks at a place off the central
// line, for the straight line through two central-line points a and b and a
// limit point of the path; all three and the place Earth-fixed in km
// (astro::GeodeticToCartesian). The chord of a circular shadow at distance d
// from its centre line, in a path of half width D, is sqrt(1 - (d/D)^2) of the
// central one. -1 when the place's foot lies outside the segment a-b or d > D.
DurationFactor ComputeDurationFactor(const astro::Vec3& place, const astro::Vec3& a,
                                     const astro::Vec3& b, const astro::Vec3& limit);

// The central-line point nearest the place (within 1000 km, -1 when none),
// the place's distance from the central line and the half width of the
// path, km, as the default method finds them.
struct NearestCentral {
  int index = -1;
  double placeKm = 0;
  double halfWidthKm = 0;
};
NearestCentral NearestCentralPoint(const CentralLineList& list, double latitude, double longitude);

// Local circumstances by the default method: contacts and greatest
// obscuration from LocalContacts (from the list's first instant), the central
// duration from the nearest central-line point, shortened by the duration
// factor; the second and third contact half the duration either side of
// that point's instant. Sets state.place; leaves state.clock as
// LocalContacts leaves it. The list must hold at least one point.
// deltaTHours is ET - UT.
LocalResult PathCircumstances(LocalState& state, const CentralLineList& list, double latitude,
                              double longitude, double deltaTHours);

// Local circumstances with the central phase from the umbra's outline
// (CentralPhaseAtPlace near the nearest central-line point). Sets state.place;
// leaves state.clock at mid-totality (central) or as LocalContacts leaves it.
// The outer contacts are merged with the central ones (MergeCentralContacts);
// a merged begin or end is the central phase's, not at the horizon.
LocalResult OutlineCircumstances(LocalState& state, const CentralLineList& list, double latitude,
                                 double longitude, double deltaTHours);

// Outer contacts of a central result: a second contact less than 2 hours
// before the first replaces it, a third less than 2 hours after the fourth
// replaces that (differences taken across midnight). Hours UT.
void MergeCentralContacts(double& first, double second, double third, double& fourth);

// Greatest obscuration (percent) at state.place for the Delta-T (hours) tried:
// LocalContacts from 6 hours plus Delta-T before (date, hours).
double MaxObscurationFor(LocalState& state, const astro::CalendarDate& date, double hours,
                         double deltaTHours);

// Delta-T (hours, in: the starting value, out: the fitted one) for which the
// eclipse near (date, hours UT) is greatest at state.place, by climbing in
// steps of 1.3 h halved at every overshoot down to 0.02 h, at most 12 hours
// from the start. True when an eclipse at the place was found.
bool FitDeltaT(LocalState& state, double& deltaTHours, const astro::CalendarDate& date,
               double hours);

// Status-line text of a fitted Delta-T: "Delta-T: " and the seconds.
std::string DeltaTStatusText(double deltaTHours);

}  // namespace eclipse
