/*
 * Plays the Moon's shadow along a list of central line points over a map. SetupWindow starts the
 * run, either with a frame timer or, for short update times, with a zero-interval loop timer; both
 * lead to StepShadowRun, which moves index_, has DrawShadowFrame paint the point and saves it for
 * a series. Views with a fixed background keep map and grid in background_ and copy it for a
 * frame, while the others draw them anew. The ready flag, state_ and awaitingList_ together decide
 * whether a tick may draw. A new list is announced with PauseForNewList and delivered with
 * SetShadowList.
 */
#include "gui/views/moon_shadow_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>

#include <algorithm>

#include "core/eclipse/apparent_places.h"
#include "core/map/layer_drawing.h"
#include "core/map/map_background.h"
#include "core/map/shadow_figures.h"
#include "core/program/map_settings.h"
#include "gui/dialogs/general_settings_dialog.h"
#include "gui/dialogs/shadow_run_dialog.h"
#include "gui/map/eclipse_map.h"
#include "gui/map/map_painting.h"
#include "gui/views/attribution_text.h"
#include "platform/canvas.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/status_window.h"
#include "resources/strings/string_table.h"

namespace views {

namespace {

// String numbers of the controls and messages.
constexpr int kStrViewLabel = 1064;
constexpr int kStrBackwards = 1062;
constexpr int kStrStop = 1028;
constexpr int kStrContinuous = 1024;
constexpr int kStrNewStart = 1044;
constexpr int kStrNoTimer = 1043;
// Length limits handed to res::LoadString: control texts use the default of Str, the longer timer
// message passes its own.
constexpr std::size_t kControlTextLength = 15;
constexpr std::size_t kNoTimerTextLength = 95;

// The row of controls: x positions and widths of the table the window was
// laid out for; wider texts of the font in use widen them.
constexpr int kLabelWidth = 55;
constexpr int kListWidth = 135;
constexpr int kBackwardsGap = 4;
constexpr int kBackwardsWidth = 70;
constexpr int kButtonWidth = 105;
constexpr int kStatusGap = 1;
constexpr int kTimeStatusWidth = 100;
constexpr int kPhaseStatusWidth = 120;
constexpr int kTimeStatusCapacity = 24;
constexpr int kPhaseStatusCapacity = 26;
constexpr int kViewListTextLimit = 31;
// The narrowest window size chosen when the settings hold none: the row of
// controls fits.
constexpr int kMinimumDefaultWidth = 640;

// The grey stock brush and the seeds of the coarse map's ocean fill
// (numbers of the main map's seed table).
constexpr worldmap::Rgb kGreyBrush = worldmap::MakeRgb(128, 128, 128);
// Numbered from 1; the numbers 3, 5, 6 and 9 are left out. DrawShadowMap subtracts 1 to index the
// table.
constexpr int kCoarseOceanSeeds[] = {1,  2,  4,  7,  8,  10, 11, 12, 13,
                                     14, 15, 16, 17, 18, 19, 20, 21, 22};

// The widest text of the time status, and the width a status window needs
// for a text in its font (with its border and margins).
const QString kWidestTime = QStringLiteral("Zeit (UT): 00.00.00");
// The 1 x 1 image only gives the canvas something to measure on. The font height is negative to
// ask for the character height, not the cell height.
int StatusTextWidth(const app::StatusWindow& status, const QString& text) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  platform::Canvas measure(&scratch);
  measure.SelectFont(platform::Font{-status.FontHeight(), 0, false, false, {}});
  return measure.GetTextExtent(text).width() + 8;
}

QString Str(int id, std::size_t maxLen = kControlTextLength) {
  return QString::fromStdString(res::LoadString(id, maxLen));
}

}  // namespace

