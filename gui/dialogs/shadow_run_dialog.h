// The dialog "Lauf des Mondschattens" (resource Dialog_9): what the moving
// shadow draws, its point of view, the least step between two frames, the
// update time and the rotation of the picture.
#pragma once

#include <QComboBox>

#include "core/map/shadow_frame.h"
#include "core/program/settings.h"
#include "platform/widgets/dialog.h"

class QCheckBox;

namespace views {

// Control ids of the dialog.
enum ShadowRunControl {
  kIdShowMap = 271,
  kIdShowGrid = 272,
  kIdUpdateTime = 274,
  kIdStep = 275,
  kIdShowTrace = 276,
  kIdShowBorders = 277,
  kIdView = 278,
  kIdRealisticPenumbra = 279,
  kIdRotation = 280,
  kIdBlackBackground = 281,
};

inline constexpr std::uint32_t kShadowHelpContext = 1006;

// The drop-down list of the points of view (strings 1200 to 1202): its
// transfer reads and sets the selected position (-1: none).
class ShadowViewList : public QComboBox, public app::DialogControl {
 public:
  ShadowViewList(int id, QWidget* parent = nullptr);
  void Bind(int* view) { view_ = view; }
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  int* view_ = nullptr;
};

// The texts of the list, in the order of the views.
QStringList ShadowViewTexts();

class ShadowRunDialog : public app::HelpDialog {
  Q_OBJECT

 public:
  // Edits the record in place; it is written only on "Ok".
  ShadowRunDialog(QWidget* parent, ShadowRunSettings& record);

 protected:
  void SetupWindow() override;
  void Command(int id) override;

 private:
  QCheckBox* showMap_ = nullptr;
  QCheckBox* showBorders_ = nullptr;
};

// The record as the settings give it (black background on, the hidden flag
// off; rotation and Delta-T are the caller's), and what of it the settings
// keep (the view, VIEWPOINT_SHDW, is stored by the caller only).
ShadowRunSettings ShadowRunSettingsFrom(const app::Settings& settings);
void StoreShadowRunSettings(const ShadowRunSettings& run, app::Settings& settings);

// Runs the dialog modally; true for "Ok".
bool RunShadowRunDialog(QWidget* parent, ShadowRunSettings& record);

}  // namespace views
