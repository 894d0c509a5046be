/*
 * Runs the main window: it holds the settings, current instant, central line, eclipse lists and
 * map view, and reports changes to them by signals. Drawing takes one route: RedrawMap marks the
 * picture stale, ScheduleCompose queues a single run, ComposeMapPicture lets the installed painter
 * draw into an image, and PaintClient copies that image to the screen. While the busy counter or
 * composing_ is set, redrawPending_ remembers the request instead. Menu actions and buttons reach
 * their handlers through Execute. The constructor sets started_ once a Moon routine is available,
 * and the destructor saves the settings only in that case.
 */
#include "gui/window/eclipse_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "core/eclipse/ephemeris_routines.h"
#include "gui/map/eclipse_map.h"
#include "gui/map/map_painting.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/data_window.h"
#include "gui/window/splash_window.h"
#include "gui/window/window_cities.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/canvas.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/bitmap_button.h"
#include "platform/widgets/status_window.h"
#include "resources/strings/string_table.h"

namespace app {

namespace {

constexpr int kButtonSide = 16;
constexpr int kScrollLength = 200;
constexpr int kTopStatusWidth = 320;
constexpr int kBottomStatusWidth = 100;
// The zoom bar counts thousandths of the zoom, as ApplyMapView sets it, so a line step is 0.05 and
// a page step 0.5.
constexpr int kZoomLineStep = 50;
constexpr int kZoomPageStep = 500;
// Initial step of the path computation, minutes.
constexpr double kInitialPathStep = 0.3;
// A library name that long or longer is not put into the title.
constexpr std::size_t kTitleNameLimit = 18;
constexpr int kCanCloseTextLength = 62;
constexpr int kStringCitiesChanged = 1113;
constexpr int kStringWarning = 1041;

// cities_ points here while no source is set, so FillIdleList can use it without a null test.
const worldmap::NoCities kNoCities;

QString Str(int id, std::size_t maxLen = SIZE_MAX) {
  return QString::fromStdString(res::LoadString(id, maxLen));
}

}  // namespace

QString AttributionText() {
  return QStringLiteral("Selnara 3.6 - Sonnen- und Mondfinsternisse");
}

// The client area: paints the map picture and keeps the children in place.
class MapClientArea : public QWidget {
 public:
  explicit MapClientArea(EclipseWindow* window) : QWidget(window), window_(window) {
    // Qt does not erase the area before a paint, so PaintClient has to supply the pixels itself,
    // white while there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("clientArea"));
  }

 protected:
  void paintEvent(QPaintEvent* event) override { window_->PaintClient(event); }
  void resizeEvent(QResizeEvent*) override {
    // A picture fits only the client size it was drawn for, so a resize moves the children and
    // then requests a new picture.
    window_->LayOutChildren();
    window_->RedrawMap();
  }

