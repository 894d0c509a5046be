/*
 * Provides the common part of the dialogs that pick one eclipse from a list, and small helpers
 * that other dialogs use too. List rows follow the order of the entries, so a row number is also
 * an index into the caller's list. A click on a row reaches the derived class through OnSelection,
 * while selections made by the code block the list's signals and call the hooks themselves. A
 * Saros step reads the date and time fields, writes the new texts back and then selects the
 * matching row. A derived class has to call LayOut once to place the controls and FillList to show
 * the entries.
 */
#include "gui/dialogs/eclipse_choice_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "core/astro/text_forms.h"
#include "platform/widgets/input_fields.h"

namespace eclipse {

namespace {

// The entries of a list box show about this many characters.
constexpr int kListColumns = 30;
constexpr int kListRows = 8;

}  // namespace

// Call it after the maximum length is set. A field of 5 characters gets the width of 7 zeros, the
// two extra ones leaving room for frame and cursor; a field without a limit of its own is capped
// at 30 and gets 32.
void FitToLength(QLineEdit* field) {
  const QFontMetrics metrics = field->fontMetrics();
  const int chars = std::min(field->maxLength(), kListColumns);
  field->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('0')) * (chars + 2));
}

// The returned layout has no parent yet; the caller must add it to a layout, which then owns it.
// The stretch in front pushes the buttons to the right.
QHBoxLayout* AddOkCancelHelp(app::Dialog& dialog) {
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(dialog.AddButton(app::kIdOk, QStringLiteral("Ok")));
  buttons->addWidget(dialog.AddButton(app::kIdCancel, QStringLiteral("Abbruch")));
  buttons->addWidget(dialog.AddButton(app::kIdHelp, QStringLiteral("Hilfe")));
  return buttons;
}

QString WeekdayOfDateText(const QString& text) {
  // Starting from 0/0/0 makes a date that the parser leaves unfilled fail the test below. The
  // month is tested first, so DaysInMonth is only asked about months 1 to 12; 31 April fails
  // because 31 is more than 30.
  astro::CalendarDate date{0, 0, 0};
  astro::ParseDate(text.toStdString(), date);
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > astro::DaysInMonth(date.month, date.year)) {
    return {};
  }
  return ToQString(astro::WeekdayName(date));
}

// list is kept by reference, so a search that refills it is seen here without any copying.
EclipseChoiceDialog::EclipseChoiceDialog(QWidget* parent, const QString& caption,
                                         std::uint32_t helpContext, const EclipseList& list,
                                         bool solar, EclipseSearchRunner search, Ids ids)
    : HelpDialog(parent, caption, helpContext),
      entries_(list),
      solar_(solar),
      search_(std::move(search)),
      ids_(ids) {
  dateField_ = AddControl(new app::DateField(kIdChoiceDate, this));
  timeField_ = AddControl(new app::TimeField(kIdChoiceTime, this));
  FitToLength(dateField_);
  FitToLength(timeField_);
  list_ = new QListWidget(this);
  AddWidget(ids_.list, list_);
  const QFontMetrics metrics = list_->fontMetrics();
  list_->setMinimumSize(metrics.averageCharWidth() * kListColumns, metrics.height() * kListRows);
  weekday_ = AddLabel(ids_.weekday, QString());
  connect(dateField_, &QLineEdit::textChanged, this,
          [this](const QString& text) { weekday_->setText(WeekdayOfDateText(text)); });
  // Qt reports row -1 when no row is current, so the row is checked before it is used as an index.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && static_cast<std::size_t>(row) < entries_.size()) {
      OnSelection(entries_[static_cast<std::size_t>(row)]);
    }
  });
}

