// The routines that run the main window's commands (bound to their ids in
// the command table, command_table.cpp) and the pieces of the window that
// its constructor installs from the command groups.
#pragma once

namespace app {

class EclipseWindow;

// --- Commands ----------------------------------------------------------------
void CmMapView(EclipseWindow& w);                  // 101, map_window.cpp
void CmCopyPicture(EclipseWindow& w);              // 102, map_output_commands.cpp
void CmSavePicture(EclipseWindow& w);              // 123
void CmPrinterSetup(EclipseWindow& w);             // 118
void CmPrint(EclipseWindow& w);                    // 119
void CmSolarEclipse(EclipseWindow& w);             // 103, eclipse_dialog_commands.cpp
void CmLunarEclipse(EclipseWindow& w);             // 110
void CmLocationSearch(EclipseWindow& w);           // 112
void CmPlaceData(EclipseWindow& w);                // 120
void CmShowCourse(EclipseWindow& w);               // 106, course_commands.cpp
void CmMultipleEclipses(EclipseWindow& w);         // 107, several_eclipses_command.cpp
void CmMovingShadow(EclipseWindow& w);             // 109, moving_shadow_commands.cpp
void CmAbout(EclipseWindow& w);                    // 111, help_commands.cpp
void CmHelpIndex(EclipseWindow& w);                // 113
void CmHelp(EclipseWindow& w);                     // 114
void CmToggleDataWindow(EclipseWindow& w);         // 126
bool DataWindowShown(const EclipseWindow& w);      // check mark of 126
void CmSaveSolarEclipses(EclipseWindow& w);        // 115, result_commands.cpp
void CmSaveLunarEclipses(EclipseWindow& w);        // 116
void CmSaveCentralLine(EclipseWindow& w);          // 117
void CmLoadCities(EclipseWindow& w);               // 121, eclipse_window.cpp
void CmSaveCities(EclipseWindow& w);               // 127
void CmCityReport(EclipseWindow& w);               // 122, city_report_command.cpp
void CmStarChart(EclipseWindow& w);                // 124, star_chart_commands.cpp
void CmAllgemeineEinstellungen(EclipseWindow& w);  // 125, general_settings_command.cpp
void CmExportZone(EclipseWindow& w);               // 128, zone_export_command.cpp
void CmPreviousEclipse(EclipseWindow& w);          // 505, solar_eclipse_commands.cpp
void CmNextEclipse(EclipseWindow& w);              // 506

// --- Pieces of the window, installed once by its constructor, in this order,
// after its menu, client area and data window exist and before the settings
// are read -------------------------------------------------------------------
// The data window's button "Ansicht" runs command 106.
void InstallCourseButton(EclipseWindow& w);
// The printer the set-up chooses and the print uses.
void InstallPrinter(EclipseWindow& w);
// The link to the moving-shadow window (pause, new list, close test).
void InstallMovingShadowLink(EclipseWindow& w);
// A click on a mark of the map of several eclipses.
void InstallMarkClick(EclipseWindow& w);
// The client painter of the view modes and the click on the map.
void InstallMapPainting(EclipseWindow& w);
// (The window then makes its cities, whose mouse handling on the map comes
// last.)

}  // namespace app
