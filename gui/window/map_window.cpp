// The main map in the window: the picture of the view mode composed by the
// eclipse map routine, the map view dialog (command 101), and the left click
// that shows the local circumstances of the clicked place.
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QScrollBar>

#include "core/eclipse/lunar_eclipse.h"
#include "core/eclipse/precise_contacts.h"
#include "core/eclipse/several_eclipses.h"
#include "core/program/map_settings.h"
#include "core/program/zone_export.h"
#include "gui/dialogs/map_view_dialog.h"
#include "gui/map/eclipse_map.h"
#include "gui/window/commands/several_eclipses.h"
#include "gui/window/commands/solar_eclipse.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/data_window.h"
#include "gui/window/eclipse_window.h"
#include "platform/message_box.h"
#include "platform/system.h"

namespace app {

namespace {

// The scene of the window's current state. The view is copied, so that a
// scroll bar moved while the picture is drawn changes the next picture only.
worldmap::EclipseMapScene SceneOf(const EclipseWindow& w) {
  worldmap::EclipseMapScene scene;
  scene.viewMode = w.ViewMode();
  scene.view = w.MapView();
  scene.path = &w.CentralLine();
  const eclipse::SolarPathSetup setup = w.PathSetup();
  scene.routines = setup.routines;
  scene.model = setup.model;
  scene.cities = w.CityLayer();
  return scene;
}

// The zone again for Delta-T +- sigma, computed once per eclipse (the list's
// greatest eclipse, Delta-T and step tell one from another).
struct BandCache {
  double greatestT = 0;
  double deltaTCenturies = 0;
  double step = 0;
  std::size_t points = 0;
  bool valid = false;
  DeltaTBand band;
};

const DeltaTBand& BandOf(const EclipseWindow& w, bool& fresh) {
  static BandCache cache;
  const eclipse::CentralLineList& list = w.CentralLine();
  fresh = !cache.valid || cache.greatestT != list.greatestT ||
          cache.deltaTCenturies != list.deltaTCenturies || cache.step != list.step ||
          cache.points != list.points.size();
  if (fresh) {
    cache.band = ComputeDeltaTBand(w.PathSetup(), list);
    cache.greatestT = list.greatestT;
    cache.deltaTCenturies = list.deltaTCenturies;
    cache.step = list.step;
    cache.points = list.points.size();
    cache.valid = true;
  }
  return cache.band;
}

// The band's lists into the scene when the view asks for it; sigma in the
// status line when it was computed anew.
void AddDeltaTBand(EclipseWindow& w, worldmap::EclipseMapScene& scene) {
  if (scene.view.showDeltaTSigma != 1 || scene.viewMode != kViewSolar || w.CentralLine().points.empty())
    return;
  bool fresh = false;
  const DeltaTBand& band = BandOf(w, fresh);
  scene.sigmaPlus = &band.plus;
  scene.sigmaMinus = &band.minus;
  if (fresh) {
    w.ShowTemporaryStatus(QStringLiteral("ΔT ± %1 s").arg(band.sigmaSeconds, 0, 'f', 1));
  }
}

// View mode 3: the picture of several eclipses as it was composed, scaled to
// the client with its proportions, and a small circle at every eclipse's mark.
void PaintSeveralEclipses(EclipseWindow& w, platform::Canvas& dc) {
  worldmap::CopyMapPicture(dc, w.SeveralEclipsesPicture());
  dc.SelectPen(platform::SolidPen(platform::Rgb(0, 0, 0)));
  dc.SelectBrush(platform::SolidBrush(platform::Rgb(0, 0, 0)));
  for (const eclipse::EclipseEntry& e : w.SolarEclipses())
    if (eclipse::HasMark(e)) {
      const QPoint p = ShownMark(w.SeveralEclipsesPicture(), e, dc.Width(), dc.Height());
      dc.Ellipse(p.x() - 3, p.y() - 3, p.x() + 3, p.y() + 3);
    }
}

void PaintMap(EclipseWindow& w, platform::Canvas& dc, worldmap::MapProjection& proj) {
  if (w.ViewMode() == kViewSeveral) {
    PaintSeveralEclipses(w, dc);
    return;
  }
  worldmap::EclipseMapScene scene = SceneOf(w);
  AddDeltaTBand(w, scene);
  worldmap::MapStyle style = MapStyleFromSettings(w.AppSettings());
  worldmap::MapDrawControl control;
  control.skipLayers = [] { return platform::EscapeHeld(); };
  // After every layer and outline step: the window stays alive, shows the
  // picture as it grows, and Escape ends the drawing.
  control.step = [&w] {
    w.ClientArea()->update();
    platform::PumpMessages();
    return !platform::EscapeHeld();
  };
  control.message = [&w](const std::string& text) {
    platform::MessageBox(&w, QString::fromStdString(text), QString(), platform::MB_OK);
  };
  // The window fits its projection to the finished picture: a click then
  // unprojects through what is shown.
  proj.kind = scene.view.projection;
  const worldmap::MapRect rect{0, 0, dc.Width(), dc.Height()};
  worldmap::PlatformMapCanvas canvas(dc);
  const worldmap::MapDrawResult result =
      worldmap::DrawEclipseMap(canvas, proj, rect, scene, style, w.FineLayers(), control);
  if (result == worldmap::MapDrawResult::Nothing && scene.viewMode == kViewSolar) {
    // Before any eclipse: the plain map.
    worldmap::SetView(proj, scene.view, rect, style.aspectXY);
    worldmap::DrawBaseMap(canvas, proj, scene.view, style, w.FineLayers(), scene.cities, control);
  }
}

}  // namespace

// Command 101 "&Einstellungen...": the map view dialog; OK applies the view.
void CmMapView(EclipseWindow& w) {
  worldmap::MapView view = w.MapView();
  // The "Stadt auswählen:" list fills while the dialog runs.
  const bool ok = worldmap::RunMapViewDialog(&w, view, w.Projection().kind, w.Cities(),
                                             w.ViewMode() == kViewLunar, 0,
                                             [&w](QComboBox* list) { w.SetIdleListFiller(list); });
  w.SetIdleListFiller(nullptr);
  if (!ok) {
    // The dialog sets the projection type and converts the centre whatever
    // the answer.
    w.SetMapView(view);
    return;
  }
  w.ApplyMapView(view);
}

namespace {

void ShowPlace(EclipseWindow& w, int x, int y) {
  if (w.IsBusy() || w.Composing()) return;
  if (w.ViewMode() == kViewSolar && w.CentralLine().points.empty()) return;  // nothing computed yet
  if (w.ViewMode() != kViewLunar && w.ViewMode() != kViewSolar) return;
  const auto place = worldmap::Unproject(w.Projection(), x, y);
  if (!place) return;  // off the world map
  ShowPlaceData(w, *place);
}

// A left click on the map: the local circumstances of the place (solar
// mode, once a path has been computed) or the place with the current time
// (lunar mode).
class MapClick : public QObject {
 public:
  explicit MapClick(EclipseWindow& w) : QObject(&w), w_(w), client_(w.ClientArea()) {}

