// "Auswahl mehrerer Finsternisse" (DIALOG_10): the user selects any number
// of the solar eclipses with an umbral or antumbral phase, the projection,
// zoom, centre and graticule of the map they are drawn on together, Delta-T
// and the time step of the paths.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/eclipse/search.h"
#include "core/eclipse/selection_bits.h"
#include "gui/dialogs/eclipse_choice_dialog.h"
#include "platform/widgets/dialog.h"

class QListWidget;

namespace app {
class AngleField;
class RealComboField;
}  // namespace app
namespace worldmap {
class ProjectionList;
}

namespace eclipse {

namespace several_dialog {
inline constexpr int kList = 281;
inline constexpr int kProjection = 282;
inline constexpr int kZoom = 285;
inline constexpr int kCenterLat = 286;
inline constexpr int kCenterLon = 287;
inline constexpr int kShowGrid = 288;
inline constexpr int kDeltaT = 289;
inline constexpr int kClear = 290;
inline constexpr int kAnnular = 291;
inline constexpr int kTotal = 292;
inline constexpr int kStep = 293;
inline constexpr int kSearch = 294;
}  // namespace several_dialog

inline constexpr std::uint32_t kSeveralEclipsesHelpContext = 1003;

struct SeveralEclipsesTransfer {
  int projection = 1;         // 0 "Erdkarte", 1 "Globus", 2 "Lambert"
  double zoom = 0.0;
  double centerLat = 0.0;     // packed degrees d.mmss
  double centerLon = 0.0;     // packed degrees d.mmss
  int showGrid = 0;
  double deltaTSeconds = 0.0;
  double stepMinutes = 1.0;
  // Made when the dialog is closed with "Ok", one bit per entry of the list
  // as it is then (a "Suchen..." in the dialog may have replaced it); none
  // after "Abbruch" or when the set could not be made.
  std::optional<SelectionBits> selection;
};

class SeveralEclipsesDialog : public app::HelpDialog {
  Q_OBJECT

 public:
  // The list must outlive the dialog; "Suchen..." refills it through search.
  SeveralEclipsesDialog(QWidget* parent, SeveralEclipsesTransfer& transfer,
                        const EclipseList& solarList, EclipseSearchRunner search);

  QListWidget* List() const { return list_; }
  // The list entry shown in each row.
  const std::vector<std::size_t>& RowEntries() const { return rows_; }

 protected:
  void SetupWindow() override;
  void Command(int id) override;
  void Ok() override;

 private:
  void FillList();
  // Selects every row whose entry passes the test, keeping the others.
  template <typename Test>
  void AddRows(Test test);
  void ProjectionChanged();

  SeveralEclipsesTransfer& transfer_;
  const EclipseList& entries_;
  EclipseSearchRunner search_;
  std::vector<std::size_t> rows_;
  QListWidget* list_ = nullptr;
  worldmap::ProjectionList* projection_ = nullptr;
  app::RealComboField* zoom_ = nullptr;
  app::AngleField* lat_ = nullptr;
  app::AngleField* lon_ = nullptr;
};

}  // namespace eclipse