 private:
  EclipseWindow* window_;
};

// The order matters: the children and the installed pieces come first, then the settings, then
// what depends on them (projection, status lines, city file), and last the map layers. Without a
// Moon routine the constructor returns early with started_ still false.
EclipseWindow::EclipseWindow(const WindowStartup& startup)
    : programDirectory_(startup.programDirectory), cities_(&kNoCities) {
  setObjectName(QStringLiteral("EclipseWindow"));
  setWindowTitle(QStringLiteral("Selnara"));
  const QImage icon = platform::LoadBitmap(QStringLiteral("Icon_1"));
  if (!icon.isNull()) setWindowIcon(QPixmap::fromImage(icon));

  auto splash = std::make_unique<SplashWindow>();
  // Shown and given a round of messages at once, so that it can appear before the slower loading
  // begins.
  splash->show();
  platform::PumpMessages();

  BuildMenu();
  const platform::SystemMetrics metrics = platform::SystemMetrics::Current();
  // Made from the default view for now; it is created again below, once the settings have named
  // the projection.
  projection_ = worldmap::CreateMapProjection(worldmap::CurrentScreenMetrics(), mapView_.projection);

  client_ = new MapClientArea(this);
  setCentralWidget(client_);
  const auto addScrollBar = [this](int id, Qt::Orientation orientation) {
    auto* bar = new QScrollBar(orientation, client_);
    bar->setObjectName(QStringLiteral("control%1").arg(id));
    scrollBars_[id] = bar;
    connect(bar, &QScrollBar::valueChanged, this, [this, id] { ScrollBarMoved(id); });
    // During a drag ScrollBarMoved draws only the coarse preview, so letting go of the slider has
    // to request the full map.
    connect(bar, &QScrollBar::sliderReleased, this, [this] { RedrawMap(); });
  };
  addScrollBar(worldmap::kScrollLon, Qt::Horizontal);
  addScrollBar(worldmap::kScrollLat, Qt::Vertical);
  addScrollBar(worldmap::kScrollZoom, Qt::Vertical);
  scrollBars_[worldmap::kScrollLon]->setGeometry(metrics.vScrollWidth, 0, kScrollLength, metrics.hScrollHeight);
  scrollBars_[worldmap::kScrollLat]->setGeometry(0, metrics.hScrollHeight, metrics.vScrollWidth, kScrollLength);
  previousButton_ = new BitmapButton(client_, kIdPreviousEclipse, 0, 0, kButtonSide, kButtonSide,
                                     QStringLiteral("CPREV"), QStringLiteral("CPREV1"));
  nextButton_ = new BitmapButton(client_, kIdNextEclipse, 0, 0, kButtonSide, kButtonSide,
                                 QStringLiteral("CNEXT"), QStringLiteral("CNEXT1"));
  for (BitmapButton* button : {previousButton_, nextButton_}) {
    connect(button, &BitmapButton::Command, this, [this](int id, int) {
      if (!IsBusy()) Execute(id);
    });
  }

  // The data window is made once here to learn its width; the window
  // geometry defaults leave room for it at the right of the screen.
  dataWindow_ = new DataWindow(this);
  const int dataWidth = dataWindow_->sizeHint().width();
  // Defaults that must be in place before LoadSettings fills the same structure. On a screen 1920
  // wide with a data window of 320 they give 1600 x 1200.
  settings_.Window_XSize = static_cast<std::int16_t>(metrics.screenWidth - dataWidth);
  settings_.Window_YSize = static_cast<std::int16_t>(settings_.Window_XSize * 3 / 4);
  settings_.Window_XPOS = 0;
  settings_.Window_YPOS = 0;

  InstallCourseButton(*this);
  InstallPrinter(*this);
  InstallMovingShadowLink(*this);
  InstallMarkClick(*this);
  InstallMapPainting(*this);
  // One object serves both as the source of city names and as the layer drawn on the map.
  cityObjects_ = new WindowCities(*this, this);
  SetCitySource(cityObjects_);
  SetCityLayer(cityObjects_);
  UpdateMenuEnabling();

  SettingsEnvironment environment;
  environment.programDirectory = programDirectory_.toStdString();
  environment.screenWidth = metrics.screenWidth;
  environment.screenHeight = metrics.screenHeight;
  environment.report = [](const std::string& text, const std::string& caption) {
    // The message box has no owner because the main window is not on the screen yet.
    platform::MessageBox(nullptr, QString::fromStdString(text), QString::fromStdString(caption),
                         platform::MB_OK);
  };
  // Beside the program, or per user when the program directory belongs to
  // the system (an installed program).
  settingsLocation_ =
      ResolveSettingsLocation(CurrentSettingsPlaces(programDirectory_.toStdString()));
  LoadSettings(settingsLocation_.readPath, settings_, environment);

  // Grid, interval and projection are taken over here; the switches for umbra, penumbra, central
  // line and Delta-T band follow in SetUpWindow.
  mapView_.showGrid = settings_.SHOW_GRDN;
  mapView_.interval = settings_.IntervallPUmbra;
  mapView_.projection = settings_.Projektion;
  projection_ = worldmap::CreateMapProjection(worldmap::CurrentScreenMetrics(), mapView_.projection);

  // The status lines need the font from the settings and so cannot be made earlier. Until then
  // their pointers are null, which LayOutChildren and SetViewMode test.
  topStatus_ = new StatusWindow(client_, kTopStatusCapacity, metrics.vScrollWidth + kScrollLength,
                                kTopStatusWidth, 0, settings_.StatusWndFont);
  bottomStatus_ = new StatusWindow(client_, kBottomStatusCapacity, 0, kBottomStatusWidth, 0,
                                   settings_.StatusWndFont);
  topStatus_->setObjectName(QStringLiteral("topStatus"));
  bottomStatus_->setObjectName(QStringLiteral("bottomStatus"));

  // The city file of the last run, strict checking off, its progress dialog
  // owned by the splash window.
  if (!settings_.CitiesFile.empty()) cityObjects_->LoadFile(settings_.CitiesFile, false, splash.get());

  if (settings_.moonLibrary.entry == nullptr) {
    // Without the Moon routine nothing can be computed: give up. Nothing has
    // been taken over from the settings that would be worth saving.
    lunar::ReleaseLunarLibrary(settings_.moonLibrary);
    lunar::ReleaseSolarLibrary(settings_.sunLibrary);
    return;
  }
  // From here on the destructor saves the settings. Set any earlier, it would also do so after a
  // start that was given up.
  started_ = true;

  move(settings_.Window_XPOS, settings_.Window_YPOS);
  resize(settings_.Window_XSize, settings_.Window_YSize);
  // Recorded at once, so that ShutDown has a position and size to save even if the user never
  // moves the window.
  lastPos_ = pos();
  lastSize_ = size();

  // The step tables must exist before the layers are loaded, since each loader takes its table.
  // The coarse coast serves the preview during a drag.
  fineSteps_ = worldmap::BuildStepTable(worldmap::kFineStepDeg);
  coarseSteps_ = worldmap::BuildStepTable(worldmap::kCoarseStepDeg);
  fineLayers_ = worldmap::LoadFineLayers(fineSteps_);
  platform::PumpMessages();
  coarseCoast_ = worldmap::LoadMapLayer(QStringLiteral("erde_s1"), coarseSteps_);
  platform::PumpMessages();
  statusLineFree_ = true;

  SetUpWindow();
  splash.reset();
}

EclipseWindow::~EclipseWindow() {
  // After a start that was given up the constructor has already released the libraries, and there
  // is nothing to save.
  if (started_) ShutDown();
}

std::string EclipseWindow::SettingsFileName() const {
  // The location keeps the path to write apart from the path the constructor read, so the two may
  // differ.
  return settingsLocation_.writePath;
}

void EclipseWindow::BuildMenu() {
  for (const char* title : MenuTitles()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title));
    // Whether a command is allowed depends on the busy state and on rules about the window, so it
    // is worked out each time a menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenuEnabling(); });
    menus_.push_back(menu);
  }
  for (const CommandEntry& c : CommandTable()) {
    // An entry without a menu gets no action, yet Execute can still run it by its id.
    if (c.menu == kNoMenu) continue;
    QAction* action = menus_[static_cast<std::size_t>(c.menu)]->addAction(QString::fromUtf8(c.text));
    action->setData(c.id);
    action->setObjectName(QStringLiteral("command%1").arg(c.id));
    const int id = c.id;
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    actions_[id] = action;
  }
}

