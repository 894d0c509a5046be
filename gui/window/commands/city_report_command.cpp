// Command 122 "Stadt-s&pezifische Daten...": the city report. The local
// circumstances of the current solar eclipse for every loaded city, behind
// the progress dialog (caption "Finsternisdaten für Städte"), stopped by its
// "Abbrechen" or by holding Escape; the file is written once the loop ends,
// whole or not at all.
#include "gui/window/commands/city_report_command.h"

#include "core/program/city_report.h"
#include "gui/dialogs/city_report_dialog.h"
#include "gui/window/commands/result_files_window.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "gui/window/window_cities.h"
#include "platform/system.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/read_dialog.h"

namespace app {

namespace {

constexpr int kStrCurrentCity = 1055;
constexpr int kStrReportCaption = 1065;
// The progress texts follow every 8th city.
constexpr std::size_t kProgressEvery = 8;

}  // namespace

void CmCityReport(EclipseWindow& w) {
  if (WindowCities* cities = CitiesOf(w)) RunCityReport(w, cities->Collection());
}

void RunCityReport(ResultsHost& w, const CityCollection& cities) {
  if (cities.Empty() || w.IsBusy() || w.CentralLine().points.empty()) return;
  CityReportDialog dialog(w.DialogOwner());
  std::string name = "*.txt";
  if (!dialog.Execute(name)) return;

  const BusyScope busy(w);
  ReadDialog progress(w.DialogOwner(), LoadText(kStrReportCaption));
  progress.SetText(kIdReadWhat, LoadText(kStrCurrentCity));
  progress.show();
  const eclipse::CentralLineList& list = w.CentralLine();
  const double greatestT = list.greatestT;
  const std::size_t points = list.points.size();
  const eclipse::SolarPathSetup setup = w.PathSetup();
  eclipse::LocalState state;
  state.routines = setup.routines;
  state.model = setup.model;
  const eclipse::LocalMethod method{w.AppSettings().NewCalcMethod == 1 ? 1 : 0,
                                    w.AppSettings().PreciseContacts > 0};
  CityReport report(cities, list, state, method, dialog.options);
  while (progress.GoOn() && !report.Finished()) {
    // The busy mark keeps every command that could replace the list from
    // running; should it be changed all the same, the report ends here.
    if (list.points.empty() || list.points.size() != points || list.greatestT != greatestT) break;
    report.Step();
    const std::size_t shown = (report.Done() - 1) / kProgressEvery * kProgressEvery;
    progress.SetText(kIdReadName, QString::fromStdString(report.CityAt(shown).name));
    progress.SetText(kIdReadCount, QString::number(shown) + QStringLiteral(" / ") +
                                       QString::number(report.Count()));
    platform::PumpMessages();
    if (platform::EscapeHeld()) break;
  }
  progress.hide();
  if (report.Done() > 0) w.Data()->Show(report.Shown());
  SaveResultLines(w, name, report.Lines());
}

}  // namespace app
