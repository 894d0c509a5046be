// The main map in the window: the picture of the view mode composed by the
// eclipse map routine, the map view dialog (command 101), and the left click
// that shows the local circumstances of the clicked place.
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QScrollBar>

#include "app/gui/window/data_window.h"
#include "app/gui/window/eclipse_window.h"
#include "eclipse/precise_contacts.h"
#include "eclipse/lunar_eclipse.h"
#include "map/eclipse_map.h"
#include "map/map_view_dialog.h"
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

// View mode 3: the picture of several eclipses as it was composed, scaled to
// the client with its proportions, and a small circle at every eclipse's mark.
void PaintSeveralEclipses(EclipseWindow& w, platform::Canvas& dc) {
  worldmap::CopyMapPicture(dc, w.SeveralEclipsesPicture());
  dc.SelectPen(platform::SolidPen(platform::Rgb(0, 0, 0)));
  dc.SelectBrush(platform::SolidBrush(platform::Rgb(0, 0, 0)));
  for (const eclipse::EclipseEntry& e : w.SolarEclipses())
    if (e.markX > 0 && e.markY > 0) dc.Ellipse(e.markX - 3, e.markY - 3, e.markX + 3, e.markY + 3);
}

void PaintMap(EclipseWindow& w, platform::Canvas& dc) {
  if (w.ViewMode() == kViewSeveral) {
    PaintSeveralEclipses(w, dc);
    return;
  }
  const worldmap::EclipseMapScene scene = SceneOf(w);
  worldmap::MapStyle style = worldmap::MapStyleFromSettings(w.AppSettings());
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
  // Drawn on a copy of the projection, which becomes the window's with the
  // finished picture: a click then unprojects through what is shown.
  worldmap::MapProjection proj = w.Projection();
  proj.kind = scene.view.projection;
  const worldmap::MapRect rect{0, 0, dc.Width(), dc.Height()};
  const worldmap::MapDrawResult result =
      worldmap::DrawEclipseMap(dc, proj, rect, scene, style, w.FineLayers(), control);
  if (result == worldmap::MapDrawResult::Nothing && scene.viewMode == kViewSolar) {
    // Before any eclipse: the plain map.
    worldmap::SetView(proj, scene.view, rect, style.aspectXY);
    worldmap::DrawBaseMap(dc, proj, scene.view, style, w.FineLayers(), scene.cities, control);
  }
  w.Projection() = proj;
}

// Command 101 "&Einstellungen...": the map view dialog; OK applies the view.
void CmMapView(EclipseWindow& w) {
  worldmap::MapView& view = w.MapView();
  // The "Stadt auswählen:" list fills while the dialog runs.
  const bool ok = worldmap::RunMapViewDialog(&w, view, w.Projection().kind, w.Cities(),
                                             w.ViewMode() == kViewLunar, 0,
                                             [&w](QComboBox* list) { w.SetIdleListFiller(list); });
  w.SetIdleListFiller(nullptr);
  if (!ok) return;
  w.SetScrollPositions(-worldmap::RoundEven(view.centerLon * 10.0), worldmap::RoundEven(view.centerLat * 10.0),
                       worldmap::RoundEven(view.zoom * 1000.0));
  w.Projection().kind = view.projection;
  w.AppSettings().IntervallPUmbra = static_cast<std::int16_t>(view.interval);
  w.AppSettings().Projektion = static_cast<std::int16_t>(view.projection);
  if (view.projection == worldmap::kWorldMap) {
    for (int id : {worldmap::kScrollLon, worldmap::kScrollLat, worldmap::kScrollZoom}) w.ScrollBar(id)->hide();
  } else {
    w.SetViewMode(w.ViewMode());  // shows the scroll bars in the solar mode
  }
  const worldmap::ScrollSteps steps = worldmap::CenterScrollSteps(view.zoom);
  for (int id : {worldmap::kScrollLon, worldmap::kScrollLat}) {
    w.ScrollBar(id)->setSingleStep(steps.line);
    w.ScrollBar(id)->setPageStep(steps.page);
  }
  w.RedrawMap();
}

void ShowPlace(EclipseWindow& w, int x, int y) {
  if (w.IsBusy() || w.Composing()) return;
  const bool lunar = w.ViewMode() == kViewLunar;
  if (w.ViewMode() == kViewSolar && w.CentralLine().points.empty()) return;  // nothing computed yet
  if (!lunar && w.ViewMode() != kViewSolar) return;
  const auto place = worldmap::Unproject(w.Projection(), x, y);
  if (!place) return;  // off the world map
  w.SetLastPlace(*place);
  if (lunar) {
    w.Data()->Show(eclipse::ShowPlaceAndTime(place->latDeg, place->lonDeg, w.CurrentDate(), w.CurrentTime()));
    w.Data()->show();
    return;
  }
  platform::WaitCursor wait;
  eclipse::LocalState state;
  const eclipse::SolarPathSetup setup = w.PathSetup();
  state.routines = setup.routines;
  state.model = setup.model;
  const app::Settings& s = w.AppSettings();
  const eclipse::DataWindowContent content =
      eclipse::LocalCircumstancesAt(state, w.CentralLine(), place->latDeg, place->lonDeg, w.DeltaTHours(),
                                    {s.NewCalcMethod == 1 ? 1 : 0, s.PreciseContacts != 0});
  // The computation leaves its clock at a defined instant; the window's
  // clock follows it (the local view starts there).
  w.CurrentDate() = state.clock.date;
  w.CurrentTime() = state.clock.hours;
  w.Data()->Show(content);
  w.Data()->showNormal();
}

// A left click on the map: the local circumstances of the place (solar
// mode, once a path has been computed) or the place with the current time
// (lunar mode).
class MapClick : public QObject {
 public:
  explicit MapClick(EclipseWindow& w) : QObject(&w), w_(w) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != w_.ClientArea() || event->type() != QEvent::MouseButtonPress) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint at = mouse->position().toPoint();
    ShowPlace(w_, at.x(), at.y());
    return false;
  }

 private:
  EclipseWindow& w_;
};

void Register(EclipseWindow& w) {
  w.Commands().Register(cmd::kEinstellungen, {.handler = &CmMapView});
  w.SetClientPainter(&PaintMap);
  w.ClientArea()->installEventFilter(new MapClick(w));
}

const WindowExtension kMapWindow(&Register);

}  // namespace
}  // namespace app