std::optional<std::size_t> EclipseChoiceDialog::SelectedEntry() const {
  const int row = list_->currentRow();
  // Qt keeps the current row apart from the selection: a row can be current without being
  // selected, and that counts as no choice here.
  if (row < 0 || !list_->item(row)->isSelected()) return std::nullopt;
  if (static_cast<std::size_t>(row) >= entries_.size()) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void EclipseChoiceDialog::FillList() {
  // Without the blocker, clearing and refilling would report row changes and run OnSelection for
  // entries nobody chose.
  const QSignalBlocker blocker(list_);
  list_->clear();
  int widest = 0;
  for (const EclipseEntry& e : entries_) {
    const QString text = ToQString(EclipseEntryText(e, solar_));
    widest = std::max(widest, list_->fontMetrics().horizontalAdvance(text));
    list_->addItem(text);
  }
  list_->setCurrentRow(-1);
  // Every entry whole, beside the vertical scroll bar.
  const int room = widest + 2 * list_->frameWidth() + 4 * list_->spacing() +
                   list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                   list_->fontMetrics().averageCharWidth();
  // The minimum width only grows; a later search with shorter texts does not make the list
  // narrower.
  if (room > list_->minimumWidth()) list_->setMinimumWidth(room);
}

void EclipseChoiceDialog::SelectRow(std::optional<std::size_t> entry) {
  // Without an entry the present selection stays as it is.
  if (!entry) return;
  const QSignalBlocker blocker(list_);
  list_->setCurrentRow(static_cast<int>(*entry));
  list_->scrollToItem(list_->currentItem());
}

void EclipseChoiceDialog::SelectNearest(const astro::CalendarDate& date) {
  const std::optional<std::size_t> nearest = NearestEntryIndex(entries_, date);
  if (!nearest) return;
  SelectRow(nearest);
  // Called directly because SelectRow is silent. The hook thus runs exactly once, even when the
  // nearest row was already the current one.
  OnSelection(entries_[*nearest]);
}

void EclipseChoiceDialog::LayOut(std::initializer_list<QLayout*> rows,
                                 const QString& sarosTitle) {
  auto* saros = new QGroupBox(sarosTitle, this);
  auto* sarosButtons = new QHBoxLayout(saros);
  sarosButtons->addWidget(AddButton(kIdSarosPrevious, QStringLiteral("Vorherige")));
  sarosButtons->addWidget(AddButton(kIdSarosNext, QStringLiteral("Nächste")));

  auto* left = new QVBoxLayout();
  for (QLayout* row : rows) left->addLayout(row);
  left->addWidget(saros);
  left->addStretch(1);

  auto* right = new QVBoxLayout();
  right->addWidget(list_, 1);
  auto* searchRow = new QHBoxLayout();
  searchRow->addStretch(1);
  searchRow->addWidget(AddButton(ids_.search, QStringLiteral("Suchen...")));
  right->addLayout(searchRow);

  auto* middle = new QHBoxLayout();
  middle->addLayout(left);
  middle->addLayout(right, 1);

  // A widget can hold only one layout, so a second call of LayOut would not work.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(middle, 1);
  layout->addLayout(AddOkCancelHelp(*this));
}

void EclipseChoiceDialog::SarosStep(int direction) {
  astro::CalendarDate date{0, 0, 0};
  astro::ParseDate(dateField_->text().toStdString(), date);
  const double packedTime = astro::ParsePackedAngle(timeField_->text().toStdString());
  // The eclipse:: prefix is needed: inside the class the plain name means this member function,
  // which hides the free one.
  const SarosTarget target = eclipse::SarosStep(entries_, date, packedTime, direction);
  timeField_->setText(ToQString(target.timeText));
  // A changed date text also updates the weekday label through the textChanged connection. Both
  // fields and the row are set before OnSarosStep, so the hook sees the finished state.
  dateField_->setText(ToQString(target.dateText));
  SelectRow(target.entry);
  OnSarosStep(target);
}

void EclipseChoiceDialog::Command(int id) {
  if (id == kIdSarosPrevious || id == kIdSarosNext) {
    SarosStep(id == kIdSarosPrevious ? -1 : 1);
  } else if (id == ids_.search) {
    // An empty runner is skipped, since calling an empty std::function throws. When the search did
    // not run, the rows and the selection stay.
    if (search_ && search_(this)) FillList();
  } else {
    HelpDialog::Command(id);
  }
}

}  // namespace eclipse