void EclipseWindow::SetUpWindow() {
  QString title = QStringLiteral("Selnara");
  // The name is compared in capitals; the stored name keeps its case, which
  // the file system needs to find the library at the next start.
  const std::string& moonName = settings_.MoonDLL;
  // The Moon library is named only if it is not the default one and its name has at most 17
  // characters.
  if (!moonName.empty() && moonName.size() < kTitleNameLimit &&
      astro::UpperCaseText(moonName) != astro::UpperCaseText(kDefaultMoonLibraryName)) {
    title += QLatin1Char(' ') + QString::fromStdString(moonName);
  }
  if (settings_.sunLibrary.IsLoaded()) title += QLatin1Char(' ') + QString::fromStdString(settings_.SunDLL);
  setWindowTitle(title);

  topStatus_->SetText(AttributionText());

  const auto setRange = [this](int id) {
    const worldmap::ScrollRange r = worldmap::ScrollRangeOf(id);
    scrollBars_[id]->setRange(r.min, r.max);
  };
  // The ranges come before SetScrollPositions because a scroll bar limits its value to the range
  // in force.
  for (int id : {worldmap::kScrollLon, worldmap::kScrollLat, worldmap::kScrollZoom}) setRange(id);
  const worldmap::ScrollSteps steps = worldmap::CenterScrollSteps(mapView_.zoom);
  for (int id : {worldmap::kScrollLon, worldmap::kScrollLat}) {
    scrollBars_[id]->setSingleStep(steps.line);
    scrollBars_[id]->setPageStep(steps.page);
  }
  scrollBars_[worldmap::kScrollZoom]->setSingleStep(kZoomLineStep);
  scrollBars_[worldmap::kScrollZoom]->setPageStep(kZoomPageStep);
  // The centre bars count tenths of a degree, the longitude with its sign reversed: longitude 10.5
  // becomes -105, latitude 47.3 becomes 473.
  SetScrollPositions(-static_cast<int>(std::lround(mapView_.centerLon * 10)),
                     static_cast<int>(std::lround(mapView_.centerLat * 10)), 0);

  // The computer's clock, to the minute, is the current instant.
  const QDateTime now = QDateTime::currentDateTime();
  currentDate_ = {static_cast<std::int16_t>(now.date().day()), static_cast<std::int16_t>(now.date().month()),
                  static_cast<std::int16_t>(now.date().year())};
  // Hours and minutes are first packed as hh.mm and then turned into decimal hours: 14:30 gives
  // 14.30 and then 14.5.
  currentTime_ = astro::FromPacked(now.time().hour() + now.time().minute() / 100.0);
  // The data window's point gets the same instant at latitude and longitude 0, so its readers find
  // a date before the first local computation.
  eclipse::CentralLinePoint& shown = dataWindow_->Point();
  shown.date = currentDate_;
  shown.timeUt = static_cast<float>(currentTime_);
  shown.centerLat = 0;
  shown.centerLon = 0;
  // Until a path is computed, the current instant stands as greatest eclipse. The previous and
  // next buttons step from this value, so they have a starting point straight away.
  centralLine_.greatestT = astro::CenturiesFromDate(currentDate_, currentTime_);
  centralLine_.step = kInitialPathStep;
  centralLine_.partialPhases = true;
  // The rule yields seconds and is evaluated at greatestT, which therefore has to be set first; 72
  // s becomes 0.02 h.
  deltaTHours_ = DeltaTRuleOf(settings_)(centralLine_.greatestT) / 3600.0;
  // Cleared after the city file of the start was loaded, so that CanClose asks about later changes
  // only.
  citiesChanged_ = false;

  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  dataWindow_->adjustSize();
  // QRect::right() is the last column inside the rectangle, hence the + 1: with right 1919 and a
  // width of 320 the window starts at 1600 and ends at 1919.
  dataWindow_->move(screen.right() - dataWindow_->frameGeometry().width() + 1, screen.top());

  SetViewMode(kViewSolar);
  mapView_.showUmbra = settings_.SHOW_UMBRA;
  mapView_.showPenumbra = settings_.SHOW_PUMBR;
  mapView_.showCentralLine = settings_.SHOW_CENTER;
  mapView_.showDeltaTSigma = settings_.SHOW_DTSIGMA;
  platform::PumpMessages();
}