// Keeps a pointer to the list, not a copy, so the caller's list must stay alive until
// SetShadowList replaces it or the window is gone. The run itself does not start here but in
// SetupWindow.
MoonShadowWindow::MoonShadowWindow(QWidget* parent, const QString& caption,
                                   const eclipse::CentralLineList& list,
                                   const ShadowRunSettings& run,
                                   const worldmap::MapLayer& coarseCoast,
                                   const app::Settings& settings, SettingsWriter storeSettings,
                                   const eclipse::EphemerisRoutines& routines)
    : AnimationWindow(parent, caption),
      list_(&list),
      coarseCoast_(coarseCoast),
      settings_(settings),
      storeSettings_(std::move(storeSettings)),
      routines_(routines),
      proj_(worldmap::CreateMapProjection(worldmap::CurrentScreenMetrics(), worldmap::kGlobe)),
      run_(run) {
  setObjectName(QStringLiteral("MoonShadowWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(QIcon(platform::FindResource(QStringLiteral("icon_1.png"))));
  BuildMenu();
  BuildControls();
  CreatePens();
  model_ = app::ShadowModelFromSettings(settings_);
  // The borders are loaded with the coast's own steps, so a coast layer without steps leaves
  // borders_ as constructed.
  if (coarseCoast_.steps != nullptr)
    borders_ = worldmap::LoadMapLayer(QStringLiteral("erde_p1"), *coarseCoast_.steps);
  if (settings_.ShdwWnd_XSize > 0 && settings_.ShdwWnd_YSize > 0) {
    resize(settings_.ShdwWnd_XSize, settings_.ShdwWnd_YSize);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // No stored size: as a window manager places a new window, about half
    // the screen, in the proportions of the picture.
    const QRect free = screen->availableGeometry();
    // An available area of 1920 x 1080 gives a width of 960 and a height of 960 * 3 / 4 + 60 =
    // 780. On a 1024 pixel wide screen half would be 512, so the minimum of 640 applies and the
    // height is 540.
    const int width = std::max(kMinimumDefaultWidth, free.width() / 2);
    resize(width, std::min(free.height(), width * 3 / 4 + 60));
  }
}

MoonShadowWindow::~MoonShadowWindow() = default;

void MoonShadowWindow::BuildMenu() {
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
  AddCommand(edit, kCmCopyFrame, QStringLiteral("&Grafik kopieren"));
  AddCommand(edit, kCmShadowSettings, QStringLiteral("&Einstellungen..."));
  edit->addSeparator();
  AddCommand(edit, kCmShadowGeneralSettings, QStringLiteral("&Allgemeine Einstellungen..."));
  AddCommand(edit, kCmSaveSeries, QStringLiteral("Einzelbilder &speichern..."));
  QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
  AddCommand(help, kCmShadowHelp, QStringLiteral("&Hilfe"));
}

// Creates the controls first and places them afterwards, because the common row height h is the
// largest height among them and the x of a control depends on the real widths of those to its
// left.
void MoonShadowWindow::BuildControls() {
  QWidget* row = ClientArea();
  const int scrollHeight = platform::GetSystemMetrics(platform::SM_CYHSCROLL) + 1;
  // The status windows take the height their font needs (descenders
  // included); the other controls at least that and what their style needs.
  const int fontPoints = settings_.StatusWndFont;
  timeStatus_ = new app::StatusWindow(row, kTimeStatusCapacity, 0, kTimeStatusWidth, 0, fontPoints);
  phaseStatus_ =
      new app::StatusWindow(row, kPhaseStatusCapacity, 0, kPhaseStatusWidth, 0, fontPoints);
  QFont listFont = font();
  // Qt accepts only pixel sizes above zero, hence the lower limit of 1.
  listFont.setPixelSize(std::max(1, phaseStatus_->FontHeight()));

  viewLabel_ = new QLabel(Str(kStrViewLabel), row);
  viewList_ = new QComboBox(row);
  viewList_->setObjectName(QStringLiteral("view"));
  viewList_->setFont(listFont);
  viewList_->setMaxVisibleItems(4);
  for (const QString& text : ShadowViewTexts()) viewList_->addItem(text.left(kViewListTextLimit));
  backwards_ = new QCheckBox(Str(kStrBackwards), row);
  button_ = new QPushButton(Str(kStrStop), row);
  button_->setDefault(true);
  button_->setAutoDefault(true);

  int h = scrollHeight;
  for (QWidget* w : {static_cast<QWidget*>(viewList_), static_cast<QWidget*>(backwards_),
                     static_cast<QWidget*>(button_)})
    h = std::max(h, w->minimumSizeHint().height());
  h = std::max({h, timeStatus_->height(), phaseStatus_->height()});
  int x = 0;
  // Takes the larger of the table width and the control's own hint, then moves x on by the width
  // used. A label that needs 70 instead of 55 pixels shifts the controls after it by 15.
  const auto place = [&](QWidget* w, int width, int y, int height) {
    width = std::max(width, w->sizeHint().width());
    w->setGeometry(x, y, width, height);
    x += width;
  };
  place(viewLabel_, kLabelWidth, 1, h - 1);
  place(viewList_, kListWidth, 0, h);
  x += kBackwardsGap;
  place(backwards_, kBackwardsWidth, 0, h);
  // The button keeps the width of its widest text.
  button_->setText(Str(kStrNewStart));
  // Measured while the button briefly shows the new-start text; the stop text is put back before
  // the button is placed. Later text changes then need no new layout.
  const int buttonWidth = std::max(kButtonWidth, button_->sizeHint().width());
  button_->setText(Str(kStrStop));
  place(button_, buttonWidth, 0, h);
  x += kStatusGap;
  timeStatus_->setGeometry(
      x, 0, std::max(kTimeStatusWidth, StatusTextWidth(*timeStatus_, kWidestTime)), h);
  x += timeStatus_->width();
  phaseStatus_->setGeometry(x, 0, kPhaseStatusWidth, h);
  SetTopOffset(std::max(TopOffset(), h + 1));

  connect(button_, &QPushButton::clicked, this, &MoonShadowWindow::ToggleRun);
  // The activated signal comes only from a choice by the user, so the setCurrentIndex calls in
  // SetupWindow and CmShadowSettings do not run ViewChosen.
  connect(viewList_, qOverload<int>(&QComboBox::activated), this, &MoonShadowWindow::ViewChosen);
}

// These are copies of the colours, so this has to run again after the general settings change, as
// CmGeneralSettings does.
void MoonShadowWindow::CreatePens() {
  totalPen_ = settings_.Color_BTotal;
  annularPen_ = settings_.Color_BAnnular;
  gridPen_ = settings_.Color_Grid;
  penumbraBrush_ = settings_.Color_PenUmbra;
}

// Prepares and starts the run once; further calls return at once. ResetShadowRun must come before
// FitEphemeris, which uses the date, time and delta T it sets. Without a usable list the window
// ends up stopped.
void MoonShadowWindow::SetupWindow() {
  if (setUp_) return;
  setUp_ = true;
  // A view number outside the list gives -1, which leaves the combo box without a selection.
  viewList_->setCurrentIndex(run_.view >= 0 && run_.view < viewList_->count() ? run_.view : -1);
  proj_.kind = worldmap::kGlobe;
  const bool haveList = ResetShadowRun();
  FitEphemeris();
  index_ = 0;
  UpdateButton();
  if (!haveList) {
    state_ = RunState::Stopped;
    button_->setText(Str(kStrContinuous));
    return;
  }
  if (run_.updateMs >= kLoopBelowMs) {
    frameTimerId_ = StartFrameTimer(run_.updateMs);
    if (frameTimerId_ == 0) {
      platform::MessageBox(this, Str(kStrNoTimer, kNoTimerTextLength), QString(),
                           platform::MB_OK | platform::MB_ICONHAND);
      state_ = RunState::Stopped;
      button_->setText(Str(kStrContinuous));
      return;
    }
    state_ = RunState::Running;
    // The timer's first tick comes a full interval later, so the first point is drawn here. The
    // loop in the other branch leaves drawing to its first tick.
    DrawShadowFrame();
    ClientArea()->update();
  } else {
    SetReady(true);
    state_ = RunState::Running;
    loopTimer_.start(0, this);
  }
}

// Returns 0 when no timer can be started; the callers test for that and stay stopped.
int MoonShadowWindow::StartFrameTimer(int intervalMs) {
  return startTimer(intervalMs);
}

// Takes date, time, delta T and stride from the list and the step length, and the rotation from
// run_. On failure it returns false before changing anything. index_ is left to the caller, so new
// run settings keep the current point.
bool MoonShadowWindow::ResetShadowRun() {
  const auto start = StartOfShadowRun(*list_, run_.stepMinutes);
  if (!start) return false;
  date_ = start->date;
  time_ = start->timeUt;
  run_.deltaTSeconds = start->deltaTSeconds;
  stride_ = start->stride;
  worldmap::SetRotation(proj_, run_.rotationDeg);
  return true;
}

void MoonShadowWindow::FitEphemeris() {
  // Cleared first, so an empty list or a missing Moon routine leaves it false; DrawShadowFrame
  // then omits the shadow figures but still draws the map, the grid and the trace.
  cacheFitted_ = false;
  if (list_->points.empty() || !routines_.moon) return;
  // The result is dropped: the call is made for what it does to context_, which the source below
  // works with.
  astro::MeanObliquity(date_, context_);
  eclipse::ApparentPlacesSource source(routines_, context_);
  eclipse::FitEphemeris(EphemerisCenturies(date_, time_, run_.deltaTSeconds), cache_, source);
  cacheFitted_ = true;
}

// Views with a fixed background are centred on the list's point of greatest eclipse. For the
// others the centre is set in DrawShadowFrame whenever a frame brings a new one.
void MoonShadowWindow::SetShadowView() {
  SetShadowScales(proj_, ProjectionKindOfView(run_.view), PictureWidth(), PictureHeight(),
                  settings_.AspectXY);
  if (ViewHasBackground(run_.view)) SetShadowCentre(proj_, list_->greatestLat, list_->greatestLon);
}

void MoonShadowWindow::RenewView() {
  if (ViewHasBackground(run_.view)) {
    PrepareShadowBackground();
  } else {
    SetShadowView();
  }
}

void MoonShadowWindow::ClientResized(const QSize& size) {
  phaseStatus_->setGeometry(phaseStatus_->x(), phaseStatus_->y(),
                            std::max(1, size.width() - phaseStatus_->x()), phaseStatus_->height());
  // A client area of 800 x 600 with a top offset of 19 gives a picture of 798 x 581, centred at
  // (399, 290), with a wrap limit of 399. Below 2 x 2 the method returns before touching the
  // projection or the picture.
  const int w = size.width() - 2;
  const int h = size.height() - TopOffset();
  if (w < 2 || h < 2) return;
  proj_.area = {0, 0, w, h};
  SetPictureSize(w, h);
  SetShadowView();
  proj_.centerX = w / 2;
  proj_.centerY = h / 2;
  proj_.wrapLimit = w / 2;
  DeletePicture();
  background_ = QImage();
  // Has to be read before PrepareShadowBackground, which leaves the ready flag set. A stopped
  // window has the flag cleared and gets it back that way after the drawing.
  const bool wasReady = Ready();
  if (ViewHasBackground(run_.view)) PrepareShadowBackground();
  // The current frame in the new size, whatever the run state (not saved
  // as a series picture).
  SetReady(true);
  DrawShadowFrame();
  SetReady(wasReady);
  ClientArea()->update();
}

void MoonShadowWindow::changeEvent(QEvent* event) {
  AnimationWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || run_.updateMs >= kLoopBelowMs) return;
  // A minimised window stops its loop; restored, a running loop goes on.
  if (isMinimized()) {
    // Only the loop is handled here; with a frame timer the method has already returned and the
    // ticks go on. On restoring, a window that waits for a new list is left alone, because
    // SetShadowList restarts its loop.
    SetReady(false);
    loopTimer_.stop();
  } else if (state_ == RunState::Running && !Ready() && !awaitingList_) {
    SetReady(true);
    loopTimer_.start(0, this);
  }
}

// Paints map and grid once, so that a frame needs just a copy. It ends with the ready flag set
// whatever it was before; a caller that needs the former value must save it. Below 2 x 2 pixels
// background_ is not touched.
void MoonShadowWindow::PrepareShadowBackground() {
  SetReady(false);
  const int w = PictureWidth();
  const int h = PictureHeight();
  if (w > 1 && h > 1) {
    SetShadowView();
    background_ = QImage(w, h, QImage::Format_RGB32);
    platform::Canvas dc(&background_);
    dc.PatBlt(0, 0, w, h, run_.blackBackground == 1 ? platform::BLACKNESS : platform::WHITENESS);
    if (run_.showMap == 1) DrawShadowMap(dc);
    if (run_.showGrid == 1) DrawGrid(dc);
  }
  SetReady(true);
}

void MoonShadowWindow::DrawShadowMap(platform::Canvas& dc) {
  worldmap::PlatformMapCanvas c(dc);
  c.SelectNullBrush();
  c.SelectPen(settings_.Color_Coast);
  worldmap::DrawMapBackground(c, proj_, settings_.NewDrawMethod, settings_.Color_Ocean);
  if (proj_.kind == worldmap::kGlobe && settings_.NewDrawMethod) {
    c.SelectWhiteBrush();
    worldmap::DrawLayerFilled(c, proj_, coarseCoast_);
  } else {
    // The outline has to come before the fills, which are given its colour, Color_Coast, as their
    // limit.
    worldmap::DrawLayerOutline(c, proj_, coarseCoast_);
    c.SelectBrush(settings_.Color_Ocean);
    const auto seeds = worldmap::OceanSeeds();
    for (int number : kCoarseOceanSeeds) {
      const worldmap::GeoPoint& s = seeds[static_cast<std::size_t>(number - 1)];
      worldmap::FloodFillAt(c, proj_, s.latDeg, s.lonDeg, settings_.Color_Coast);
    }
    c.SelectWhiteBrush();
  }
  // Borders are drawn after the ocean fill, so the fill cannot paint over them.
  if (run_.showBorders == 1) {
    c.SelectPen(settings_.Color_Border);
    worldmap::DrawLayerOutline(c, proj_, borders_);
  }
  c.SelectNullPen();
}

void MoonShadowWindow::DrawGrid(platform::Canvas& dc) {
  worldmap::PlatformMapCanvas c(dc);
  c.SelectPen(gridPen_);
  // Text written with the grid takes the grid's colour and leaves the map visible around its
  // letters. Colour and mode are put back afterwards, because the caller goes on drawing with the
  // same canvas.
  const platform::Colour oldText = dc.SetTextColor(gridPen_);
  const int oldMode = dc.SetBkMode(platform::TRANSPARENT);
  worldmap::DrawGraticule(c, proj_);
  dc.SetBkMode(oldMode);
  c.SelectBlackPen();
  dc.SetTextColor(oldText);
}

// Draws the point at index_ from back to front: background, map and grid, trace, edge cross,
// shadow figures, night side, attribution. Without a frame, as for an empty list, the status texts
// are cleared and only the background parts and the attribution appear. It does nothing while the
// ready flag is clear or a new list is awaited, so callers outside a run set the flag first.
void MoonShadowWindow::DrawShadowFrame() {
  if (!Ready() || awaitingList_) return;
  SetReady(false);
  const int w = PictureWidth();
  const int h = PictureHeight();
  const auto frame = ComputeShadowFrame(*list_, index_, run_.view, run_.deltaTSeconds, cache_);
  timeStatus_->SetText(frame ? QString::fromStdString(frame->timeText) : QString());
  phaseStatus_->SetText(frame ? QString::fromStdString(frame->phaseText) : QString());
  // Below 2 x 2 pixels the scales are not set: nothing is drawn.
  if (w < 2 || h < 2) {
    SetReady(true);
    return;
  }
  // The centre must be set before the map and the grid are drawn, since they are projected with
  // it.
  if (frame && frame->newCentre) SetShadowCentre(proj_, frame->centreLat, frame->centreLon);
  QImage& picture = CreatePicture();
  // A missing background has size 0 x 0 and one from before a resize has the old size, so this
  // comparison rejects both. The copy gives the picture its own pixels; the shadow drawn on it
  // does not collect in background_.
  const bool fromBackground = ViewHasBackground(run_.view) && background_.size() == picture.size();
  if (fromBackground) picture = background_.copy();
  platform::Canvas dc(&picture);
  if (!fromBackground) {
    dc.PatBlt(0, 0, w, h, run_.blackBackground == 1 ? platform::BLACKNESS : platform::WHITENESS);
    // Views 2 and 3 without a background (too small a picture) show none.
    if (!ViewHasBackground(run_.view)) {
      if (run_.showMap == 1) DrawShadowMap(dc);
      if (run_.showGrid == 1) DrawGrid(dc);
    }
  }
  if (frame) {
    worldmap::PlatformMapCanvas c(dc);
    if (run_.showTrace == 1) {
      const TracePens pens{settings_.Color_PartLine, totalPen_, annularPen_};
      DrawShadowTrace(c, proj_, *list_, index_, settings_.Part_Spur > 0, pens);
    }
    const worldmap::Rgb edge = frame->totalPen ? totalPen_ : annularPen_;
    c.SelectPen(edge);
    c.SelectBrush(kGreyBrush);
    const eclipse::CentralLinePoint& p = *frame->point;
    // The cross marks the centre with arms of two pixels: at (100, 50) it runs from (100, 48) to
    // (100, 52) and from (98, 50) to (102, 50). A centre that Project cannot place gets none.
    if (ShadowNeedsCross(p, proj_.scaleX)) {
      if (const auto px = worldmap::Project(proj_, p.centerLat, p.centerLon)) {
        c.MoveTo(px->x, px->y - 2);
        c.LineTo(px->x, px->y + 2);
        c.MoveTo(px->x - 2, px->y);
        c.LineTo(px->x + 2, px->y);
      }
    }
    if (cacheFitted_) {
      // The umbra with its edge pen and the grey brush, the penumbra with
      // the black pen and its own brush; both masked, so the map shows
      // through.
      const worldmap::PenumbraStyle penumbra{worldmap::kBlack, penumbraBrush_};
      worldmap::DrawShadowFigures(c, proj_, worldmap::kUmbraOutline | worldmap::kPenumbraOutline,
                                  frame->places, frame->siderealHours, model_, &penumbra);
    }
    if (frame->nightSide) {
      const worldmap::MapStyle style = app::MapStyleFromSettings(settings_);
      worldmap::DrawNightSide(c, proj_, frame->antiSolarLat, frame->antiSolarLon, style.night);
    }
    c.SelectBlackPen();
    c.SelectNullBrush();
  }
  DrawAttributionText(
      dc, w, h, run_.blackBackground == 1 ? platform::Rgb(255, 255, 255) : platform::Rgb(0, 0, 0));
  // Counts finished frames; the early returns above skip it.
  ++frameCount_;
  SetReady(true);
}

void MoonShadowWindow::ShowPoint(int index) {
  // The test for a negative index must come before the cast, which would turn -1 into a huge
  // number.
  if (index < 0 || static_cast<std::size_t>(index) >= list_->points.size()) return;
  index_ = index;
  const bool wasReady = Ready();
  // Set so that a stopped window draws too, then restored. While a new list is awaited
  // DrawShadowFrame still returns without drawing.
  SetReady(true);
  DrawShadowFrame();
  SetReady(wasReady);
  ClientArea()->update();
}

void MoonShadowWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() == frameTimerId_ && frameTimerId_ != 0) {
    // A tick that finds the flag clear is skipped while the timer keeps running, so the run
    // resumes by itself when the flag is set. The loop below stops instead and needs a new start.
    if (Ready()) StepShadowRun();
    return;
  }
  if (event->timerId() == loopTimer_.timerId()) {
    // One frame per turn of the event loop, every waiting event handled in
    // between; a cleared ready flag ends the loop.
    if (!Ready()) {
      loopTimer_.stop();
      return;
    }
    StepShadowRun();
    return;
  }
  AnimationWindow::timerEvent(event);
}

