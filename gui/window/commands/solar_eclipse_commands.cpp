// The previous / next buttons 505 and 506 of the main window and the
// display of a computed solar eclipse (command 103 and its dialog are in
// eclipse_dialog_commands.cpp).
#include <QPushButton>

#include <cmath>

#include "core/astro/text_forms.h"
#include "gui/dialogs/progress_dialog.h"
#include "gui/dialogs/search_dialog.h"
#include "gui/window/commands/solar_eclipse.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "platform/message_box.h"
#include "platform/widgets/status_window.h"
#include "resources/strings/string_table.h"

namespace app {

namespace {

constexpr int kStringSolarEclipse = 1005;   // "Sonnenfinsternis"
constexpr int kStringLongest = 1007;        // " max.Dauer:"
constexpr int kStringNoEclipseFound = 1048;  // "Keine Finsternis gefunden !"
// The data window's first contact is put this far before greatest eclipse,
// hours.
constexpr double kFirstContactLead = 0.1;

QString Str(int id) {
  return QString::fromStdString(res::LoadString(id));
}

QString Packed52(double hours) {
  return QString::fromStdString(astro::RealToText(astro::ToPacked(hours), 5, 2));
}

// Buttons 505 and 506: the previous or next solar eclipse from the one shown,
// with the window's Delta-T unchanged.
void StepEclipse(EclipseHost& w, int step) {
  const std::optional<double> jd = eclipse::StepToEclipse(w.CentralLine().greatestT, step, false);
  if (!jd) return;
  const astro::DateAndHours instant = astro::DateFromJulianDay(*jd);
  w.SetClock(instant.date, instant.hours);
  ShowSolarEclipse(w);
}

}  // namespace

void CmPreviousEclipse(EclipseWindow& w) {
  StepEclipse(w, -1);
}

void CmNextEclipse(EclipseWindow& w) {
  StepEclipse(w, +1);
}

bool RunSearchDialog(EclipseHost& w, bool lunar) {
  w.Data()->hide();
  return SearchInto(w, w.DialogOwner(), lunar);
}

bool SearchInto(EclipseHost& w, QWidget* owner, bool lunar) {
  Settings settings = w.AppSettings();
  eclipse::EclipseList list = lunar ? w.LunarEclipses() : w.SolarEclipses();
  const bool searched =
      eclipse::RunSearchDialogOn(owner, lunar, w.CurrentDate().year, settings.SUCH_JAHRE, list);
  if (!searched) return false;
  w.SetSettings(settings);
  if (lunar) {
    w.SetLunarEclipses(list);
  } else {
    w.SetSolarEclipses(list);
  }
  return true;
}

void ShowSolarEclipse(EclipseHost& w) {
  w.TopStatus()->SetText(AttributionText());
  w.StartNewPath();
  eclipse::CentralLineList list = w.CentralLine();
  w.SetViewMode(kViewSolar);
  w.SetHelpContext(kHelpSolarEclipse);
  w.SetStarChartDeltaTHours(w.DeltaTHours());

  double result = -1;
  {
    const BusyScope busy(w);
    eclipse::PathProgressDialog progress(w.DialogOwner());
    progress.show();
    // The computation moves the instant it is given; the clock is set below.
    astro::CalendarDate date = w.CurrentDate();
    double hours = w.CurrentTime();
    result = eclipse::ComputeSolarPath(w.PathSetup(), date, hours, w.DeltaTHours(), list, progress);
    DataWindow& data = *w.Data();
    data.Point().centerLat = list.greatestLat;
    data.Point().centerLon = list.greatestLon;
    progress.hide();
    w.SetCentralLine(list, list.greatestLat, list.greatestLon);
    // The clock is left at greatest eclipse, date and time alike: the path
    // computation leaves its date one step after its last step, which is
    // the next day for a path that runs past 0h UT.
    const astro::DateAndHours greatest = astro::DateFromCenturies(list.greatestT);
    data.Point().date = greatest.date;
    w.SetClock(greatest.date, greatest.hours);
    data.Point().timeUt = static_cast<float>(greatest.hours);
    data.SetFirstContact(greatest.hours - kFirstContactLead);
    data.Point().shadowType = 0;
  }

  w.SetScrollPositions(-static_cast<int>(std::lround(10 * list.greatestLon)),
                       static_cast<int>(std::lround(10 * list.greatestLat)), 0);

  if (result >= 0 && !list.points.empty()) {
    w.TopStatus()->SetText(Str(kStringSolarEclipse) + QLatin1Char(':') +
                           QString::fromStdString(astro::FormatDate(w.CurrentDate())) + Str(kStringLongest) +
                           QString::fromStdString(astro::RealToText(result, 5, 2)));
    w.BottomStatus()->SetText(QStringLiteral("UT: ") + Packed52(list.points.front().timeUt) +
                              QStringLiteral(" - ") + Packed52(list.points.back().timeUt));
  } else {
    platform::MessageBox(w.DialogOwner(), Str(kStringNoEclipseFound), QString(), platform::MB_OK);
    w.BottomStatus()->SetText(QString());
    w.TopStatus()->SetText(AttributionText());
  }
  w.Data()->hide();
  w.RedrawMap();
}

}  // namespace app
