/*
 * Edits the settings for the moving shadow and converts them from and to the program settings.
 * ShadowRunSettingsFrom makes the record, RunShadowRunDialog binds the controls to it and runs the
 * dialog, and StoreShadowRunSettings writes part of it back. Within the dialog the borders switch
 * depends on the map switch: SetupWindow sets up this link at opening and Command maintains it on
 * clicks. ShadowViewList carries a view as its position in the drop-down list.
 */
#include "gui/dialogs/shadow_run_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/dialogs/map_view_dialog.h"
#include "platform/widgets/input_fields.h"
#include "resources/strings/string_table.h"

namespace views {

namespace {

// The view texts have consecutive ids, so view k is string 1200 + k and sits at position k.
constexpr int kFirstViewString = 1200;
constexpr int kListedViews = 3;
constexpr std::size_t kViewTextLength = 31;
// Ranges, widths and decimals of the fields.
constexpr int kStepWidth = 4;
constexpr int kStepDecimals = 1;
constexpr double kStepMin = 0.1;
constexpr double kStepMax = 9.0;
// Five characters, enough for the largest value, 50000.
constexpr int kUpdateWidth = 5;
constexpr std::int32_t kUpdateMin = 0;
constexpr std::int32_t kUpdateMax = 50000;
constexpr int kRotationWidth = 5;
constexpr int kRotationDecimals = 1;
constexpr double kRotationMin = -180.0;
constexpr double kRotationMax = 180.0;

}  // namespace

QStringList ShadowViewTexts() {
  QStringList texts;
  for (int k = 0; k < kListedViews; ++k)
    texts << QString::fromStdString(res::LoadString(kFirstViewString + k, kViewTextLength));
  return texts;
}

ShadowViewList::ShadowViewList(int id, QWidget* parent) : QComboBox(parent), DialogControl(id) {}

// A view outside the list is shown as no selection: with three entries, 0 to 2 are selected as
// they are, while 3 or -5 gives -1. An unbound list is left alone.
void ShadowViewList::TransferToControl() {
  if (view_ == nullptr) return;
  setCurrentIndex(*view_ >= 0 && *view_ < count() ? *view_ : -1);
}

// With nothing selected this writes -1, so readers of the record must allow for it.
void ShadowViewList::TransferFromControl() {
  if (view_ != nullptr) *view_ = currentIndex();
}

ShadowRunDialog::ShadowRunDialog(QWidget* parent, ShadowRunSettings& record)
    : HelpDialog(parent, QStringLiteral("Lauf des Mondschattens"), kShadowHelpContext) {
  setObjectName(QStringLiteral("Dialog_9"));
  // The transfer controls in the order of the record.
  const auto addFlag = [this](int id, const char* text, int* flag) {
    auto* box = AddControl(new worldmap::FlagCheckBox(id, QString::fromUtf8(text), this));
    box->Bind(flag);
    return box;
  };
  // The map and borders boxes are kept as members because SetupWindow and Command need them later;
  // the others are reached only through their binding.
  showMap_ = addFlag(kIdShowMap, "Zeichne Erdkarte", &record.showMap);
  auto* showGrid = addFlag(kIdShowGrid, "Zeichne Gradnetz", &record.showGrid);
  auto* showTrace = addFlag(kIdShowTrace, "Zeichne Spur des Schattens", &record.showTrace);
  showBorders_ = addFlag(kIdShowBorders, "Staatsgrenzen zeichnen", &record.showBorders);
  auto* black = addFlag(kIdBlackBackground, "Hintergrund schwarz", &record.blackBackground);
  auto* view = AddControl(new ShadowViewList(kIdView, this));
  // The texts must be in place before the transfer to the control, which compares the view with
  // count(); an empty list would turn any view into -1.
  view->addItems(ShadowViewTexts());
  view->Bind(&record.view);
  // Always 0: the globe's penumbra is drawn realistically.
  auto* realistic = addFlag(kIdRealisticPenumbra, "realistischer Halbschatten", &record.hiddenFlag);
  // The box is hidden but remains a bound control, and it is not put into the layout below.
  realistic->hide();
  auto* step =
      AddControl(new app::RealField(kIdStep, kStepWidth, kStepDecimals, kStepMin, kStepMax, this));
  step->Bind(&record.stepMinutes);
  auto* update =
      AddControl(new app::IntegerField(kIdUpdateTime, kUpdateWidth, kUpdateMin, kUpdateMax, this));
  update->Bind(&record.updateMs);
  auto* rotation = AddControl(new app::RealField(kIdRotation, kRotationWidth, kRotationDecimals,
                                                 kRotationMin, kRotationMax, this));
  rotation->Bind(&record.rotationDeg);
  // The signal clicked comes from the user's action and not from setChecked, so filling the box
  // from the record does not run Command.
  connect(showMap_, &QCheckBox::clicked, this, [this] { Command(kIdShowMap); });

  auto* switches = new QVBoxLayout();
  for (QWidget* w : {static_cast<QWidget*>(showMap_), static_cast<QWidget*>(showBorders_),
                     static_cast<QWidget*>(showGrid), static_cast<QWidget*>(showTrace),
                     static_cast<QWidget*>(black)})
    switches->addWidget(w);
  auto* fields = new QFormLayout();
  fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  fields->addRow(AddLabel(0, QStringLiteral("Ansicht:"), view), view);
  fields->addRow(AddLabel(0, QStringLiteral("Min. Schrittweite [min]:"), step), step);
  fields->addRow(AddLabel(0, QStringLiteral("Aktualisierungszeit [ms]:"), update), update);
  fields->addRow(AddLabel(0, QStringLiteral("Drehwinkel [°] (-180 .. 180):"), rotation), rotation);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(AddButton(app::kIdOk, QStringLiteral("Ok")));
  buttons->addWidget(AddButton(app::kIdCancel, QStringLiteral("Abbruch")));
  buttons->addWidget(AddButton(app::kIdHelp, QStringLiteral("Hilfe")));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(switches);
  layout->addLayout(fields);
  layout->addLayout(buttons);
}

void ShadowRunDialog::SetupWindow() {
  HelpDialog::SetupWindow();
  // At opening, borders without a map are unchecked as well as disabled. A record with showMap 0
  // and showBorders 1 therefore comes back from "Ok" with showBorders 0 unless the user turns them
  // on again.
  if (!showMap_->isChecked()) showBorders_->setChecked(false);
  showBorders_->setEnabled(showMap_->isChecked());
}

void ShadowRunDialog::Command(int id) {
  // The borders belong to the map: a click on the map switch enables or
  // disables them without changing their check.
  if (id == kIdShowMap) {
    // Since the check survives, switching the map off and on again brings back the former borders
    // choice.
    showBorders_->setEnabled(showMap_->isChecked());
    return;
  }
  HelpDialog::Command(id);
}

// The background and the hidden flag are fixed here and not read from the settings, so each new
// record starts with the black background on.
ShadowRunSettings ShadowRunSettingsFrom(const app::Settings& s) {
  ShadowRunSettings r;
  r.showMap = s.SHOW_ERDE;
  r.showGrid = s.SHOW_GRDN;
  r.showTrace = s.SHOW_SPUR;
  r.showBorders = s.SHOW_Staat;
  r.blackBackground = 1;
  r.view = s.VIEWPOINT_SHDW;
  r.hiddenFlag = 0;
  r.stepMinutes = s.STEP_SHDW;
  r.updateMs = s.AKTZ_SHDW;
  return r;
}

// Background, hidden flag and rotation are not stored, so a change to them lasts only as long as
// the record. The update time is clamped before narrowing: 70000 becomes 65535, where a bare cast
// would wrap it to 4464.
void StoreShadowRunSettings(const ShadowRunSettings& run, app::Settings& s) {
  s.STEP_SHDW = run.stepMinutes;
  // A 16-bit setting; the dialog allows 0 to 50000.
  s.AKTZ_SHDW = static_cast<std::uint16_t>(std::clamp<std::int32_t>(run.updateMs, 0, 65535));
  s.SHOW_ERDE = static_cast<std::uint16_t>(run.showMap);
  s.SHOW_GRDN = static_cast<std::uint16_t>(run.showGrid);
  s.SHOW_SPUR = static_cast<std::uint16_t>(run.showTrace);
  s.SHOW_Staat = static_cast<std::uint16_t>(run.showBorders);
}

// The controls are bound straight to the caller's record, so on true it already holds the new
// values and nothing has to be copied.
bool RunShadowRunDialog(QWidget* parent, ShadowRunSettings& record) {
  ShadowRunDialog dialog(parent, record);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace views