// Can be called when neither timer runs; the id is reset so that timerEvent no longer matches it.
void MoonShadowWindow::StopTimers() {
  if (frameTimerId_ != 0) killTimer(frameTimerId_);
  frameTimerId_ = 0;
  loopTimer_.stop();
}

// A close requested during the run is carried out here: state_ is no longer Running, so CanClose
// now agrees. Otherwise index_ moves by stride_ in the chosen direction, and when StepShadowIndex
// reports no further point the run ends without a new picture. Saving follows the drawing so that
// the file holds the new frame.
void MoonShadowWindow::StepShadowRun() {
  if (state_ == RunState::CloseRequested) {
    StopTimers();
    close();
    return;
  }
  if (!StepShadowIndex(index_, stride_, backwards_->isChecked(), list_->points.size())) {
    StopTimers();
    EndShadowRun();
    return;
  }
  DrawShadowFrame();
  ClientArea()->update();
  SaveSeriesPicture();
}

void MoonShadowWindow::EndShadowRun() {
  SetReady(false);
  backwards_->setChecked(false);
  // A run that ended starts over from the first point, whereas ToggleRun keeps index_ and lets a
  // stopped run continue where it was.
  index_ = 0;
  state_ = RunState::Stopped;
  EndSeries();
  button_->setText(Str(kStrNewStart));
}

