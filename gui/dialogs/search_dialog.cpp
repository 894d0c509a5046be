/*
 * Asks for a start year and a number of years and runs the eclipse search with them.
 * RunSearchDialogOn copies the proposed values into a local SearchRequest, the dialog's two fields
 * are bound to that record, and after "Ok" the search takes its span from it. The caller's
 * variables are therefore not touched while the dialog is open.
 */
#include "gui/dialogs/search_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/system.h"
#include "platform/widgets/input_fields.h"

namespace eclipse {

namespace {
// Five characters hold the sign and four digits of -4000.
constexpr int kStartYearLength = 5;
constexpr int kYearsLength = 4;
}  // namespace

SearchDialog::SearchDialog(QWidget* parent, SearchRequest& request)
    : HelpDialog(parent, QStringLiteral("Suche Finsternisse"), kSearchHelpContext) {
  setObjectName(QStringLiteral("Dialog_3"));
  auto* start = AddControl(new app::IntegerField(kIdSearchStartYear, kStartYearLength,
                                                 kSearchStartYearMin, kSearchStartYearMax, this));
  start->Bind(&request.startYear);
  auto* years = AddControl(
      new app::IntegerField(kIdSearchYears, kYearsLength, kSearchYearsMin, kSearchYearsMax, this));
  years->Bind(&request.years);

  auto* fields = new QGridLayout();
  fields->addWidget(AddLabel(0, QStringLiteral("Start-Jahr:"), start), 0, 0);
  fields->addWidget(start, 0, 1);
  fields->addWidget(AddLabel(0, QStringLiteral("Anzahl Jahre:"), years), 1, 0);
  fields->addWidget(years, 1, 1);

  auto* buttons = new QHBoxLayout();
  buttons->addWidget(AddButton(app::kIdOk, QStringLiteral("Ok")));
  buttons->addWidget(AddButton(app::kIdCancel, QStringLiteral("Abbruch")));
  buttons->addWidget(AddButton(app::kIdHelp, QStringLiteral("Hilfe")));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool RunSearchDialogOn(QWidget* parent, bool lunar, int startYear, std::int16_t& searchYears,
                       EclipseList& list) {
  // Declared before the dialog, so the record outlives the fields bound to it.
  SearchRequest request{startYear, searchYears};
  SearchDialog dialog(parent, request);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The field's upper limit of 2000 fits 16 bits. The start year is not handed back to the caller.
  searchYears = static_cast<std::int16_t>(request.years);
  platform::WaitCursor wait;
  // The second argument is a year, not a count: 2000 with 5 years passes 2000 and 2005.
  SearchEclipses(request.startYear, request.startYear + request.years, lunar, list);
  return true;
}

}  // namespace eclipse
