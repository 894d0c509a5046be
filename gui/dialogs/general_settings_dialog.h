// "Allgemeine Einstellungen": the colours of the map, the city label size,
// the Delta-T formula, the screen's aspect ratio and five switches. The
// dialog edits a working copy of the settings record and writes it back
// only when it is closed with "Ok".
#pragma once

#include <QWidget>

#include <array>

#include "core/program/settings.h"
#include "platform/widgets/dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace app {

class FormulaField;
class IntegerField;
class RealComboField;

// Control ids of the dialog.
enum GeneralSettingsId {
  kIdRed = 101,
  kIdGreen = 102,
  kIdBlue = 103,
  kIdCitySize = 104,
  kIdDeltaTFormula = 105,
  kIdExactCalculation = 106,
  kIdSafeDraw = 107,
  kIdAspect = 108,
  kIdColourList = 109,
  kIdPreciseContacts = 110,
  kIdKeepPicture = 204,
};

constexpr std::uint32_t kGeneralSettingsHelpContext = 1016;
constexpr int kColourCount = 12;

// The Settings member behind each entry of the colour list, in list order.
const std::array<ColourRef Settings::*, kColourCount>& ColourListMembers();

// The square that shows the colour being edited, 3 pixels right of field B.
class ColourSample : public QWidget {
 public:
  static constexpr int kGap = 3;
  static constexpr int kSide = 10;
  explicit ColourSample(QWidget* parent);
  void SetColour(bool valid, ColourRef colour);
  bool Valid() const { return valid_; }
  ColourRef Colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool valid_ = false;
  ColourRef colour_ = 0;
};

class GeneralSettingsDialog : public HelpDialog {
  Q_OBJECT

 public:
  // settings: the record the dialog edits, its Delta-T formula included
  // (replaced or released on "Ok"; the record's rule follows it). full false
  // enables only the colour controls and the aspect ratio.
  GeneralSettingsDialog(QWidget* parent, Settings& settings, bool full);

  const Settings& WorkingCopy() const { return working_; }
  int SelectedColour() const { return selected_; }
  const ColourSample* Sample() const { return sample_; }

 protected:
  void SetupWindow() override;
  void Command(int id) override;
  void Ok() override;

 private:
  // Reads R, G, B into the selected colour when all three are valid (0 ...
  // 255), otherwise puts the selected colour back into the fields.
  void ReadColourFields();
  void ShowSelectedColour();
  void UpdateSample();
  void SelectionChanged(int index);

  Settings& settings_;
  Settings working_;
  bool full_;
  int selected_ = 0;

  QComboBox* colourList_;
  std::array<QLineEdit*, 3> rgb_;
  ColourSample* sample_;
  QCheckBox* exact_;
  QCheckBox* precise_;
  QCheckBox* keepPicture_;
  QCheckBox* safeDraw_;
  IntegerField* citySize_;
  RealComboField* aspect_;
  FormulaField* formulaField_;
};

// Command 125 of the main window: the dialog with every control enabled.
// True when it was closed with "Ok" (the record then holds the new values);
// the caller then updates its Delta-T and redraws the map.
bool CmGeneralSettings(QWidget* owner, Settings& settings);

}  // namespace app
