/*
 * Shows the star chart in a window with pan and zoom bars, a status line and a menu, and also
 * copies and prints it. The chart data is computed once at the start and again after the settings
 * dialog; pan, zoom and the display switches only change the layout or the colours. Redraw drops
 * the cached image, and the next paint event rebuilds it together with the layout and the hit
 * list. The mouse handlers read that same layout and hit list, so they always refer to the last
 * painted picture. Copying and printing use layouts and hit lists of their own and leave the
 * screen's state alone.
 */
#include "gui/views/star_chart_window.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>

#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"
#include "gui/dialogs/star_chart_dialog.h"
#include "platform/help_window.h"
#include "platform/print_job.h"
#include "platform/system.h"
#include "platform/widgets/status_window.h"
#include "resources/strings/string_table.h"

namespace views {

namespace {

namespace cmd = star_chart_cmd;

constexpr int kTitleString = 1081;
constexpr int kBarLength = 200;
constexpr int kPanLimit = 9000;
constexpr int kZoomMax = 1000;
// The bar's value divided by this, plus 1, is the zoom factor: 0 gives 1, 250 gives 3.5 and
// kZoomMax gives 11.
constexpr double kZoomPerStep = 100.0;
constexpr int kStatusCapacity = 256;
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 640;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

// The bars and the status line must exist before the first resize or paint event, because
// PlaceControls and ScreenLayoutInput use them untested. The window deletes itself when closed, so
// its owner must not keep a plain pointer to it.
StarChartWindow::StarChartWindow(QWidget* parent, const StarChartSetup& setup,
                                 const app::Settings& settings)
    : QMainWindow(parent, Qt::Window), routines_(setup.routines) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("StarChartWindow"));
  setWindowTitle(Q(res::LoadString(kTitleString)));
  setWindowIcon(QIcon(QPixmap::fromImage(platform::LoadBitmap(QStringLiteral("Icon_6")))));

  const platform::SystemMetrics metrics = platform::SystemMetrics::Current();
  screenWidth_ = std::max(metrics.screenWidth, 1);
  // The setting is scaled by the screen's height over its width: 1.6 on 1920 by 1080 pixels gives
  // 0.9.
  pixelAspect_ = settings.AspectXY * std::max(metrics.screenHeight, 1) / screenWidth_;
  // Written as a negated comparison so that a NaN falls back to 1 as well as zero and negative
  // values.
  if (!(pixelAspect_ > 0)) pixelAspect_ = 1;
  moonEarthRadii_ = settings.MoonEarthRU;
  waitNewTextMs_ = settings.WaitNewText;
  gridColour_ = settings.Color_Grid;

  menuBar()->setObjectName(QStringLiteral("Menu_4"));
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
  QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
  // A null menu puts the entry straight on the menu bar, as for the help entry. Every action is
  // stored under its id, which ToggleSwitch needs to set the check mark.
  auto add = [this](QMenu* menu, int id, const QString& text, bool checkable = false) {
    QAction* a = menu != nullptr ? menu->addAction(text) : menuBar()->addAction(text);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, id] { Command(id); });
    actions_[id] = a;
  };
  add(file, cmd::kSettings, QStringLiteral("&Einstellungen..."));
  add(file, cmd::kPrint, QStringLiteral("&Drucken..."));
  add(file, cmd::kCopy, QStringLiteral("Grafik &kopieren"));
  add(view, cmd::kNorthDown, QStringLiteral("&Norden unten"), true);
  add(view, cmd::kInverted, QStringLiteral("&Invertierte Darstellung"), true);
  add(view, cmd::kGrid, QStringLiteral("&Gradnetz zeichnen"), true);
  add(nullptr, cmd::kHelp, QStringLiteral("Hilfe"));

  auto* area = new QWidget(this);
  // Without tracking, move events would arrive only while a button is held, and the status line
  // would not follow the mouse.
  area->setMouseTracking(true);
  // Qt then skips erasing the background, which is enough because the paint handler covers the
  // whole area with the cached image.
  area->setAttribute(Qt::WA_OpaquePaintEvent);
  area->installEventFilter(this);
  setCentralWidget(area);
  const auto makeBar = [this, area](int id, Qt::Orientation o, int minimum, int maximum) {
    auto* bar = new QScrollBar(o, area);
    bar->setRange(minimum, maximum);
    bar->setValue(0);
    // Connected after the range and value are set, so building the bars asks for no redraw.
    connect(bar, &QScrollBar::valueChanged, this, [this] { Redraw(); });
    bars_[id] = bar;
  };
  makeBar(kIdPanX, Qt::Horizontal, -kPanLimit, kPanLimit);
  makeBar(kIdPanY, Qt::Vertical, -kPanLimit, kPanLimit);
  makeBar(kIdZoom, Qt::Horizontal, 0, kZoomMax);
  status_ =
      new app::StatusWindow(area, kStatusCapacity, 0, kDefaultWidth, 0, settings.StatusWndFont);

  infoTimer_.setSingleShot(true);
  connect(&infoTimer_, &QTimer::timeout, this, [this] { infoEnabled_ = true; });

  catalogue_ = astro::ReadStarCatalogue(setup.catalogueFile);
  starchart::InitChart(chart_, setup.latitude, setup.longitude);
  chart_.date = setup.date;
  chart_.timeHours = setup.timeUt;
  chart_.deltaTHours = setup.deltaTHours;
  // Place, date, time and Delta-T must be filled in first, since the positions are computed from
  // them; OpenSettings keeps the same order.
  starchart::ComputeChart(chart_, routines_);
  resize(kDefaultWidth, kDefaultHeight);
}

