// A combo box whose list entries carry a 16-bit key; the transfer record
// holds the key of the entry whose text the control shows (-1 for none).
#pragma once

#include <QComboBox>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets/dialog.h"

namespace app {

struct KeyedEntry {
  std::string text;  // UTF-8
  std::int16_t key = 0;
};

class KeyedComboBox : public QComboBox, public DialogControl {
 public:
  // Text limit 0: no limit. editable false is a drop-down list, true a
  // drop-down combo box with an edit field.
  KeyedComboBox(int id, int textLimit, bool editable, QWidget* parent = nullptr);
  KeyedComboBox(int id, int textLimit, bool editable, std::vector<KeyedEntry> entries,
                QWidget* parent = nullptr);
  // As a child window of a window that is no dialog: placed at (x, y) with
  // the given size (for a drop-down, the height of the closed box); the
  // owner calls SetupControl once the entries are added.
  KeyedComboBox(QWidget* parent, int id, int x, int y, int width, int height, int textLimit,
                bool editable);

  void Bind(std::int16_t* key) { key_ = key; }

  // Appends a copy of the entry; after set-up it is also added to the list.
  void AddItem(const std::string& text, std::int16_t key);
  const std::vector<KeyedEntry>& Entries() const { return entries_; }

  // Key of the first entry whose text equals the control's text (at most 63
  // characters, case-sensitive), or -1.
  std::int16_t KeyOfText() const;
  // Shows the text of the first entry with the key: 0, or -1 when no entry
  // has that key (the control is then unchanged).
  int SelectKey(std::int16_t key);

  // Clears the list and fills it with the entries' texts in list order.
  void SetupControl() override;
  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  std::vector<KeyedEntry> entries_;
  std::int16_t* key_ = nullptr;
  bool filled_ = false;
};

}  // namespace app
