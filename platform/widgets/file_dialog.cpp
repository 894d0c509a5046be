/*
 * Collects the settings of a file dialog and runs it through Qt. Filter pairs gather in one
 * growing buffer of zero-terminated strings; Execute turns that buffer into name filters, applies
 * the flags and calls the Customize hook just before the dialog runs. The derived variant uses the
 * hook to add its help button. Execute reads the settings while it builds the dialog, so filters,
 * flags and help context must be set before the call.
 */
#include "platform/widgets/file_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <cstring>

#include "platform/help_window.h"
#include "platform/message_box.h"

namespace app {

QString CommonDialogErrorText(int code) {
  QString name;
  switch (code) {
    case CDERR_INITIALIZATION:
      name = QStringLiteral("CDERR_INITIALIZATION");
      break;
    case CDERR_LOADSTRFAILURE:
      name = QStringLiteral("CDERR_LOADSTRFAILURE");
      break;
    case CDERR_FINDRESFAILURE:
      name = QStringLiteral("CDERR_FINDRESFAILURE");
      break;
    case CDERR_LOADRESFAILURE:
      name = QStringLiteral("CDERR_LOADRESFAILURE");
      break;
    case CDERR_LOCKRESFAILURE:
      name = QStringLiteral("CDERR_LOCKRESFAILURE");
      break;
    case CDERR_MEMALLOCFAILURE:
      name = QStringLiteral("CDERR_MEMALLOCFAILURE");
      break;
    default:
      name = QString::number(code);
      break;
  }
  return QStringLiteral("Common DialogError = ") + name;
}

FileDialog::FileDialog(QWidget* owner) : owner_(owner), buffer_(kInitialFilterCapacity, '\0') {}

void FileDialog::AddFilter(const QString& description, const QString& pattern) {
  const QByteArray d = description.toUtf8();
  const QByteArray p = pattern.toUtf8();
  // The 2 counts the zeros after description and pattern: "Alle Dateien" and "*.*" need 12 + 3 + 2
  // = 17 bytes.
  const std::size_t needed = static_cast<std::size_t>(d.size() + p.size()) + 2;
  // One byte more than the pair stays free for the closing zero.
  while (buffer_.size() < used_ + needed + 1) buffer_.resize(buffer_.size() * 2, '\0');
  std::memcpy(buffer_.data() + used_, d.constData(), static_cast<std::size_t>(d.size()));
  used_ += static_cast<std::size_t>(d.size());
  buffer_[used_++] = '\0';
  std::memcpy(buffer_.data() + used_, p.constData(), static_cast<std::size_t>(p.size()));
  used_ += static_cast<std::size_t>(p.size());
  buffer_[used_++] = '\0';
  // The closing zero is not counted in used_, so the next pair starts on it and overwrites it.
  buffer_[used_] = '\0';
}

QStringList FileDialog::NameFilters() const {
  QStringList filters;
  std::size_t pos = 0;
  while (pos < used_) {
    const QString description = QString::fromUtf8(buffer_.data() + pos);
    // Steps over the string and its zero; this relies on AddFilter having terminated both halves
    // of the pair.
    pos += std::strlen(buffer_.data() + pos) + 1;
    if (pos >= used_) break;
    QString pattern = QString::fromUtf8(buffer_.data() + pos);
    pos += std::strlen(buffer_.data() + pos) + 1;
    // The filter pairs separate patterns by ";", Qt's name filters by blanks.
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return filters;
}

void FileDialog::ReportError(int code) const {
  platform::MessageBox(owner_, CommonDialogErrorText(code), QStringLiteral("Error"),
                       platform::MB_OK);
}

void FileDialog::Customize(QFileDialog&) {}

bool FileDialog::Execute(std::string& fileName) {
  QFileDialog dialog(owner_, title);
  // The non-native dialog, so that extra controls can be added to it.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Only an open dialog with OFN_FILEMUSTEXIST insists on an existing file; a save dialog accepts
  // a new name whatever that flag says.
  dialog.setFileMode(open && (flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
  // The Qt option is the negative of the flag: without OFN_OVERWRITEPROMPT an existing file is
  // taken without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & OFN_OVERWRITEPROMPT));
  dialog.setDefaultSuffix(defaultExtension);
  const QStringList filters = NameFilters();
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = FilterIndex();
    // FilterIndex counts from 1 and the list from 0, so 1 selects the first filter; 0 falls back
    // to the same one.
    dialog.selectNameFilter(filters.at(index > 0 ? index - 1 : 0));
  }
  if (!initialDirectory.isEmpty()) dialog.setDirectory(initialDirectory);
  const QString proposed = QString::fromStdString(fileName);
  if (!proposed.isEmpty() && !proposed.contains(QLatin1Char('*')) &&
      !proposed.contains(QLatin1Char('?'))) {
    dialog.selectFile(proposed);
  }
  // Must come after the non-native option is set, because an override searches the dialog for Qt
  // child widgets.
  Customize(dialog);
  // On cancel fileName keeps what the caller passed in.
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  fileName = chosen.front().toStdString();
  return true;
}

HelpFileDialog::HelpFileDialog(QWidget* owner) : FileDialog(owner) {
  flags |= OFN_SHOWHELP | OFN_ENABLEHOOK;
}

void HelpFileDialog::Customize(QFileDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (buttons == nullptr) return;
  QPushButton* help = buttons->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole);
  // The click handler captures this copy and not the object, so the context is fixed once the
  // dialog has been customized.
  const std::uint32_t context = helpContext;
  QObject::connect(help, &QPushButton::clicked, [context] { platform::ShowHelp(context); });
}

}  // namespace app
