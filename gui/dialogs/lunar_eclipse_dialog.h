// "Sichtbarkeitsgebiet einer Mondfinsternis" (DIALOG_6): the user picks a
// lunar eclipse, sees the instants of its umbral phases and chooses, by
// pressing one of the contact buttons or by typing, the instant (UT) the
// map then shows.
#pragma once

#include "core/eclipse/local_contacts.h"
#include "gui/dialogs/eclipse_choice_dialog.h"

namespace app {
class RealField;
}

namespace eclipse {

inline constexpr int kIdLunarSearch = 220;
inline constexpr std::uint32_t kLunarEclipseHelpContext = 1008;

struct LunarEclipseTransfer {
  astro::CalendarDate date{};
  double packedTime = 0;  // UT, h.mmss
  double deltaTSeconds = 0;
};

class LunarEclipseDialog : public EclipseChoiceDialog {
  Q_OBJECT

 public:
  // state: the routines of the contact computation; its clock is left where
  // the last computation of the contacts leaves it.
  LunarEclipseDialog(QWidget* parent, LunarEclipseTransfer& transfer, const EclipseList& lunarList,
                     LocalState& state, EclipseSearchRunner search);

  const LunarContactSet& Contacts() const { return contacts_; }

 protected:
  void SetupWindow() override;
  void Command(int id) override;
  void OnSelection(const EclipseEntry& entry) override;
  void OnSarosStep(const SarosTarget& target) override;

 private:
  void ShowContacts(const astro::CalendarDate& date, double packedTime);

  LocalState& state_;
  app::RealField* deltaT_ = nullptr;
  LunarContactSet contacts_;
};

// What command 110 puts into the map's lunar mode after OK.
LunarView LunarViewOf(LocalState& state, const LunarEclipseTransfer& transfer);

}  // namespace eclipse