void EclipseWindow::ShutDown() {
  mapPicture_ = QImage();
  mapPictureValid_ = false;
  // The recorded normal geometry is saved, not the present one, which may be that of a maximised
  // or minimised window.
  settings_.Window_XPOS = static_cast<std::int16_t>(lastPos_.x());
  settings_.Window_YPOS = static_cast<std::int16_t>(lastPos_.y());
  settings_.Window_XSize = static_cast<std::int16_t>(lastSize_.width());
  settings_.Window_YSize = static_cast<std::int16_t>(lastSize_.height());
  // While the program runs these switches live in mapView_, so they are copied back before saving.
  // Projection and interval were already copied by ApplyMapView.
  settings_.SHOW_UMBRA = static_cast<std::uint16_t>(mapView_.showUmbra);
  settings_.SHOW_PUMBR = static_cast<std::uint16_t>(mapView_.showPenumbra);
  settings_.SHOW_CENTER = static_cast<std::uint16_t>(mapView_.showCentralLine);
  settings_.SHOW_DTSIGMA = static_cast<std::uint16_t>(mapView_.showDeltaTSigma);
  // Writes the file whole or not at all and releases the libraries; a file
  // that cannot be written leaves the old one and says so.
  const std::string file = SettingsFileName();
  const bool folder = EnsureParentDirectory(file);
  // SaveSettings stands first in the condition so that it runs, and releases the libraries, even
  // if the folder could not be made; the short circuit would otherwise skip it.
  if (!SaveSettings(file, settings_) || !folder) {
    platform::MessageBox(nullptr,
                         QStringLiteral("Die Einstellungen konnten nicht in die Datei\n%1\n"
                                        "geschrieben werden.")
                             .arg(QString::fromStdString(file)),
                         QString(), platform::MB_OK | platform::MB_ICONSTOP);
  }
  statusTimer_.stop();
  platform::CloseHelp();
}

// Built from the settings at every call, so a changed library or radius applies to the next
// computation, while a setup already handed out keeps its old values.
eclipse::SolarPathSetup EclipseWindow::PathSetup() const {
  eclipse::SolarPathSetup setup;
  setup.routines = BoundRoutines(settings_);
  setup.model.moonRadiusUmbra = settings_.MoonEarthRU;
  setup.model.moonRadiusPenumbra = settings_.MoonEarthRP;
  setup.model.sunRadius = settings_.sunEarthRatio;
  return setup;
}

// May be called with the mode already set: the picture is dropped and the controls are shown or
// hidden again, but ViewModeChanged is sent only for a real change. ApplyMapView relies on this to
// bring the scroll bars back.
void EclipseWindow::SetViewMode(int mode) {
  mapPicture_ = QImage();
  mapPictureValid_ = false;
  const bool changed = viewMode_ != mode;
  viewMode_ = mode;
  if (mode == kViewSolar) {
    const bool scroll = mapView_.projection != worldmap::kWorldMap;
    for (auto& [id, bar] : scrollBars_) bar->setVisible(scroll);
    previousButton_->show();
    nextButton_->show();
    if (bottomStatus_ != nullptr) bottomStatus_->show();
  } else {
    for (auto& [id, bar] : scrollBars_) bar->hide();
    dataWindow_->hide();
    previousButton_->hide();
    nextButton_->hide();
    if (bottomStatus_ != nullptr) bottomStatus_->hide();
  }
  // The paint that follows finds no valid picture and requests a new one, so no call of RedrawMap
  // is needed here.
  client_->update();
  if (changed) emit ViewModeChanged();
}

