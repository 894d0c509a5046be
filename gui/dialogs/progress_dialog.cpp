/*
 * Shows date, time and phase of a running path computation and takes the user's wish to stop it.
 * The computation drives the dialog through PathProgress: SetText writes a value by control id,
 * Pump lets waiting clicks and key presses arrive, and StopRequested is then read. Stopping only
 * sets a flag, so the computation ends itself at a point of its own choosing.
 */
#include "gui/dialogs/progress_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/system.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

constexpr int kStringTotal = 1001;
constexpr int kStringAnnular = 1002;
constexpr int kStringNonCentral = 1003;
constexpr int kStringNoEclipse = 1022;

// Room for the longest texts the path computation writes: a date of a
// negative year and the phase texts ("Keine Finsternis", "ringförmig" with the non-central mark).
int ValueWidth(const QFontMetrics& metrics) {
  // The mark is appended to both phase texts before measuring, because the longest text is a phase
  // with its mark behind it.
  const std::string nz = res::LoadString(kStringNonCentral);
  int width = metrics.horizontalAdvance(QStringLiteral("00.00.-0000"));
  for (const std::string& text : {res::LoadString(kStringNoEclipse), res::LoadString(kStringAnnular) + nz,
                                  res::LoadString(kStringTotal) + nz}) {
    width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(text)));
  }
  return width;
}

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
    // The label is still empty here, so without this minimum the column would be narrow at first
    // and change its width as texts arrive.
    value->setMinimumWidth(ValueWidth(value->fontMetrics()));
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
  // An id that yields no QLabel is passed over without effect.
  if (auto* label = ControlAs<QLabel>(control)) label->setText(QString::fromStdString(text));
}

void PathProgressDialog::Pump() {
  platform::PumpMessages();
}

void PathProgressDialog::reject() {
  // QDialog::reject is deliberately not called: it would hide the dialog while the computation is
  // still writing to it.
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
