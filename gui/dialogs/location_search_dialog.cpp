/*
 * Asks for the place, start year, Delta-T and least obscuration of a search for central solar
 * eclipses at one location. The place fields come from PlaceEntryDialog, and the fields added here
 * are bound straight to the caller's record, which must therefore outlive the dialog. A change of
 * the start year refills the two Delta-T fields from the rule, and "Automatisch" decides whether
 * the user may edit them and whether Ok checks them. After "Ok", RequestOf turns the record into
 * the form the search takes.
 */
#include "gui/dialogs/location_search_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/astro/text_forms.h"
#include "gui/dialogs/eclipse_choice_dialog.h"
#include "gui/dialogs/map_view_dialog.h"
#include "platform/widgets/input_fields.h"

namespace eclipse {

namespace ls = location_dialog;

LocationSearchDialog::LocationSearchDialog(QWidget* parent, LocationSearchTransfer& transfer,
                                           const worldmap::CitySource& cities, CityListFill fill)
    : PlaceEntryDialog(parent, QStringLiteral("Suche zentrale Sonnenfinsternis"),
                       kLocationSearchHelpContext, transfer.latitude, transfer.longitude, cities,
                       std::move(fill)),
      deltaTRule_(transfer.deltaTRule) {
  setObjectName(QStringLiteral("DIALOG_13"));
  startYear_ =
      AddControl(new app::IntegerField(ls::kStartYear, 5, kMinStartYear, kMaxStartYear, this));
  FitToLength(startYear_);
  startYear_->Bind(&transfer.startYear);
  deltaTStart_ = AddControl(
      new app::RealField(ls::kDeltaTStart, 6, 0, -kMaxDeltaTSeconds, kMaxDeltaTSeconds, this));
  FitToLength(deltaTStart_);
  deltaTStart_->Bind(&transfer.deltaTStartSeconds);
  deltaTChange_ = AddControl(
      new app::RealField(ls::kDeltaTChange, 7, 1, -kMaxDeltaTChange, kMaxDeltaTChange, this));
  FitToLength(deltaTChange_);
  deltaTChange_->Bind(&transfer.deltaTChangePerYear);
  // The limits are percentages, so 0 asks for no minimum and 100 for full coverage.
  minObscuration_ = AddControl(new app::RealField(ls::kMinObscuration, 5, 1, 0.0, 100.0, this));
  FitToLength(minObscuration_);
  minObscuration_->Bind(&transfer.minObscuration);
  automatic_ = AddControl(
      new worldmap::FlagCheckBox(ls::kAutomatic, QStringLiteral("Automatisch"), this));
  automatic_->Bind(&transfer.automaticDeltaT);
  // clicked comes only from the user, not from setChecked, so code that sets the box must call
  // EnableDeltaTFields itself.
  connect(automatic_, &QCheckBox::clicked, this, [this] { Command(ls::kAutomatic); });
  connect(startYear_, &QLineEdit::textChanged, this, [this] { StartYearChanged(); });

  // The rows below are appended to the form layout that already holds the place fields.
  QFormLayout* rows = PlaceRows();
  rows->addRow(AddLabel(0, QStringLiteral("Start-Jahr:"), startYear_), startYear_);
  rows->addRow(AddLabel(0, QStringLiteral("minimaler Bedeckungsgrad [%]:"), minObscuration_),
               minObscuration_);
  auto* deltaT = new QGroupBox(this);
  auto* deltaTRows = new QFormLayout(deltaT);
  deltaTRows->addRow(automatic_);
  deltaTRows->addRow(AddLabel(0, QStringLiteral("Anfangswert [s]:"), deltaTStart_), deltaTStart_);
  deltaTRows->addRow(AddLabel(0, QStringLiteral("Änderung / Jahr [s]:"), deltaTChange_),
                     deltaTChange_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(rows);
  layout->addWidget(deltaT);
  layout->addLayout(AddOkCancelHelp(*this));
}

void LocationSearchDialog::SetupWindow() {
  PlaceEntryDialog::SetupWindow();
  // The dialog opens with the box checked, whatever flag the record holds. The two calls that
  // follow bring the Delta-T fields in line: locked, and showing the rule's values for the start
  // year.
  automatic_->setChecked(true);
  EnableDeltaTFields();
  StartYearChanged();
}

void LocationSearchDialog::StartYearChanged() {
  // Only years the field accepts: others would not fit the calendar's
  // 16-bit years.
  const std::optional<std::int32_t> year = app::ReadWholeInteger(startYear_->text());
  // While the year is only partly typed, such as a lone minus sign, the fields keep their previous
  // values.
  if (!year || *year < kMinStartYear || *year > kMaxStartYear) return;
  const DeltaTFields fields = DeltaTFieldsForYear(deltaTRule_, *year);
  // This happens with "Automatisch" off as well: a new valid year replaces Delta-T values typed
  // before.
  deltaTStart_->setText(ToQString(fields.startValue));
  deltaTChange_->setText(ToQString(fields.changePerYear));
}

void LocationSearchDialog::EnableDeltaTFields() {
  // The fields are locked but keep their texts, so switching "Automatisch" off lets the user start
  // from the rule's values.
  const bool typed = !automatic_->isChecked();
  deltaTStart_->setEnabled(typed);
  deltaTChange_->setEnabled(typed);
}

void LocationSearchDialog::Command(int id) {
  if (id == ls::kAutomatic) {
    EnableDeltaTFields();
  } else {
    PlaceEntryDialog::Command(id);
  }
}

void LocationSearchDialog::Ok() {
  // Typed Delta-T values do matter to the search, so the ordinary path with its full check is
  // used.
  if (!automatic_->isChecked()) {
    PlaceEntryDialog::Ok();
    return;
  }
  // With "Automatisch" the Delta-T fields only show the rule's values, which
  // lie outside their range for the earliest years (about 149 000 s in -5000):
  // they are not checked then, so that every start year can be searched.
  if (!lat_->CanClose() || !lon_->CanClose() || !startYear_->CanClose() ||
      !minObscuration_->CanClose()) {
    return;
  }
  // Reached only when the four checked fields have accepted their input; a refusal stops at the
  // first such field and leaves the dialog open.
  TransferFromControls();
  QDialog::accept();
}

LocationSearchRequest RequestOf(const LocationSearchTransfer& transfer) {
  LocationSearchRequest r;
  // The record keeps angles in the packed form of the input fields, so both are converted before
  // they go into the request.
  r.latitude = astro::FromPacked(transfer.latitude);
  r.longitude = astro::FromPacked(transfer.longitude);
  r.startYear = transfer.startYear;
  // Any nonzero flag counts as set. The two Delta-T values are passed on in either case, so the
  // user of the request has to look at this flag first.
  r.automaticDeltaT = transfer.automaticDeltaT != 0;
  r.deltaTStartSeconds = transfer.deltaTStartSeconds;
  r.deltaTChangePerYear = transfer.deltaTChangePerYear;
  r.minObscuration = transfer.minObscuration;
  return r;
}

}  // namespace eclipse
