// Command 122 "Stadt-s&pezifische Daten...": the city report.
#pragma once

namespace app {

class CityCollection;
class ResultsHost;

// Asks for the file and the options, computes the report for every city of
// the collection behind the progress dialog and writes the file. Does
// nothing while the window is busy, without cities or without a computed
// solar eclipse.
void RunCityReport(ResultsHost& w, const CityCollection& cities);

}  // namespace app
