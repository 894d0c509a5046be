/*
 * Builds the form that sets the start values of a local eclipse view and hands them back only on a
 * valid "Ok". Controls are bound to edit_, a copy of the caller's record, so cancelling leaves
 * that record as it was. The two radio buttons have no binding: SetupWindow derives their state
 * from the copy, and Ok writes it back by hand before the whole copy is assigned to the caller's
 * record.
 */
#include "gui/dialogs/course_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/eclipse/dialog_ranges.h"
#include "gui/dialogs/eclipse_choice_dialog.h"
#include "gui/dialogs/place_dialog.h"
#include "platform/widgets/input_fields.h"

namespace eclipse {

namespace cd = course_dialog;

// The solar flag only picks the help context; fields and limits are the same for both kinds of
// eclipse. The dialog keeps a reference to transfer, so the record must outlive it.
CourseDialog::CourseDialog(QWidget* parent, CourseTransfer& transfer, bool solar)
    : HelpDialog(parent, QStringLiteral("Ansicht einer Finsternis"),
                 solar ? kSolarViewHelpContext : kLunarViewHelpContext),
      transfer_(transfer),
      edit_(transfer) {
  setObjectName(QStringLiteral("DIALOG_8"));
  auto* date = AddControl(new app::DateField(cd::kDate, this));
  date->Bind(&edit_.date);
  auto* time = AddControl(new app::TimeField(cd::kLocalTime, this));
  time->Bind(&edit_.packedTime);
  auto* lat = AddControl(new app::AngleField(cd::kLatitude, kLatitudeLength, this));
  lat->Bind(&edit_.packedLatitude);
  auto* lon = AddControl(new app::AngleField(cd::kLongitude, kLongitudeLength, this));
  lon->Bind(&edit_.packedLongitude);
  // The lower limit of 0.01 keeps the step above zero and is also the smallest step that two
  // decimals can express.
  auto* step = AddControl(
      new app::RealField(cd::kStep, 5, 2, kViewStepMinMinutes, kViewStepMaxMinutes, this));
  step->Bind(&edit_.stepMinutes);
  auto* deltaT = AddControl(new app::RealField(cd::kDeltaT, 6, 0, -kMaxDeltaTSeconds,
                                               kMaxDeltaTSeconds, this));
  deltaT->Bind(&edit_.deltaTSeconds);
  auto* refresh = AddControl(
      new app::IntegerField(cd::kRefresh, 5, kViewRefreshMinMs, kViewRefreshMaxMs, this));
  refresh->Bind(&edit_.refresh);
  // The casts give the braced list one common element type; the fields are of different classes
  // and the loop could not deduce one.
  for (QLineEdit* field : {static_cast<QLineEdit*>(date), static_cast<QLineEdit*>(time),
                           static_cast<QLineEdit*>(lat), static_cast<QLineEdit*>(lon),
                           static_cast<QLineEdit*>(step), static_cast<QLineEdit*>(deltaT),
                           static_cast<QLineEdit*>(refresh)}) {
    FitToLength(field);
  }

  auto* rows = new QFormLayout();
  rows->addRow(AddLabel(0, QStringLiteral("Datum:"), date), date);
  rows->addRow(AddLabel(0, QStringLiteral("Ortszeit:"), time), time);
  rows->addRow(AddLabel(0, QStringLiteral("geogr. Breite [°°.´´]:"), lat), lat);
  rows->addRow(AddLabel(0, QStringLiteral("geogr. Länge [°°.´´]:"), lon), lon);
  rows->addRow(AddLabel(0, QStringLiteral("Schrittweite (min):"), step), step);
  rows->addRow(AddLabel(0, QStringLiteral("Differenz ET-UT [s]:"), deltaT), deltaT);
  rows->addRow(AddLabel(0, QStringLiteral("Aktualisierungszeit [ms]:"), refresh), refresh);

  auto* group = new QGroupBox(QStringLiteral("Koordinatensystem"), this);
  // Both buttons have the group box as parent. Qt makes radio buttons with the same parent
  // exclusive, so checking one clears the other.
  horizontal_ = new QRadioButton(QStringLiteral("Horizontal"), group);
  equatorial_ = new QRadioButton(QStringLiteral("Äquatorial"), group);
  AddWidget(cd::kHorizontal, horizontal_);
  AddWidget(cd::kEquatorial, equatorial_);
  auto* radios = new QVBoxLayout(group);
  radios->addWidget(horizontal_);
  radios->addWidget(equatorial_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(rows);
  layout->addWidget(group);
  layout->addLayout(AddOkCancelHelp(*this));
}

void CourseDialog::SetupWindow() {
  HelpDialog::SetupWindow();
  // Exactly one orientation: "Horizontal" unless the record asks for
  // "Äquatorial" alone.
  const bool equatorial = edit_.equatorial == 1 && edit_.horizontal != 1;
  // With horizontal/equatorial flags of 0/1 "Äquatorial" is checked; 1/0, 1/1 and 0/0 all give
  // "Horizontal".
  equatorial_->setChecked(equatorial);
  horizontal_->setChecked(!equatorial);
}

void CourseDialog::Ok() {
  // A refused check returns before anything is copied, so the dialog stays open and the caller's
  // record is unchanged.
  if (!CanCloseAll()) return;
  TransferFromControls();
  // Exactly one of the two flags leaves here as 1, even if the record came in with both or neither
  // set.
  edit_.horizontal = horizontal_->isChecked() ? 1 : 0;
  edit_.equatorial = equatorial_->isChecked() ? 1 : 0;
  transfer_ = edit_;
  QDialog::accept();
}

}  // namespace eclipse