void EclipseWindow::SetBusy() {
  // Busy sections may nest; only the outermost one sets the wait cursor, and ClearBusy restores it
  // when the count is back at 0.
  if (busyCount_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void EclipseWindow::ClearBusy() {
  // A surplus call is ignored, which keeps the count from going below 0.
  if (busyCount_ == 0) return;
  if (--busyCount_ > 0) return;
  QApplication::restoreOverrideCursor();
  // Makes up for a redraw that RedrawMap put off while the window was busy. During a drawing this
  // is left to the end of ComposeMapPicture.
  if (redrawPending_ && !composing_) {
    redrawPending_ = false;
    RedrawMap();
  }
}

void EclipseWindow::SetSettings(const Settings& settings) {
  // Only the stored settings change here; the map view and the projection object are separate
  // copies, brought into line by ApplyMapView.
  settings_ = settings;
  emit SettingsChanged();
}

void EclipseWindow::SetSolarEclipses(const eclipse::EclipseList& list) {
  solarEclipses_ = list;
  emit EclipseListsChanged();
}

void EclipseWindow::SetLunarEclipses(const eclipse::EclipseList& list) {
  lunarEclipses_ = list;
  emit EclipseListsChanged();
}

// Marks the picture stale without requesting a redraw; ShowSolarEclipse does that itself once its
// status texts are set.
void EclipseWindow::SetCentralLine(const eclipse::CentralLineList& list, double greatestLat,
                                   double greatestLon) {
  centralLine_ = list;
  greatestLat_ = greatestLat;
  greatestLon_ = greatestLon;
  mapPictureValid_ = false;
  emit CentralLineChanged();
}

// Sends no signal and leaves the picture valid, unlike SetCentralLine.
void EclipseWindow::ClearCentralLinePoints() {
  centralLine_.points.clear();
}

void EclipseWindow::StartNewPath() {
  // Sent before the points are cleared, so that directly connected receivers still find the old
  // path. Step and partial-phases flag survive for the new computation.
  emit SolarPathStarting();
  centralLine_.points.clear();
}

// For an eclipse without a central zone: the list stays empty, but greatestT is set, so the
// previous and next buttons go on from this eclipse.
void EclipseWindow::SetGreatestWithoutZone(double greatestT, double lat, double lon) {
  centralLine_.points.clear();
  centralLine_.greatestT = greatestT;
  greatestLat_ = lat;
  greatestLon_ = lon;
  mapPictureValid_ = false;
  emit CentralLineChanged();
}

// The values apply to the next computation; the points already in the list stay as they are.
void EclipseWindow::SetPathParameters(double stepMinutes, bool partialPhases) {
  centralLine_.step = stepMinutes;
  centralLine_.partialPhases = partialPhases;
}

void EclipseWindow::SetPathStep(double stepMinutes) {
  centralLine_.step = stepMinutes;
}

void EclipseWindow::SetClock(const astro::CalendarDate& date, double hours) {
  currentDate_ = date;
  currentTime_ = hours;
  emit ClockChanged();
}

void EclipseWindow::SetDeltaTHours(double hours) {
  deltaTHours_ = hours;
  emit ClockChanged();
}

// Stores the view and reports it, no more. Scroll bars, projection and redraw are handled by
// ApplyMapView.
void EclipseWindow::SetMapView(const worldmap::MapView& view) {
  mapView_ = view;
  emit MapViewChanged();
}

void EclipseWindow::ApplyMapView(const worldmap::MapView& view) {
  mapView_ = view;
  // The positions are scaled to whole steps: longitude 12.34 becomes -123, zoom 1.5 becomes 1500.
  // SetScrollPositions then writes the bars' values back into mapView_.
  SetScrollPositions(-worldmap::RoundEven(view.centerLon * 10.0),
                     worldmap::RoundEven(view.centerLat * 10.0),
                     worldmap::RoundEven(view.zoom * 1000.0));
  projection_.kind = mapView_.projection;
  settings_.IntervallPUmbra = static_cast<std::int16_t>(mapView_.interval);
  settings_.Projektion = static_cast<std::int16_t>(mapView_.projection);
  if (mapView_.projection == worldmap::kWorldMap) {
    for (auto& [id, bar] : scrollBars_) bar->hide();
  } else {
    SetViewMode(viewMode_);  // shows the scroll bars in the solar mode
  }
  // The line and page steps of the centre bars depend on the zoom, which may just have changed.
  const worldmap::ScrollSteps steps = worldmap::CenterScrollSteps(mapView_.zoom);
  for (int id : {worldmap::kScrollLon, worldmap::kScrollLat}) {
    scrollBars_[id]->setSingleStep(steps.line);
    scrollBars_[id]->setPageStep(steps.page);
  }
  emit MapViewChanged();
  emit SettingsChanged();
  RedrawMap();
}

void EclipseWindow::CenterMapOn(double lat, double lon) {
  SetScrollPositions(-static_cast<int>(std::lround(10.0 * lon)),
                     static_cast<int>(std::lround(10.0 * lat)),
                     scrollBars_[worldmap::kScrollZoom]->value());
  // The bars hold only tenths of a degree, 48.137 becoming 481. Writing the centre after
  // SetScrollPositions gives the view the full value again.
  mapView_.centerLon = lon;
  mapView_.centerLat = lat;
  emit MapViewChanged();
  RedrawMap();
}

// Picture and projection are replaced together; no redraw is requested here.
void EclipseWindow::SetSeveralEclipsesPicture(QImage picture, const worldmap::MapProjection& proj) {
  severalPicture_ = std::move(picture);
  projection_ = proj;
}

void EclipseWindow::SetClientPainter(ClientPainter painter) {
  painter_ = std::move(painter);
  RedrawMap();
}

void EclipseWindow::RedrawMap() {
  mapPictureValid_ = false;
  if (composing_ || IsBusy()) {
    // The picture being drawn (or the lists a command is changing) must not
    // be replaced under the drawing: the redraw follows when it has ended.
    redrawPending_ = true;
    return;
  }
  ScheduleCompose();
}

void EclipseWindow::ScheduleCompose() {
  // One queued run is enough: several calls of RedrawMap within one command end in a single
  // drawing, made when control is back in the event loop.
  if (composeScheduled_ || client_ == nullptr) return;
  composeScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    composeScheduled_ = false;
    // Tested again because a command may have become busy between the queuing and this call.
    if (composing_ || IsBusy()) {
      redrawPending_ = true;
      return;
    }
    ComposeMapPicture();
  });
}

