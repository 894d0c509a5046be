/*
 * Implements the fields' two duties when a dialog closes with OK: CanClose judges the text, and
 * TransferFromControl converts it into the bound record member. Text is parsed afresh in each
 * step, since the fields keep no parsed value, and an unbound field skips the transfer. Numbers go
 * through two strict readers that reject a partly numeric text, while dates, packed times and
 * angles go through the astro parsers. Most refusals end in RefuseField, which shows the message,
 * selects the text and sets the focus. Which fields are exempt from the check differs by class:
 * some skip it when hidden, some when disabled, others not at all.
 */
#include "platform/widgets/input_fields.h"

#include <charconv>
#include <cmath>

#include "core/astro/formula.h"
#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "platform/message_box.h"
#include "resources/strings/string_table.h"

namespace app {

namespace {

// String numbers of the messages and their caption.
constexpr int kStrIntegerRange = 1029;  // "Die Zahl muß zwischen %ld und %ld liegen."
constexpr int kStrWrongDate = 1034;
constexpr int kStrDataError = 1035;  // caption "Datenfehler"
constexpr int kStrRangeStart = 1036;
constexpr int kStrRangeAnd = 1037;
constexpr int kStrRangeEnd = 1038;
constexpr int kStrInvalidValue = 1049;

// Text limits of the fields with a fixed length.
constexpr int kDateLength = 11;
constexpr int kTimeLength = 9;
constexpr int kFormulaLength = 127;
// The range of RealField is shown with six decimals in eleven characters.
constexpr int kRealFieldRangeWidth = 11;
constexpr int kRealFieldRangeDecimals = 6;

QString Str(int id) {
  return QString::fromStdString(res::LoadString(id));
}
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string S(const QString& s) {
  return s.toStdString();
}

// wvsprintf with "%ld" conversions only: each one takes the next number.
QString FillLongs(QString format, std::initializer_list<long> values) {
  // Each search starts at the front again, which works because the inserted digits never contain
  // "%ld". With {1, 99} the range text becomes "Die Zahl muß zwischen 1 und 99 liegen."; surplus
  // values are dropped.
  for (long v : values) {
    const int at = format.indexOf(QStringLiteral("%ld"));
    if (at < 0) break;
    format.replace(at, 3, QString::number(v));
  }
  return format;
}

QString RangeMessage(const std::string& minimum, const std::string& maximum) {
  return Str(kStrRangeStart) + Q(minimum) + Str(kStrRangeAnd) + Q(maximum) + Str(kStrRangeEnd);
}

bool VisibleInDialog(const QWidget* w) {
  // Asks whether the field would show if its window did, so the answer does not depend on the
  // dialog being on screen already. A field inside a hidden parent counts as hidden.
  return w->isVisibleTo(w->window());
}

std::string_view SkipLeadingBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

}  // namespace

std::optional<std::int32_t> ReadWholeInteger(const QString& text) {
  // The string views below point into this string, so it has to live until parsing is done.
  const std::string bytes = S(text);
  std::string_view s = SkipLeadingBlanks(bytes);
  // std::from_chars accepts a leading "-" but neither "+" nor blanks, so both are removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Requires that parsing stopped at the end of the text: "12x" and "12 " are refused, and
  // "2147483648" fails as out of range.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadWholeReal(const QString& text) {
  const std::string bytes = S(text);
  std::string_view s = SkipLeadingBlanks(bytes);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  // Only the characters of a decimal number: no "inf", "nan" or hex forms.
  for (char c : s) {
    const bool ok =
        (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!ok) return std::nullopt;
  }
  double value = 0.0;
  // from_chars ignores the locale, so the decimal separator is the point on every system; a comma
  // was already refused above.
  const auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void RefuseField(QWidget* field, QLineEdit* edit, const QString& text, const QString& caption,
                 unsigned flags) {
  // Only a null QString suppresses the box; an empty but non-null text would still open one.
  if (!text.isNull()) platform::MessageBox(field, text, caption, flags);
  if (edit != nullptr) edit->selectAll();
  // Comes after the message box so that the focus ends up in the field. With OtherFocusReason a
  // line edit keeps the selection made above.
  field->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- IntegerField

IntegerField::IntegerField(int id, int width, std::int32_t minimum, std::int32_t maximum,
                           QWidget* parent)
    : QLineEdit(parent), DialogControl(id), minimum_(minimum), maximum_(maximum) {
  // The limit counts every character, a minus sign included.
  setMaxLength(width);
}

std::int32_t IntegerField::Value() const {
  const std::optional<std::int32_t> v = ReadWholeInteger(text());
  if (!v) return 0;
  // The range matters only for a visible field; a hidden one returns its number even when it lies
  // outside the limits.
  if (VisibleInDialog(this) && (*v < minimum_ || *v > maximum_)) return 0;
  return *v;
}

bool IntegerField::CanClose() {
  // A hidden field must not block OK, since the user could neither see nor correct it.
  if (!VisibleInDialog(this)) return true;
  const std::optional<std::int32_t> v = ReadWholeInteger(text());
  if (v && *v >= minimum_ && *v <= maximum_) return true;
  RefuseField(this, this, FillLongs(Str(kStrIntegerRange), {minimum_, maximum_}), QString(),
              platform::MB_OK | platform::MB_ICONEXCLAMATION);
  return false;
}

void IntegerField::TransferToControl() {
  if (value_ != nullptr) setText(QString::number(*value_));
}

void IntegerField::TransferFromControl() {
  // Applies no range check: a visible field has passed CanClose by now, while a hidden one may
  // store a number outside the limits, or 0 when its text is unreadable.
  if (value_ != nullptr) *value_ = ReadWholeInteger(text()).value_or(0);
}

// ----------------------------------------------------------- IntegerComboField

IntegerComboField::IntegerComboField(int id, int width, std::int32_t minimum, std::int32_t maximum,
                                     QWidget* parent)
    : QComboBox(parent), DialogControl(id), width_(width), minimum_(minimum), maximum_(maximum) {
  // Has to precede the lineEdit() call below, which returns null for a combo box that is not
  // editable.
  setEditable(true);
  // Keeps typed numbers from being added to the drop-down list when Enter is pressed.
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->setMaxLength(width);
}

bool IntegerComboField::CanClose() {
  if (!VisibleInDialog(this)) return true;
  // Reads the shown text and not the selected index, so typed and picked numbers are checked
  // alike.
  const std::optional<std::int32_t> v = ReadWholeInteger(currentText());
  if (v && *v >= minimum_ && *v <= maximum_) return true;
  RefuseField(this, lineEdit(),
              RangeMessage(astro::IntToText(minimum_, width_), astro::IntToText(maximum_, width_)),
              Str(kStrDataError), platform::MB_OK | platform::MB_ICONEXCLAMATION);
  return false;
}

void IntegerComboField::TransferToControl() {
  if (value_ != nullptr) setEditText(Q(astro::RemoveBlanks(astro::IntToText(*value_, width_))));
}

void IntegerComboField::TransferFromControl() {
  if (value_ != nullptr) *value_ = ReadWholeInteger(currentText()).value_or(0);
}

// ------------------------------------------------------------------- RealField

RealField::RealField(int id, int width, int decimals, double minimum, double maximum,
                     QWidget* parent)
    : QLineEdit(parent),
      DialogControl(id),
      width_(width),
      decimals_(decimals),
      minimum_(minimum),
      maximum_(maximum) {
  setMaxLength(width);
}

double RealField::Value() const {
  return ReadWholeReal(text()).value_or(0.0);
}

bool RealField::CanClose() {
  if (!VisibleInDialog(this)) return true;
  // Calls the reader directly because Value() turns unreadable text into 0.0, which could pass as
  // a valid number when the range includes 0.
  const std::optional<double> v = ReadWholeReal(text());
  if (v && *v >= minimum_ && *v <= maximum_) return true;
  RefuseField(
      this, this,
      RangeMessage(astro::RealToText(minimum_, kRealFieldRangeWidth, kRealFieldRangeDecimals),
                   astro::RealToText(maximum_, kRealFieldRangeWidth, kRealFieldRangeDecimals)),
      Str(kStrDataError), platform::MB_OK | platform::MB_ICONEXCLAMATION);
  return false;
}

void RealField::TransferToControl() {
  // The record later gets back what this text says, so digits beyond decimals_ are lost at OK even
  // if the user never touches the field.
  if (value_ != nullptr)
    setText(Q(astro::RemoveBlanks(astro::RealToText(*value_, width_, decimals_))));
}

void RealField::TransferFromControl() {
  if (value_ != nullptr) *value_ = Value();
}

// -------------------------------------------------------------- RealComboField

RealComboField::RealComboField(int id, int width, int decimals, double minimum, double maximum,
                               QWidget* parent)
    : QComboBox(parent),
      DialogControl(id),
      width_(width),
      decimals_(decimals),
      minimum_(minimum),
      maximum_(maximum) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->setMaxLength(width);
  // Wide enough for the whole field text, blanks of the fixed width included
  // (the list's short entries would make it narrower).
  setMinimumContentsLength(width + 1);
  // Makes the minimum length set above decide the width, in place of the list's contents.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

std::optional<double> RealComboField::Value() const {
  return ReadWholeReal(currentText());
}

bool RealComboField::CanClose() {
  // Here being disabled exempts the field, not being hidden: a hidden but enabled field is still
  // checked and can keep the dialog open.
  if (!isEnabled()) return true;
  const std::optional<double> v = Value();
  if (v && *v >= minimum_ && *v <= maximum_) return true;
  RefuseField(this, lineEdit(),
              RangeMessage(astro::RealToText(minimum_, width_, decimals_),
                           astro::RealToText(maximum_, width_, decimals_)),
              Str(kStrDataError), platform::MB_OK | platform::MB_ICONEXCLAMATION);
  return false;
}

void RealComboField::TransferToControl() {
  if (value_ != nullptr) {
    setEditText(Q(astro::RemoveBlanks(astro::RealToText(*value_, width_, decimals_))));
  }
}

void RealComboField::TransferFromControl() {
  // Unreadable text can get here only from a disabled field, which CanClose lets pass; it is
  // stored as 0.0.
  if (value_ != nullptr) *value_ = Value().value_or(0.0);
}

// ------------------------------------------------------------------- DateField

DateField::DateField(int id, QWidget* parent) : QLineEdit(parent), DialogControl(id) {
  setMaxLength(kDateLength);
}

bool DateField::CanClose() {
  // Fields the text does not give stay 0, which the check refuses.
  astro::CalendarDate date{0, 0, 0};
  astro::ParseDate(S(text()), date);
  // The month is tested first, so DaysInMonth is called only with 1 to 12. Day 31 in month 4 fails
  // because April has 30 days.
  if (date.month >= 1 && date.month <= 12 && date.day >= 1 &&
      date.day <= astro::DaysInMonth(date.month, date.year)) {
    return true;
  }
  // The message shows the date as it was parsed, which may differ from what was typed.
  RefuseField(this, this, Str(kStrWrongDate) + Q(astro::FormatDate(date)), Str(kStrDataError),
              platform::MB_OK | platform::MB_ICONEXCLAMATION);
  return false;
}

void DateField::TransferToControl() {
  if (value_ != nullptr) setText(Q(astro::FormatDate(*value_)));
}

void DateField::TransferFromControl() {
  if (value_ != nullptr) astro::ParseDate(S(text()), *value_);
}

// ------------------------------------------------------------------- TimeField

TimeField::TimeField(int id, QWidget* parent) : QLineEdit(parent), DialogControl(id) {
  setMaxLength(kTimeLength);
}

// Checks a packed value such as 12.3045 (12 h 30 min 45 s) in three parts: hours from 0 to below
// 24, minutes from the fraction, seconds from the fraction of the value times 100. It runs for
// hidden and disabled fields too.
bool TimeField::CanClose() {
  // Minutes below 60: the fraction below 0.6. The margin keeps a typed
  // "12.60", whose binary value lies a hair below 12.6, from passing.
  constexpr double kMinuteLimit = 0.6 - 1e-9;
  constexpr double kSecondsLimit = 0.594;
  const double v = astro::ParsePackedAngle(S(text()));
  const double minutesPart = v - std::floor(v);
  // Moves the minutes before the point so that the seconds are the fraction: 12.3045 gives
  // 1230.451 and 0.451. The added 0.001 keeps a product just below a whole number, such as
  // 1229.9999 for 12.30, from looking like 99 seconds.
  const double s = 100.0 * v + 0.001;
  const double secondsPart = s - std::floor(s);
  // With the 0.001 included, 59 seconds give about 0.591 and pass the limit of 0.594, while 60
  // seconds give about 0.601 and fail.
  if (v >= 0.0 && v < 24.0 && minutesPart < kMinuteLimit && secondsPart <= kSecondsLimit)
    return true;
  // The null text means no message box; the selected text and the focus are the only sign of the
  // refusal.
  RefuseField(this, this, QString(), QString(), 0);
  return false;
}

void TimeField::TransferToControl() {
  if (value_ != nullptr) setText(Q(astro::FormatTime(*value_)));
}

void TimeField::TransferFromControl() {
  if (value_ != nullptr) *value_ = astro::ParsePackedAngle(S(text()));
}

// ------------------------------------------------------------------ AngleField

AngleField::AngleField(int id, int textLength, QWidget* parent)
    : QLineEdit(parent), DialogControl(id) {
  setMaxLength(textLength);
}

double AngleField::Value() const {
  std::string t = S(text());
  const bool negative = !t.empty() && t.front() == '-';
  // The parser gets the text without its sign, which is put back on the whole result. So "-0.30"
  // stays negative although its degrees are 0.
  if (negative) t.front() = ' ';
  const double v = astro::ParsePackedAngle(t);
  return negative ? -v : v;
}

bool AngleField::CanClose() {
  if (!isEnabled()) return true;
  // The sign is dropped because floor rounds downwards: -12.30 would otherwise give a fraction of
  // 0.70.
  const double a = std::fabs(Value());
  // Cuts out the minutes. The factor 100.1 makes up for binary fractions slightly too small: 12.60
  // leaves 0.5999..., which times 100 would be cut to 59, but times 100.1 gives 60.06 and is
  // refused. 12.59 gives 59.06 and passes.
  if (static_cast<int>((a - std::floor(a)) * 100.1) < 60) return true;
  QString shown = text();
  if (shown.startsWith(QLatin1Char('-'))) shown[0] = QLatin1Char(' ');
  RefuseField(this, this, Str(kStrInvalidValue) + shown, Str(kStrDataError),
              platform::MB_OK | platform::MB_ICONEXCLAMATION);
  return false;
}

void AngleField::TransferToControl() {
  if (value_ != nullptr) setText(Q(astro::FormatAngle(*value_)));
}

void AngleField::TransferFromControl() {
  if (value_ != nullptr) *value_ = Value();
}

// ---------------------------------------------------------------- FormulaField

FormulaField::FormulaField(int id, QWidget* parent) : QLineEdit(parent), DialogControl(id) {
  setMaxLength(kFormulaLength);
}

bool FormulaField::CanClose() {
  const std::string typed = S(text());
  const astro::FormulaCheck check = astro::CheckFormulaText(typed);
  if (check.accepted) return true;
  // A non-zero messageId takes the text from the string table; otherwise the check supplies the
  // message itself.
  const QString message = check.messageId != 0 ? Str(check.messageId) : Q(check.message);
  platform::MessageBox(this, message, QString(), platform::MB_OK);
  setFocus(Qt::OtherFocusReason);
  // Selects only up to the end reported by the check, which is why RefuseField with its full
  // selection is not used. The minimum keeps the selection within the text, as the check saw UTF-8
  // bytes and the edit counts QString characters.
  setSelection(0, static_cast<int>(std::min<std::size_t>(check.selectionEnd,
                                                         static_cast<std::size_t>(text().size()))));
  return false;
}

}  // namespace app
