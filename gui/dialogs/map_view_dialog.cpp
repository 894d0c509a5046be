/*
 * Edits the view record of the map in a modal dialog. RunMapViewDialog packs the centre, runs the
 * dialog, whose controls are bound to members of the record, and unpacks the centre again. A
 * chosen city is written only into the latitude and longitude texts, so it reaches the record by
 * the same path as typed input. Lunar mode disables the controls that do not apply and confirms
 * with a shorter set of checks.
 */
#include "gui/dialogs/map_view_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/astro/text_forms.h"
#include "platform/widgets/input_fields.h"
#include "resources/strings/string_table.h"

namespace worldmap {

namespace {

// Ranges, widths and choices of the fields.
constexpr int kZoomWidth = 6;
constexpr int kZoomDecimals = 2;
constexpr double kZoomMin = 0.0;
constexpr int kIntervalWidth = 3;
constexpr int kIntervalMin = 1;
constexpr int kIntervalMax = 60;
// Each choice has to lie between kIntervalMin and kIntervalMax, as 1 and 20 do.
const char* const kIntervalChoices[] = {"1", "3", "5", "10", "20"};
constexpr int kAngleLength = 10;
constexpr int kFirstProjectionString = 1300;  // "Erdkarte", "Globus", "Lambert"
constexpr int kProjectionCount = 3;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

FlagCheckBox::FlagCheckBox(int id, const QString& text, QWidget* parent)
    : QCheckBox(text, parent), DialogControl(id) {}

void FlagCheckBox::TransferToControl() {
  // An unbound box keeps its state. Any nonzero flag shows as checked, and TransferFromControl
  // writes back 1, so a 2 in the record returns as 1.
  if (flag_ != nullptr) setChecked(*flag_ != 0);
}

void FlagCheckBox::TransferFromControl() {
  if (flag_ != nullptr) *flag_ = isChecked() ? 1 : 0;
}

ProjectionList::ProjectionList(int id, QWidget* parent) : KeyedComboBox(id, 0, false, parent) {
  // The counter is both the offset of the name and the key: string 1300 gets key 0, 1301 key 1 and
  // 1302 key 2. The order of the strings must therefore match the numbers of the projection types.
  for (int k = 0; k < kProjectionCount; ++k) {
    AddItem(res::LoadString(kFirstProjectionString + k), static_cast<std::int16_t>(k));
  }
}

void ProjectionList::TransferToControl() {
  if (projection_ != nullptr) SelectKey(static_cast<std::int16_t>(*projection_));
}

void ProjectionList::TransferFromControl() {
  if (projection_ != nullptr) *projection_ = KeyOfText();
}

LazyCityCombo::LazyCityCombo(const CitySource& cities, QWidget* parent)
    : QComboBox(parent), cities_(cities) {}

void LazyCityCombo::FillNames() {
  // Starting at count() makes repeated calls harmless: with 3 of 10 names present, only indices 3
  // to 9 are added, and a full list gets nothing. It also keeps each list index equal to the city
  // index, on which CityChosen relies.
  for (int k = count(); k < cities_.CityCount(); ++k) addItem(Q(cities_.CityName(k)));
}

void LazyCityCombo::showPopup() {
  // The names go in before the base class opens the popup, so that it already shows them.
  if (lazy_) FillNames();
  QComboBox::showPopup();
}

void LazyCityCombo::focusInEvent(QFocusEvent* event) {
  // Covers a user who reaches the list with the keyboard and moves through it without opening the
  // popup.
  if (lazy_) FillNames();
  QComboBox::focusInEvent(event);
}

MapViewDialog::MapViewDialog(QWidget* parent, MapView& transfer, const CitySource& cities,
                             bool lunarMode, std::uint32_t helpContext, CityListFill fill)
    : HelpDialog(parent, QStringLiteral("Ansicht der Erdkarte ändern"), helpContext),
      cities_(cities),
      fill_(std::move(fill)),
      lunarMode_(lunarMode) {
  setObjectName(QStringLiteral("Dialog_1"));

  // The transfer controls in the order of the record; they check themselves
  // in this order when the dialog is closed with "Ok".
  zoom_ = AddControl(
      new app::RealComboField(kIdZoom, kZoomWidth, kZoomDecimals, kZoomMin, kZoomMax, this));
  for (const char* choice : kZoomChoices) zoom_->addItem(QString::fromLatin1(choice));
  zoom_->Bind(&transfer.zoom);
  lat_ = AddControl(new app::AngleField(kIdCenterLat, kAngleLength, this));
  lat_->Bind(&transfer.centerLat);
  lon_ = AddControl(new app::AngleField(kIdCenterLon, kAngleLength, this));
  lon_->Bind(&transfer.centerLon);
  // Creates a check box, registers it and binds it to its flag. The text is read as UTF-8 because
  // "Städte einzeichnen" holds an umlaut, while the number choices are plain ASCII.
  const auto addFlag = [this](int id, const char* text, int* flag) {
    auto* box = AddControl(new FlagCheckBox(id, QString::fromUtf8(text), this));
    box->Bind(flag);
    return box;
  };
  auto* showGrid = addFlag(kIdShowGrid, "Gradnetz zeichnen", &transfer.showGrid);
  auto* showCentralLine =
      addFlag(kIdShowCentralLine, "Zentrallinie zeichnen", &transfer.showCentralLine);
  auto* showUmbra = addFlag(kIdShowUmbra, "Zeichne Kernschatten", &transfer.showUmbra);
  auto* showPenumbra = addFlag(kIdShowPenumbra, "Zeichne Halbschatten", &transfer.showPenumbra);
  auto* showSigma =
      addFlag(kIdShowDeltaTSigma, "Delta-T Unsicherheit zeigen", &transfer.showDeltaTSigma);
  interval_ = AddControl(
      new app::IntegerComboField(kIdInterval, kIntervalWidth, kIntervalMin, kIntervalMax, this));
  for (const char* choice : kIntervalChoices) interval_->addItem(QString::fromLatin1(choice));
  interval_->Bind(&transfer.interval);
  showCities_ = addFlag(kIdShowCities, "Städte einzeichnen", &transfer.showCities);
  auto* projection = AddControl(new ProjectionList(kIdProjection, this));
  projection->Bind(&transfer.projection);

  // The centre: a city to take it from, or latitude and longitude typed in.
  auto* centre = new QGroupBox(QStringLiteral("Bildmitte"), this);
  // The group box transfers no value; it gets an id so that SetupWindow can reach it through
  // Control() in lunar mode.
  AddWidget(kIdCenterGroup, centre);
  cityList_ = new LazyCityCombo(cities, centre);
  AddWidget(kIdCityList, cityList_);
  auto* centreForm = new QFormLayout(centre);
  centreForm->addRow(AddLabel(kIdCityLabel, QStringLiteral("Stadt auswählen:"), cityList_),
                     cityList_);
  centreForm->addRow(AddLabel(kIdLatLabel, QStringLiteral("geogr. Breite:"), lat_), lat_);
  centreForm->addRow(AddLabel(kIdLonLabel, QStringLiteral("geogr. Länge:"), lon_), lon_);

  auto* zoomForm = new QFormLayout();
  zoomForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  zoomForm->addRow(AddLabel(0, QStringLiteral("Zoom Faktor:"), zoom_), zoom_);

  auto* switches = new QVBoxLayout();
  for (QWidget* w : {static_cast<QWidget*>(showGrid), static_cast<QWidget*>(showCentralLine),
                     static_cast<QWidget*>(showSigma), static_cast<QWidget*>(showUmbra),
                     static_cast<QWidget*>(showPenumbra)}) {
    switches->addWidget(w);
  }
  auto* intervalForm = new QFormLayout();
  intervalForm->addRow(AddLabel(kIdIntervalLabel, QStringLiteral("Intervall [min]:"), interval_),
                       interval_);
  switches->addLayout(intervalForm);
  switches->addWidget(showCities_);
  switches->addStretch(1);

  auto* middle = new QHBoxLayout();
  middle->addWidget(centre, 1);
  middle->addLayout(switches);

  auto* projectionForm = new QFormLayout();
  projectionForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  projectionForm->addRow(
      AddLabel(0, QStringLiteral("Projektion (Darstellung d. Erdkarte):"), projection), projection);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(AddButton(app::kIdOk, QStringLiteral("Ok")));
  buttons->addWidget(AddButton(app::kIdCancel, QStringLiteral("Abbrechen")));
  buttons->addWidget(AddButton(app::kIdHelp, QStringLiteral("Hilfe")));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(zoomForm);
  layout->addLayout(middle);
  layout->addLayout(projectionForm);
  layout->addLayout(buttons);

  // The activated signal comes only from a choice by the user, so filling the list does not
  // overwrite the centre.
  connect(cityList_, qOverload<int>(&QComboBox::activated), this, &MapViewDialog::CityChosen);
}

void MapViewDialog::SetupWindow() {
  HelpDialog::SetupWindow();
  const bool haveCities = cities_.CityCount() > 0;
  cityList_->setEnabled(haveCities);
  showCities_->setEnabled(haveCities);
  if (haveCities && fill_) {
    // Lazy filling ends before the outside fill starts. Otherwise a focus or popup event during a
    // gradual fill would append the remaining names as well, and the two could get in each other's
    // way.
    cityList_->SetLazy(false);
    fill_(cityList_);
  }
  // This follows the enabling by city count above, because the city list must stay disabled in
  // lunar mode even when there are cities. Zoom, grid, city display and projection remain usable.
  if (lunarMode_) {
    for (int id :
         {kIdShowCentralLine, kIdShowDeltaTSigma, kIdShowUmbra, kIdShowPenumbra, kIdInterval, kIdCityList, kIdCenterLat,
          kIdCenterLon, kIdCenterGroup, kIdCityLabel, kIdLatLabel, kIdLonLabel, kIdIntervalLabel}) {
      Control(id)->setEnabled(false);
    }
  }
}

void MapViewDialog::Ok() {
  if (!lunarMode_) {
    HelpDialog::Ok();
    return;
  }
  // In lunar mode the interval is disabled, so an interval out of range
  // taken from the settings could not be corrected here and would keep the
  // dialog from ever closing with "Ok": it is not checked then, and is read
  // back from its text as every field is.
  if (!zoom_->CanClose() || !lat_->CanClose() || !lon_->CanClose()) return;
  // The record has to be written before accept() ends exec(), since RunMapViewDialog unpacks the
  // centre from it right after.
  TransferFromControls();
  QDialog::accept();
}

void MapViewDialog::CityChosen(int index) {
  // The index is used directly as the city number. Cities give decimal degrees and the fields take
  // packed ones, so 48.5 is converted to 48.30 before it is formatted.
  if (index < 0 || index >= cities_.CityCount()) return;
  lat_->setText(Q(astro::FormatAngle(astro::ToPacked(cities_.CityLatitude(index)))));
  lon_->setText(Q(astro::FormatAngle(astro::ToPacked(cities_.CityLongitude(index)))));
}

bool RunMapViewDialog(QWidget* parent, MapView& view, int currentProjection,
                      const CitySource& cities, bool lunarMode, std::uint32_t helpContext,
                      CityListFill fill) {
  // The centre is packed before the dialog is built on the record: 10.25 degrees becomes 10.15,
  // that is 10 degrees 15 minutes.
  view.centerLat = astro::ToPacked(view.centerLat);
  view.centerLon = astro::ToPacked(view.centerLon);
  view.projection = currentProjection;
  MapViewDialog dialog(parent, view, cities, lunarMode, helpContext, std::move(fill));
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Needed after Cancel too, because the packed values still stand in the record then: 10.15 left
  // there would be taken for decimal degrees instead of 10.25.
  view.centerLat = astro::FromPacked(view.centerLat);
  view.centerLon = astro::FromPacked(view.centerLon);
  return ok;
}

}  // namespace worldmap
