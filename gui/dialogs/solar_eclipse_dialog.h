// "Berechnung des Sichtbarkeitsgebiets einer Sonnenfinsternis" (DIALOG_2):
// the user picks one solar eclipse of the list (or types a date and an ET
// time), the time step, Delta-T and whether the partial zone is computed.
#pragma once

#include "core/astro/delta_t.h"
#include "gui/dialogs/eclipse_choice_dialog.h"

namespace app {
class RealField;
}
namespace worldmap {
class FlagCheckBox;
}

namespace eclipse {

// Control ids of the dialog.
namespace solar_dialog {
inline constexpr int kStep = 213;
inline constexpr int kDeltaT = 214;
inline constexpr int kPartialPhases = 215;
inline constexpr int kList = 216;
inline constexpr int kSearch = 217;
inline constexpr int kWeekday = 218;
}  // namespace solar_dialog

inline constexpr std::uint32_t kSolarEclipseHelpContext = 1001;


struct SolarEclipseTransfer {
  astro::CalendarDate date{};
  double packedTime = 0;  // ET, h.mmss
  double stepMinutes = 0.2;
  double deltaTSeconds = 0;
  int partialPhases = 1;  // check box state
  // The rule whose value is proposed for a chosen eclipse (in, not copied out).
  astro::DeltaTRule deltaTRule;
};

class SolarEclipseDialog : public EclipseChoiceDialog {
  Q_OBJECT

 public:
  SolarEclipseDialog(QWidget* parent, SolarEclipseTransfer& transfer, const EclipseList& solarList,
                     EclipseSearchRunner search);

 protected:
  void SetupWindow() override;
  void Ok() override;
  void OnSelection(const EclipseEntry& entry) override;
  void OnSarosStep(const SarosTarget& target) override;

 private:
  const EclipseList& solarList_;
  astro::DeltaTRule deltaTRule_;
  app::RealField* deltaT_ = nullptr;
  worldmap::FlagCheckBox* partial_ = nullptr;
};

// What command 103 hands on after OK: the instant to compute (ET), the step
// (which also becomes STEP_CALC), Delta-T and the partial phases switch.
struct SolarEclipseChoice {
  astro::CalendarDate date{};
  double etHours = 0;
  double stepMinutes = 0;
  double deltaTHours = 0;
  bool partialPhases = true;
};
SolarEclipseChoice ChoiceOf(const SolarEclipseTransfer& transfer);

}  // namespace eclipse
