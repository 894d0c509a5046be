// The star chart window "Sternkarte": the sky above the horizon for a place
// and an instant, with the stars of the catalogue, the Sun, the Moon with its
// phase and the planets; zoom and pan, inverted colours, a grid, north down,
// the object under the mouse in the status line, angular distances, a
// settings dialog, copying and printing. Several may be open at once; each
// deletes itself when closed.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

#include "core/program/settings.h"
#include "core/sky/chart_layout.h"
#include "gui/views/star_chart_painter.h"
#include "platform/widgets/picture_commands.h"

class QAction;
class QScrollBar;

namespace app {
class StatusWindow;
}

namespace views {

// Commands of the window's menu and of its pop-up menu.
namespace star_chart_cmd {
inline constexpr int kSettings = 101;
inline constexpr int kInverted = 102;
inline constexpr int kGrid = 103;
inline constexpr int kPrint = 104;
inline constexpr int kNorthDown = 105;
inline constexpr int kHelp = 106;
inline constexpr int kCopy = 107;
inline constexpr int kAngularDistance = 121;
}  // namespace star_chart_cmd

// Scroll bars: pan horizontally and vertically, zoom.
inline constexpr int kIdPanX = 601;
inline constexpr int kIdPanY = 602;
inline constexpr int kIdZoom = 603;

inline const QString kStarChartPrintDocument = QStringLiteral("PRINT STARCHART");

struct StarChartSetup {
  astro::CalendarDate date{1, 1, 2000};  // UT
  double timeUt = 0;                     // hours
  double deltaTHours = 0;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  eclipse::EphemerisRoutines routines;
  std::string catalogueFile;  // the star catalogue; missing: a chart without stars
};

class StarChartWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Reads the catalogue, computes the chart; the settings give AspectXY,
  // MoonEarthRU, WaitNewText, Color_Grid and StatusWndFont.
  StarChartWindow(QWidget* parent, const StarChartSetup& setup, const app::Settings& settings);

  const starchart::SkyChart& Chart() const { return chart_; }
  const std::vector<astro::SkyObject>& Catalogue() const { return catalogue_; }
  const starchart::ChartLayout& Layout() const { return layout_; }
  const std::vector<starchart::Hit>& Hits() const { return hits_; }
  const QImage& ScreenPicture() const { return screen_; }
  QScrollBar* ScrollBar(int id) const;
  app::StatusWindow* Status() const { return status_; }
  QWidget* ChartArea() const { return centralWidget(); }
  int FromIndex() const { return fromIndex_; }
  int ToIndex() const { return toIndex_; }
  bool InfoEnabled() const { return infoEnabled_; }
  QAction* Action(int id) const;

  // Runs a command of the menus.
  void Command(int id);

  // The chart drawn off the screen for the window's client size, with a
  // layout and a hit list of its own.
  QImage RenderOffscreen() const;
  // The picture put on the clipboard: the chart area of RenderOffscreen,
  // 2 halfW x 2 halfH pixels from (20, 20).
  QImage CopyPicture() const;
  // Paints the chart on a printer page of the given canvas.
  void PaintPage(platform::Canvas& page) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  starchart::LayoutInput ScreenLayoutInput(QSize size) const;
  StarChartPicture PictureFor(const starchart::ChartLayout& layout, int statusHeight) const;
  void PaintScreen();
  void PlaceControls();
  void UpdateScrollSteps();
  void MouseMoved(int x, int y);
  void OpenSettings();
  void Print();
  void ShowAngularDistance();
  void ToggleSwitch(bool& flag, int id);
  void Redraw();

  starchart::SkyChart chart_;
  eclipse::EphemerisRoutines routines_;
  std::vector<astro::SkyObject> catalogue_;
  starchart::ChartLayout layout_;
  std::vector<starchart::Hit> hits_;
  QImage screen_;
  double pixelAspect_ = 1;
  int screenWidth_ = 1024;
  double moonEarthRadii_ = app::kDefaultMoonEarthRU;
  int waitNewTextMs_ = 2000;
  platform::Colour gridColour_ = platform::Rgb(240, 240, 240);
  bool inverted_ = false;
  bool grid_ = false;
  bool northDown_ = false;
  bool infoEnabled_ = true;
  int fromIndex_ = starchart::kNoObject;
  int toIndex_ = starchart::kNoObject;
  QTimer infoTimer_;
  std::map<int, QScrollBar*> bars_;
  std::map<int, QAction*> actions_;
  app::StatusWindow* status_ = nullptr;
  app::WindowPrinter printer_;
};

}  // namespace views
