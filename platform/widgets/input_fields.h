// Validated input fields: edit and combo-box controls that check their text
// when their dialog is closed with OK, refuse it with a German message when
// the text is not acceptable (the field then takes the focus with its whole
// text selected), and convert between text and the value in the dialog's
// transfer record. Each field is bound to its record member with Bind.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include <cstdint>
#include <optional>
#include <string>

#include "core/astro/calendar.h"
#include "platform/widgets/dialog.h"

namespace app {

// A decimal 32-bit integer filling the whole text (leading blanks allowed,
// as the texts the fields write may carry them); none otherwise.
std::optional<std::int32_t> ReadWholeInteger(const QString& text);
// A decimal real filling the whole text (sign, point and exponent allowed,
// leading blanks allowed); none otherwise.
std::optional<double> ReadWholeReal(const QString& text);

// Refusal of a check: message box owned by the field (none when text is
// null), then the whole text selected and the focus in the field.
void RefuseField(QWidget* field, QLineEdit* edit, const QString& text, const QString& caption,
                 unsigned flags);

class IntegerField : public QLineEdit, public DialogControl {
 public:
  IntegerField(int id, int width, std::int32_t minimum, std::int32_t maximum,
               QWidget* parent = nullptr);
  void Bind(std::int32_t* value) { value_ = value; }
  // The number in the text; 0 when the text is not acceptable and the
  // control is visible.
  std::int32_t Value() const;

  bool CanClose() override;
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  std::int32_t minimum_, maximum_;
  std::int32_t* value_ = nullptr;
};

class IntegerComboField : public QComboBox, public DialogControl {
 public:
  IntegerComboField(int id, int width, std::int32_t minimum, std::int32_t maximum,
                    QWidget* parent = nullptr);
  void Bind(std::int32_t* value) { value_ = value; }

  bool CanClose() override;
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  int width_;
  std::int32_t minimum_, maximum_;
  std::int32_t* value_ = nullptr;
};

class RealField : public QLineEdit, public DialogControl {
 public:
  RealField(int id, int width, int decimals, double minimum, double maximum,
            QWidget* parent = nullptr);
  void Bind(double* value) { value_ = value; }
  // The number in the text (0 when it cannot be read).
  double Value() const;

  bool CanClose() override;
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  int width_, decimals_;
  double minimum_, maximum_;
  double* value_ = nullptr;
};

class RealComboField : public QComboBox, public DialogControl {
 public:
  RealComboField(int id, int width, int decimals, double minimum, double maximum,
                 QWidget* parent = nullptr);
  void Bind(double* value) { value_ = value; }
  // The number in the text, none when it cannot be read.
  std::optional<double> Value() const;

  bool CanClose() override;
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  int width_, decimals_;
  double minimum_, maximum_;
  double* value_ = nullptr;
};

class DateField : public QLineEdit, public DialogControl {
 public:
  explicit DateField(int id, QWidget* parent = nullptr);
  void Bind(astro::CalendarDate* value) { value_ = value; }

  bool CanClose() override;
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  astro::CalendarDate* value_ = nullptr;
};

// A time of day as packed h.mmss; refused without a message.
class TimeField : public QLineEdit, public DialogControl {
 public:
  explicit TimeField(int id, QWidget* parent = nullptr);
  void Bind(double* packed) { value_ = packed; }

  bool CanClose() override;
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  double* value_ = nullptr;
};

// An angle as packed d.mmss, "-" for negative values.
class AngleField : public QLineEdit, public DialogControl {
 public:
  AngleField(int id, int textLength, QWidget* parent = nullptr);
  void Bind(double* packed) { value_ = packed; }
  // The packed value of the text, negative when it starts with "-".
  double Value() const;

  bool CanClose() override;
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  double* value_ = nullptr;
};

// The Delta-T formula in t. It has no value in the transfer record: the
// dialog reads the text itself.
class FormulaField : public QLineEdit, public DialogControl {
 public:
  explicit FormulaField(int id, QWidget* parent = nullptr);
  bool CanClose() override;
};

}  // namespace app
