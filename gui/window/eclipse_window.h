// The program's main window: the world map in its client area, the menu
// "MENU_1", the lists of computed results, the shared clock and Delta-T, the
// map state, the status windows and the data window; the start-up sequence
// in its constructor and the shut-down that writes selnara.ini.
//
// Its state is read through const accessors and changes only through the
// named operations below, which keep what belongs together consistent (a
// new central line comes with its greatest eclipse, a view mode shows and
// hides what belongs to it, the projection follows the view) and tell the
// other windows through the signals.
//
// Commands are bound to their ids in the command table (see
// command_table.h), from which the menu is built; the client area is
// drawn by one replaceable routine (SetClientPainter). The command groups
// see the window through the narrow interfaces of window_hosts.h.
#pragma once

#include <QBasicTimer>
#include <QComboBox>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/astro/calendar.h"
#include "core/eclipse/search.h"
#include "core/eclipse/solar_path.h"
#include "core/map/map_layer.h"
#include "core/map/map_projection.h"
#include "core/map/step_table.h"
#include "core/program/city_source.h"
#include "core/program/settings.h"
#include "core/program/settings_location.h"
#include "gui/window/command_table.h"
#include "gui/window/window_hosts.h"

class QAction;
class QMenu;
class QScrollBar;

namespace platform {
class Canvas;
}
namespace worldmap {
class MapCityLayer;
}