void MoonShadowWindow::ToggleRun() {
  if (state_ == RunState::Running) {
    StopTimers();
    SetReady(false);
    state_ = RunState::Stopped;
    EndSeries();
    button_->setText(Str(kStrContinuous));
    return;
  }
  StartRun();
}

void MoonShadowWindow::StartRun() {
  if (list_->points.empty() || awaitingList_) return;
  // Ends a leftover timer first, so that two do not step the same run.
  StopTimers();
  if (run_.updateMs >= kLoopBelowMs) {
    // A timer that cannot be started leaves the window stopped (a window
    // "running" without ticks could never close).
    frameTimerId_ = StartFrameTimer(run_.updateMs);
    if (frameTimerId_ == 0) {
      platform::MessageBox(this, Str(kStrNoTimer, kNoTimerTextLength), QString(),
                           platform::MB_OK | platform::MB_ICONHAND);
      state_ = RunState::Stopped;
      return;
    }
  }
  state_ = RunState::Running;
  button_->setText(Str(kStrStop));
  SetReady(true);
  if (run_.updateMs < kLoopBelowMs) loopTimer_.start(0, this);
}

void MoonShadowWindow::UpdateButton() {
  button_->setEnabled(!list_->points.empty());
}

void MoonShadowWindow::ViewChosen(int index) {
  run_.view = index;
  // The old background belongs to the former view. A view with a background gets a new one from
  // RenewView; a running window shows the change at its next step, a stopped one is redrawn here.
  background_ = QImage();
  RenewView();
  if (state_ != RunState::Running) {
    SetReady(true);
    DrawShadowFrame();
    ClientArea()->update();
  }
}

