#include "map/map_view_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "astro/text_forms.h"
#include "astro/text_utils.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "resources/strings/string_table.h"

namespace worldmap {

namespace {

// Validation ranges and widths of the fields.
constexpr double kZoomMin = 0.0;
constexpr double kZoomMax = 4.0;
constexpr int kZoomWidth = 6;
constexpr int kZoomDecimals = 2;
constexpr int kIntervalMin = 1;
constexpr int kIntervalMax = 60;
constexpr int kIntervalWidth = 3;
constexpr int kAngleLength = 10;

QString Str(int id) { return QString::fromStdString(res::LoadString(id)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The whole text as a number (decimal point, exponent allowed).
bool ReadReal(const QString& text, double& value) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) return false;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return end != nullptr && *end == '\0' && std::isfinite(value);
}

bool ReadInteger(const QString& text, long& value) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(s.c_str(), &end, 10);
  return end != nullptr && *end == '\0' && errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

// Packed angle of a field: a leading "-" counts as the sign.
double AngleValue(const QString& text) {
  std::string s = text.toStdString();
  bool negative = false;
  if (!s.empty() && s[0] == '-') {
    negative = true;
    s[0] = ' ';
  }
  const double v = astro::ParsePackedAngle(s);
  return negative ? -v : v;
}

}  // namespace

LazyCityCombo::LazyCityCombo(const CitySource& cities, QWidget* parent) : QComboBox(parent), cities_(cities) {}

void LazyCityCombo::FillNames() {
  for (int k = count(); k < cities_.CityCount(); ++k) addItem(Q(cities_.CityName(k)));
}

void LazyCityCombo::showPopup() {
  FillNames();
  QComboBox::showPopup();
}

void LazyCityCombo::focusInEvent(QFocusEvent* event) {
  FillNames();
  QComboBox::focusInEvent(event);
}

MapViewDialog::MapViewDialog(QWidget* parent, MapView& transfer, const CitySource& cities, bool lunarMode,
                             std::uint32_t helpContext)
    : QDialog(parent), transfer_(transfer), cities_(cities), helpContext_(helpContext) {
  setObjectName(QStringLiteral("Dialog_1"));
  setWindowTitle(QStringLiteral("Ansicht der Erdkarte ändern"));
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  top->addLayout(form);

  zoom_ = new QComboBox(this);
  zoom_->setEditable(true);
  zoom_->addItems({"0.0", "2.0", "2.5", "3.0", "4.0"});
  zoom_->lineEdit()->setMaxLength(kZoomWidth);
  controls_[kIdZoom] = zoom_;
  form->addRow(QStringLiteral("Zoom Faktor:"), zoom_);

  auto* group = new QGroupBox(QStringLiteral("Bildmitte"), this);
  controls_[kIdCenterGroup] = group;
  auto* groupForm = new QFormLayout(group);
  cityList_ = new LazyCityCombo(cities, group);
  controls_[kIdCityList] = cityList_;
  auto* cityLabel = new QLabel(QStringLiteral("Stadt auswählen:"), group);
  controls_[kIdCityLabel] = cityLabel;
  groupForm->addRow(cityLabel, cityList_);
  lat_ = new QLineEdit(group);
  lat_->setMaxLength(kAngleLength);
  controls_[kIdCenterLat] = lat_;
  auto* latLabel = new QLabel(QStringLiteral("geogr. Breite:"), group);
  controls_[kIdLatLabel] = latLabel;
  groupForm->addRow(latLabel, lat_);
  lon_ = new QLineEdit(group);
  lon_->setMaxLength(kAngleLength);
  controls_[kIdCenterLon] = lon_;
  auto* lonLabel = new QLabel(QStringLiteral("geogr. Länge:"), group);
  controls_[kIdLonLabel] = lonLabel;
  groupForm->addRow(lonLabel, lon_);
  top->addWidget(group);

  const struct {
    int id;
    const char* text;
  } boxes[] = {{kIdShowGrid, "Gradnetz zeichnen"},
               {kIdShowCentralLine, "Zentrallinie zeichnen"},
               {kIdShowUmbra, "Zeichne Kernschatten"},
               {kIdShowPenumbra, "Zeichne Halbschatten"}};
  for (const auto& b : boxes) {
    auto* c = new QCheckBox(QString::fromUtf8(b.text), this);
    checks_[b.id] = c;
    controls_[b.id] = c;
    top->addWidget(c);
  }

  auto* intervalForm = new QFormLayout;
  interval_ = new QComboBox(this);
  interval_->setEditable(true);
  interval_->addItems({"1", "3", "5", "10", "20"});
  interval_->lineEdit()->setMaxLength(kIntervalWidth);
  controls_[kIdInterval] = interval_;
  auto* intervalLabel = new QLabel(QStringLiteral("Intervall [min]:"), this);
  controls_[kIdIntervalLabel] = intervalLabel;
  intervalForm->addRow(intervalLabel, interval_);
  top->addLayout(intervalForm);

  auto* showCities = new QCheckBox(QStringLiteral("Städte einzeichnen"), this);
  checks_[kIdShowCities] = showCities;
  controls_[kIdShowCities] = showCities;
  top->addWidget(showCities);

  auto* projForm = new QFormLayout;
  projection_ = new QComboBox(this);
  projection_->addItems({Str(1300), Str(1301), Str(1302)});
  controls_[kIdProjection] = projection_;
  projForm->addRow(QStringLiteral("Projektion (Darstellung d. Erdkarte):"), projection_);
  top->addLayout(projForm);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  controls_[kIdHelp] = buttons->button(QDialogButtonBox::Help);
  top->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &MapViewDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &MapViewDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { platform::ShowHelp(helpContext_); });
  connect(cityList_, qOverload<int>(&QComboBox::activated), this, &MapViewDialog::CityChosen);