QScrollBar* StarChartWindow::ScrollBar(int id) const {
  const auto it = bars_.find(id);
  return it == bars_.end() ? nullptr : it->second;
}

QAction* StarChartWindow::Action(int id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// Gathers the present bar positions and switches for a drawing area of the given size. PaintPage
// starts from the same values and replaces those that belong to the screen.
starchart::LayoutInput StarChartWindow::ScreenLayoutInput(QSize size) const {
  starchart::LayoutInput in;
  in.width = size.width();
  in.height = size.height();
  in.scrollBarHeight = platform::GetSystemMetrics(platform::SM_CYHSCROLL);
  in.statusHeight = status_->height();
  in.zoom = bars_.at(kIdZoom)->value() / kZoomPerStep + 1.0;
  in.panX = bars_.at(kIdPanX)->value();
  in.panY = bars_.at(kIdPanY)->value();
  in.resolutionX = screenWidth_;
  in.pixelAspect = pixelAspect_;
  in.northDown = northDown_;
  return in;
}

// The picture points at this window's chart and catalogue instead of copying them, so it must be
// used up while the window lives and before the chart is recomputed.
StarChartPicture StarChartWindow::PictureFor(const starchart::ChartLayout& layout,
                                             int statusHeight) const {
  StarChartPicture p;
  p.chart = &chart_;
  p.catalogue = &catalogue_;
  p.layout = layout;
  p.inverted = inverted_;
  p.grid = grid_;
  p.gridColour = gridColour_;
  p.moonEarthRadii = moonEarthRadii_;
  p.statusHeight = statusHeight;
  return p;
}

void StarChartWindow::UpdateScrollSteps() {
  for (const int id : {kIdPanX, kIdPanY}) {
    // At least 1, so that the arrows still move the bar when the layout gives a step of zero.
    bars_.at(id)->setSingleStep(std::max(layout_.lineStep, 1));
    bars_.at(id)->setPageStep(std::max(layout_.pageStep, 1));
  }
}

// Rebuilds layout, bar steps, image and hit list together, so that a mouse position is matched
// against the picture it was made on. An empty area leaves all of them as they were.
void StarChartWindow::PaintScreen() {
  const QSize size = centralWidget()->size();
  if (size.isEmpty()) return;
  layout_ = starchart::ComputeLayout(ScreenLayoutInput(size));
  UpdateScrollSteps();
  screen_ = QImage(size, QImage::Format_RGB32);
  platform::Canvas dc(&screen_);
  DrawStarChart(dc, PictureFor(layout_, status_->height()), hits_);
}

// Draws at the present size with a local layout and hit list, so that the screen's picking data
// stays untouched. An empty area gives a null image.
QImage StarChartWindow::RenderOffscreen() const {
  QImage picture(centralWidget()->size(), QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  const starchart::ChartLayout layout = starchart::ComputeLayout(ScreenLayoutInput(picture.size()));
  std::vector<starchart::Hit> hits;
  platform::Canvas dc(&picture);
  DrawStarChart(dc, PictureFor(layout, status_->height()), hits);
  return picture;
}

// Cuts the chart's rectangle out of the full picture. The layout is computed from the same input
// as in RenderOffscreen, so the cut fits: half sizes of 300 and 280 give 600 by 560 pixels,
// starting at the margin on both axes.
QImage StarChartWindow::CopyPicture() const {
  const QImage picture = RenderOffscreen();
  const starchart::ChartLayout layout =
      starchart::ComputeLayout(ScreenLayoutInput(centralWidget()->size()));
  return picture.copy(starchart::kChartMargin, starchart::kChartMargin, 2 * layout.halfW, 2 * layout.halfH);
}

// Pan, zoom and orientation carry over from the screen, but the page has no scroll bar or status
// line, so their heights are zero. The page's own width stands in for the screen's, and its pixels
// count as square.
void StarChartWindow::PaintPage(platform::Canvas& page) const {
  starchart::LayoutInput in = ScreenLayoutInput(QSize(page.Width(), page.Height()));
  in.scrollBarHeight = 0;
  in.statusHeight = 0;
  in.resolutionX = page.Width();
  in.pixelAspect = 1;
  std::vector<starchart::Hit> hits;
  DrawStarChart(page, PictureFor(starchart::ComputeLayout(in), 0), hits);
}

// The bars hug the edges: with an area 720 wide and bars 17 thick, zoom starts at x 520, y 17, and
// the vertical pan bar at x 703, y 36, two pixels below it.
void StarChartWindow::PlaceControls() {
  QWidget* area = centralWidget();
  const int w = area->width();
  const int h = area->height();
  const int bar = platform::GetSystemMetrics(platform::SM_CYHSCROLL);
  bars_.at(kIdPanX)->setGeometry(0, 0, kBarLength, bar);
  bars_.at(kIdZoom)->setGeometry(w - kBarLength, bar, kBarLength, bar);
  bars_.at(kIdPanY)->setGeometry(w - bar, 2 * bar + 2, bar, kBarLength);
  const int statusHeight = status_->height();
  status_->setGeometry(0, h - statusHeight, w, statusHeight);
}

// A null image marks the picture as stale. Drawing waits for the paint event, so several changes
// in a row cost one repaint.
void StarChartWindow::Redraw() {
  screen_ = QImage();
  centralWidget()->update();
}

// Handles the central area's events in place of a widget subclass. True ends the event here, as
// for painting, where the area must not draw over the image; false passes it on.
bool StarChartWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != centralWidget()) return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      PlaceControls();
      screen_ = QImage();
      return false;
    case QEvent::Paint: {
      // The size test also catches an image that no longer matches the area.
      if (screen_.isNull() || screen_.size() != centralWidget()->size()) PaintScreen();
      QPainter painter(centralWidget());
      painter.drawImage(0, 0, screen_);
      return true;
    }
    case QEvent::MouseMove: {
      const auto* e = static_cast<QMouseEvent*>(event);
      MouseMoved(e->position().toPoint().x(), e->position().toPoint().y());
      return false;
    }
    case QEvent::MouseButtonPress: {
      const auto* e = static_cast<QMouseEvent*>(event);
      const QPoint at = e->position().toPoint();
      // The index is kNoObject when no hit lies within the threshold; storing that makes
      // ShowAngularDistance do nothing.
      const int index = starchart::NearestHit(hits_, at.x(), at.y(), layout_.pickThreshold);
      if (e->button() == Qt::LeftButton) {
        fromIndex_ = index;
        status_->SetText(QStringLiteral("From: ") + status_->Text());
        return true;
      }
      if (e->button() == Qt::RightButton) {
        toIndex_ = index;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("Menu_6"));
        QAction* distance = menu.addAction(QStringLiteral("&Winkeldistanz"));
        distance->setEnabled(index != starchart::kNoObject);
        // A menu closed without a choice returns null, which differs from the action, so no
        // command runs.
        if (menu.exec(e->globalPosition().toPoint()) == distance) {
          Command(cmd::kAngularDistance);
        }
        return true;
      }
      return false;
    }
    case QEvent::MouseButtonDblClick: {
      const auto* e = static_cast<QMouseEvent*>(event);
      // Half sizes of zero would divide by zero below; they occur before the first layout.
      if (e->button() != Qt::LeftButton || layout_.halfW <= 0 || layout_.halfH <= 0) return false;
      const QPoint at = e->position().toPoint();
      const double zoom = bars_.at(kIdZoom)->value() / kZoomPerStep + 1.0;
      // Blocks valueChanged, so that the two setValue calls lead to the one Redraw below.
      const QSignalBlocker blockX(bars_.at(kIdPanX));
      const QSignalBlocker blockY(bars_.at(kIdPanY));
      // The offset is taken from the sky's centre, not the window's, so the result is a full pan
      // value and is not added to the old one. With a half width of 300, a click 75 pixels to the
      // right gives 2250 at zoom 1 and 1125 at zoom 2.
      bars_.at(kIdPanX)->setValue(astro::TruncToInt<int>(static_cast<double>(at.x() - layout_.cx) /
                                                         layout_.halfW / zoom * kPanLimit));
      bars_.at(kIdPanY)->setValue(astro::TruncToInt<int>(static_cast<double>(at.y() - layout_.cy) /
                                                         layout_.halfH / zoom * kPanLimit));
      Redraw();
      return true;
    }
    default:
      return false;
  }
}