void EclipseWindow::ComposeMapPicture() {
  composing_ = true;
  SetBusy();
  // A new picture starts white, so that a paint during the drawing shows no
  // undefined pixels.
  QImage picture(client_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture.fill(Qt::white);
  // Lets PaintClient show the map while it grows. With SafeDraw set, the previous picture stays on
  // the screen until the new one is complete.
  growingPicture_ = settings_.SafeDraw ? nullptr : &picture;
  {
    // The inner block ends the canvas before the image it draws on is moved away.
    platform::Canvas dc(&picture);
    PaintMap(dc, projection_);
  }
  // The pointer refers to the local picture and must be cleared before that is moved and goes out
  // of scope.
  growingPicture_ = nullptr;
  mapPicture_ = std::move(picture);
  // A redraw requested during the drawing, or a client area resized meanwhile, makes the new
  // picture stale from the start.
  mapPictureValid_ = !redrawPending_ && mapPicture_.size() == client_->size().expandedTo(QSize(1, 1));
  ++mapPictureCount_;
  // Must precede ClearBusy, which holds back a pending redraw as long as composing_ is set.
  composing_ = false;
  ClearBusy();
  // ClearBusy may have requested the redraw already; composeScheduled_ absorbs the second request.
  if (redrawPending_ || !mapPictureValid_) {
    redrawPending_ = false;
    RedrawMap();
  }
  client_->update();
}

void EclipseWindow::PaintMap(platform::Canvas& dc, worldmap::MapProjection& proj) {
  if (painter_) painter_(*this, dc, proj);
}

// Draws the map onto another canvas with a copy of the projection, so the one used for the screen
// stays unchanged. The diagonal is raised to minDiagonal if it is smaller. The copy is returned as
// the painter left it.
worldmap::MapProjection EclipseWindow::PaintMapCopy(platform::Canvas& dc, int minDiagonal,
                                                    worldmap::MapCityLayer* cities) {
  worldmap::MapProjection proj = projection_;
  proj.screenDiagonal = std::max(proj.screenDiagonal, minDiagonal);
  worldmap::MapCityLayer* screenCities = cityLayer_;
  // The given city layer takes the place of the screen's for this drawing only, and only if the
  // screen has one.
  if (cities != nullptr && screenCities != nullptr) cityLayer_ = cities;
  PaintMap(dc, proj);
  cityLayer_ = screenCities;
  return proj;
}

QSize EclipseWindow::ClientSize() const {
  return client_->size();
}

bool EclipseWindow::MapPictureCurrent() const {
  // During a drawing mapPicture_ is still the previous picture, so it does not count as current.
  return mapPictureValid_ && !composing_ && !mapPicture_.isNull() && mapPicture_.size() == client_->size();
}

void EclipseWindow::PaintClient(QPaintEvent*) {
  QPainter painter(client_);
  const QImage* shown = composing_ && growingPicture_ != nullptr ? growingPicture_ : &mapPicture_;
  // A paint never draws the map itself: it requests a new picture and meanwhile shows the old one,
  // or white if there is none.
  if (!composing_ && (!mapPictureValid_ || mapPicture_.size() != client_->size())) RedrawMap();
  if (shown->isNull()) {
    painter.fillRect(client_->rect(), Qt::white);
  } else {
    painter.drawImage(0, 0, *shown);
  }
}

void EclipseWindow::LayOutChildren() {
  // Resize events can arrive before the status lines exist, and a minimised window has no useful
  // size to lay out.
  if (isMinimized() || topStatus_ == nullptr) return;
  const platform::SystemMetrics m = platform::SystemMetrics::Current();
  const int w = client_->width();
  const int h = client_->height();
  bottomStatus_->move(0, h - bottomStatus_->height());
  // The top status line begins right of the longitude bar and takes the rest of the width: 1000
  // wide with a scroll bar width of 16 leaves 784.
  topStatus_->resize(w - (m.vScrollWidth + kScrollLength), topStatus_->height());
  scrollBars_[worldmap::kScrollZoom]->setGeometry(w - m.vScrollWidth, m.hScrollHeight, m.vScrollWidth,
                                                  kScrollLength);
  nextButton_->move(w - nextButton_->width(), h - nextButton_->height());
  previousButton_->move(w - nextButton_->width() - previousButton_->width(), h - previousButton_->height());
}

QScrollBar* EclipseWindow::ScrollBar(int id) const {
  // Looked up with find because operator[] would add an empty entry for an unknown id.
  const auto it = scrollBars_.find(id);
  return it == scrollBars_.end() ? nullptr : it->second;
}

BitmapButton* EclipseWindow::Button(int id) const {
  if (id == kIdPreviousEclipse) return previousButton_;
  if (id == kIdNextEclipse) return nextButton_;
  return nullptr;
}

int EclipseWindow::ZoomPosition() const {
  return scrollBars_.at(worldmap::kScrollZoom)->value();
}

// Moves all three bars and takes the view from them, with one MapViewChanged at the end. It
// neither redraws nor adapts the step sizes; that is up to the caller.
void EclipseWindow::SetScrollPositions(int lon, int lat, int zoom) {
  const int values[] = {lon, lat, zoom};
  const int ids[] = {worldmap::kScrollLon, worldmap::kScrollLat, worldmap::kScrollZoom};
  for (int i = 0; i < 3; ++i) {
    QScrollBar* bar = scrollBars_[ids[i]];
    // Without the block, each setValue would run ScrollBarMoved and request its own redraw.
    const QSignalBlocker block(bar);
    bar->setValue(values[i]);
    // Read back from the bar, so that a value outside the range enters the view already limited.
    worldmap::ApplyScrollPosition(mapView_, ids[i], bar->value());
  }
  emit MapViewChanged();
}

// A scroll bar moved: the view follows; while the slider is dragged the
// coarse preview is drawn, otherwise the map anew.
void EclipseWindow::ScrollBarMoved(int id) {
  QScrollBar* bar = scrollBars_[id];
  worldmap::ApplyScrollPosition(mapView_, id, bar->value());
  emit MapViewChanged();
  if (id == worldmap::kScrollZoom) {
    const worldmap::ScrollSteps steps = worldmap::CenterScrollSteps(mapView_.zoom);
    for (int c : {worldmap::kScrollLon, worldmap::kScrollLat}) {
      scrollBars_[c]->setSingleStep(steps.line);
      scrollBars_[c]->setPageStep(steps.page);
    }
  }
  if (bar->isSliderDown() && !mapPicture_.isNull() && !composing_) {
    // The preview is drawn straight into the last picture, so it needs one to exist and no drawing
    // in progress.
    platform::Canvas dc(&mapPicture_);
    worldmap::PreviewStyle style;
    style.newDrawMethod = settings_.NewDrawMethod;
    style.ocean = settings_.Color_Ocean;
    style.grid = settings_.Color_Grid;
    style.aspectXY = settings_.AspectXY;
    worldmap::DrawPreview(dc, projection_, mapView_, {0, 0, mapPicture_.width(), mapPicture_.height()},
                          coarseCoast_, style);
    // Counts as valid so that the paint does not request the full map during the drag; releasing
    // the slider does.
    mapPictureValid_ = true;
    client_->update();
    return;
  }
  RedrawMap();
}

void EclipseWindow::ShowTemporaryStatus(const QString& text) {
  bottomStatus_->SetText(text);
  // A text that arrives during the wait replaces the one shown but does not restart the timer.
  if (!statusLineFree_) return;
  statusTimer_.start(settings_.WaitNewText, this);
  // If the timer could not be started, the line stays free and the next text tries again.
  if (statusTimer_.isActive()) statusLineFree_ = false;
}

void EclipseWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() != statusTimer_.timerId()) {
    QMainWindow::timerEvent(event);
    return;
  }
  statusTimer_.stop();
  statusLineFree_ = true;
  if (viewMode_ == kViewSeveral) topStatus_->SetText(QString());
}