  const bool haveCities = cities_.CityCount() > 0;
  cityList_->setEnabled(haveCities);
  showCities->setEnabled(haveCities);
  if (lunarMode) {
    for (int id : {kIdShowCentralLine, kIdShowUmbra, kIdShowPenumbra, kIdInterval, kIdCityList, kIdCenterLat,
                   kIdCenterLon, kIdCenterGroup, kIdCityLabel, kIdLatLabel, kIdLonLabel, kIdIntervalLabel}) {
      controls_[id]->setEnabled(false);
    }
  }
  TransferToControls();
}

QWidget* MapViewDialog::Control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void MapViewDialog::TransferToControls() {
  zoom_->setEditText(Q(astro::RemoveBlanks(astro::RealToText(transfer_.zoom, kZoomWidth, kZoomDecimals))));
  lat_->setText(Q(astro::FormatAngle(transfer_.centerLat)));
  lon_->setText(Q(astro::FormatAngle(transfer_.centerLon)));
  checks_[kIdShowGrid]->setChecked(transfer_.showGrid != 0);
  checks_[kIdShowCentralLine]->setChecked(transfer_.showCentralLine != 0);
  checks_[kIdShowUmbra]->setChecked(transfer_.showUmbra != 0);
  checks_[kIdShowPenumbra]->setChecked(transfer_.showPenumbra != 0);
  interval_->setEditText(Q(astro::RemoveBlanks(astro::IntToText(transfer_.interval, kIntervalWidth))));
  checks_[kIdShowCities]->setChecked(transfer_.showCities != 0);
  projection_->setCurrentIndex(std::clamp(transfer_.projection, 0, 2));
}