void StarChartWindow::MouseMoved(int x, int y) {
  if (!infoEnabled_) return;
  const int index = starchart::NearestHit(hits_, x, y, layout_.pickThreshold);
  status_->SetText(Q(starchart::ObjectText(chart_, catalogue_, index, moonEarthRadii_)));
}

// Sets the check mark from the flag, so that both agree even if Command is called without the
// menu. setChecked does not emit triggered, so this cannot call itself again.
void StarChartWindow::ToggleSwitch(bool& flag, int id) {
  flag = !flag;
  actions_.at(id)->setChecked(flag);
  Redraw();
}

void StarChartWindow::Command(int id) {
  switch (id) {
    case cmd::kSettings:
      OpenSettings();
      break;
    case cmd::kPrint:
      Print();
      break;
    case cmd::kCopy: {
      const QImage picture = CopyPicture();
      app::CopyPictureArea(picture, picture.rect());
      break;
    }
    case cmd::kNorthDown:
      ToggleSwitch(northDown_, id);
      break;
    case cmd::kInverted:
      ToggleSwitch(inverted_, id);
      break;
    case cmd::kGrid:
      ToggleSwitch(grid_, id);
      break;
    case cmd::kHelp:
      platform::ShowHelp(kStarChartHelpContext);
      break;
    case cmd::kAngularDistance:
      ShowAngularDistance();
      break;
    default:
      break;
  }
}

