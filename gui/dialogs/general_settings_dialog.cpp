/*
 * Edits the program's general settings on a working copy and assigns the copy to the caller's
 * record when "Ok" succeeds. Twelve colours share one set of R, G, B fields: selected_ names the
 * colour the fields belong to, and the fields are read into it before another colour is shown and
 * once more on "Ok". The sample square follows the typed text at once, without touching the
 * working copy. Controls other than the colours and the aspect ratio are usable only with the full
 * flag, and Ok reads them only then.
 */
#include "gui/dialogs/general_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/astro/formula.h"
#include "core/astro/text_forms.h"
#include "platform/widgets/input_fields.h"
#include "resources/strings/string_table.h"

namespace app {

namespace {

// Entry i of the colour list takes string 1100 + i, so the twelve strings must stand in the order
// of ColourListMembers.
constexpr int kFirstColourString = 1100;  // "Gradnetz" ... "Rand Ringförmigkeitszone"
constexpr int kColourDigits = 6;          // characters of R, G, B that are read
constexpr int kMaxComponent = 255;
constexpr int kCitySizeWidth = 3;
constexpr int kCitySizeMin = 2;
constexpr int kCitySizeMax = 50;
constexpr int kAspectWidth = 6;
constexpr int kAspectDecimals = 4;
constexpr double kAspectMin = 0.5;
constexpr double kAspectMax = 2.0;
// Suggestions for the combo box, all inside the limits of 0.5 to 2.0.
const char* const kAspectChoices[] = {"1.25", "1.33333", "1.5", "1.6", "1.66666"};

QString Str(int id) {
  return QString::fromStdString(res::LoadString(id));
}

// A component of 0 ... 255 read from the first characters of the field, or
// -1 when the field holds none.
int ReadComponent(const QLineEdit* field) {
  // The range test makes every unusable component look the same to the callers: "255" gives 255,
  // while "256" gives -1.
  const std::string text = field->text().left(kColourDigits).toStdString();
  std::size_t pos = 0;
  const int v = astro::NextInteger(text, pos);
  return (v >= 0 && v <= kMaxComponent) ? v : -1;
}

}  // namespace

// Pointers to members let one index reach the colour in any Settings object. Index 1, for
// instance, is string 1101 and Color_Ocean. A new colour needs its entry here, its string at the
// same position and a larger kColourCount; a missing entry would leave a null member pointer at
// the end of the array.
const std::array<ColourRef Settings::*, kColourCount>& ColourListMembers() {
  static const std::array<ColourRef Settings::*, kColourCount> members = {
      &Settings::Color_Grid,     &Settings::Color_Ocean,    &Settings::Color_Border,
      &Settings::Color_Coast,    &Settings::Color_PenUmbra, &Settings::Color_Umbra,
      &Settings::Color_Night,    &Settings::colorDayNight,  &Settings::Color_CLine,
      &Settings::Color_PartLine, &Settings::Color_BTotal,   &Settings::Color_BAnnular,
  };
  return members;
}

ColourSample::ColourSample(QWidget* parent) : QWidget(parent) {
  // The widget is 13 by 10 pixels: the gap of 3 is part of it and stays unpainted, so the square
  // starts at x = 3.
  setFixedSize(kGap + kSide, kSide);
}

void ColourSample::SetColour(bool valid, ColourRef colour) {
  valid_ = valid;
  colour_ = colour;
  update();
}

void ColourSample::paintEvent(QPaintEvent*) {
  // For invalid input nothing is drawn and the parent's background shows in place of the square.
  if (!valid_) return;
  QPainter p(this);
  p.fillRect(QRect(kGap, 0, kSide, kSide),
             QColor(static_cast<int>(RedOf(colour_)), static_cast<int>(GreenOf(colour_)),
                    static_cast<int>(BlueOf(colour_))));
}

// working_ is copied from the record here, so later changes to the record from elsewhere do not
// show in the dialog and are overwritten on "Ok".
GeneralSettingsDialog::GeneralSettingsDialog(QWidget* parent, Settings& settings, bool full)
    : HelpDialog(parent, QStringLiteral("Allgemeine Einstellungen"), kGeneralSettingsHelpContext),
      settings_(settings),
      working_(settings),
      full_(full) {
  // Controls in the dialog's tab order; the validated fields check
  // themselves in this order.
  auto* colours = new QGroupBox(QStringLiteral("Farb Einstellungen"), this);
  colourList_ = new QComboBox(colours);
  AddWidget(kIdColourList, colourList_);
  const char* const labels[] = {"R:", "G:", "B:"};
  const int ids[] = {kIdRed, kIdGreen, kIdBlue};
  auto* rgbRow = new QHBoxLayout();
  // Field B and the sample touch, so that the sample's square stands
  // exactly ColourSample::kGap pixels right of the field.
  auto* blueAndSample = new QHBoxLayout();
  blueAndSample->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    auto* field = new QLineEdit(colours);
    field->setMaxLength(kColourDigits);
    // The field shows about four digits although it accepts six characters; the 12 pixels leave
    // room for the frame.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    rgb_[static_cast<std::size_t>(i)] = field;
    AddWidget(ids[i], field);
    auto* label = new QLabel(QString::fromLatin1(labels[i]), colours);
    label->setBuddy(field);
    rgbRow->addWidget(label);
    (i == 2 ? blueAndSample : rgbRow)->addWidget(field);
    // Fires for typed text and for setText alike, so the sample also follows when another colour
    // is loaded into the fields.
    connect(field, &QLineEdit::textChanged, this, [this] { UpdateSample(); });
  }
  sample_ = new ColourSample(colours);
  blueAndSample->addWidget(sample_, 0, Qt::AlignTop);
  rgbRow->addLayout(blueAndSample);
  rgbRow->addStretch(1);
  auto* colourLayout = new QVBoxLayout(colours);
  colourLayout->addWidget(colourList_);
  colourLayout->addLayout(rgbRow);
  // Height the switches beside it add goes below the fields.
  colourLayout->addStretch(1);