void MapViewDialog::TransferFromControls() {
  double zoom = 0.0;
  transfer_.zoom = ReadReal(zoom_->currentText(), zoom) ? zoom : 0.0;
  transfer_.centerLat = AngleValue(lat_->text());
  transfer_.centerLon = AngleValue(lon_->text());
  transfer_.showGrid = checks_[kIdShowGrid]->isChecked() ? 1 : 0;
  transfer_.showCentralLine = checks_[kIdShowCentralLine]->isChecked() ? 1 : 0;
  transfer_.showUmbra = checks_[kIdShowUmbra]->isChecked() ? 1 : 0;
  transfer_.showPenumbra = checks_[kIdShowPenumbra]->isChecked() ? 1 : 0;
  long interval = 0;
  transfer_.interval = ReadInteger(interval_->currentText(), interval) ? static_cast<std::int32_t>(interval) : 0;
  transfer_.showCities = checks_[kIdShowCities]->isChecked() ? 1 : 0;
  transfer_.projection = projection_->currentIndex();
}

void MapViewDialog::Refuse(QLineEdit* field, const QString& text) {
  platform::MessageBox(field, text, Str(1035), platform::MB_OK | platform::MB_ICONEXCLAMATION);
  field->setSelection(0, 32767);
  field->setFocus();
}

bool MapViewDialog::CheckZoom() {
  if (!zoom_->isEnabled()) return true;
  double v = 0.0;
  if (ReadReal(zoom_->currentText(), v) && v >= kZoomMin && v <= kZoomMax) return true;
  Refuse(zoom_->lineEdit(), Str(1036) + Q(astro::RealToText(kZoomMin, kZoomWidth, kZoomDecimals)) + Str(1037) +
                                Q(astro::RealToText(kZoomMax, kZoomWidth, kZoomDecimals)) + Str(1038));
  return false;
}

bool MapViewDialog::CheckInterval() {
  if (interval_->isHidden()) return true;
  long v = 0;
  if (ReadInteger(interval_->currentText(), v) && v >= kIntervalMin && v <= kIntervalMax) return true;
  Refuse(interval_->lineEdit(), Str(1036) + Q(astro::IntToText(kIntervalMin, kIntervalWidth)) + Str(1037) +
                                    Q(astro::IntToText(kIntervalMax, kIntervalWidth)) + Str(1038));
  return false;
}

bool MapViewDialog::CheckAngle(int id) {
  auto* field = static_cast<QLineEdit*>(controls_[id]);
  if (!field->isEnabled()) return true;
  const double v = std::fabs(AngleValue(field->text()));
  if (static_cast<int>((v - std::trunc(v)) * 100.1) < 60) return true;
  QString shown = field->text();
  if (shown.startsWith(QLatin1Char('-'))) shown[0] = QLatin1Char(' ');
  Refuse(field, Str(1049) + shown);
  return false;
}

bool MapViewDialog::TryAccept() {
  // In the order the dialog creates its controls.
  if (!CheckZoom() || !CheckAngle(kIdCenterLat) || !CheckAngle(kIdCenterLon) || !CheckInterval()) return false;
  TransferFromControls();
  return true;
}

void MapViewDialog::accept() {
  if (TryAccept()) QDialog::accept();
}

void MapViewDialog::CityChosen(int index) {
  if (index < 0 || index >= cities_.CityCount()) return;
  lat_->setText(Q(astro::FormatAngle(astro::ToPacked(cities_.CityLatitude(index)))));
  lon_->setText(Q(astro::FormatAngle(astro::ToPacked(cities_.CityLongitude(index)))));
}

bool RunMapViewDialog(QWidget* parent, MapView& view, int currentProjection, const CitySource& cities,
                      bool lunarMode, std::uint32_t helpContext) {
  view.centerLat = astro::ToPacked(view.centerLat);
  view.centerLon = astro::ToPacked(view.centerLon);
  view.projection = currentProjection;
  MapViewDialog dialog(parent, view, cities, lunarMode, helpContext);
  const bool ok = dialog.exec() == QDialog::Accepted;
  view.centerLat = astro::FromPacked(view.centerLat);
  view.centerLon = astro::FromPacked(view.centerLon);
  return ok;
}

}  // namespace worldmap
