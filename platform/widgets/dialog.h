// The dialog base of the program's windows: controls are created in code,
// kept by control id and laid out with Qt layouts; the transfer mechanism
// fills them from the dialog's transfer record when the dialog is set up and,
// when the dialog is closed with OK, asks every control to check itself in
// creation order and copies the values back only when all have accepted.
#pragma once

#include <QDialog>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace app {

// Text number id of the string table, cut to maxLen characters.
QString LoadText(int id, std::size_t maxLen = SIZE_MAX);

// Control ids of the standard buttons.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdHelp = 206;

// A control that takes part in the transfer. The widget is the control
// itself (the classes below derive from a Qt widget and from this).
class DialogControl {
 public:
  explicit DialogControl(int id) : id_(id) {}
  virtual ~DialogControl() = default;
  int ControlId() const { return id_; }

  // Called once when the dialog is set up, before the transfer into the
  // control (fills lists and the like).
  virtual void SetupControl() {}
  // The check run when the dialog is asked to close with OK; true accepts.
  virtual bool CanClose() { return true; }
  // Transfer record -> control (set-up) and control -> record (OK).
  virtual void TransferToControl() {}
  virtual void TransferFromControl() {}

 private:
  int id_;
};

class Dialog : public QDialog {
  Q_OBJECT

 public:
  Dialog(QWidget* parent, const QString& caption);

  // Registers a control (in creation order) under its id. Plain widgets
  // (labels, buttons, check boxes) are registered with an explicit id.
  template <typename T>
  T* AddControl(T* control) {
    RegisterTransfer(control, control->ControlId(), control);
    return control;
  }
  QWidget* AddWidget(int id, QWidget* widget);
  // A push button under its id; clicks go to Command(id).
  QPushButton* AddButton(int id, const QString& text);
  // A check box under its id; clicks go to Command(id).
  QCheckBox* AddCheckBox(int id, const QString& text);
  // A static text under its id (id 0 or below: not kept by id), naming
  // `buddy` when one is given (its mnemonic moves the focus there).
  QLabel* AddLabel(int id, const QString& text, QWidget* buddy = nullptr);

  QWidget* Control(int id) const;
  template <typename T>
  T* ControlAs(int id) const {
    return dynamic_cast<T*>(Control(id));
  }

  // Runs the set-up step once (it also runs at the first exec or show).
  void EnsureSetup();

  // OK: every transfer control checks itself in creation order; only when
  // all accept are the values transferred back and the dialog accepted.
  bool CanCloseAll();
  void TransferFromControls();

  // Enter and "Ok" both take the path of Ok().
  void accept() override;

 protected:
  // Set-up: fills the controls (the default transfers the record into
  // every control). Overrides call the base first.
  virtual void SetupWindow();
  // Button clicks by control id; the default handles 1 (Ok) and 2 (cancel).
  virtual void Command(int id);
  // The OK handler: the default checks, transfers and accepts.
  virtual void Ok();

  void showEvent(QShowEvent* event) override;

 private:
  void RegisterTransfer(QWidget* widget, int id, DialogControl* control);

  std::map<int, QWidget*> controls_;
  std::vector<DialogControl*> transferOrder_;
  bool setupDone_ = false;
};

// A dialog with a help context: its button 206 opens the help window at
// that context.
class HelpDialog : public Dialog {
  Q_OBJECT

 public:
  HelpDialog(QWidget* parent, const QString& caption, std::uint32_t helpContext = 0);
  void SetHelpContext(std::uint32_t context) { helpContext_ = context; }
  std::uint32_t HelpContext() const { return helpContext_; }

 protected:
  void Command(int id) override;

 private:
  std::uint32_t helpContext_;
};

}  // namespace app
