// Command 106 "&Ansicht der Finsternis..." and the data window's button
// "Ansicht": the local eclipse view of the shown result. A solar result asks
// first with the dialog "Ansicht einer Finsternis" (its step and refresh
// interval become the settings STEP_ANSICHT and AKTZ_ANSICHT); the lunar
// display opens the lunar view at once. Each view is a window of its own.
#include <QDialog>

#include "core/eclipse/local_view_step.h"
#include "gui/dialogs/course_dialog.h"
#include "gui/views/eclipse_view_window.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "platform/widgets/dialog.h"

namespace app {

namespace {

// The caption of the view is at most 47 characters.
constexpr std::size_t kViewCaptionLength = 47;

}  // namespace

void CmShowCourse(EclipseWindow& window) {
  EclipseHost& w = window;
  const DataWindow& data = *w.Data();
  const eclipse::CentralLinePoint& point = data.Point();
  const astro::DateAndHours start = eclipse::CourseStartInstant(point, data.FirstContact());
  Settings settings = w.AppSettings();

  eclipse::ViewStartRecord record;
  record.date = start.date;
  record.time = start.hours;
  record.latitude = point.centerLat;
  record.longitude = point.centerLon;
  record.step = settings.STEP_ANSICHT;
  record.deltaT = w.DeltaTHours();
  record.refresh = settings.AKTZ_ANSICHT;
  const bool solar = point.shadowType != eclipse::kPlaceAndTimeOnly;
  record.horizontal = solar ? 1 : 0;
  record.equatorial = solar ? 0 : 1;
  if (solar) {
    eclipse::CourseTransfer transfer = eclipse::CourseTransferOf(record);
    eclipse::CourseDialog dialog(w.DialogOwner(), transfer, true);
    if (dialog.exec() != QDialog::Accepted) return;
    settings.STEP_ANSICHT = transfer.stepMinutes;
    settings.AKTZ_ANSICHT = static_cast<std::uint16_t>(transfer.refresh);
    w.SetSettings(settings);
    record = eclipse::RecordFromCourse(transfer);
  }
  const views::ViewDisplay display{settings.AspectXY, settings.StatusWndFont};
  auto* view = new views::EclipseViewWindow(w.DialogOwner(), LoadText(solar ? 1008 : 1009, kViewCaptionLength),
                                            record, solar, w.PathSetup().routines, display);
  view->show();
}

void InstallCourseButton(EclipseWindow& w) {
  // The button takes the command's path, so the menu's rule and the busy
  // rule hold for both.
  w.Data()->SetViewHandler([&w] { w.Execute(cmd::kAnsichtFinsternis); });
}

}  // namespace app
