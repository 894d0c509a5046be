// Showing a solar eclipse: the search dialog for the main window's lists and
// the path computation behind its progress dialog, with the results in the
// status windows, the data window and the map.
#pragma once

#include "core/map/map_projection.h"

class QWidget;

namespace app {

class EclipseHost;

// Hides the data window, runs the search dialog proposing the year of the
// current date and SUCH_JAHRE, and on "Ok" fills the solar (or lunar) list.
// Returns whether a search ran.
bool RunSearchDialog(EclipseHost& window, bool lunar);
// The search dialog owned by owner (an eclipse dialog's "Suchen..."),
// without hiding the data window; on "Ok" the window's list and SUCH_JAHRE
// are replaced.
bool SearchInto(EclipseHost& window, QWidget* owner, bool lunar);

// Computes and shows the solar eclipse at the window's current date and time
// (ET, near greatest eclipse) with its Delta-T and the step and
// partial-phases flag of its central-line list. The window is busy while the
// path is computed; "Abbrechen" of the progress dialog stops it, which shows
// "Keine Finsternis gefunden !" as an empty path does.
void ShowSolarEclipse(EclipseHost& window);

// Shows a place in the data window and makes it the window's last place: in
// the lunar mode the place with the current time, otherwise (once a path
// has been computed) the local circumstances of the current solar eclipse
// by the method of NewCalcMethod (with the precise contacts when
// PreciseContacts is set), leaving the clock where the computation leaves
// it. Used by a click on the map and by "Ortsspezifische Daten...".
void ShowPlaceData(EclipseHost& window, const worldmap::GeoPoint& place);

}  // namespace app
