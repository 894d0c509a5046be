#include "platform/widgets/dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/help_window.h"
#include "resources/strings/string_table.h"

namespace app {

QString LoadText(int id, std::size_t maxLen) {
  return QString::fromStdString(res::LoadString(id, maxLen));
}

Dialog::Dialog(QWidget* parent, const QString& caption) : QDialog(parent) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("dialog"));
}

void Dialog::RegisterTransfer(QWidget* widget, int id, DialogControl* control) {
  controls_[id] = widget;
  widget->setObjectName(QStringLiteral("control%1").arg(id));
  if (control != nullptr) transferOrder_.push_back(control);
}

QWidget* Dialog::AddWidget(int id, QWidget* widget) {
  RegisterTransfer(widget, id, nullptr);
  return widget;
}

QPushButton* Dialog::AddButton(int id, const QString& text) {
  auto* button = new QPushButton(text, this);
  AddWidget(id, button);
  connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
  if (id == kIdOk) button->setDefault(true);
  return button;
}

QCheckBox* Dialog::AddCheckBox(int id, const QString& text) {
  auto* box = new QCheckBox(text, this);
  AddWidget(id, box);
  connect(box, &QCheckBox::clicked, this, [this, id] { Command(id); });
  return box;
}

QLabel* Dialog::AddLabel(int id, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, this);
  if (buddy != nullptr) label->setBuddy(buddy);
  if (id > 0) AddWidget(id, label);
  return label;
}

QWidget* Dialog::Control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void Dialog::EnsureSetup() {
  if (setupDone_) return;
  setupDone_ = true;
  SetupWindow();
}

void Dialog::SetupWindow() {
  for (DialogControl* c : transferOrder_) c->SetupControl();
  for (DialogControl* c : transferOrder_) c->TransferToControl();
}

bool Dialog::CanCloseAll() {
  for (DialogControl* c : transferOrder_) {
    if (!c->CanClose()) return false;
  }
  return true;
}

void Dialog::TransferFromControls() {
  for (DialogControl* c : transferOrder_) c->TransferFromControl();
}

void Dialog::Command(int id) {
  if (id == kIdOk) {
    Ok();
  } else if (id == kIdCancel) {
    reject();
  }
}

void Dialog::Ok() {
  if (!CanCloseAll()) return;
  TransferFromControls();
  QDialog::accept();
}

// Enter on the dialog (the default button) takes the same path as "Ok".
void Dialog::accept() {
  Ok();
}

void Dialog::showEvent(QShowEvent* event) {
  EnsureSetup();
  QDialog::showEvent(event);
}

HelpDialog::HelpDialog(QWidget* parent, const QString& caption, std::uint32_t helpContext)
    : Dialog(parent, caption), helpContext_(helpContext) {}

void HelpDialog::Command(int id) {
  if (id == kIdHelp) {
    platform::ShowHelp(helpContext_);
    return;
  }
  Dialog::Command(id);
}

}  // namespace app
