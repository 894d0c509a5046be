// Command 107 "&Mehrere Sonnenfinsternisse...": the selection dialog, the
// paths of the selected eclipses computed one after the other and drawn
// into one off-screen picture, which view mode 3 then shows with a mark on
// every drawn eclipse; a click on a mark names that eclipse and its longest
// central duration in the top status window.
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "core/astro/text_forms.h"
#include "core/eclipse/several_eclipses.h"
#include "core/program/map_settings.h"
#include "gui/dialogs/progress_dialog.h"
#include "gui/dialogs/search_dialog.h"
#include "gui/dialogs/several_eclipses_dialog.h"
#include "gui/map/several_eclipses_picture.h"
#include "gui/window/commands/several_eclipses.h"
#include "gui/window/commands/solar_eclipse.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/eclipse_window.h"
#include "platform/canvas.h"
#include "platform/system.h"
#include "platform/widgets/status_window.h"

namespace app {

namespace {

// The picture being composed, shown over the map until it is complete
// (the window's own picture is not composed while the command runs).
class GrowingPicture : public QWidget {
 public:
  GrowingPicture(QWidget* parent, const QImage& image) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("severalEclipsesGrowing"));
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

 private:
  const QImage& image_;
};

// The off-screen picture of the window, kept alive after every eclipse; the
// greatest eclipse of the last path drawn.
class WindowPicture : public worldmap::MapSeveralEclipsesPicture {
 public:
  WindowPicture(platform::Canvas& dc, const worldmap::MapProjection& proj,
                const worldmap::EclipseMapScene& scene, const worldmap::MapStyle& style,
                const worldmap::MapDrawControl& control, QWidget* shown, double greatestLat,
                double greatestLon)
      : MapSeveralEclipsesPicture(dc, proj, scene, style, control),
        shown_(shown),
        greatestLat_(greatestLat),
        greatestLon_(greatestLon) {}

  void EntryDone(const eclipse::CentralLineList& list) override {
    greatestLat_ = list.greatestLat;
    greatestLon_ = list.greatestLon;
    shown_->update();
    platform::PumpMessages();
  }
  double GreatestLat() const { return greatestLat_; }
  double GreatestLon() const { return greatestLon_; }

 private:
  QWidget* shown_;
  double greatestLat_;
  double greatestLon_;
};

// The view fields the dialog sets for the picture and the command restores.
struct ViewFields {
  int projection;
  double zoom, centerLat, centerLon;
  int showGrid;
};

ViewFields FieldsOf(const worldmap::MapView& v) {
  return {v.projection, v.zoom, v.centerLat, v.centerLon, v.showGrid};
}

void SetFields(SeveralEclipsesHost& w, const ViewFields& f) {
  worldmap::MapView v = w.MapView();
  v.projection = f.projection;
  v.zoom = f.zoom;
  v.centerLat = f.centerLat;
  v.centerLon = f.centerLon;
  v.showGrid = f.showGrid;
  w.SetMapView(v);
}

// Draws the base map and the selected paths into the picture, the window
// busy throughout: a resize or another command meanwhile would otherwise
// redraw into the picture being composed or change the lists it walks.
// Without a picture (no memory for it) nothing is drawn. The list and the
// greatest eclipse are left as the last path leaves them.
struct LastPath {
  eclipse::CentralLineList list;
  double greatestLat;
  double greatestLon;
};
void Compose(SeveralEclipsesHost& w, const eclipse::SeveralEclipsesTransfer& t, LastPath& last) {
  const BusyScope busy(w);
  const QSize size = w.ClientArea()->size().expandedTo(QSize(1, 1));
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return;

  worldmap::EclipseMapScene scene;
  scene.viewMode = kViewSeveral;
  scene.view = w.MapView();
  const eclipse::SolarPathSetup setup = w.PathSetup();
  scene.routines = setup.routines;
  scene.model = setup.model;
  scene.cities = w.CityLayer();
  const worldmap::MapStyle style = MapStyleFromSettings(w.AppSettings());
  worldmap::MapProjection proj = w.Projection();
  proj.kind = scene.view.projection;
  w.TopStatus()->SetText(AttributionText());

  const auto shownOwner = std::make_unique<GrowingPicture>(w.ClientArea(), image);
  GrowingPicture* shown = shownOwner.get();
  shown->setGeometry(QRect(QPoint(0, 0), size));
  shown->stackUnder(w.TopStatus());
  shown->show();
  worldmap::MapDrawControl control;
  control.skipLayers = [] { return platform::EscapeHeld(); };
  control.step = [shown] {
    shown->update();
    platform::PumpMessages();
    return true;
  };
  platform::Canvas dc(&image);
  worldmap::StartSeveralEclipsesPicture(dc, proj, {0, 0, size.width(), size.height()}, scene, style,
                                        w.FineLayers(), control);

  // The eclipses get their marks, the clock and the list are left where
  // the last path leaves them.
  eclipse::EclipseList eclipses = w.SolarEclipses();
  astro::CalendarDate date = w.CurrentDate();
  double hours = w.CurrentTime();
  {
    eclipse::PathProgressDialog progress(w.DialogOwner());
    progress.show();
    WindowPicture picture(dc, proj, scene, style, control, shown, last.greatestLat,
                          last.greatestLon);
    eclipse::ComposeSeveralEclipses(setup, eclipses, *t.selection, {t.stepMinutes, w.DeltaTHours()},
                                    date, hours, last.list, progress, picture);
    progress.hide();
    last.greatestLat = picture.GreatestLat();
    last.greatestLon = picture.GreatestLon();
  }
  w.SetSolarEclipses(eclipses);
  w.SetClock(date, hours);
  // The picture keeps its projection: the distance line and the mouse
  // position on it unproject through what it shows.
  w.SetSeveralEclipsesPicture(image, proj);
}

}  // namespace

