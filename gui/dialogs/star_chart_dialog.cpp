/*
 * Builds the input form for the star chart: date, local time, place and Delta-T. The constructor
 * makes the fields, binds each to a member of the caller's transfer record and lays them out above
 * the usual buttons. No method is overridden here, so checking and copying the values is left to
 * the field classes and HelpDialog. The record must stay alive as long as the dialog.
 */
#include "gui/dialogs/star_chart_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/eclipse/dialog_ranges.h"
#include "gui/dialogs/eclipse_choice_dialog.h"
#include "gui/dialogs/place_dialog.h"
#include "platform/widgets/input_fields.h"

namespace views {

namespace sd = star_chart_dialog;

namespace {
constexpr int kDeltaTLength = 6;
}  // namespace

StarChartDialog::StarChartDialog(QWidget* parent, StarChartTransfer& transfer)
    : HelpDialog(parent, QStringLiteral("Darstellung der Sternkarte"), kStarChartHelpContext) {
  setObjectName(QStringLiteral("Dialog_14"));
  auto* date = AddControl(new app::DateField(sd::kDate, this));
  date->Bind(&transfer.date);
  eclipse::FitToLength(date);
  auto* time = AddControl(new app::TimeField(sd::kZoneTime, this));
  time->Bind(&transfer.packedZoneTime);
  eclipse::FitToLength(time);
  auto* lat = AddControl(new app::AngleField(sd::kLatitude, eclipse::kLatitudeLength, this));
  // Angles are packed, not decimal: 47.30 stands for 47 degrees 30 minutes, which is 47.5 degrees.
  lat->Bind(&transfer.packedLatitude);
  eclipse::FitToLength(lat);
  auto* lon = AddControl(new app::AngleField(sd::kLongitude, eclipse::kLongitudeLength, this));
  lon->Bind(&transfer.packedLongitude);
  eclipse::FitToLength(lon);
  // The range is symmetric about zero, so a negative difference can be entered too.
  auto* deltaT =
      AddControl(new app::RealField(sd::kDeltaT, kDeltaTLength, 0, -eclipse::kMaxDeltaTSeconds,
                                    eclipse::kMaxDeltaTSeconds, this));
  deltaT->Bind(&transfer.deltaTSeconds);
  eclipse::FitToLength(deltaT);

  auto* rows = new QFormLayout();
  rows->addRow(AddLabel(0, QStringLiteral("Datum:"), date), date);
  rows->addRow(AddLabel(0, QStringLiteral("Ortszeit:"), time), time);
  rows->addRow(AddLabel(0, QStringLiteral("geogr. Breite [°°.´´]:"), lat), lat);
  rows->addRow(AddLabel(0, QStringLiteral("geogr. Länge [°°.´´]:"), lon), lon);
  rows->addRow(AddLabel(0, QStringLiteral("Differenz ET-UT [s]:"), deltaT), deltaT);
  auto* layout = new QVBoxLayout(this);
  // The form has no parent until this call hands it to the dialog's layout, which then owns it.
  layout->addLayout(rows);
  layout->addLayout(eclipse::AddOkCancelHelp(*this));
}

}  // namespace views
