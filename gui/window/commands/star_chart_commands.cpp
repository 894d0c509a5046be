// Command 124 "&Sternkarte...": a star chart for the place, date and time of
// the point the data window shows, with the main window's Delta-T of the
// star chart. Before any local computation the data window holds no date:
// the chart then takes the main window's current instant. Every call opens
// one more chart.

#include "core/astro/star_catalogue.h"
#include "gui/views/star_chart_window.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"

namespace app {

void CmStarChart(EclipseWindow& window) {
  const EclipseHost& w = window;
  const eclipse::CentralLinePoint& point = w.Data()->Point();
  views::StarChartSetup setup;
  const bool havePoint = point.date.month != 0;
  setup.date = havePoint ? point.date : w.CurrentDate();
  setup.timeUt = havePoint ? point.timeUt : w.CurrentTime();
  setup.deltaTHours = w.StarChartDeltaTHours();
  setup.latitude = point.centerLat;
  setup.longitude = point.centerLon;
  setup.routines = w.PathSetup().routines;
  setup.catalogueFile =
      w.ProgramDirectory().toStdString() + std::string(astro::kStarCatalogueFileName);
  auto* chart = new views::StarChartWindow(&window, setup, w.AppSettings());
  chart->show();
}

}  // namespace app
