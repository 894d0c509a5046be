// The open and save file dialogs: a growing list of filter pairs (a
// description and its patterns), flags (must exist, ask before overwriting,
// ...), an optional help button, and the readable report of a failure of the
// dialog.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace app {

// Flags of the common dialog that have a meaning here.
constexpr std::uint32_t OFN_READONLY = 0x00000001;
constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
constexpr std::uint32_t OFN_HIDEREADONLY = 0x00000004;
constexpr std::uint32_t OFN_NOCHANGEDIR = 0x00000008;
constexpr std::uint32_t OFN_SHOWHELP = 0x00000010;
constexpr std::uint32_t OFN_ENABLEHOOK = 0x00000020;
constexpr std::uint32_t OFN_ENABLETEMPLATE = 0x00000040;
constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x00000800;
constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x00001000;
constexpr std::uint32_t OFN_CREATEPROMPT = 0x00002000;

// Extended error codes of the common dialog with a name of their own.
constexpr int CDERR_INITIALIZATION = 2;
constexpr int CDERR_LOADSTRFAILURE = 5;
constexpr int CDERR_FINDRESFAILURE = 6;
constexpr int CDERR_LOADRESFAILURE = 7;
constexpr int CDERR_LOCKRESFAILURE = 8;
constexpr int CDERR_MEMALLOCFAILURE = 9;

// "Common DialogError = " and the name of the code (its decimal number
// when it has no name).
QString CommonDialogErrorText(int code);

class FileDialog {
 public:
  static constexpr std::size_t kInitialFilterCapacity = 128;

  // Init: owner, default extension "TXT", flags 0, a save dialog, no filters.
  explicit FileDialog(QWidget* owner);
  virtual ~FileDialog() = default;

  QString title;
  std::uint32_t flags = 0;
  QString defaultExtension = QStringLiteral("TXT");
  bool open = false;  // true: open dialog, false: save dialog
  QString initialDirectory;

  // Appends one pair to the filter buffer: description and pattern, each
  // zero-terminated, followed by the closing zero; the buffer's capacity
  // doubles while the pair does not fit.
  void AddFilter(const QString& description, const QString& pattern);
  std::size_t FilterUsedLength() const { return used_; }
  std::size_t FilterCapacity() const { return buffer_.size(); }
  // 1 when the used length of the filter buffer is above 3, else 0.
  int FilterIndex() const { return used_ > 3 ? 1 : 0; }
  // The filter pairs as Qt name filters ("Alle Dateien (*.*)").
  QStringList NameFilters() const;

  // Runs the dialog with fileName as the proposed name (a name with "*" or
  // "?" only selects the filter); true when the user confirmed a file,
  // whose full path is then in fileName. A failure of the dialog is
  // reported (ReportError) and counts as no file chosen.
  bool Execute(std::string& fileName);

  // The message box of a failure: owner the owner window, caption "Error".
  void ReportError(int code) const;

  QWidget* Owner() const { return owner_; }

 protected:
  // Called with the dialog before it runs; dialogs with extra controls (check
  // boxes below the file list) add their widgets here.
  virtual void Customize(QFileDialog& dialog);

 private:
  QWidget* owner_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

// The variant with a help button ("Hilfe") that opens the help window at
// the context set before Execute.
class HelpFileDialog : public FileDialog {
 public:
  explicit HelpFileDialog(QWidget* owner);
  std::uint32_t helpContext = 0;

 protected:
  void Customize(QFileDialog& dialog) override;
};

}  // namespace app