void MoonShadowWindow::Command(int id) {
  switch (id) {
    case kCmShadowSettings:
      CmShadowSettings();
      break;
    case kCmShadowGeneralSettings:
      CmGeneralSettings();
      break;
    case kCmShadowHelp:
      platform::ShowHelp(kShadowHelpContext);
      break;
    default:
      AnimationWindow::Command(id);
  }
}

void MoonShadowWindow::CmShadowSettings() {
  SetReady(false);
  if (RunShadowRunDialog(this, run_)) {
    // Starts from a full copy of the settings, so the values outside the shadow run are stored
    // unchanged.
    app::Settings changed = settings_;
    StoreShadowRunSettings(run_, changed);
    storeSettings_(changed);
    background_ = QImage();
    viewList_->setCurrentIndex(run_.view >= 0 && run_.view < viewList_->count() ? run_.view : -1);
    ResetShadowRun();
    RenewView();
    SetReady(true);
    DrawShadowFrame();
    ClientArea()->update();
  }
  // PauseForNewList may have been called while the dialog was open; the flag then has to stay
  // clear until SetShadowList arrives.
  SetReady(!awaitingList_);
}

void MoonShadowWindow::CmGeneralSettings() {
  SetReady(false);
  app::Settings changed = settings_;
  app::GeneralSettingsDialog dialog(this, changed, false);
  if (dialog.exec() == QDialog::Accepted) {
    storeSettings_(changed);
    CreatePens();
    // The map's colours are in the background too.
    if (ViewHasBackground(run_.view)) PrepareShadowBackground();
    ClientArea()->update();
  }
  SetReady(!awaitingList_);
}

