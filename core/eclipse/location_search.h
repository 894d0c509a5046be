#pragma once

// The search for the next deep solar eclipse at one place: walks the solar
// eclipses with an umbral or antumbral phase, block by block of 200 years,
// computes each one's greatest obscuration at the place and proposes the
// first that reaches the chosen minimum.

#include <string>

#include "core/astro/calendar.h"
#include "core/eclipse/local_contacts.h"
#include "core/eclipse/search.h"

namespace eclipse {

inline constexpr int kLocationSearchBlockYears = 200;
// Time step (minutes) of the path computed for an accepted eclipse.
inline constexpr double kLocationSearchPathStep = 0.2;
// Default minimum obscuration, percent.
inline constexpr double kDefaultMinObscuration = 98.0;

struct LocationSearchRequest {
  double latitude = 0;   // degrees, decimal
  double longitude = 0;  // degrees east, decimal
  int startYear = 2000;
  bool automaticDeltaT = true;                     // the built-in (or the user's) Delta-T rule
  double deltaTStartSeconds = 0;                   // otherwise: the value in the start year ...
  double deltaTChangePerYear = 0;                  // ... changing by this many seconds per year
  double minObscuration = kDefaultMinObscuration;  // percent
};

// What the search asks of the program around it.
class LocationSearchHost {
 public:
  virtual ~LocationSearchHost() = default;
  // Progress texts: 241 the date, 243 the kind of the eclipse examined.
  virtual void SetText(int control, const std::string& text) = 0;
  // The progress display's stop flag.
  virtual bool StopRequested() const = 0;
  // The Yes/No question; true for Yes.
  virtual bool Ask(const std::string& text) = 0;
  // Dispatches at most one pending window message.
  virtual void PumpOne() {}
  virtual void CloseProgress() {}
  // Computes and draws the accepted eclipse: (date, etHours) its instant of
  // greatest eclipse in ET, with the Delta-T of the search and a path step of
  // kLocationSearchPathStep minutes.
  virtual void ShowSolarEclipse(const astro::CalendarDate& date, double etHours,
                                double deltaTHours) = 0;
};

struct LocationSearchResult {
  bool accepted = false;
  EclipseEntry entry;      // the accepted (or the last examined) eclipse
  double obscuration = 0;  // its greatest obscuration at the place, percent
  double deltaTHours = 0;  // its Delta-T
  long examined = 0;       // eclipses whose obscuration was computed
};

// Delta-T (hours) the search uses for an eclipse: the rule at its instant
// (date, ET hours) when automatic, else the linear model of the request
// counted in whole years from the start year.
double SearchDeltaTHours(const astro::DeltaTRule& rule, const LocationSearchRequest& request,
                         const EclipseEntry& entry, double etHours);

// The texts of the Delta-T fields for a start year: the rule's value at
// 1 January and its mean change per year over the following century
// (seconds).
struct DeltaTFields {
  std::string startValue;     // width 6, no decimals
  std::string changePerYear;  // width 7, 1 decimal
};
DeltaTFields DeltaTFieldsForYear(const astro::DeltaTRule& rule, int year);

// The question put for a qualifying eclipse; dateText is cut to 20 characters.
std::string FoundQuestionText(const std::string& dateText);

// Runs the search until an eclipse is accepted or the host's stop flag is
// set; without either it would not end before the calendar's last year,
// where it ends unaccepted. Leaves solarList holding the last searched block,
// state.place at the place and state.clock at the last examined eclipse.
// An automatic Delta-T follows state.deltaT.
LocationSearchResult RunLocationSearch(LocalState& state, EclipseList& solarList,
                                       const LocationSearchRequest& request,
                                       LocationSearchHost& host);

}  // namespace eclipse