void CmMultipleEclipses(EclipseWindow& window) {
  SeveralEclipsesHost& w = window;
  if (w.SolarEclipses().empty()) RunSearchDialog(w, false);
  if (w.SolarEclipses().empty()) return;

  const worldmap::MapView& view = w.MapView();
  eclipse::SeveralEclipsesTransfer t;
  t.projection = view.projection;
  t.zoom = view.zoom;
  t.centerLat = astro::ToPacked(view.centerLat);
  t.centerLon = astro::ToPacked(view.centerLon);
  t.showGrid = view.showGrid;
  t.deltaTSeconds = w.DeltaTHours() * 3600.0;
  t.stepMinutes = w.AppSettings().STEP_CALC;
  {
    const eclipse::EclipseSearchRunner search = [&w](QWidget* owner) {
      return SearchInto(w, owner, false);
    };
    eclipse::SeveralEclipsesDialog d(w.DialogOwner(), t, w.SolarEclipses(), search);
    if (d.exec() != QDialog::Accepted) return;
  }
  if (!t.selection || t.selection->Count() == 0) return;
  // Only now: "Abbruch" leaves the picture shown with its marks.
  eclipse::EclipseList unmarked = w.SolarEclipses();
  eclipse::ClearMarks(unmarked);
  w.SetSolarEclipses(unmarked);

  const ViewFields saved = FieldsOf(w.MapView());
  w.SetViewMode(kViewSeveral);
  w.SetHelpContext(kHelpSeveralEclipses);
  SetFields(w, {t.projection, t.zoom, astro::FromPacked(t.centerLat),
                astro::FromPacked(t.centerLon), t.showGrid});
  w.SetDeltaTHours(t.deltaTSeconds / 3600.0);
  // The paths are computed into a list of their own, which the window takes
  // over emptied.
  LastPath last{w.CentralLine(), w.GreatestLat(), w.GreatestLon()};
  w.StartNewPath();
  Compose(w, t, last);
  last.list.points.clear();
  SetFields(w, saved);
  w.SetCentralLine(last.list, last.greatestLat, last.greatestLon);
  w.RedrawMap();
}

namespace {

// A left click on the map of several eclipses: the eclipse of the nearest
// mark with its longest central duration, and its date on the clock.
class MarkClick : public QObject {
 public:
  explicit MarkClick(SeveralEclipsesHost& w)
      : QObject(w.DialogOwner()), w_(w), client_(w.ClientArea()) {}

 protected:
  // The client is compared by the pointer kept here: the window is gone
  // before its children at shut-down, and events still reach the filter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (client_.isNull() || watched != client_.data() || event->type() != QEvent::MouseButtonPress)
      return false;
    if (w_.ViewMode() != kViewSeveral || w_.IsBusy()) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const auto found = MarkAt(w_.SeveralEclipsesPicture(), w_.ClientArea()->size(),
                              w_.SolarEclipses(), mouse->position().toPoint());
    if (!found) return false;
    const eclipse::EclipseEntry& e = w_.SolarEclipses()[*found];
    w_.SetClock({e.day, e.month, e.year}, w_.CurrentTime());
    w_.TopStatus()->SetText(QString::fromStdString(eclipse::MarkStatusText(e)));
    return false;
  }

 private:
  SeveralEclipsesHost& w_;
  QPointer<QWidget> client_;
};

}  // namespace

void InstallMarkClick(EclipseWindow& w) {
  w.ClientArea()->installEventFilter(new MarkClick(w));
}

}  // namespace app
