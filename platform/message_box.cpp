#include "platform/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace platform {

namespace {

MessageRecorder* activeRecorder = nullptr;

int FirstButtonAnswer(unsigned type) {
  switch (type) {
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}

struct BoxButton {
  QMessageBox::StandardButton button;
  int answer;
};

std::vector<BoxButton> ButtonsOf(unsigned type) {
  switch (type) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT},
              {QMessageBox::Retry, IDRETRY},
              {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

MessageRecorder::MessageRecorder() : previous_(activeRecorder) {
  activeRecorder = this;
}

MessageRecorder::~MessageRecorder() {
  activeRecorder = previous_;
}

int MessageRecorder::Answer(MessageRecord record) {
  records_.push_back(std::move(record));
  if (!answers_.empty()) {
    const int a = answers_.front();
    answers_.pop_front();
    return a;
  }
  return FirstButtonAnswer(records_.back().flags & MB_TYPEMASK);
}

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
  const QString shownCaption = caption.isNull() ? kDefaultCaption : caption;
  if (activeRecorder != nullptr) {
    return activeRecorder->Answer(
        MessageRecord{owner, text, shownCaption, !caption.isNull(), flags});
  }
  QMessageBox box(IconOf(flags), shownCaption, text, QMessageBox::NoButton, owner);
  const std::vector<BoxButton> buttons = ButtonsOf(flags & MB_TYPEMASK);
  for (const BoxButton& b : buttons) box.addButton(b.button);
  const size_t defaultIndex = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].button);
  bool hasCancel = false;
  for (const BoxButton& b : buttons) hasCancel = hasCancel || b.answer == IDCANCEL;
  if (hasCancel) {
    box.setEscapeButton(QMessageBox::Cancel);
  } else if (buttons.size() == 1) {
    box.setEscapeButton(buttons.front().button);
  }
  if (flags & (MB_SYSTEMMODAL | MB_TASKMODAL)) box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  for (const BoxButton& b : buttons) {
    if (clicked == box.button(b.button)) return b.answer;
  }
  return hasCancel ? IDCANCEL : buttons.front().answer;
}

}  // namespace platform
