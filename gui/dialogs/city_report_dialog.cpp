#include "gui/dialogs/city_report_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/program/city_report.h"
#include "platform/widgets/dialog.h"

namespace app {
namespace {

constexpr int kStrAllFiles = 1010;
constexpr int kStrTextFiles = 1011;

}  // namespace

CityReportDialog::CityReportDialog(QWidget* owner) : HelpFileDialog(owner) {
  helpContext = kHelpCityReport;
  title = QStringLiteral("Finsternisdaten für Städte speichern");
  defaultExtension = QStringLiteral("txt");
  // Asks before overwriting: the filter "*.TXT" is shared with the city
  // files, and one slip must not replace the user's city list.
  flags =
      OFN_OVERWRITEPROMPT | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_SHOWHELP | OFN_HIDEREADONLY;
  AddFilter(LoadText(kStrTextFiles), QStringLiteral("*.TXT"));
  AddFilter(LoadText(kStrAllFiles), QStringLiteral("*.*"));
}

void CityReportDialog::Customize(QFileDialog& dialog) {
  options = 0;
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  auto* boxes = new QWidget(&dialog);
  auto* column = new QVBoxLayout(boxes);
  column->setContentsMargins(0, 0, 0, 0);
  auto* html = new QCheckBox(QStringLiteral("HTML-Tabelle erzeugen"), boxes);
  html->setObjectName(QStringLiteral("control%1").arg(kIdReportHtml));
  auto* eclipse = new QCheckBox(QStringLiteral("Nur Städte in Finsterniszone"), boxes);
  eclipse->setObjectName(QStringLiteral("control%1").arg(kIdReportOnlyEclipse));
  auto* central = new QCheckBox(QStringLiteral("Nur Städte in Zentralitätszone"), boxes);
  central->setObjectName(QStringLiteral("control%1").arg(kIdReportOnlyCentral));
  for (QCheckBox* box : {html, eclipse, central}) column->addWidget(box);
  if (grid != nullptr) {
    grid->addWidget(boxes, grid->rowCount(), 0, 1, grid->columnCount());
  } else if (dialog.layout() != nullptr) {
    dialog.layout()->addWidget(boxes);
  }
  auto read = [this, html, eclipse, central] {
    options = (html->isChecked() ? kReportHtml : 0) |
              (eclipse->isChecked() ? kReportOnlyEclipse : 0) |
              (central->isChecked() ? kReportOnlyCentral : 0);
    eclipse->setEnabled((options & kReportOnlyCentral) == 0);
  };
  for (QCheckBox* box : {html, eclipse, central}) {
    QObject::connect(box, &QCheckBox::clicked, box, read);
  }

  HelpFileDialog::Customize(dialog);  // "Hilfe"
  if (whileOpen) {
    QFileDialog* running = &dialog;
    QTimer::singleShot(0, &dialog, [this, running] { whileOpen(*running); });
  }
}

}  // namespace app