// Leaves state_ alone, so a run that was going on is still marked as running and continues with
// the new list. Until then StartRun and DrawShadowFrame refuse to work.
void MoonShadowWindow::PauseForNewList() {
  awaitingList_ = true;
  SetReady(false);
}

void MoonShadowWindow::SetShadowList(const eclipse::CentralLineList& list) {
  list_ = &list;
  // Must be cleared before the drawing below, which would otherwise return without a picture.
  awaitingList_ = false;
  index_ = 0;
  UpdateButton();
  if (!ResetShadowRun()) {
    // Nothing to play: stopped, an empty frame.
    StopTimers();
    state_ = RunState::Stopped;
    EndSeries();
    button_->setText(Str(kStrContinuous));
    cacheFitted_ = false;
    SetReady(true);
    DrawShadowFrame();
    SetReady(false);
    ClientArea()->update();
    return;
  }
  // The view comes after the new list is set, because its centre may be taken from the list, and
  // the ephemeris is fitted before the frame is drawn, so that the places belong to the new
  // eclipse.
  RenewView();
  SetReady(true);
  FitEphemeris();
  DrawShadowFrame();
  ClientArea()->update();
  // A loop paused by the computation goes on with the new list.
  if (state_ == RunState::Running && run_.updateMs < kLoopBelowMs && !loopTimer_.isActive())
    loopTimer_.start(0, this);
}

// Has side effects: it stores the window size and turns a running state into a close request. The
// first call during a run returns false; the next step closes the window again and this time gets
// true. A minimised or maximised size is not stored, which keeps the last normal one.
bool MoonShadowWindow::CanClose() {
  if (!isMinimized() && !isMaximized()) {
    app::Settings changed = settings_;
    // Limited before the narrowing cast, so a width of 40000 is stored as 32767 instead of
    // wrapping to a negative number.
    changed.ShdwWnd_XSize = static_cast<std::int16_t>(std::clamp(width(), 0, 32767));
    changed.ShdwWnd_YSize = static_cast<std::int16_t>(std::clamp(height(), 0, 32767));
    storeSettings_(changed);
  }
  if (state_ == RunState::Running) {
    state_ = RunState::CloseRequested;
    return false;
  }
  return true;
}

void MoonShadowWindow::closeEvent(QCloseEvent* event) {
  if (!CanClose()) {
    event->ignore();
    return;
  }
  StopTimers();
  event->accept();
}

}  // namespace views
