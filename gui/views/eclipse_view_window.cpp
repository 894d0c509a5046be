/*
 * Animates an eclipse as one place sees it: the Moon crossing the Sun's disk, or the Moon passing
 * through the Earth's shadow. A step gets the next frame_ from state_ through eclipse::ViewStep,
 * writes its texts into the status windows and has RenderView paint it into the base's picture.
 * Steps come from the first show, the single-step button, an accepted settings dialog and the
 * timer that ToggleRun starts and stops. A resize repaints the last frame_ without a step. A close
 * during a run waits for the next timer tick, which ends the run and closes the window.
 */
#include "gui/views/eclipse_view_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimerEvent>

#include <algorithm>

#include "gui/dialogs/course_dialog.h"
#include "gui/views/attribution_text.h"
#include "platform/canvas.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/status_window.h"

namespace views {

namespace {

// Positions and widths of the row of controls, pixels.
constexpr int kButtonWidth = 109;
// The positions follow from the widths, so changing one means moving those after it: 110 + 109 =
// 219 lies before 221, 221 + 80 = 301 before 302, and 302 + 260 = 562 is where the coverage status
// starts.
constexpr int kContinuousX = 110;
constexpr int kBackwardsX = 221;
constexpr int kBackwardsWidth = 80;
constexpr int kTimeStatusX = 302;
constexpr int kTimeStatusWidth = 260;
constexpr int kCoverageStatusX = 562;
constexpr int kCoverageStatusWidth = 120;
constexpr int kCoordinateStatusWidth = 400;
// Capacities of the status windows (characters + 1).
constexpr int kTimeStatusCapacity = 52;
// The longest coverage text below has 18 characters and the longest coordinate text 76, so
// capacities of 20 and 79 hold them with the extra character.
constexpr int kCoverageStatusCapacity = 20;
constexpr int kCoordinateStatusCapacity = 79;
// The window's first height: the row of controls and a picture below it.
constexpr int kInitialHeight = 520;
// The longest texts of the status windows, which widen them when the
// status font needs more than their standard widths.
constexpr char kLongestTimeText[] = "Ortszeit: 00.00.00, Höhe über Horizont: -00.0 °";
constexpr char kLongestCoverageText[] = "Bedeckung:100.00 %";
constexpr char kLongestCoordinateText[] =
    "Mond: RA=00:00:00.00 DE=-00.00.00  Kernschatten: RA=00:00:00.00 DE=-00.00.00";
// Border and inner margin of a status window's text, pixels.
constexpr int kStatusTextMargin = 8;

constexpr platform::Colour kSunColour = platform::Rgb(255, 205, 0);
constexpr platform::Colour kSunOutline = platform::Rgb(255, 200, 0);
constexpr platform::Colour kMoonInUmbra = platform::Rgb(100, 0, 0);
constexpr platform::Colour kBlack = platform::Rgb(0, 0, 0);
constexpr platform::Colour kWhite = platform::Rgb(255, 255, 255);
// The dark grey of the sky behind the Sun.
constexpr platform::Colour kDarkGray = platform::Rgb(64, 64, 64);

// A disk of pixel radius r around (x, y), stretched vertically by the pixel
// aspect, as the ellipse from (x - r, y - trunc(r a)) to (x + r, y + trunc(r a)).
void Disk(platform::Canvas& dc, int x, int y, int r, const eclipse::ViewGeometry& g) {
  const int ry = eclipse::VerticalRadius(r, g);
  dc.Ellipse(x - r, y - ry, x + r, y + ry);
}

// The width a status window needs for the text in its font.
int StatusWidthFor(const app::StatusWindow& status, const char* text, int standardWidth) {
  // Nothing is drawn on the 1 x 1 image; it only carries a canvas that can measure. The negative
  // height asks for the character height instead of the cell height. A text of 270 pixels needs
  // 278 and widens a standard width of 260; one of 240 needs 248 and leaves it at 260.
  QImage scratch(1, 1, QImage::Format_RGB32);
  platform::Canvas measure(&scratch);
  measure.SelectFont(platform::Font{-status.FontHeight(), 0, false, false, {}});
  const int needed = measure.GetTextExtent(QString::fromUtf8(text)).width() + kStatusTextMargin;
  return std::max(standardWidth, needed);
}

double PixelAspect(double aspectXY) {
  const platform::SystemMetrics m = platform::SystemMetrics::Current();
  if (m.screenWidth <= 0 || m.screenHeight <= 0) return 1.0;
  return m.screenHeight * aspectXY / m.screenWidth;
}

}  // namespace

// Builds the menu and the controls but computes and draws nothing; that waits for the first
// showEvent. Until then hasFrame_ is false, so a resize that reaches RenderView returns at once.
EclipseViewWindow::EclipseViewWindow(QWidget* parent, const QString& caption,
                                     const eclipse::ViewStartRecord& start, bool solar,
                                     eclipse::EphemerisRoutines routines,
                                     const ViewDisplay& display)
    : AnimationWindow(parent, caption),
      solar_(solar),
      routines_(std::move(routines)),
      display_(display),
      state_(eclipse::ViewStateFrom(start, solar)),
      refresh_(start.refresh) {
  setObjectName(solar ? QStringLiteral("SolEclipseViewWindow")
                      : QStringLiteral("MoonEclipseViewWindow"));
  // Qt deletes the window once a close is accepted, so a pointer to it must not be used after
  // that. An ignored close, as during a run, keeps it alive.
  setAttribute(Qt::WA_DeleteOnClose);
  const QImage icon = platform::LoadBitmap(solar ? QStringLiteral("Icon_2") : QStringLiteral("Icon_5"));
  if (!icon.isNull()) setWindowIcon(QPixmap::fromImage(icon));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
  AddCommand(edit, kCmCopyFrame, QStringLiteral("Grafik &kopieren"));
  AddCommand(edit, kCmViewSettings, QStringLiteral("&Einstellungen..."));
  geocentricAction_ = AddCommand(edit, kCmGeocentric, QStringLiteral("&Geozentrische Koord."));
  geocentricAction_->setCheckable(true);
  // The check mark starts in step with geocentric_, which is true from the beginning. In the lunar
  // view the item is disabled, so its menu command cannot change the field there.
  geocentricAction_->setChecked(true);
  geocentricAction_->setEnabled(solar_);
  AddCommand(edit, kCmSaveSeries, QStringLiteral("Einzelbilder &speichern..."));
  QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
  AddCommand(help, kCmViewHelp, QStringLiteral("&Hilfe"));

  QWidget* client = ClientArea();
  singleStep_ = new QPushButton(app::LoadText(1023), client);
  continuous_ = new QPushButton(app::LoadText(1024), client);
  backwards_ = new QCheckBox(app::LoadText(1062), client);
  const int scrollHeight = platform::GetSystemMetrics(platform::SM_CYHSCROLL);
  const int rowHeight = std::max(scrollHeight + 1, singleStep_->minimumSizeHint().height());
  singleStep_->setGeometry(0, 0, kButtonWidth, rowHeight);
  continuous_->setGeometry(kContinuousX, 0, kButtonWidth, rowHeight);
  backwards_->setGeometry(kBackwardsX, 0, kBackwardsWidth, rowHeight);
  // The lambdas drop the checked argument of the clicked signal, which would otherwise arrive in
  // ViewStep as ofRun and decide whether the picture belongs to a series.
  connect(singleStep_, &QPushButton::clicked, this, [this] { ViewStep(); });
  connect(continuous_, &QPushButton::clicked, this, [this] { ToggleRun(); });
  const int fontPoints = display_.statusFontPoints;
  timeStatus_ = new app::StatusWindow(client, kTimeStatusCapacity, kTimeStatusX, kTimeStatusWidth,
                                      rowHeight, fontPoints);
  coverageStatus_ = new app::StatusWindow(client, kCoverageStatusCapacity, kCoverageStatusX,
                                          kCoverageStatusWidth, rowHeight, fontPoints);
  coordinateStatus_ = new app::StatusWindow(client, kCoordinateStatusCapacity, 0,
                                            kCoordinateStatusWidth, 0, fontPoints);
  const int timeWidth = StatusWidthFor(*timeStatus_, kLongestTimeText, kTimeStatusWidth);
  timeStatus_->resize(timeWidth, rowHeight);
  // Kept in a field because LayOutStatusWindows needs it again at a resize. A time status widened
  // to 300 pixels pushes the coverage status from 562 to 602.
  coverageX_ = std::max(kCoverageStatusX, kTimeStatusX + timeWidth);
  const int coverageWidth =
      StatusWidthFor(*coverageStatus_, kLongestCoverageText, kCoverageStatusWidth);
  coverageStatus_->setGeometry(coverageX_, 0, coverageWidth, rowHeight);
  coordinateStatus_->resize(
      StatusWidthFor(*coordinateStatus_, kLongestCoordinateText, kCoordinateStatusWidth),
      coordinateStatus_->height());
  // With a scroll bar of 17 pixels and a button needing 25, the row is 25 high and the picture
  // starts at 26. If the button needs just 16, the row is 18 high and the offset stays at 19.
  SetTopOffset(std::max(TopOffset(), rowHeight + 1));
  resize(coverageX_ + coverageWidth, kInitialHeight);
}

EclipseViewWindow::~EclipseViewWindow() {
  if (timerId_ != 0) killTimer(timerId_);
}

// The window's set-up once it exists: the geometry, one step as button 501
// takes it, and the run as button 502 starts it.
void EclipseViewWindow::showEvent(QShowEvent* event) {
  AnimationWindow::showEvent(event);
  // Qt may send further show events, for instance after the window was hidden; without this flag
  // such an event would take another step and toggle the run.
  if (setUp_) return;
  setUp_ = true;
  // The geometry has to come before the step, because RenderView draws nothing while the geometry
  // is not drawable. ToggleRun starts the run here since running_ is still false.
  ComputeViewGeometry();
  ViewStep();
  ToggleRun();
}

// Sets the picture's size but leaves an existing picture as it is, and CreatePicture makes a new
// one only when there is none. After a change of size the old picture must therefore be deleted
// before the next drawing, as ClientResized does.
void EclipseViewWindow::ComputeViewGeometry() {
  const QSize client = ClientArea()->size();
  geometry_ = eclipse::ComputeViewGeometry(client.width(), client.height(), TopOffset(), solar_,
                                           PixelAspect(display_.aspectXY));
  SetPictureSize(geometry_.width, geometry_.height);
}

// The cleared ready flag makes a step that arrives during another one return without effect. The
// direction is read from the check box at each step, so it can change during a run. The series
// picture is saved last, when the new frame is finished; steps by button or dialog leave ofRun
// false and add no file.
void EclipseViewWindow::ViewStep(bool ofRun) {
  if (!Ready()) return;
  SetReady(false);
  frame_ = eclipse::ViewStep(state_, backwards_->isChecked(), routines_, context_);
  hasFrame_ = true;
  ShowCoordinateLine();
  ShowStepTexts();
  RenderView();
  ClientArea()->update();
  SetReady(true);
  if (ofRun) SaveSeriesPicture();
}

void EclipseViewWindow::ShowStepTexts() {
  coverageStatus_->SetText(QString::fromStdString(frame_.coverageText));
  timeStatus_->SetText(QString::fromStdString(frame_.timeText));
}

// Works from the stored frame_, so the menu command can switch between the two kinds of
// coordinates without advancing the clock.
void EclipseViewWindow::ShowCoordinateLine() {
  if (!hasFrame_) return;
  coordinateStatus_->SetText(
      QString::fromStdString(eclipse::CoordinateLine(frame_, solar_, geocentric_)));
}

void EclipseViewWindow::RenderView() {
  // Nothing to draw before the first step or on a picture below 2 x 2 pixels.
  if (!hasFrame_ || !geometry_.Drawable()) return;
  // An existing picture is reused from step to step, so the background fill below has to cover the
  // whole of it before the disks are drawn.
  QImage& image = CreatePicture();
  if (image.isNull()) return;
  platform::Canvas dc(&image);
  const eclipse::ViewGeometry& g = geometry_;
  const eclipse::ViewPicture p = eclipse::PictureOf(frame_, g);
  const platform::Colour background =
      platform::Rgb(frame_.background.r, frame_.background.g, frame_.background.b);
  dc.FillRect(QRect(0, 0, g.width, g.height), platform::SolidBrush(background));

  if (solar_) {
    dc.SelectBrush(platform::SolidBrush(kSunColour));
    dc.SelectPen(platform::SolidPen(kSunOutline));
    Disk(dc, g.centreX, g.centreY, p.sunRadius, g);
    dc.SelectPen(platform::SolidPen(kBlack));
    dc.SelectBrush(platform::SolidBrush(kBlack));
  } else {
    dc.SelectPen(platform::SolidPen(kBlack));
    dc.SelectBrush(platform::NullBrush());
    Disk(dc, g.centreX, g.centreY, p.penumbraRadius, g);
    dc.SelectBrush(platform::SolidBrush(kBlack));
    Disk(dc, g.centreX, g.centreY, p.umbraRadius, g);
    dc.SelectBrush(platform::SolidBrush(kWhite));
  }
  // The branch above left the brush for the Moon: black over the Sun, white over the shadow. The
  // Moon must come after those disks to cover them.
  Disk(dc, p.moonX, p.moonY, p.moonRadius, g);

  if (!solar_) {
    // The part of the white Moon inside the umbra turns dark red; the rest
    // of the umbra stays black.
    const int rop = dc.SetROP2(platform::R2_MASKPEN);
    // R2_MASKPEN combines the colours bit by bit with AND: white (255,255,255) becomes (100,0,0),
    // while black stays black.
    dc.SelectBrush(platform::SolidBrush(kMoonInUmbra));
    Disk(dc, g.centreX, g.centreY, p.umbraRadius, g);
    dc.SetROP2(rop);
    dc.SelectBrush(platform::NullBrush());
  }
  if (p.darkened) {
    const int rop = dc.SetROP2(platform::R2_MASKPEN);
    // The same AND with 64 in each channel keeps a single bit: the Sun's (255,205,0) becomes
    // (64,64,0) and white becomes (64,64,64).
    dc.SelectBrush(platform::SolidBrush(kDarkGray));
    dc.Rectangle(0, 0, g.width, g.height);
    dc.SetROP2(rop);
  }
  // Written after the darkening, so the text keeps its full colour.
  DrawAttributionText(dc, g.width, g.height, solar_ ? kBlack : kWhite);
}

void EclipseViewWindow::ToggleRun() {
  running_ = !running_;
  if (running_) {
    // startTimer returns 0 on failure, the value timerId_ also has while no timer runs. The button
    // texts change only after this test, so a failed start leaves them in the stopped state.
    timerId_ = startTimer(refresh_);
    if (timerId_ == 0) {
      platform::MessageBox(nullptr, QStringLiteral("Kein Timer verfügbar!"), QString(),
                           platform::MB_OK);
      // Without a timer the view cannot run: it stays stopped (and can be
      // closed) instead of showing a run that never ticks.
      running_ = false;
      return;
    }
    continuous_->setText(app::LoadText(1028));
    singleStep_->setEnabled(false);
  } else {
    if (timerId_ != 0) killTimer(timerId_);
    timerId_ = 0;
    continuous_->setText(app::LoadText(1024));
    singleStep_->setEnabled(true);
    // A recorded series ends with its run; a later start does not continue it.
    EndSeries();
  }
}

void EclipseViewWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timerId_ || timerId_ == 0) {
    AnimationWindow::timerEvent(event);
    return;
  }
  // running_ has to be cleared before close(), because closeEvent would otherwise ignore this
  // close as well and wait for another tick.
  if (closeRequested_ && running_) {
    killTimer(timerId_);
    timerId_ = 0;
    running_ = false;
    EndSeries();
    close();
    return;
  }
  ViewStep(true);
}

void EclipseViewWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    // Closed at the next tick.
    closeRequested_ = true;
    event->ignore();
    return;
  }
  AnimationWindow::closeEvent(event);
}

void EclipseViewWindow::LayOutStatusWindows(const QSize& client) {
  // The coverage status takes the rest of the row: a client width of 800 with coverageX_ at 562
  // leaves 238 pixels. A narrower window gives 0 instead of a negative width. The coordinate
  // status sits on the bottom edge.
  coverageStatus_->setGeometry(coverageX_, 0, std::max(0, client.width() - coverageX_),
                               coverageStatus_->height());
  coordinateStatus_->move(0, client.height() - coordinateStatus_->height());
}

void EclipseViewWindow::ClientResized(const QSize& size) {
  // A minimised window keeps its picture and geometry.
  if (isMinimized()) return;
  LayOutStatusWindows(size);
  DeletePicture();
  ComputeViewGeometry();
  RenderView();
}

void EclipseViewWindow::Command(int id) {
  switch (id) {
    case kCmViewSettings:
      CmViewSettings();
      return;
    case kCmGeocentric:
      geocentric_ = !geocentric_;
      geocentricAction_->setChecked(geocentric_);
      ShowCoordinateLine();
      return;
    case kCmViewHelp:
      platform::ShowHelp(solar_ ? eclipse::kSolarViewHelpContext : eclipse::kLunarViewHelpContext);
      return;
    default:
      AnimationWindow::Command(id);
  }
}

void EclipseViewWindow::CmViewSettings() {
  // The dialog works on a copy of the view's values, so cancelling leaves state_ and refresh_
  // untouched.
  eclipse::CourseTransfer transfer = eclipse::CourseTransferOf(eclipse::RecordOf(state_, refresh_));
  eclipse::CourseDialog dialog(this, transfer, solar_);
  if (dialog.exec() != QDialog::Accepted) return;
  const eclipse::ViewStartRecord entered = eclipse::RecordFromCourse(transfer);
  state_ = eclipse::ViewStateFrom(entered, solar_);
  // A running timer keeps its interval; the new one applies from the next start.
  refresh_ = entered.refresh;
  ComputeViewGeometry();
  // The clock moves on with this step, so the first picture after the dialog lies one step past
  // the entered instant.
  ViewStep();
}

}  // namespace views