namespace app {

class BitmapButton;
class DataWindow;
class StatusWindow;
class WindowCities;

// Child control ids.
inline constexpr int kIdPreviousEclipse = cmd::kVorherigeFinsternis;
inline constexpr int kIdNextEclipse = cmd::kNaechsteFinsternis;

// Help contexts of the main window.
inline constexpr std::uint32_t kHelpStart = 1009;
inline constexpr std::uint32_t kHelpSolarEclipse = 1010;
inline constexpr std::uint32_t kHelpLunarEclipse = 1002;
inline constexpr std::uint32_t kHelpSeveralEclipses = 1003;

// Capacities of the status windows (characters + 1).
inline constexpr int kTopStatusCapacity = 63;
inline constexpr int kBottomStatusCapacity = 20;

// The attribution text of the top status window.
QString AttributionText();

// Where the window finds its settings file and libraries. The program passes
// its own directory; tests pass a folder of their own.
struct WindowStartup {
  QString programDirectory;  // with a trailing "/"
};

class EclipseWindow : public QMainWindow,
                      public ResultsHost,
                      public MapOutputHost,
                      public CityHost,
                      public SeveralEclipsesHost {
  Q_OBJECT

 public:
  explicit EclipseWindow(const WindowStartup& startup);
  ~EclipseWindow() override;

  // False when the start gave up (no Moon routine): the window is not shown,
  // the program ends, and selnara.ini is left as it was.
  bool Started() const { return started_; }

  // --- Settings and program directory -----------------------------------
  const Settings& AppSettings() const override { return settings_; }
  // Takes over changed settings (dialogs and commands edit a copy); the
  // settings object itself stays the same, so that windows that keep a
  // reference to it see the change.
  void SetSettings(const Settings& settings) override;
  const QString& ProgramDirectory() const override { return programDirectory_; }
  // The selnara.ini written at the end (its folder, or the program
  // directory's file, is where the start read it unless the user has none).
  std::string SettingsFileName() const;

  // --- Lists --------------------------------------------------------------
  const eclipse::EclipseList& SolarEclipses() const override { return solarEclipses_; }
  const eclipse::EclipseList& LunarEclipses() const override { return lunarEclipses_; }
  // Replace a list (a search, the marks of several eclipses).
  void SetSolarEclipses(const eclipse::EclipseList& list) override;
  void SetLunarEclipses(const eclipse::EclipseList& list) override;
  // The current solar eclipse's visibility zone. The object stays the same
  // for the window's life (the moving shadow keeps a reference to it).
  const eclipse::CentralLineList& CentralLine() const override { return centralLine_; }
  // Latitude and longitude of greatest eclipse of the current path (the
  // sub-lunar point of a lunar eclipse).
  double GreatestLat() const override { return greatestLat_; }
  double GreatestLon() const override { return greatestLon_; }
  // A new zone and its greatest eclipse: the finished picture is dropped and
  // CentralLineChanged told.
  void SetCentralLine(const eclipse::CentralLineList& list, double greatestLat,
                      double greatestLon) override;
  // Empties the zone's points, keeping the instant of greatest eclipse, the
  // step and the partial-phases flag.
  void ClearCentralLinePoints();
  // A new zone is about to be computed: SolarPathStarting is told (the
  // moving shadow pauses) and the points are emptied.
  void StartNewPath() override;
  // The instant of greatest eclipse (centuries) without a zone: a lunar
  // eclipse, with its sub-lunar point. Drops the finished picture and tells
  // CentralLineChanged.
  void SetGreatestWithoutZone(double greatestT, double lat, double lon) override;
  // The step (minutes) and the partial-phases flag of the next path.
  void SetPathParameters(double stepMinutes, bool partialPhases) override;
  // The step alone (the location search computes with its own).
  void SetPathStep(double stepMinutes) override;

  // --- The shared clock and Delta-T -----------------------------------------
  // The current date and time of day (decimal hours) that the eclipse
  // computations run and leave at a defined instant.
  const astro::CalendarDate& CurrentDate() const override { return currentDate_; }
  double CurrentTime() const override { return currentTime_; }
  void SetClock(const astro::CalendarDate& date, double hours) override;
  // Delta-T (ET - UT) in hours, and the copy the star chart reads.
  double DeltaTHours() const override { return deltaTHours_; }
  void SetDeltaTHours(double hours) override;
  double StarChartDeltaTHours() const override { return starChartDeltaTHours_; }
  void SetStarChartDeltaTHours(double hours) override { starChartDeltaTHours_ = hours; }
  // What ComputeSolarPath needs from the bound libraries and the settings.
  eclipse::SolarPathSetup PathSetup() const override;

  // --- View mode, busy mark, help context -----------------------------------
  int ViewMode() const override { return viewMode_; }
  // Drops the finished map picture, stores the mode and shows or hides the
  // scroll bars, buttons, bottom status window and data window.
  void SetViewMode(int mode) override;
  // A long command runs between SetBusy and ClearBusy (they nest): hourglass,
  // close refused, commands of BusyPolicy::kRefuse greyed and refused,
  // buttons 505/506 ignored.
  void SetBusy() override;
  void ClearBusy() override;
  bool IsBusy() const override { return busyCount_ > 0; }
  std::uint32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(std::uint32_t context) override { helpContext_ = context; }

  // --- Map state and drawing --------------------------------------------------
  const worldmap::MapView& MapView() const override { return mapView_; }
  // The projection the shown picture was drawn through (a click unprojects
  // through it); painting fits it to the client area.
  const worldmap::MapProjection& Projection() const override { return projection_; }
  // Stores the view; the caller redraws when it has done its changes.
  void SetMapView(const worldmap::MapView& view) override;
  // Takes over the view the map view dialog set: the scroll bars show it
  // (hidden for the world map), the projection and the settings Projektion
  // and IntervallPUmbra follow it, and the map is drawn anew.
  void ApplyMapView(const worldmap::MapView& view);
  // Centres the map on the place (scroll bars and view) and draws it anew.
  void CenterMapOn(double lat, double lon) override;
  // The ten fine layers (ERDE_1..7, LAKE_1, LAKE_2, GRENZE_1) and the coarse
  // coastline ERDE_S1 of the scroll preview.
  const std::vector<worldmap::MapLayer>& FineLayers() const override { return fineLayers_; }
  const worldmap::MapLayer& CoarseCoast() const { return coarseCoast_; }
  // The widget of the client area (map, scroll bars, buttons, status
  // windows). Mouse input on the map reaches an event filter installed on it;
  // the children keep their own input.
  QWidget* ClientArea() const override { return client_; }
  QSize ClientSize() const override;
  QWidget* DialogOwner() override { return this; }
  // Draws the client area into the canvas of the finished picture (client
  // size), fitting the projection it is given to the canvas: the map
  // painting installed at construction (gui/window/map_window.cpp), or a
  // test's own.
  using ClientPainter =
      std::function<void(EclipseWindow&, platform::Canvas&, worldmap::MapProjection&)>;
  void SetClientPainter(ClientPainter painter);
  // The cities over the base map and their labels (set by the city
  // commands; none: no cities). Every map picture draws them.
  void SetCityLayer(worldmap::MapCityLayer* cities) { cityLayer_ = cities; }
  worldmap::MapCityLayer* CityLayer() const override { return cityLayer_; }
  // Composes the picture anew (at the next turn of the event loop) and
  // shows it. Asked while a picture is being composed or while the window is
  // busy, the redraw is recorded and done afterwards. The painter runs
  // outside any paint event and may dispatch events between its steps; while
  // it runs the window is busy, and unless SafeDraw is set, paints show the
  // picture as it grows.
  void RedrawMap() override;
  bool Composing() const override { return composing_; }
  // Paints the map as the client area shows it into dc, fitted to dc's
  // size (a printer page, an off-screen picture) through the client
  // painter. The window's projection stays the screen's;
  // the one the picture was drawn through is returned. minDiagonal raises
  // the pixel clamp of the drawing to a device larger than the screen;
  // cities, when given, draw the cities instead of the window's layer.
  worldmap::MapProjection PaintMapCopy(platform::Canvas& dc, int minDiagonal = 0,
                                       worldmap::MapCityLayer* cities = nullptr) override;
  // The finished picture (null until the client area has been painted once).
  const QImage& MapPicture() const override { return mapPicture_; }
  // True while MapPicture() is what the client area shows: composed since
  // the last change, not being redrawn, and of the client's size.
  bool MapPictureCurrent() const override;
  // Number of pictures composed so far (tests and benchmarks).
  int MapPictureCount() const override { return mapPictureCount_; }
  QScrollBar* ScrollBar(int id) const;
  BitmapButton* Button(int id) const;
  // Sets the three scroll bars and the view: 501 to -round(10 lon), 502 to
  // round(10 lat), 504 to the zoom's position.
  void SetScrollPositions(int lon, int lat, int zoom) override;
  // The zoom bar's position.
  int ZoomPosition() const override;

  // The picture of several solar eclipses that view mode 3 shows (command
  // 107 composes it); the map draws it with the eclipses' marks.
  const QImage& SeveralEclipsesPicture() const override { return severalPicture_; }
  void SetSeveralEclipsesPicture(QImage picture) { severalPicture_ = std::move(picture); }
  // The picture with the projection it was drawn through: the distance line
  // and the mouse position on it unproject through it.
  void SetSeveralEclipsesPicture(QImage picture, const worldmap::MapProjection& proj) override;

  // The place of the last click on the map (latitude 100: none yet).
  worldmap::GeoPoint LastPlace() const override { return lastPlace_; }
  void SetLastPlace(const worldmap::GeoPoint& place) override { lastPlace_ = place; }

  // --- Status windows and the temporary message -------------------------------
  StatusWindow* TopStatus() const override { return topStatus_; }
  StatusWindow* BottomStatus() const override { return bottomStatus_; }
  // Writes a short result into the bottom status window and protects it for
  // WaitNewText ms from the mouse-position display (a second message within
  // that time does not restart the timer).
  void ShowTemporaryStatus(const QString& text) override;
  bool StatusLineFree() const override { return statusLineFree_; }

  // --- Data window ---------------------------------------------------------------
  DataWindow* Data() const override { return dataWindow_; }

  // --- Cities --------------------------------------------------------------------
  // The loaded cities as the map dialogs offer them (none until a city list
  // is set) and the flag of unsaved changes asked about when closing.
  const worldmap::CitySource& Cities() const override { return *cities_; }
  void SetCitySource(const worldmap::CitySource* cities);
  bool CitiesChanged() const override { return citiesChanged_; }
  void SetCitiesChanged(bool changed) override { citiesChanged_ = changed; }
  // The collection of the cities installed on the map, none before.
  const CityCollection* LoadedCities() const override;
  // The cities on the map, their commands and the mouse on the map.
  WindowCities* CityObjects() const { return cityObjects_; }

  // Idle list filling: while a dialog's "Stadt auswählen:" list is
  // registered, the window appends one city name each time the event queue
  // is empty, until all names are in; then the registration ends. Setting
  // another list (or none) ends the previous registration.
  void SetIdleListFiller(QComboBox* list) override;
  QComboBox* IdleListFiller() const { return idleList_; }

  // --- Commands --------------------------------------------------------------------
  QAction* Action(int id) const;
  // Whether the command may run now: it is in the table, its enabling rule
  // allows it, and the busy rule does not refuse it.
  bool CommandEnabled(int id) const;
  // The enabling rule of an id in the table (what the view mode and the
  // lists allow), busy or not.
  bool StandingRuleAllows(int id) const;
  // Enables, greys and checks every menu entry (run as a menu opens).
  void UpdateMenuEnabling();
  // Runs the command when it is enabled; returns whether it ran.
  bool Execute(int id);

  // The close test: refused while busy; with unsaved city changes asks
  // (string 1113, caption 1041) and allows only on Yes.
  bool CanClose();

 signals:
  // A new solar path is about to be computed (the moving-shadow window stops
  // its animation) / the central-line list has been replaced.
  void SolarPathStarting();
  void CentralLineChanged();
  // The settings record was replaced (dialogs, the map view, the moving
  // shadow's record and window size).
  void SettingsChanged();
  // A search replaced the solar or the lunar eclipse list.
  void EclipseListsChanged();
  // The shared clock (date, time of day) or Delta-T changed.
  void ClockChanged();
  // The view's zoom, centre, projection or display flags changed.
  void MapViewChanged();
  // The view mode (solar, lunar, several eclipses) changed.
  void ViewModeChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class MapClientArea;
  void PaintMap(platform::Canvas& dc, worldmap::MapProjection& proj);
  void PaintClient(QPaintEvent* event);
  void LayOutChildren();
  void BuildMenu();
  void SetUpWindow();
  void ScheduleCompose();
  void ComposeMapPicture();
  void ScrollBarMoved(int id);
  void FillIdleList();
  void ShutDown();

  bool started_ = false;
  QString programDirectory_;
  SettingsLocation settingsLocation_;
  Settings settings_;

  eclipse::EclipseList solarEclipses_;
  eclipse::EclipseList lunarEclipses_;
  eclipse::CentralLineList centralLine_;
  double greatestLat_ = 0;
  double greatestLon_ = 0;

  astro::CalendarDate currentDate_;
  double currentTime_ = 0;
  double deltaTHours_ = 0;
  double starChartDeltaTHours_ = 0;

  int viewMode_ = kViewSolar;
  int busyCount_ = 0;
  std::uint32_t helpContext_ = kHelpStart;

  worldmap::MapView mapView_;
  worldmap::MapProjection projection_;
  worldmap::StepTable fineSteps_;
  worldmap::StepTable coarseSteps_;
  std::vector<worldmap::MapLayer> fineLayers_;
  worldmap::MapLayer coarseCoast_;
  ClientPainter painter_;
  worldmap::MapCityLayer* cityLayer_ = nullptr;
  QImage mapPicture_;
  bool mapPictureValid_ = false;
  int mapPictureCount_ = 0;
  const QImage* growingPicture_ = nullptr;  // the picture being composed
  bool composing_ = false;
  bool composeScheduled_ = false;
  bool redrawPending_ = false;
  worldmap::GeoPoint lastPlace_{100.0, 0.0};
  QImage severalPicture_;

  QWidget* client_ = nullptr;
  std::map<int, QScrollBar*> scrollBars_;
  BitmapButton* previousButton_ = nullptr;
  BitmapButton* nextButton_ = nullptr;
  StatusWindow* topStatus_ = nullptr;
  StatusWindow* bottomStatus_ = nullptr;
  DataWindow* dataWindow_ = nullptr;

  QBasicTimer statusTimer_;  // timer 1
  bool statusLineFree_ = true;

  const worldmap::CitySource* cities_;
  WindowCities* cityObjects_ = nullptr;
  bool citiesChanged_ = false;
  QPointer<QComboBox> idleList_;
  int idleNext_ = 0;

  std::map<int, QAction*> actions_;
  std::vector<QMenu*> menus_;

  QPoint lastPos_;
  QSize lastSize_;
};

// The cities object of a main window.
WindowCities* CitiesOf(EclipseWindow& window);

}  // namespace app