 protected:
  // The client is compared by the pointer kept here: the window is gone
  // before its children at shut-down, and events still reach the filter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (client_.isNull() || watched != client_.data() || event->type() != QEvent::MouseButtonPress)
      return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint at = mouse->position().toPoint();
    ShowPlace(w_, at.x(), at.y());
    return false;
  }

 private:
  EclipseWindow& w_;
  QPointer<QWidget> client_;
};

}  // namespace

void InstallMapPainting(EclipseWindow& w) {
  w.SetClientPainter(&PaintMap);
  w.ClientArea()->installEventFilter(new MapClick(w));
}

void ShowPlaceData(EclipseHost& w, const worldmap::GeoPoint& place) {
  w.SetLastPlace(place);
  if (w.ViewMode() == kViewLunar) {
    w.Data()->Show(eclipse::DataWindowContentOf(
        eclipse::PlaceAndTime(place.latDeg, place.lonDeg, w.CurrentDate(), w.CurrentTime())));
    w.Data()->show();
    return;
  }
  if (w.CentralLine().points.empty()) return;
  platform::WaitCursor wait;
  eclipse::LocalState state;
  const eclipse::SolarPathSetup setup = w.PathSetup();
  state.routines = setup.routines;
  state.model = setup.model;
  const app::Settings& s = w.AppSettings();
  const eclipse::LocalResult result = eclipse::LocalCircumstancesAt(
      state, w.CentralLine(), place.latDeg, place.lonDeg, w.DeltaTHours(),
      {s.NewCalcMethod == 1 ? 1 : 0, s.PreciseContacts != 0});
  // The computation leaves its clock at a defined instant; the window's
  // clock follows it (the local view starts there).
  w.SetClock(state.clock.date, state.clock.hours);
  w.Data()->Show(eclipse::DataWindowContentOf(result));
  w.Data()->showNormal();
}
}  // namespace app
