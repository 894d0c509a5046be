// The observer place of the main window: the place of the last local
// computation that a place dialog proposes next ("Ortsspezifische Suche...",
// "Ortsspezifische Daten..."). Commands that compute for a place (a click on
// the map among them) set it.
#pragma once

#include <utility>

namespace app {

class EclipseWindow;

// Latitude and longitude in degrees (north and east positive): the place
// last set, else that of the data window's point (greatest eclipse after a
// path was computed).
std::pair<double, double> ObserverPlaceOf(EclipseWindow& window);
void SetObserverPlace(EclipseWindow& window, double latitude, double longitude);

}  // namespace app
