#include "eclipse/dialogs/progress_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/system.h"

namespace eclipse {

namespace {
// Room for the longest texts of the three fields ("-4000.12.31", "hh.mm.ss",
// "ringf-total").
constexpr const char* kWidestValue = "-00000.00.00";
}  // namespace

PathProgressDialog::PathProgressDialog(QWidget* parent)
    : Dialog(parent, QStringLiteral("Berechnung der Finsternis")) {
  setObjectName(QStringLiteral("Dialog_5"));
  setModal(false);
  auto* grid = new QGridLayout();
  const struct {
    int id;
    const char* label;
  } rows[] = {{kProgressDateControl, "Datum:"},
              {kProgressTimeControl, "Zeit:"},
              {kProgressTypeControl, "Phase:"}};
  int row = 0;
  for (const auto& r : rows) {
    auto* value = AddLabel(r.id, QString());
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QLatin1String(kWidestValue)));
    grid->addWidget(AddLabel(0, QString::fromUtf8(r.label)), row, 0);
    grid->addWidget(value, row, 1);
    ++row;
  }
  auto* stop = AddButton(kIdProgressStop, QStringLiteral("Abbrechen"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(stop, 0, Qt::AlignHCenter);
}

void PathProgressDialog::SetText(int control, const std::string& text) {
  if (auto* label = ControlAs<QLabel>(control)) label->setText(QString::fromStdString(text));
}

void PathProgressDialog::Pump() {
  platform::PumpMessages();
}

void PathProgressDialog::reject() {
  RequestStop();
}

void PathProgressDialog::Command(int id) {
  if (id == kIdProgressStop) {
    RequestStop();
    return;
  }
  Dialog::Command(id);
}

}  // namespace eclipse