void EclipseWindow::SetCitySource(const worldmap::CitySource* cities) {
  // Null goes back to the empty source, so cities_ is never null.
  cities_ = cities != nullptr ? cities : &kNoCities;
}

// Registers the list to be filled and starts again at the first city; null ends a filling in
// progress.
void EclipseWindow::SetIdleListFiller(QComboBox* list) {
  idleList_ = list;
  idleNext_ = 0;
  if (list != nullptr) QTimer::singleShot(0, this, [this] { FillIdleList(); });
}

// A batch of names per round of an empty event queue, a few milliseconds'
// worth, so that the dialog answers between the batches and a list of
// 16 380 cities is full within about a second. The registration is checked
// again before every batch.
void EclipseWindow::FillIdleList() {
  constexpr qint64 kBatchMs = 4;
  // The guarded pointer becomes null when the list is destroyed with its dialog, which ends the
  // chain of timers.
  if (idleList_.isNull()) return;
  QElapsedTimer batch;
  batch.start();
  // The test stands at the end, so each round adds at least one name and the filling advances even
  // on a slow machine.
  do {
    if (idleNext_ >= cities_->CityCount()) {
      idleList_ = nullptr;
      return;
    }
    idleList_->addItem(QString::fromStdString(cities_->CityName(idleNext_++)));
  } while (batch.elapsed() < kBatchMs);
  QTimer::singleShot(0, this, [this] { FillIdleList(); });
}

