/*
 * Takes a place as typed coordinates or from a list of cities. PlaceEntryDialog creates the bound
 * fields and the list, fills the list at set-up and copies a chosen city into the field texts.
 * PlaceDialog adds the layout and buttons and records whether CONTROL was held on confirming.
 */
#include "gui/dialogs/place_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/astro/text_forms.h"
#include "gui/dialogs/eclipse_choice_dialog.h"
#include "platform/widgets/input_fields.h"

namespace eclipse {

namespace pd = place_dialog;

namespace {
// The city list shows about this many characters of a name.
constexpr int kCityNameColumns = 20;
}  // namespace

CityListFill FillAllCities(const worldmap::CitySource& cities) {
  // The returned function refers to the cities and does not copy them, so they must outlive it. It
  // begins at the present count, so a second call adds no duplicates.
  return [&cities](QComboBox* list) {
    for (int k = list->count(); k < cities.CityCount(); ++k) {
      list->addItem(ToQString(cities.CityName(k)));
    }
  };
}

PlaceEntryDialog::PlaceEntryDialog(QWidget* parent, const QString& caption,
                                   std::uint32_t helpContext, double& latitude, double& longitude,
                                   const worldmap::CitySource& cities, CityListFill fill)
    : HelpDialog(parent, caption, helpContext),
      cities_(cities),
      fill_(fill ? std::move(fill) : FillAllCities(cities)) {
  lat_ = AddControl(new app::AngleField(pd::kLatitude, kLatitudeLength, this));
  FitToLength(lat_);
  lat_->Bind(&latitude);
  lon_ = AddControl(new app::AngleField(pd::kLongitude, kLongitudeLength, this));
  FitToLength(lon_);
  lon_->Bind(&longitude);
  cityList_ = new QComboBox(this);
  AddWidget(pd::kCityList, cityList_);
  cityList_->setMinimumContentsLength(kCityNameColumns);
  // No city is chosen until the user picks one: with a placeholder the list
  // does not select its first name as it is filled. A blank, as no text is
  // shown there.
  cityList_->setPlaceholderText(QStringLiteral(" "));
  // The rows are created without a parent layout. The derived dialog has to put PlaceRows() into
  // its own layout, as PlaceDialog does.
  rows_ = new QFormLayout();
  rows_->addRow(AddLabel(0, QStringLiteral("Stadt auswählen:"), cityList_), cityList_);
  rows_->addRow(AddLabel(0, QStringLiteral("geographische Breite [°°.´´] :"), lat_), lat_);
  rows_->addRow(AddLabel(0, QStringLiteral("geographische Länge [°°.´´] :"), lon_), lon_);
  connect(cityList_, qOverload<int>(&QComboBox::activated), this, &PlaceEntryDialog::CityChosen);
}

void PlaceEntryDialog::SetupWindow() {
  HelpDialog::SetupWindow();
  const bool haveCities = cities_.CityCount() > 0;
  cityList_->setEnabled(haveCities);
  if (haveCities) fill_(cityList_);
}

void PlaceEntryDialog::CityChosen(int index) {
  // List index and city number are the same, so a fill function must keep the order of the cities
  // and add no other entries. The decimal degrees are packed for the fields, 11.75 to 11.45.
  if (index < 0 || index >= cities_.CityCount()) return;
  lat_->setText(ToQString(astro::FormatAngle(astro::ToPacked(cities_.CityLatitude(index)))));
  lon_->setText(ToQString(astro::FormatAngle(astro::ToPacked(cities_.CityLongitude(index)))));
}

PlaceDialog::PlaceDialog(QWidget* parent, PlaceTransfer& transfer,
                         const worldmap::CitySource& cities, CityListFill fill)
    : PlaceEntryDialog(parent, QStringLiteral("Genaue geographische Koordinaten"),
                       kPlaceDialogHelpContext, transfer.latitude, transfer.longitude, cities,
                       std::move(fill)),
      transfer_(transfer) {
  setObjectName(QStringLiteral("DIALOG_15"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(PlaceRows());
  layout->addLayout(AddOkCancelHelp(*this));
}

void PlaceDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers().testFlag(Qt::ControlModifier)) {
    // Goes through the same command as the button, and returns so that the base class does not
    // handle the key again.
    Command(app::kIdOk);
    return;
  }
  PlaceEntryDialog::keyPressEvent(event);
}

void PlaceDialog::Ok() {
  // Read at the moment of confirming, as the key state is asked then.
  transfer_.controlHeld = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
  // The base class comes last, so the flag is already in the record when the dialog closes. If a
  // field refuses its text, the next attempt sets the flag anew.
  PlaceEntryDialog::Ok();
}

}  // namespace eclipse
