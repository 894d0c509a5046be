/*
 * Keeps the entries with their keys in a vector beside the combo box's own list, which holds only
 * the texts. SetupControl copies the texts into the list, and from then on AddItem extends both.
 * The transfer converts between key and shown text by searching the vector from the front, so with
 * duplicates the first match wins.
 */
#include "platform/widgets/keyed_combo_box.h"

#include <QLineEdit>

namespace app {

namespace {
// KeyOfText reads at most this many characters of the control's text.
constexpr int kKeyTextLength = 63;
constexpr std::size_t kInitialEntries = 4;
}  // namespace

KeyedComboBox::KeyedComboBox(int id, int textLimit, bool editable, QWidget* parent)
    : KeyedComboBox(id, textLimit, editable, {}, parent) {}

KeyedComboBox::KeyedComboBox(int id, int textLimit, bool editable, std::vector<KeyedEntry> entries,
                             QWidget* parent)
    : QComboBox(parent), DialogControl(id), entries_(std::move(entries)) {
  entries_.reserve(std::max(entries_.size(), kInitialEntries));
  setEditable(editable);
  if (editable) {
    setInsertPolicy(QComboBox::NoInsert);
    // A limit of 0 must not reach setMaxLength, where it would block all input.
    if (textLimit > 0) lineEdit()->setMaxLength(textLimit);
  }
}

KeyedComboBox::KeyedComboBox(QWidget* parent, int id, int x, int y, int width, int height,
                             int textLimit, bool editable)
    : KeyedComboBox(id, textLimit, editable, {}, parent) {
  setObjectName(QStringLiteral("control%1").arg(id));
  // The given height is raised to the size hint so that the closed box is not cut off.
  setGeometry(x, y, width, std::max(height, sizeHint().height()));
}

void KeyedComboBox::AddItem(const std::string& text, std::int16_t key) {
  entries_.push_back(KeyedEntry{text, key});
  if (filled_) addItem(QString::fromStdString(text));
}

std::int16_t KeyedComboBox::KeyOfText() const {
  // An entry longer than 63 characters can never equal this cut text, so its key would not be
  // found.
  const QString shown = currentText().left(kKeyTextLength);
  for (const KeyedEntry& e : entries_) {
    if (QString::fromStdString(e.text) == shown) return e.key;
  }
  return -1;
}

int KeyedComboBox::SelectKey(std::int16_t key) {
  for (const KeyedEntry& e : entries_) {
    if (e.key != key) continue;
    const QString text = QString::fromStdString(e.text);
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) setCurrentIndex(index);
    // Also shows the text when the list does not contain it yet, as before SetupControl.
    if (isEditable()) setEditText(text);
    return 0;
  }
  return -1;
}

void KeyedComboBox::SetupControl() {
  // Emptying first keeps a repeated set-up from doubling the list.
  clear();
  for (const KeyedEntry& e : entries_) addItem(QString::fromStdString(e.text));
  filled_ = true;
}

void KeyedComboBox::TransferToControl() {
  if (key_ != nullptr) SelectKey(*key_);
}

void KeyedComboBox::TransferFromControl() {
  // Typed text that matches no entry stores -1.
  if (key_ != nullptr) *key_ = KeyOfText();
}

}  // namespace app