QAction* EclipseWindow::Action(int id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// An id counts as enabled if it has a handler, is not refused by the busy state and passes its
// standing rule.
bool EclipseWindow::CommandEnabled(int id) const {
  const CommandEntry* entry = FindCommand(id);
  if (entry == nullptr || entry->handler == nullptr) return false;
  if (IsBusy() && entry->busy == BusyPolicy::kRefuse) return false;
  return StandingRuleAllows(id);
}

bool EclipseWindow::StandingRuleAllows(int id) const {
  const CommandEntry* entry = FindCommand(id);
  // An unknown id or an entry without a rule is allowed here; CommandEnabled has turned unknown
  // ids away before.
  return entry == nullptr || entry->enabled == nullptr || entry->enabled(*this);
}

void EclipseWindow::UpdateMenuEnabling() {
  for (auto& [id, action] : actions_) {
    action->setEnabled(CommandEnabled(id));
    const CommandEntry* entry = FindCommand(id);
    const bool checkable = entry != nullptr && entry->checked != nullptr;
    // Must come before setChecked, which has no effect on an action that is not checkable.
    action->setCheckable(checkable);
    if (checkable) action->setChecked(entry->checked(*this));
  }
}

// Returns whether a handler ran, not whether the command succeeded. The two buttons skip the
// standing rule, but they too need a handler and are refused while the window is busy.
bool EclipseWindow::Execute(int id) {
  const bool isButton = id == kIdPreviousEclipse || id == kIdNextEclipse;
  if (!isButton && !CommandEnabled(id)) return false;
  const CommandEntry* entry = FindCommand(id);
  if (entry == nullptr || entry->handler == nullptr) return false;
  if (isButton && IsBusy()) return false;
  entry->handler(*this);
  return true;
}

bool EclipseWindow::CanClose() {
  // Refused without a question, since a running command still uses the window's data.
  if (IsBusy()) return false;
  if (citiesChanged_) {
    const int answer = platform::MessageBox(this, Str(kStringCitiesChanged, kCanCloseTextLength),
                                            Str(kStringWarning),
                                            platform::MB_YESNO | platform::MB_ICONEXCLAMATION);
    // Any answer but Yes keeps the window open, including a dismissed box.
    if (answer != platform::IDYES) return false;
  }
  platform::PumpMessages();
  return true;
}

void EclipseWindow::closeEvent(QCloseEvent* event) {
  if (!CanClose()) {
    event->ignore();
    return;
  }
  // The data window is a window of its own, so it is taken off the screen together with this one.
  dataWindow_->hide();
  platform::CloseHelp();
  event->accept();
}

void EclipseWindow::moveEvent(QMoveEvent* event) {
  // Only the normal state is recorded, so that ShutDown does not save the place of a maximised or
  // minimised window as the next start position.
  if (!isMinimized() && !isMaximized()) lastPos_ = pos();
  QMainWindow::moveEvent(event);
}

void EclipseWindow::resizeEvent(QResizeEvent* event) {
  if (!isMinimized() && !isMaximized()) lastSize_ = size();
  QMainWindow::resizeEvent(event);
}

const CityCollection* EclipseWindow::LoadedCities() const {
  // Null until the constructor has made the city objects.
  return cityObjects_ != nullptr ? &cityObjects_->Collection() : nullptr;
}

WindowCities* CitiesOf(EclipseWindow& window) {
  return window.CityObjects();
}

// Commands 121 and 127 run on the window's cities.
void CmLoadCities(EclipseWindow& w) {
  w.CityObjects()->CmLoadCities();
}

void CmSaveCities(EclipseWindow& w) {
  w.CityObjects()->CmSaveCities();
}

}  // namespace app
