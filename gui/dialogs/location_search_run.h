// The search for the next deep solar eclipse at one place, run behind a
// progress display: the progress texts and the stop flag are the display's,
// each found eclipse is put to the user as a Yes/No question, and pending
// events are dispatched after every examined eclipse so that the window
// stays responsive and "Abbrechen" works.
#pragma once

#include <QString>

#include <functional>

#include "core/eclipse/location_search.h"
#include "core/eclipse/solar_path.h"

class QWidget;

namespace eclipse {

class LocationSearchRun : public LocationSearchHost {
 public:
  using ShowEclipse = std::function<void(const astro::CalendarDate& date, double etHours,
                                         double deltaTHours)>;

  // owner: the window that owns the question; progress: the display (its
  // Pump dispatches the pending events); closeProgress closes it (called
  // once, before an accepted eclipse is shown or when the search ends).
  LocationSearchRun(QWidget* owner, PathProgress& progress, std::function<void()> closeProgress,
                    ShowEclipse show);

  void SetText(int control, const std::string& text) override;
  bool StopRequested() const override;
  bool Ask(const std::string& text) override;
  void PumpOne() override;
  void CloseProgress() override;
  void ShowSolarEclipse(const astro::CalendarDate& date, double etHours,
                        double deltaTHours) override;

 private:
  QWidget* owner_;
  PathProgress& progress_;
  std::function<void()> closeProgress_;
  ShowEclipse show_;
  bool closed_ = false;
};

}  // namespace eclipse
