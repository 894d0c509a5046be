/*
 * Lets the user pick one solar eclipse, or type a date and time, and set how its visibility is
 * computed. The list, date, time and weekday widgets come from EclipseChoiceDialog; this class
 * adds step, Delta-T and the partial phases switch. A chosen entry arrives in OnSelection, which
 * fills the date and time and proposes a Delta-T from the rule. After "Ok", ChoiceOf converts the
 * transfer record into plain hours for the computation.
 */
#include "gui/dialogs/solar_eclipse_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>

#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "gui/dialogs/map_view_dialog.h"
#include "platform/message_box.h"
#include "platform/widgets/input_fields.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

namespace sd = solar_dialog;

constexpr int kStringPartialWarning = 1040;
constexpr int kStringWarning = 1041;

QString Str(int id) {
  return ToQString(res::LoadString(id));
}

}  // namespace

SolarEclipseDialog::SolarEclipseDialog(QWidget* parent, SolarEclipseTransfer& transfer,
                                       const EclipseList& solarList, EclipseSearchRunner search)
    : EclipseChoiceDialog(parent,
                          QStringLiteral("Berechnung des Sichtbarkeitsgebiets einer "
                                         "Sonnenfinsternis"),
                          kSolarEclipseHelpContext, solarList, true, std::move(search),
                          {sd::kList, sd::kWeekday, sd::kSearch}),
      solarList_(solarList),
      deltaTRule_(transfer.deltaTRule) {
  setObjectName(QStringLiteral("DIALOG_2"));
  // The base class has already created the date and time fields; only their binding to this record
  // is done here.
  dateField_->Bind(&transfer.date);
  timeField_->Bind(&transfer.packedTime);
  auto* step = AddControl(
      new app::RealField(sd::kStep, 6, 2, kMinStepMinutes, kMaxStepMinutes, this));
  FitToLength(step);
  step->Bind(&transfer.stepMinutes);
  deltaT_ = AddControl(
      new app::RealField(sd::kDeltaT, 7, 0, -kMaxDeltaTSeconds, kMaxDeltaTSeconds, this));
  FitToLength(deltaT_);
  deltaT_->Bind(&transfer.deltaTSeconds);
  partial_ = AddControl(new worldmap::FlagCheckBox(
      sd::kPartialPhases, QStringLiteral("Partialphasen berechnen"), this));
  partial_->Bind(&transfer.partialPhases);

  auto* fields = new QFormLayout();
  fields->addRow(AddLabel(0, QStringLiteral("Datum:"), dateField_), dateField_);
  fields->addRow(QString(), weekday_);
  fields->addRow(AddLabel(0, QStringLiteral("Zeit (ET):"), timeField_), timeField_);
  fields->addRow(AddLabel(0, QStringLiteral("Schrittweite [min]:"), step), step);
  fields->addRow(AddLabel(0, QStringLiteral("Differenz ET-UT [s]:"), deltaT_), deltaT_);
  fields->addRow(partial_);

  LayOut({fields}, QStringLiteral("Im gleichen Saroszyklus"));
}

void SolarEclipseDialog::SetupWindow() {
  EclipseChoiceDialog::SetupWindow();
  // The dialog opens with the Delta-T it was given, not that of the
  // eclipse selected below.
  const double deltaT = deltaT_->Value();
  // The rows must exist before SelectNearest can look for the eclipse closest to the date in the
  // field.
  FillList();
  astro::CalendarDate date{0, 0, 0};
  astro::ParseDate(dateField_->text().toStdString(), date);
  SelectNearest(date);
  // Must come last: selecting an eclipse puts the rule's value into this field, and the saved one
  // replaces it again.
  deltaT_->setText(ToQString(astro::RemoveBlanks(astro::RealToText(deltaT, 7, 1))));
}

// The entry's time holds hours and minutes as one number: 1230 divided by 100 gives the packed
// 12.30, which the time field shows. FromPacked makes 12.5 hours of it for the rule, which needs
// real fractions of an hour.
void SolarEclipseDialog::OnSelection(const EclipseEntry& entry) {
  const astro::CalendarDate date{entry.day, entry.month, entry.year};
  const double packed = entry.time / 100.0;
  dateField_->setText(ToQString(astro::FormatDate(date)));
  timeField_->setText(ToQString(astro::RealToText(packed, 5, 2)));
  const double deltaT = deltaTRule_(astro::CenturiesFromDate(date, astro::FromPacked(packed)));
  deltaT_->setText(ToQString(astro::RemoveBlanks(astro::RealToText(deltaT, 6, 1))));
}

void SolarEclipseDialog::OnSarosStep(const SarosTarget& target) {
  // A step to a date that has no entry in the list changes none of the fields here.
  if (target.entry) OnSelection(solarList_[*target.entry]);
}

void SolarEclipseDialog::Ok() {
  // A partial eclipse without its partial phases would show nothing on the
  // map. Without a selected entry (after "Suchen..." or a typed-in date)
  // there is no kind to judge, and nothing is asked.
  const std::optional<std::size_t> selected = SelectedEntry();
  if (!partial_->isChecked() && selected && !HasUmbralPhase(solarList_[*selected])) {
    const int answer = platform::MessageBox(this, Str(kStringPartialWarning), Str(kStringWarning),
                                            platform::MB_OKCANCEL);
    // Returning before the base class's Ok keeps the dialog open, so the user can still check the
    // box or choose another eclipse.
    if (answer == platform::IDCANCEL) return;
  }
  EclipseChoiceDialog::Ok();
}

// Changes the units on the way: a packed time of 15.30 becomes 15.5 hours, and a Delta-T of 72
// seconds becomes 0.02 hours. The step stays in minutes.
SolarEclipseChoice ChoiceOf(const SolarEclipseTransfer& transfer) {
  return {transfer.date, astro::FromPacked(transfer.packedTime), transfer.stepMinutes,
          transfer.deltaTSeconds / 3600.0, transfer.partialPhases != 0};
}

}  // namespace eclipse
