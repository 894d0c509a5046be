// What the dialogs that choose one solar or one lunar eclipse share: the
// date and time fields, the list of the found eclipses with the entry
// nearest to a date selected, the weekday of the date field, the steps by
// one Saros period ("Vorherige", "Nächste") and "Suchen...", which repeats
// the year search and refills the list.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

#include "core/astro/calendar.h"
#include "core/eclipse/dialog_ranges.h"
#include "core/eclipse/lunar_eclipse.h"
#include "core/eclipse/search.h"
#include "platform/widgets/dialog.h"

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;

namespace app {
class DateField;
class TimeField;
}  // namespace app

namespace eclipse {

// Control ids both dialogs use.
inline constexpr int kIdChoiceDate = 211;
inline constexpr int kIdChoiceTime = 212;
inline constexpr int kIdSarosPrevious = 207;
inline constexpr int kIdSarosNext = 208;

// Runs the search dialog for the dialog's kind of eclipse (owned by the
// given window) and, when it is confirmed, the search into the list the
// dialog shows. True when the search ran.
using EclipseSearchRunner = std::function<bool(QWidget* owner)>;

// UTF-8 -> QString.
inline QString ToQString(const std::string& s) {
  return QString::fromStdString(s);
}

// Makes an edit field wide enough for its longest text.
void FitToLength(QLineEdit* field);

// The row of the buttons "Ok", "Abbruch" and "Hilfe" at the right.
QHBoxLayout* AddOkCancelHelp(app::Dialog& dialog);

// The weekday text of a date text, empty when the text is no date.
QString WeekdayOfDateText(const QString& text);

class EclipseChoiceDialog : public app::HelpDialog {
  Q_OBJECT

 public:
  struct Ids {
    int list;
    int weekday;
    int search;
  };

  // The list must outlive the dialog; "Suchen..." refills it through search.
  EclipseChoiceDialog(QWidget* parent, const QString& caption, std::uint32_t helpContext,
                      const EclipseList& list, bool solar, EclipseSearchRunner search, Ids ids);

  QListWidget* List() const { return list_; }
  // The list entry of the selected row, none without a selection.
  std::optional<std::size_t> SelectedEntry() const;

 protected:
  // Fills the list with the entry texts (no selection).
  void FillList();
  // Selects the row without running OnSelection.
  void SelectRow(std::optional<std::size_t> entry);
  // Selects the entry nearest to the date and runs OnSelection for it.
  void SelectNearest(const astro::CalendarDate& date);
  // The dialog's layout: the given rows above the Saros group on the left,
  // the list with "Suchen..." on the right, the standard buttons below.
  void LayOut(std::initializer_list<QLayout*> rows, const QString& sarosTitle);

  // The user (or SelectNearest) selected an entry.
  virtual void OnSelection(const EclipseEntry& entry) = 0;
  // After a Saros step has written the date and time fields and selected
  // the entry it found, if any.
  virtual void OnSarosStep(const SarosTarget& target) = 0;

  void Command(int id) override;

  app::DateField* dateField_ = nullptr;
  app::TimeField* timeField_ = nullptr;
  QLabel* weekday_ = nullptr;

 private:
  void SarosStep(int direction);

  const EclipseList& entries_;
  bool solar_;
  EclipseSearchRunner search_;
  Ids ids_;
  QListWidget* list_ = nullptr;
};

}  // namespace eclipse
