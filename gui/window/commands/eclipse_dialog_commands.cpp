// Commands 103 "&Sonnenfinsternis...", 110 "&Mondfinsternis...", 112
// "&Ortsspezifische Suche..." and 120 "Ortsspezifische &Daten...": the
// eclipse dialogs and what runs after them on the main window. All four
// change the lists, the clock or the data window, so they are greyed and
// refused while a long computation runs.
#include <QComboBox>
#include <QString>

#include <optional>

#include "core/astro/text_forms.h"
#include "core/eclipse/local_circumstances.h"
#include "core/eclipse/lunar_eclipse.h"
#include "core/map/map_projection.h"
#include "gui/dialogs/location_search_dialog.h"
#include "gui/dialogs/location_search_run.h"
#include "gui/dialogs/lunar_eclipse_dialog.h"
#include "gui/dialogs/place_dialog.h"
#include "gui/dialogs/progress_dialog.h"
#include "gui/dialogs/search_dialog.h"
#include "gui/dialogs/solar_eclipse_dialog.h"
#include "gui/window/commands/solar_eclipse.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "platform/system.h"
#include "platform/widgets/status_window.h"

namespace app {

namespace {

// What the location search keeps from run to run: its minimum obscuration
// (98 % at start). One per window, as its child.
class EclipseDialogMemory : public QObject {
 public:
  static constexpr const char* kName = "eclipseDialogMemory";
  explicit EclipseDialogMemory(QObject* parent) : QObject(parent) { setObjectName(kName); }
  double minObscuration = eclipse::kDefaultMinObscuration;
};

EclipseDialogMemory& Memory(EclipseHost& w) {
  // Found by name: the class has no meta-object of its own for findChild.
  QObject* owner = w.DialogOwner();
  auto* m = dynamic_cast<EclipseDialogMemory*>(owner->findChild<QObject*>(
      QLatin1String(EclipseDialogMemory::kName), Qt::FindDirectChildrenOnly));
  return m != nullptr ? *m : *new EclipseDialogMemory(owner);
}

// The place the place dialogs propose: the window's last place, else that
// of the data window's point (greatest eclipse after a path).
worldmap::GeoPoint ProposedPlace(const EclipseHost& w) {
  const worldmap::GeoPoint last = w.LastPlace();
  if (last.latDeg <= 90.0) return last;
  return {w.Data()->Point().centerLat, w.Data()->Point().centerLon};
}

// The local computations on the window's routines and clock.
eclipse::LocalState LocalStateOf(const EclipseHost& w) {
  const eclipse::SolarPathSetup setup = w.PathSetup();
  eclipse::LocalState s;
  s.routines = setup.routines;
  s.model = setup.model;
  s.deltaT = app::DeltaTRuleOf(w.AppSettings());
  s.clock = {w.CurrentDate(), w.CurrentTime()};
  return s;
}

// "Suchen..." of the eclipse dialogs: the search dialog and the search into
// the window's list, without hiding the data window.
eclipse::EclipseSearchRunner SearchRunner(EclipseHost& w, bool lunar) {
  return [&w, lunar](QWidget* owner) { return SearchInto(w, owner, lunar); };
}

// The "Stadt auswählen:" lists fill while the dialog runs.
eclipse::CityListFill IdleFill(EclipseHost& w) {
  return [&w](QComboBox* list) { w.SetIdleListFiller(list); };
}

}  // namespace

void CmSolarEclipse(EclipseWindow& window) {
  EclipseHost& w = window;
  if (w.SolarEclipses().empty()) RunSearchDialog(w, false);
  if (w.SolarEclipses().empty()) return;
  eclipse::SolarEclipseTransfer t;
  t.date = w.CurrentDate();
  t.packedTime = astro::ToPacked(w.CurrentTime());
  t.stepMinutes = w.AppSettings().STEP_CALC;
  t.deltaTSeconds = w.DeltaTHours() * 3600.0;
  t.partialPhases = 1;
  t.deltaTRule = app::DeltaTRuleOf(w.AppSettings());
  {
    eclipse::SolarEclipseDialog d(w.DialogOwner(), t, w.SolarEclipses(), SearchRunner(w, false));
    if (d.exec() != QDialog::Accepted) return;
  }
  const eclipse::SolarEclipseChoice c = eclipse::ChoiceOf(t);
  w.SetClock(c.date, c.etHours);
  Settings settings = w.AppSettings();
  settings.STEP_CALC = c.stepMinutes;
  w.SetSettings(settings);
  w.SetDeltaTHours(c.deltaTHours);
  w.SetPathParameters(c.stepMinutes, c.partialPhases);
  ShowSolarEclipse(w);
}

void CmLunarEclipse(EclipseWindow& window) {
  EclipseHost& w = window;
  if (w.LunarEclipses().empty()) RunSearchDialog(w, true);
  if (w.LunarEclipses().empty()) return;
  eclipse::LunarEclipseTransfer t;
  t.date = w.CurrentDate();
  t.packedTime = astro::ToPacked(w.CurrentTime());
  t.deltaTSeconds = w.DeltaTHours() * 3600.0;
  w.Data()->hide();
  eclipse::LocalState state = LocalStateOf(w);
  {
    eclipse::LunarEclipseDialog d(w.DialogOwner(), t, w.LunarEclipses(), state,
                                  SearchRunner(w, true));
    if (d.exec() != QDialog::Accepted) return;
  }
  const eclipse::LunarView v = eclipse::LunarViewOf(state, t);
  w.SetViewMode(kViewLunar);
  w.SetHelpContext(kHelpLunarEclipse);
  w.SetClock(t.date, astro::FromPacked(t.packedTime));
  w.SetDeltaTHours(v.deltaTHours);
  w.Data()->Point() = v.point;
  w.Data()->SetFirstContact(v.firstContact);
  // The map's lunar mode is centred on the sub-lunar point: the night side
  // is drawn around it.
  w.SetScrollPositions(v.horizontalScroll, v.verticalScroll, w.ZoomPosition());
  w.TopStatus()->SetText(QString::fromStdString(v.statusDate));
  w.BottomStatus()->SetText(QString::fromStdString(v.statusTime));
  w.SetGreatestWithoutZone(v.greatestT, v.subLunarLat, v.subLunarLon);
  w.RedrawMap();
}

void CmLocationSearch(EclipseWindow& window) {
  EclipseHost& w = window;
  EclipseDialogMemory& memory = Memory(w);
  const worldmap::GeoPoint place = ProposedPlace(w);
  eclipse::LocationSearchTransfer t;
  t.latitude = astro::ToPacked(place.latDeg);
  t.longitude = astro::ToPacked(place.lonDeg);
  t.startYear = w.CurrentDate().year;
  t.minObscuration = memory.minObscuration;
  t.deltaTRule = app::DeltaTRuleOf(w.AppSettings());
  {
    eclipse::LocationSearchDialog d(w.DialogOwner(), t, w.Cities(), IdleFill(w));
    const bool ok = d.exec() == QDialog::Accepted;
    w.SetIdleListFiller(nullptr);
    if (!ok) return;
  }
  const eclipse::LocationSearchRequest request = eclipse::RequestOf(t);
  memory.minObscuration = request.minObscuration;
  w.SetLastPlace({request.latitude, request.longitude});

  eclipse::LocalState state = LocalStateOf(w);
  struct Found {
    astro::CalendarDate date;
    double etHours;
    double deltaTHours;
  };
  std::optional<Found> found;
  eclipse::LocationSearchResult result;
  {
    BusyScope busy(w);
    eclipse::PathProgressDialog progress(w.DialogOwner());
    progress.show();
    eclipse::LocationSearchRun run(
        w.DialogOwner(), progress, [&progress] { progress.hide(); },
        [&found](const astro::CalendarDate& date, double etHours, double deltaTHours) {
          found = Found{date, etHours, deltaTHours};
        });
    eclipse::EclipseList eclipses = w.SolarEclipses();
    result = eclipse::RunLocationSearch(state, eclipses, request, run);
    w.SetSolarEclipses(eclipses);
  }
  // The clock at the last examined eclipse, the path step and Delta-T as the
  // search left them for its local computations.
  w.SetClock(state.clock.date, state.clock.hours);
  if (result.examined > 0) {
    w.SetPathStep(eclipse::kLocationSearchPathStep);
    w.SetDeltaTHours(result.deltaTHours);
  }
  if (!found) return;
  w.SetClock(found->date, found->etHours);
  w.SetDeltaTHours(found->deltaTHours);
  ShowSolarEclipse(w);
}

void CmPlaceData(EclipseWindow& window) {
  EclipseHost& w = window;
  const worldmap::GeoPoint proposed = ProposedPlace(w);
  eclipse::PlaceTransfer t{astro::ToPacked(proposed.latDeg), astro::ToPacked(proposed.lonDeg),
                           false};
  {
    eclipse::PlaceDialog d(w.DialogOwner(), t, w.Cities(), IdleFill(w));
    const bool ok = d.exec() == QDialog::Accepted;
    w.SetIdleListFiller(nullptr);
    if (!ok) return;
  }
  const worldmap::GeoPoint place{astro::FromPacked(t.latitude), astro::FromPacked(t.longitude)};
  ShowPlaceData(w, place);
  const eclipse::CentralLineList& list = w.CentralLine();
  if (!t.controlHeld || w.ViewMode() == kViewLunar || list.points.empty()) return;
  // The Delta-T for which the eclipse is greatest here, from the middle of
  // the path.
  const platform::WaitCursor wait;
  eclipse::LocalState state = LocalStateOf(w);
  astro::InitObserverPlace(place.latDeg, place.lonDeg, state.place);
  const eclipse::CentralLinePoint& middle = list.points[list.points.size() / 2];
  double deltaT = w.DeltaTHours();
  if (eclipse::FitDeltaT(state, deltaT, middle.date, middle.timeUt)) {
    w.ShowTemporaryStatus(QString::fromStdString(eclipse::DeltaTStatusText(deltaT)));
  }
}

}  // namespace app
