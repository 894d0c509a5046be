#include "platform/widgets/read_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace app {

ReadDialog::ReadDialog(QWidget* owner, const QString& caption)
    : Dialog(owner, caption.isNull() ? QStringLiteral("Einlesen der Städte") : caption) {
  setModal(false);
  auto* layout = new QGridLayout(this);
  QLabel* what = AddLabel(kIdReadWhat, QString());
  QLabel* count = AddLabel(kIdReadCount, QString());
  count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Room for five digits, so that the layout does not move while counting.
  count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
  QLabel* name = AddLabel(kIdReadName, QString());
  // Names up to about 30 characters without the dialog changing its width.
  name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 30);
  QPushButton* cancel = AddButton(kIdReadCancel, QStringLiteral("Abbrechen"));
  layout->addWidget(what, 0, 0);
  layout->addWidget(count, 0, 1);
  layout->addWidget(name, 1, 0, 1, 2);
  layout->addWidget(cancel, 2, 0, 1, 2, Qt::AlignHCenter);
}

void ReadDialog::SetText(int id, const QString& text) {
  if (auto* label = ControlAs<QLabel>(id)) label->setText(text);
}

QString ReadDialog::Text(int id) const {
  const auto* label = ControlAs<QLabel>(id);
  return label != nullptr ? label->text() : QString();
}

void ReadDialog::Command(int id) {
  if (id == kIdReadCancel) {
    goOn_ = false;
    return;
  }
  Dialog::Command(id);
}

// Escape or the close button of the frame stop the reading as well; the
// dialog itself stays until the reading closes it.
void ReadDialog::reject() {
  goOn_ = false;
}

}  // namespace app