  citySize_ =
      AddControl(new IntegerField(kIdCitySize, kCitySizeWidth, kCitySizeMin, kCitySizeMax, this));
  formulaField_ = AddControl(new FormulaField(kIdDeltaTFormula, this));
  exact_ = AddCheckBox(kIdExactCalculation, QStringLiteral("Exakte Berechnung"));
  precise_ = AddCheckBox(kIdPreciseContacts, QStringLiteral("Kontaktzeiten auf die Sekunde"));
  safeDraw_ = AddCheckBox(kIdSafeDraw, QStringLiteral("Sicheres Zeichnen"));
  aspect_ = AddControl(
      new RealComboField(kIdAspect, kAspectWidth, kAspectDecimals, kAspectMin, kAspectMax, this));
  keepPicture_ = AddCheckBox(kIdKeepPicture, QStringLiteral("Inhalt des Hauptfensters speichern"));

  auto* fields = new QGridLayout();
  const auto addRow = [&](int row, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, this);
    label->setBuddy(field);
    fields->addWidget(label, row, 0);
    fields->addWidget(field, row, 1);
  };
  citySize_->setFixedWidth(citySize_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  addRow(0, QStringLiteral("Schriftgröße Stadt:"), citySize_);
  addRow(1, QStringLiteral("Seiten / Höhen Verhältnis des Bildschirms:"), aspect_);
  // The empty third column takes the spare width and keeps the fields next to their labels.
  fields->setColumnStretch(2, 1);
  auto* formulaLabel = new QLabel(QStringLiteral("Delta-T Funktion:"), this);
  formulaLabel->setBuddy(formulaField_);
  formulaField_->setMinimumWidth(formulaField_->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                 40);

  auto* switches = new QVBoxLayout();
  switches->addWidget(exact_);
  switches->addWidget(precise_);
  switches->addWidget(keepPicture_);
  switches->addWidget(safeDraw_);

  auto* top = new QHBoxLayout();
  top->addWidget(colours);
  top->addLayout(switches);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(AddButton(kIdOk, QStringLiteral("Ok")));
  buttons->addWidget(AddButton(kIdCancel, QStringLiteral("Abbrechen")));
  buttons->addWidget(AddButton(kIdHelp, QStringLiteral("Hilfe")));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(fields);
  layout->addWidget(formulaLabel);
  layout->addWidget(formulaField_);
  layout->addLayout(buttons);

  connect(colourList_, &QComboBox::currentIndexChanged, this,
          [this](int index) { SelectionChanged(index); });
}

void GeneralSettingsDialog::SetupWindow() {
  HelpDialog::SetupWindow();
  {
    // Filling the list changes its current index. Unblocked, that would run SelectionChanged,
    // which reads the R, G, B fields before they have been filled.
    const QSignalBlocker block(colourList_);
    colourList_->clear();
    for (int i = 0; i < kColourCount; ++i) colourList_->addItem(Str(kFirstColourString + i));
    colourList_->setCurrentIndex(0);
  }
  aspect_->clear();
  for (const char* choice : kAspectChoices) aspect_->addItem(QString::fromLatin1(choice));
  // Must come after the choices are added: the first item added to an empty combo box becomes
  // current and would replace the stored ratio with "1.25".
  aspect_->setEditText(
      QString::fromStdString(astro::RealToText(working_.AspectXY, kAspectWidth, kAspectDecimals)));
  citySize_->setText(QString::fromStdString(astro::IntToText(working_.CitySize, kCitySizeWidth)));
  // The blocked signal did not set it, so it is matched to list index 0 by hand before the colour
  // is shown.
  selected_ = 0;
  ShowSelectedColour();
  // A record without a formula, or with one that has no text, leaves the formula field untouched.
  if (working_.DeltaTFormula && working_.DeltaTFormula->HasText()) {
    formulaField_->setText(QString::fromStdString(working_.DeltaTFormula->Text()));
  }
  safeDraw_->setChecked(working_.SafeDraw);
  keepPicture_->setChecked(working_.keepMapPicture);
  // "Sicheres Zeichnen" can be changed only while the picture is kept. Disabling it does not clear
  // its check mark, so the stored choice survives.
  safeDraw_->setEnabled(working_.keepMapPicture);
  exact_->setChecked(working_.NewCalcMethod != 0);
  precise_->setChecked(working_.PreciseContacts != 0);
  // Has to follow the line that enables safeDraw_ by the picture switch, which could otherwise
  // enable it again.
  if (!full_) {
    for (QWidget* w : std::initializer_list<QWidget*>{keepPicture_, citySize_, formulaField_,
                                                      exact_, precise_, safeDraw_}) {
      w->setEnabled(false);
    }
  }
}

