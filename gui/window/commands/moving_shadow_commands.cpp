// Command 109 "Bewegter Mondschatten...": the dialog "Lauf des
// Mondschattens" on a record made from the settings, then the one
// moving-shadow window of the main window. The link below keeps the main
// window's reference to that window (forgotten when it closes), pauses it
// while a new solar eclipse is computed, hands it the new list, and lets the
// main window close only once a running animation has stopped.
#include "gui/window/commands/moving_shadow.h"
#include "gui/window/commands/window_commands.h"

#include <QCloseEvent>
#include <QPointer>

#include "core/astro/sun.h"
#include "gui/dialogs/shadow_run_dialog.h"
#include "gui/views/moon_shadow_window.h"
#include "gui/window/eclipse_window.h"
#include "resources/strings/string_table.h"

namespace app {

namespace {

constexpr int kStrCaption = 1017;
constexpr std::size_t kCaptionLength = 90;

class MovingShadowLink : public QObject {
 public:
  explicit MovingShadowLink(EclipseWindow& w) : QObject(&w), w_(w) {
    setObjectName(QStringLiteral("movingShadowLink"));
    w.installEventFilter(this);
    connect(&w, &EclipseWindow::SolarPathStarting, this, [this] {
      if (window_) window_->PauseForNewList();
    });
    connect(&w, &EclipseWindow::CentralLineChanged, this, [this] {
      if (window_) window_->SetShadowList(w_.CentralLine());
    });
  }

  views::MoonShadowWindow* Window() const { return window_; }
  void SetWindow(views::MoonShadowWindow* window) { window_ = window; }

 protected:
  // The main window's close test asks the moving shadow first: a running
  // animation refuses once and closes its window at its next step.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &w_ && event->type() == QEvent::Close && window_ && !w_.IsBusy() &&
        !window_->CanClose()) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  EclipseWindow& w_;
  QPointer<views::MoonShadowWindow> window_;
};

MovingShadowLink* LinkOf(EclipseWindow& w) {
  return w.findChild<MovingShadowLink*>(QStringLiteral("movingShadowLink"),
                                        Qt::FindDirectChildrenOnly);
}

views::ShadowRunSettings RunSettingsFrom(EclipseWindow& w) {
  views::ShadowRunSettings r = views::ShadowRunSettingsFrom(w.AppSettings());
  const auto& points = w.CentralLine().points;
  astro::AstroContext context;
  r.rotationDeg = astro::SolarTiltTerm(points[points.size() / 2].date, context);
  r.deltaTSeconds = w.DeltaTHours() * 3600.0;
  return r;
}

}  // namespace

void CmMovingShadow(EclipseWindow& w) {
  if (w.CentralLine().points.empty()) {
    w.Execute(cmd::kSonnenfinsternis);
    if (w.CentralLine().points.empty()) return;
  }
  views::ShadowRunSettings run = RunSettingsFrom(w);
  if (!views::RunShadowRunDialog(&w, run)) return;
  Settings s = w.AppSettings();
  views::StoreShadowRunSettings(run, s);
  s.VIEWPOINT_SHDW = static_cast<std::int16_t>(run.view);
  w.SetSettings(s);
  MovingShadowLink* link = LinkOf(w);
  views::MoonShadowWindow* window = link->Window();
  if (window == nullptr) {
    // An open window keeps its own settings; a new one starts from this
    // command's record.
    window = new views::MoonShadowWindow(
        &w, QString::fromStdString(res::LoadString(kStrCaption, kCaptionLength)), w.CentralLine(),
        run, w.CoarseCoast(), w.AppSettings(), [&w](const Settings& changed) { w.SetSettings(changed); },
        w.PathSetup().routines);
    link->SetWindow(window);
    window->SetupWindow();
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void InstallMovingShadowLink(EclipseWindow& w) {
  new MovingShadowLink(w);
}

// The moving-shadow window of the main window, or none.
views::MoonShadowWindow* MovingShadowWindow(EclipseWindow& w) {
  MovingShadowLink* link = LinkOf(w);
  return link != nullptr ? link->Window() : nullptr;
}

}  // namespace app
