/*
 * Builds the grid of labelled values and keeps the numbers that belong to them. Show replaces
 * texts, point, first contact and phase level together, so that readers of the stored point get
 * the result on display. Closing or rejecting the window merely hides it, which keeps that state
 * for later readers.
 */
#include "gui/window/data_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace dw = eclipse::data_window;

namespace {

// Widest texts of the value controls, so that the window keeps its size
// whatever it shows.
constexpr const char* kWidestDiameter = " 999.9 / 999.9";

}  // namespace

DataWindow::DataWindow(QWidget* parent) : HelpDialog(parent, QStringLiteral("Finsternisdaten"), kDataWindowHelpContext) {
  setObjectName(QStringLiteral("Dialog_20"));
  setModal(false);
  auto* grid = new QGridLayout();
  const int valueWidth = fontMetrics().horizontalAdvance(QLatin1String(kWidestDiameter));
  int row = 0;
  // Each call fills the next grid row: label, value, and a unit if one is given. Values start
  // empty and get their text by id through SetText.
  const auto addRow = [&](int id, const QString& label, const QString& unit = QString()) {
    QLabel* value = AddLabel(id, QString());
    value->setMinimumWidth(valueWidth);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This row's label gets an id of its own so that its text can be exchanged later; the other
    // labels share id 0.
    grid->addWidget(id == dw::kDurationOrObscuration ? AddLabel(dw::kValueLabel, label)
                                                     : AddLabel(0, label),
                    row, 0);
    grid->addWidget(value, row, 1);
    if (!unit.isEmpty()) grid->addWidget(AddLabel(0, unit), row, 2);
    ++row;
  };
  addRow(dw::kLatitude, QStringLiteral("geographische Breite:"));
  addRow(dw::kLongitude, QStringLiteral("geographische Länge:"));
  addRow(dw::kTime, QStringLiteral("Zeit (UT) [hh.mm.ss]:"));
  addRow(dw::kDate, QString());
  addRow(dw::kBegin, QStringLiteral("Beginn:"));
  addRow(dw::kSecondContact, QStringLiteral("2.Kontakt:"));
  addRow(dw::kThirdContact, QStringLiteral("3.Kontakt:"));
  addRow(dw::kEnd, QStringLiteral("Ende:"));
  addRow(dw::kDurationOrObscuration, QStringLiteral("Bedeckungsgrad:"));
  addRow(dw::kPhase, QStringLiteral("Phase:"));
  addRow(dw::kSpeed, QStringLiteral("Geschwindigkeit:"), QStringLiteral("km/h"));
  addRow(dw::kShadowDiameter, QStringLiteral("Schattendurchmesser:"), QStringLiteral("km"));
  // The value label of 241 must hold its longer text as well.
  if (auto* label = ControlAs<QLabel>(dw::kValueLabel)) {
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Bedeckungsgrad:")));
  }

  auto* buttons = new QHBoxLayout();
  QPushButton* view = AddButton(dw::kViewButton, QStringLiteral("Ansicht"));
  // Stays grey until SetViewHandler receives a function that can be called.
  view->setEnabled(false);
  // Without this, Enter in the dialog could press the button.
  view->setAutoDefault(false);
  QPushButton* help = AddButton(kIdHelp, QStringLiteral("Hilfe"));
  help->setAutoDefault(false);
  buttons->addWidget(view);
  buttons->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // Ties the window to its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Fills the window without making it visible. Controls missing from content.texts keep their
// previous text.
void DataWindow::Show(const eclipse::DataWindowContent& content) {
  setWindowTitle(QString::fromStdString(content.caption));
  for (const auto& [id, text] : content.texts) SetText(id, QString::fromStdString(text));
  point_ = content.point;
  firstContact_ = content.firstContact;
  phaseLevel_ = content.phaseLevel;
}

// An id without a label gives an empty string, the same as a label that is blank.
QString DataWindow::Text(int control) const {
  const auto* label = ControlAs<QLabel>(control);
  return label == nullptr ? QString() : label->text();
}

void DataWindow::SetText(int control, const QString& text) {
  if (auto* label = ControlAs<QLabel>(control)) label->setText(text);
}

void DataWindow::SetViewHandler(std::function<void()> handler) {
  // The member is tested below because the parameter is empty or unspecified after the move. An
  // empty function greys the button again.
  viewHandler_ = std::move(handler);
  if (auto* button = ControlAs<QPushButton>(dw::kViewButton)) {
    button->setEnabled(static_cast<bool>(viewHandler_));
  }
}

// Escape hides the window as its close box does.
void DataWindow::reject() {
  hide();
}

void DataWindow::Command(int id) {
  if (id == dw::kViewButton) {
    if (viewHandler_) viewHandler_();
    return;
  }
  HelpDialog::Command(id);
}

void DataWindow::closeEvent(QCloseEvent* event) {
  // Refusing the event keeps Qt from closing the window; hiding it instead leaves the stored point
  // readable.
  event->ignore();
  hide();
}

}  // namespace app