void GeneralSettingsDialog::ShowSelectedColour() {
  // selected_ must stay within 0 to 11, as it indexes the member table without a check.
  const ColourRef c = working_.*ColourListMembers()[static_cast<std::size_t>(selected_)];
  rgb_[0]->setText(QString::number(RedOf(c)));
  rgb_[1]->setText(QString::number(GreenOf(c)));
  rgb_[2]->setText(QString::number(BlueOf(c)));
  // setText emits textChanged only when the text differs, so this call brings the sample up to
  // date in every case.
  UpdateSample();
}

void GeneralSettingsDialog::ReadColourFields() {
  const int r = ReadComponent(rgb_[0]);
  const int g = ReadComponent(rgb_[1]);
  const int b = ReadComponent(rgb_[2]);
  // All or nothing: with 300, 20, 30 the first component is -1, so none of the three is stored and
  // the fields return to the colour last stored.
  if (r >= 0 && g >= 0 && b >= 0) {
    working_.*ColourListMembers()[static_cast<std::size_t>(selected_)] =
        Rgb(static_cast<unsigned>(r), static_cast<unsigned>(g), static_cast<unsigned>(b));
  } else {
    ShowSelectedColour();
  }
}

void GeneralSettingsDialog::UpdateSample() {
  const int r = ReadComponent(rgb_[0]);
  const int g = ReadComponent(rgb_[1]);
  const int b = ReadComponent(rgb_[2]);
  const bool valid = r >= 0 && g >= 0 && b >= 0;
  // The 0 passed with invalid input is only a filler, since the sample does not paint then.
  sample_->SetColour(valid, valid ? Rgb(static_cast<unsigned>(r), static_cast<unsigned>(g),
                                        static_cast<unsigned>(b))
                                  : 0);
}

void GeneralSettingsDialog::SelectionChanged(int index) {
  // Order matters: the fields still belong to the previous colour. With 10, 20, 30 typed for entry
  // 0 and entry 3 chosen, entry 0 first receives that colour, then selected_ becomes 3 and its own
  // colour is shown. Reading after the switch would give entry 3 the colour of entry 0.
  ReadColourFields();
  // An index outside the list, such as -1 for no current item, keeps the previous colour selected.
  if (index >= 0 && index < kColourCount) selected_ = index;
  ShowSelectedColour();
}

void GeneralSettingsDialog::Command(int id) {
  if (id == kIdKeepPicture) {
    // Applies the same rule as SetupWindow each time the switch is used.
    safeDraw_->setEnabled(keepPicture_->isChecked());
    return;
  }
  HelpDialog::Command(id);
}

void GeneralSettingsDialog::Ok() {
  // Without the full flag only the colours and the aspect ratio can be
  // edited; the disabled controls are neither checked nor read, so that a
  // stored value the user cannot change here does not lock the dialog.
  if (!full_) {
    if (!aspect_->CanClose()) return;
    // An invalid colour does not keep the dialog open; the colour stored last is kept instead.
    ReadColourFields();
    // If the field yields no value, the previous ratio stays.
    working_.AspectXY = aspect_->Value().value_or(working_.AspectXY);
    settings_ = working_;
    QDialog::accept();
    return;
  }
  if (!CanCloseAll()) return;
  ReadColourFields();
  // The limits of 2 to 50 make the narrowing to 16 bits harmless.
  working_.CitySize = static_cast<std::int16_t>(citySize_->Value());
  working_.keepMapPicture = keepPicture_->isChecked();
  working_.NewCalcMethod = exact_->isChecked() ? 1 : 0;
  working_.PreciseContacts = precise_->isChecked() ? 1 : 0;
  // Read even while the box is disabled, so the choice is kept for when the picture is stored
  // again.
  working_.SafeDraw = safeDraw_->isChecked();
  working_.AspectXY = aspect_->Value().value_or(working_.AspectXY);
  const std::string formulaText = formulaField_->text().toStdString();
  // An empty field means no formula: the object is released. Otherwise an existing formula object
  // gets the new text, and one is created only when there is none.
  if (!formulaText.empty()) {
    if (!working_.DeltaTFormula) working_.DeltaTFormula = astro::CreateFormula();
    // The text as typed; the check evaluation declares the names it uses.
    working_.DeltaTFormula->SetFormulaText(formulaText);
    working_.DeltaTFormula->Evaluate(true);
  } else {
    working_.DeltaTFormula.reset();
  }
  // The only write to the caller's record on this path, made after every member of the copy is up
  // to date.
  settings_ = working_;
  QDialog::accept();
}

bool CmGeneralSettings(QWidget* owner, Settings& settings) {
  GeneralSettingsDialog dialog(owner, settings, true);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace app
