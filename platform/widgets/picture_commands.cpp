#include "platform/widgets/picture_commands.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/message_box.h"
#include "platform/print_job.h"
#include "platform/system.h"
#include "platform/widgets/picture_file.h"
#include "resources/strings/string_table.h"

namespace app {
namespace {

QString Text(int id, std::size_t maxChars) {
  return QString::fromStdString(res::LoadString(id, maxChars));
}

}  // namespace

bool SavePictureAs(QWidget* owner, const QImage& picture) {
  if (picture.isNull()) return false;
  PictureFileDialog dialog(owner);
  dialog.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  dialog.title = Text(1117, 35);
  dialog.defaultExtension = QStringLiteral("BMP");
  dialog.AddFilter(Text(1047, SIZE_MAX), QStringLiteral("*.BMP"));
  dialog.AddFilter(kPngFilterText, kPngFilterPattern);
  dialog.AddFilter(Text(1010, SIZE_MAX), QStringLiteral("*.*"));
  std::string name = "*.bmp";
  if (!dialog.Execute(name)) return false;
  return SavePictureFile(owner, picture, name, PictureFormatOf(name));
}

bool CopyPictureArea(const QImage& picture, const QRect& area) {
  const QRect inside = area.intersected(picture.rect());
  if (inside.isEmpty()) return false;
  return platform::CopyImageToClipboard(picture.copy(inside));
}

WindowPrinter::WindowPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setDocName(kPrintDocumentName);
}

WindowPrinter::~WindowPrinter() = default;

bool WindowPrinter::Setup(QWidget* owner) {
  if (!printer_->isValid()) return false;
  QPrintDialog dialog(printer_.get(), owner);
  dialog.setWindowTitle(QStringLiteral("Drucker Setup"));
  // The dialog only chooses: its button confirms the choice, it prints
  // nothing.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  }
  return dialog.exec() == QDialog::Accepted;
}

bool WindowPrinter::Print(QWidget* owner, const PagePainter& paint) {
  if (!ChoosePrinter(owner)) return false;
  if (PrintPage(paint)) return true;
  ReportFailure(owner);
  return false;
}

void WindowPrinter::ReportFailure(QWidget* owner) const {
  const QString target =
      printer_->outputFileName().isEmpty() ? printer_->printerName() : printer_->outputFileName();
  platform::MessageBox(owner,
                       QStringLiteral("Der Druck konnte nicht ausgeführt werden:\n") + target,
                       QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

bool WindowPrinter::ChoosePrinter(QWidget* owner) {
  QPrintDialog dialog(printer_.get(), owner);
  return dialog.exec() == QDialog::Accepted;
}

bool WindowPrinter::PrintPage(const PagePainter& paint) {
  platform::WaitCursor wait;
  platform::PrintJob job(printer_.get());
  if (!job.StartDoc(kPrintDocumentName)) return false;
  platform::Canvas* page = job.StartPage();
  if (page == nullptr) return false;
  paint(*page);
  return job.EndPage() && job.EndDoc();
}

}  // namespace app
