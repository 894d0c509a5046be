// The local eclipse view: an eclipse as one place sees it, as an animation.
// The solar view ("Verlauf einer Sonnenfinsternis") shows the Sun's disk
// with the Moon moving across it, the lunar view ("Verlauf einer
// Mondfinsternis") the Moon moving through the Earth's umbra and penumbra.
// Each step advances the view's own clock, computes the places for the
// observer (ViewStep, core/eclipse/local_view_step.h) and draws the frame; timer
// 1 repeats the steps. Several views may be open at once; each keeps its own
// astronomical context, so a view that ticks inside another computation's
// event loop leaves that computation's context alone.
#pragma once

#include <QString>

#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/local_view_step.h"
#include "gui/views/animation_window.h"

class QAction;
class QCheckBox;
class QPushButton;

namespace app {
class StatusWindow;
}
namespace platform {
class Canvas;
}

namespace views {

// Child control and command ids of the view.
inline constexpr int kIdSingleStep = 501;
inline constexpr int kIdContinuous = 502;
inline constexpr int kIdBackwards = 503;
inline constexpr int kCmViewSettings = 132;
inline constexpr int kCmViewHelp = 133;
inline constexpr int kCmGeocentric = 134;

// What the view takes from the program's settings.
struct ViewDisplay {
  double aspectXY = 1.0;      // AspectXY
  int statusFontPoints = 12;  // StatusWndFont
};

class EclipseViewWindow : public AnimationWindow {
  Q_OBJECT

 public:
  // A top-level window owned by parent, opened running at its first show:
  // its first picture is the start instant plus one step. routines: the
  // Moon (and the optional Sun) routine.
  EclipseViewWindow(QWidget* parent, const QString& caption,
                    const eclipse::ViewStartRecord& start, bool solar,
                    eclipse::EphemerisRoutines routines, const ViewDisplay& display);
  ~EclipseViewWindow() override;

  bool Solar() const { return solar_; }
  bool Running() const { return running_; }
  bool CloseRequested() const { return closeRequested_; }
  bool Geocentric() const { return geocentric_; }
  std::int32_t RefreshMs() const { return refresh_; }
  const eclipse::ViewState& State() const { return state_; }
  // The last step's results (valid once HasFrame()).
  const eclipse::ViewFrame& Frame() const { return frame_; }
  bool HasFrame() const { return hasFrame_; }
  const eclipse::ViewGeometry& Geometry() const { return geometry_; }

  QPushButton* SingleStepButton() const { return singleStep_; }
  QPushButton* ContinuousButton() const { return continuous_; }
  QCheckBox* BackwardsBox() const { return backwards_; }
  app::StatusWindow* TimeStatus() const { return timeStatus_; }
  app::StatusWindow* CoverageStatus() const { return coverageStatus_; }
  app::StatusWindow* CoordinateStatus() const { return coordinateStatus_; }
  QAction* GeocentricAction() const { return geocentricAction_; }

  // Button 501 and each tick of the timer. ofRun: a tick of the running
  // animation, whose picture a recorded series saves.
  void ViewStep(bool ofRun = false);
  // Button 502: starts or stops the timer.
  void ToggleRun();
  // Picture scale and centre for the client area's size.
  void ComputeViewGeometry();
  // Draws the last step into the picture.
  void RenderView();
  void ShowCoordinateLine();
  // Command 132: the dialog "Ansicht einer Finsternis" with the view's
  // values; on OK the view goes on from the entered instant.
  void CmViewSettings();

 protected:
  void Command(int id) override;
  void ClientResized(const QSize& size) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void LayOutStatusWindows(const QSize& client);
  void ShowStepTexts();

  const bool solar_;
  eclipse::EphemerisRoutines routines_;
  ViewDisplay display_;
  astro::AstroContext context_;
  eclipse::ViewState state_;
  std::int32_t refresh_;
  eclipse::ViewFrame frame_;
  bool hasFrame_ = false;
  eclipse::ViewGeometry geometry_;
  bool running_ = false;
  bool closeRequested_ = false;
  bool geocentric_ = true;
  bool setUp_ = false;
  int timerId_ = 0;
  int coverageX_ = 0;  // x of the coverage status, after the time status

  QPushButton* singleStep_ = nullptr;
  QPushButton* continuous_ = nullptr;
  QCheckBox* backwards_ = nullptr;
  app::StatusWindow* timeStatus_ = nullptr;
  app::StatusWindow* coverageStatus_ = nullptr;
  app::StatusWindow* coordinateStatus_ = nullptr;
  QAction* geocentricAction_ = nullptr;
};

}  // namespace views
