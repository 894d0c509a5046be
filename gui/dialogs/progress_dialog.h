// The modeless progress dialog "Berechnung der Finsternis" (resource
// Dialog_5) of the path computation: date, time and phase of the step being
// computed, and the button "Abbrechen" that sets the stop flag the
// computation reads after each step.
#pragma once

#include "core/eclipse/solar_path.h"
#include "platform/widgets/dialog.h"

namespace eclipse {

inline constexpr int kIdProgressStop = 244;

class PathProgressDialog : public app::Dialog, public PathProgress {
  Q_OBJECT

 public:
  explicit PathProgressDialog(QWidget* parent);

  void SetText(int control, const std::string& text) override;
  bool StopRequested() const override { return stop_; }
  void RequestStop() override { stop_ = true; }
  // Dispatches the pending events, the click on "Abbrechen" among them.
  void Pump() override;

  // The close box and Escape stop the computation as "Abbrechen" does; the
  // dialog stays until its owner closes it.
  void reject() override;

 protected:
  void Command(int id) override;

 private:
  bool stop_ = false;
};

}  // namespace eclipse