// Needs both ends: the left button sets the first, the right button the second. The result would
// vanish at the next mouse move, so object texts are held back until the timer has run out.
void StarChartWindow::ShowAngularDistance() {
  if (fromIndex_ == starchart::kNoObject || toIndex_ == starchart::kNoObject) return;
  const std::optional<double> degrees =
      starchart::AngularDistanceDeg(chart_, catalogue_, fromIndex_, toIndex_);
  if (!degrees) return;
  status_->SetText(Q(starchart::AngularDistanceText(*degrees)));
  infoEnabled_ = false;
  infoTimer_.start(std::max(waitNewTextMs_, 0));
}

// Works on a transfer copy, so cancelling changes nothing in the chart. Accepting writes the
// values back, recomputes the positions and redraws.
void StarChartWindow::OpenSettings() {
  StarChartTransfer t;
  t.date = chart_.date;
  double zoneHours = chart_.timeHours;
  // The chart keeps UT and the dialog shows zone time, so the shift uses the negated longitude
  // here and the plain one on the way back. Date and hours go together, as a shift can cross
  // midnight.
  astro::ShiftByZone(t.date, zoneHours, -chart_.place.longitude);
  t.packedZoneTime = astro::ToPacked(zoneHours);
  t.packedLatitude = astro::ToPacked(chart_.place.latitude);
  t.packedLongitude = astro::ToPacked(chart_.place.longitude);
  t.deltaTSeconds = chart_.deltaTHours * 3600.0;
  StarChartDialog dialog(this, t);
  if (dialog.exec() != QDialog::Accepted) return;
  const double latitude = astro::FromPacked(t.packedLatitude);
  const double longitude = astro::FromPacked(t.packedLongitude);
  astro::InitObserverPlace(latitude, longitude, chart_.place);
  chart_.date = t.date;
  chart_.timeHours = astro::FromPacked(t.packedZoneTime);
  // Uses the longitude just entered, not the old one, since the time typed belongs to the new
  // place.
  astro::ShiftByZone(chart_.date, chart_.timeHours, longitude);
  // The dialog works in seconds and the chart in hours: 72 seconds are stored as 0.02.
  chart_.deltaTHours = t.deltaTSeconds / 3600.0;
  starchart::ComputeChart(chart_, routines_);
  Redraw();
}

// Cancelling the printer choice or a failed StartDoc ends the job before anything is drawn. Once
// the document is open, EndDoc runs even if no page could be started.
void StarChartWindow::Print() {
  if (!printer_.ChoosePrinter(this)) return;
  platform::WaitCursor wait;
  platform::PrintJob job(&printer_.Printer());
  if (!job.StartDoc(kStarChartPrintDocument)) return;
  if (platform::Canvas* page = job.StartPage()) {
    PaintPage(*page);
    job.EndPage();
  }
  job.EndDoc();
}

}  // namespace views
