// Modal message boxes: an owner, a text, a caption, flags for the buttons
// (OK, OK/Cancel, Yes/No, ...), the icon and the default button; the answer
// is one of IDOK, IDCANCEL, IDYES, IDNO.
// A test installs a MessageRecorder: every box is then recorded and answered
// by the recorder instead of being shown, so the program's message texts can
// be asserted.
#pragma once

#include <QString>

#include <deque>
#include <vector>

class QWidget;

namespace platform {

// Buttons (low four bits).
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_TYPEMASK = 0x000F;
// Icons.
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONASTERISK = 0x0040;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0x00F0;
// Default button and modality.
constexpr unsigned MB_DEFBUTTON1 = 0x0000;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr unsigned MB_DEFBUTTON3 = 0x0200;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The caption shown when the caller passes none (a null QString).
inline const QString kDefaultCaption = QStringLiteral("Fehler");

// Shows a modal message box owned by `owner` (none: a box without owner)
// and returns the answer (IDOK, IDYES, ...). Closing the box with Escape
// gives IDCANCEL where there is a cancel button, otherwise the only button.
int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags);

struct MessageRecord {
  QWidget* owner = nullptr;
  QString text;
  QString caption;  // as shown: kDefaultCaption when none was passed
  bool captionGiven = false;
  unsigned flags = 0;
};

// While an object of this class exists, MessageBox shows nothing: it records
// the call and answers with the next queued answer or, when none is queued,
// with the first button of the box (IDOK, IDABORT, IDYES or IDRETRY).
// Recorders nest; the innermost one answers.
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  void QueueAnswer(int answer) { answers_.push_back(answer); }
  const std::vector<MessageRecord>& Records() const { return records_; }
  void Clear() { records_.clear(); }

 private:
  friend int MessageBox(QWidget*, const QString&, const QString&, unsigned);
  int Answer(MessageRecord record);

  MessageRecorder* previous_;
  std::vector<MessageRecord> records_;
  std::deque<int> answers_;
};

}  // namespace platform
