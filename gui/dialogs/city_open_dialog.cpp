#include "gui/dialogs/city_open_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/help_window.h"
#include "platform/widgets/dialog.h"

namespace app {
namespace {

constexpr int kStrAllFiles = 1010;
constexpr int kStrTextFiles = 1011;

}  // namespace

CityOpenDialog::CityOpenDialog(QWidget* owner, int loadedCities)
    : FileDialog(owner), loadedCities_(loadedCities) {
  open = true;
  title = QStringLiteral("Stadtkoordinaten einlesen");
  flags = OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_SHOWHELP |
          OFN_HIDEREADONLY;
  AddFilter(LoadText(kStrTextFiles), QStringLiteral("*.TXT"));
  AddFilter(LoadText(kStrAllFiles), QStringLiteral("*.*"));
}

void CityOpenDialog::Customize(QFileDialog& dialog) {
  // The file dialog lays itself out in a grid; the boxes go in a row of
  // their own under it.
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  auto* boxes = new QWidget(&dialog);
  auto* column = new QVBoxLayout(boxes);
  column->setContentsMargins(0, 0, 0, 0);
  QString deleteText = QStringLiteral("Bereits geladene Städte löschen");
  if (loadedCities_ > 0) deleteText += QStringLiteral(": ") + QString::number(loadedCities_);
  auto* deleteBox = new QCheckBox(deleteText, boxes);
  deleteBox->setObjectName(QStringLiteral("control%1").arg(kIdDeleteCities));
  deleteBox->setEnabled(loadedCities_ > 0);
  auto* strictBox = new QCheckBox(QStringLiteral("Strenge Prüfung"), boxes);
  strictBox->setObjectName(QStringLiteral("control%1").arg(kIdStrictCheck));
  auto* autoBox = new QCheckBox(QStringLiteral("Automatisch laden"), boxes);
  autoBox->setObjectName(QStringLiteral("control%1").arg(kIdLoadAutomatically));
  for (QCheckBox* box : {deleteBox, strictBox, autoBox}) column->addWidget(box);
  if (grid != nullptr) {
    grid->addWidget(boxes, grid->rowCount(), 0, 1, grid->columnCount());
  } else if (dialog.layout() != nullptr) {
    dialog.layout()->addWidget(boxes);
  }
  // Every click reads all three boxes.
  auto read = [this, deleteBox, strictBox, autoBox] {
    options = (deleteBox->isChecked() ? kLoadDeleteCities : 0) |
              (strictBox->isChecked() ? kLoadStrict : 0) |
              (autoBox->isChecked() ? kLoadAutomatic : 0);
  };
  for (QCheckBox* box : {deleteBox, strictBox, autoBox}) {
    QObject::connect(box, &QCheckBox::clicked, box, read);
  }

  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    QPushButton* help = buttons->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole);
    QObject::connect(help, &QPushButton::clicked, [] { platform::ShowHelp(kHelpLoadCities); });
  }
  if (whileOpen) {
    QFileDialog* running = &dialog;
    QTimer::singleShot(0, &dialog, [this, running] { whileOpen(*running); });
  }
}

}  // namespace app
