/*
 * Adapts a progress display, a Yes/No question box and two callbacks to the host interface of the
 * location search. Texts, the stop flag and event pumping are passed straight to the display,
 * which is held by reference and so must outlive this object.
 */
#include "gui/dialogs/location_search_run.h"

#include "platform/message_box.h"

namespace eclipse {

LocationSearchRun::LocationSearchRun(QWidget* owner, PathProgress& progress,
                                     std::function<void()> closeProgress, ShowEclipse show)
    : owner_(owner),
      progress_(progress),
      closeProgress_(std::move(closeProgress)),
      show_(std::move(show)) {}

void LocationSearchRun::SetText(int control, const std::string& text) {
  progress_.SetText(control, text);
}

bool LocationSearchRun::StopRequested() const {
  return progress_.StopRequested();
}

bool LocationSearchRun::Ask(const std::string& text) {
  // An empty caption, not the default one.
  return platform::MessageBox(owner_, QString::fromStdString(text), QStringLiteral(""),
                              platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

void LocationSearchRun::PumpOne() {
  progress_.Pump();
}

void LocationSearchRun::CloseProgress() {
  // The flag is set before the callback runs, so a repeated or nested call returns at once and the
  // display is closed a single time.
  if (closed_) return;
  closed_ = true;
  if (closeProgress_) closeProgress_();
}

void LocationSearchRun::ShowSolarEclipse(const astro::CalendarDate& date, double etHours,
                                         double deltaTHours) {
  if (show_) show_(date, etHours, deltaTHours);
}

}  // namespace eclipse
