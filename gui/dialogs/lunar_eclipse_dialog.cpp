/*
 * Lets the user pick a lunar eclipse and turns it into the instant the map shows. Choosing a list
 * entry and stepping through the Saros cycle both lead to ShowContacts, which computes the
 * contacts, keeps them in contacts_ and writes texts and enabled states to the controls by id. A
 * contact button pressed later reads contacts_ and rewrites the date and time fields. After OK,
 * LunarViewOf computes the view from the transfer record.
 */
#include "gui/dialogs/lunar_eclipse_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/astro/text_forms.h"
#include "platform/widgets/input_fields.h"

namespace eclipse {

namespace {

namespace ld = lunar_dialog;

constexpr int kContactButtons[] = {ld::kPartialBegin, ld::kTotalBegin, ld::kTotalEnd,
                                   ld::kPartialEnd};

}  // namespace

LunarEclipseDialog::LunarEclipseDialog(QWidget* parent, LunarEclipseTransfer& transfer,
                                       const EclipseList& lunarList, LocalState& state,
                                       EclipseSearchRunner search)
    : EclipseChoiceDialog(parent, QStringLiteral("Sichtbarkeitsgebiet einer Mondfinsternis"),
                          kLunarEclipseHelpContext, lunarList, false, std::move(search),
                          {ld::kList, ld::kWeekday, kIdLunarSearch}),
      state_(state) {
  setObjectName(QStringLiteral("DIALOG_6"));
  dateField_->Bind(&transfer.date);
  timeField_->Bind(&transfer.packedTime);
  deltaT_ = AddControl(
      new app::RealField(ld::kDeltaT, 6, 0, -kMaxDeltaTSeconds, kMaxDeltaTSeconds, this));
  FitToLength(deltaT_);
  deltaT_->Bind(&transfer.deltaTSeconds);

  auto* fields = new QGridLayout();
  fields->addWidget(AddLabel(0, QStringLiteral("Datum:"), dateField_), 0, 0);
  fields->addWidget(dateField_, 0, 1);
  fields->addWidget(weekday_, 0, 2);
  fields->addWidget(AddLabel(0, QStringLiteral("Zeit (UT):"), timeField_), 1, 0);
  fields->addWidget(timeField_, 1, 1);
  fields->addWidget(AddLabel(0, QStringLiteral("Differenz ET-UT [s]:"), deltaT_), 2, 0);
  fields->addWidget(deltaT_, 2, 1);

  // The contacts: rows "partiell:" and "total:", columns begin and end; the
  // label above the end of totality says "Maximum:" when the button shows
  // the greatest eclipse instead.
  auto* contacts = new QGridLayout();
  contacts->addWidget(new QLabel(QStringLiteral("Beginn:"), this), 0, 1);
  contacts->addWidget(new QLabel(QStringLiteral("Ende:"), this), 0, 2);
  contacts->addWidget(new QLabel(QStringLiteral("partiell:"), this), 1, 0);
  contacts->addWidget(AddButton(ld::kPartialBegin, QString()), 1, 1);
  contacts->addWidget(AddButton(ld::kPartialEnd, QString()), 1, 2);
  contacts->addWidget(AddLabel(ld::kTotalEndLabel, QStringLiteral("Ende:")), 2, 2);
  contacts->addWidget(new QLabel(QStringLiteral("total:"), this), 3, 0);
  contacts->addWidget(AddButton(ld::kTotalBegin, QString()), 3, 1);
  contacts->addWidget(AddButton(ld::kTotalEnd, QString()), 3, 2);
  // Qt makes push buttons in a dialog auto-default, so Enter could press a contact button; that is
  // switched off here. The captions are still empty, so the minimum width is taken from a long
  // text plus two average characters.
  for (int id : kContactButtons) {
    auto* b = ControlAs<QPushButton>(id);
    b->setAutoDefault(false);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("keine Totalität")) +
                       2 * b->fontMetrics().averageCharWidth());
  }

  LayOut({fields, contacts}, QStringLiteral("Im gleichen Saros Zyklus"));
}

void LunarEclipseDialog::SetupWindow() {
  EclipseChoiceDialog::SetupWindow();
  FillList();
  astro::CalendarDate date{0, 0, 0};
  astro::ParseDate(dateField_->text().toStdString(), date);
  SelectNearest(date);
}

void LunarEclipseDialog::OnSelection(const EclipseEntry& entry) {
  // An entry holds its time a hundred times larger than the h.mmss form ShowContacts takes: 1834
  // becomes 18.34, that is 18 h 34 min. The divisor is 100.0 so that the minutes survive even if
  // the time is an integer.
  ShowContacts({entry.day, entry.month, entry.year}, entry.time / 100.0);
}

void LunarEclipseDialog::OnSarosStep(const SarosTarget& target) {
  ShowContacts(target.date, target.packedTime);
}

void LunarEclipseDialog::ShowContacts(const astro::CalendarDate& date, double packedTime) {
  const LunarDialogContent c = ComputeLunarContacts(state_, date, packedTime);
  // Kept for Command, so that the buttons act on the same contacts whose texts are shown.
  contacts_ = c.contacts;
  // One id may name an edit field, a button or a label, so the type is found by casting. A control
  // of another type is skipped.
  for (const auto& [id, text] : c.texts) {
    QWidget* w = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(ToQString(text));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setText(ToQString(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(ToQString(text));
    }
  }
  for (const auto& [id, enabled] : c.enabled) Control(id)->setEnabled(enabled);
}

void LunarEclipseDialog::Command(int id) {
  // Contact buttons are handled here and not passed to the base class. Delta-T is read at the
  // moment of the press, so after a change of that field the same button can give another instant.
  // A contact without an instant leaves date and time as they are.
  for (int button : kContactButtons) {
    if (id != button) continue;
    const std::optional<ContactInstant> at = ContactButtonInstant(contacts_, id, deltaT_->Value());
    if (at) {
      dateField_->setText(ToQString(at->dateText));
      timeField_->setText(ToQString(at->timeText));
    }
    return;
  }
  EclipseChoiceDialog::Command(id);
}

LunarView LunarViewOf(LocalState& state, const LunarEclipseTransfer& transfer) {
  // The packed time is turned into decimal hours here, 21.30 into 21.5.
  return ComputeLunarView(state, transfer.date, astro::FromPacked(transfer.packedTime),
                          transfer.deltaTSeconds);
}

}  // namespace eclipse
