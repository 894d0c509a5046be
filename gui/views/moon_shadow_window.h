// The moving Moon shadow: plays the main window's central-line list as an
// animation, one frame per point of the list (every stride-th), with the
// Earth (globe or Lambert map), the trace of the shadow's limits, the umbra
// and penumbra outlines and the night side, and the instant and the kind of
// eclipse in two status fields. A timer advances the frames; update times
// below 50 ms run them back to back on a zero-interval timer, so that every
// event is handled between two frames.
#pragma once

#include <QBasicTimer>
#include <QImage>

#include <functional>

#include "core/astro/sun.h"
#include "core/eclipse/ephemeris_cache.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/shadow_geometry.h"
#include "core/eclipse/solar_path.h"
#include "core/map/map_layer.h"
#include "core/map/map_projection.h"
#include "core/map/shadow_frame.h"
#include "core/program/settings.h"
#include "gui/views/animation_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace app {
class StatusWindow;
}
namespace platform {
class Canvas;
}

namespace views {

// Control ids of the row along the top edge and the menu commands.
inline constexpr int kIdShadowButton = 503;
inline constexpr int kIdShadowBackwards = 504;
inline constexpr int kIdShadowViewList = 505;
inline constexpr int kIdShadowViewLabel = 506;
inline constexpr int kCmShadowSettings = 132;
inline constexpr int kCmShadowHelp = 133;
inline constexpr int kCmShadowGeneralSettings = 134;

class MoonShadowWindow : public AnimationWindow {
  Q_OBJECT

 public:
  // Hands the settings record back to its owner when the window has changed
  // it (the run's record, the general settings, the window's size).
  using SettingsWriter = std::function<void(const app::Settings&)>;

  // list, coarseCoast (ERDE_S1 with its coarse step table) and settings
  // belong to the main window and must outlive this window; the window reads
  // settings as they stand and changes them only through storeSettings.
  // routines give the Moon (and an optional Sun) of the frames.
  MoonShadowWindow(QWidget* parent, const QString& caption, const eclipse::CentralLineList& list,
                   const ShadowRunSettings& run, const worldmap::MapLayer& coarseCoast,
                   const app::Settings& settings, SettingsWriter storeSettings,
                   const eclipse::EphemerisRoutines& routines);
  ~MoonShadowWindow() override;

  // The set-up once the window exists: the run goes back to the list's
  // start, the ephemeris is fitted and the run starts (timer or loop).
  void SetupWindow();

  // A new list replaces the old one (the same object, refilled): back to its
  // first point; the run state stays as it is. An empty list stops the run
  // and disables the button until a list with points arrives.
  void SetShadowList(const eclipse::CentralLineList& list);
  // Called when the main window starts computing a new list: nothing is
  // drawn until SetShadowList hands it over.
  void PauseForNewList();

  // The window's state (tests).
  RunState State() const { return state_; }
  int Index() const { return index_; }
  int Stride() const { return stride_; }
  const ShadowRunSettings& RunSettings() const { return run_; }
  const worldmap::MapProjection& Projection() const { return proj_; }
  bool LoopRunning() const { return loopTimer_.isActive(); }
  bool TimerRunning() const { return frameTimerId_ != 0; }
  QPushButton* Button() const { return button_; }
  QCheckBox* Backwards() const { return backwards_; }
  QComboBox* ViewList() const { return viewList_; }
  app::StatusWindow* TimeStatus() const { return timeStatus_; }
  app::StatusWindow* PhaseStatus() const { return phaseStatus_; }
  // Frames drawn so far.
  int FrameCount() const { return frameCount_; }

  // Makes point index the current one and draws its frame (a single frame;
  // nothing when index is not in the list).
  void ShowPoint(int index);
  // Button 503: stops a running run, starts a stopped one.
  void ToggleRun();
  // Draws the current point's frame into the picture (nothing while the
  // ready flag is clear).
  void DrawShadowFrame();

  // The close test: records the window size in the settings; while the run
  // runs, closing is refused and carried out at the next step.
  bool CanClose();

 protected:
  void Command(int id) override;
  void ClientResized(const QSize& size) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Starts timer 1 and returns its id; 0 when no timer is available.
  virtual int StartFrameTimer(int intervalMs);

 private:
  void BuildMenu();
  void BuildControls();
  void CreatePens();
  // Back to the list's first point: instant, Delta-T, rotation, stride.
  // False (nothing changed) for an empty list.
  bool ResetShadowRun();
  void FitEphemeris();
  // Kind, scales and (views 2 and 3) centre of the projection for the view.
  void SetShadowView();
  // Views 2 and 3: the background (which fits the projection); views 0
  // and 1: the projection.
  void RenewView();
  void PrepareShadowBackground();
  void DrawShadowMap(platform::Canvas& dc);
  void DrawGrid(platform::Canvas& dc);
  void StepShadowRun();
  void EndShadowRun();
  void StartRun();
  void StopTimers();
  void ViewChosen(int index);
  void CmShadowSettings();
  void CmGeneralSettings();
  // The button follows whether the list has points.
  void UpdateButton();

  const eclipse::CentralLineList* list_;
  const worldmap::MapLayer& coarseCoast_;
  worldmap::MapLayer borders_;  // ERDE_P1 on the coarse step table
  const app::Settings& settings_;
  SettingsWriter storeSettings_;
  eclipse::EphemerisRoutines routines_;
  astro::AstroContext context_;
  eclipse::EphemerisCache cache_;
  bool cacheFitted_ = false;
  eclipse::ShadowModel model_;
  worldmap::MapProjection proj_;
  ShadowRunSettings run_;

  astro::CalendarDate date_{};
  double time_ = 0;  // UT hours
  int index_ = 0;
  int stride_ = 1;
  RunState state_ = RunState::Stopped;
  bool setUp_ = false;
  bool awaitingList_ = false;
  int frameCount_ = 0;
  QImage background_;  // views 2 and 3

  // Colours of the pens and the penumbra's brush.
  worldmap::Rgb totalPen_ = 0;
  worldmap::Rgb annularPen_ = 0;
  worldmap::Rgb gridPen_ = 0;
  worldmap::Rgb penumbraBrush_ = 0;

  int frameTimerId_ = 0;   // timer 1 (0: none)
  QBasicTimer loopTimer_;  // zero interval: the frames back to back

  QLabel* viewLabel_ = nullptr;
  QComboBox* viewList_ = nullptr;
  QCheckBox* backwards_ = nullptr;
  QPushButton* button_ = nullptr;
  app::StatusWindow* timeStatus_ = nullptr;
  app::StatusWindow* phaseStatus_ = nullptr;
};

}  // namespace views
