// The progress dialog of the city file reading ("ReadDLG"): a modeless
// child of its owner with the static texts 101 (what is read), 102 (the
// line counter) and 103 (the current name), and the button 104
// "Abbrechen", which clears the continue flag that the reading loop asks
// before each step. The city report shows it with another caption.
#pragma once

#include "platform/widgets/dialog.h"

namespace app {

inline constexpr int kIdReadWhat = 101;
inline constexpr int kIdReadCount = 102;
inline constexpr int kIdReadName = 103;
inline constexpr int kIdReadCancel = 104;

class ReadDialog : public Dialog {
  Q_OBJECT

 public:
  // Caption "Einlesen der Städte" unless another is given.
  explicit ReadDialog(QWidget* owner, const QString& caption = QString());

  void SetText(int id, const QString& text);
  QString Text(int id) const;
  // False once "Abbrechen" was pressed or the dialog was closed.
  bool GoOn() const { return goOn_; }
  void Stop() { goOn_ = false; }

 protected:
  void Command(int id) override;
  void reject() override;

 private:
  bool goOn_ = true;
};

}  // namespace app
