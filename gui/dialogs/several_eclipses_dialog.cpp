/*
 * Lets the user mark several eclipses in a list and set the map and the time step for drawing them
 * together. The list shows only part of the entries, so rows_ translates a row into an index of
 * entries_; FillList rebuilds widget and rows_ together, and AddRows and Ok rely on the two
 * matching. The other fields are bound to the transfer record by the constructor. Ok checks the
 * input, turns the selected rows into bits, copies the fields and then accepts.
 */
#include "gui/dialogs/several_eclipses_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "core/eclipse/several_eclipses.h"
#include "core/map/map_projection.h"
#include "gui/dialogs/map_view_dialog.h"
#include "platform/widgets/input_fields.h"

namespace eclipse {

namespace {

namespace sd = several_dialog;

constexpr int kZoomWidth = 4;
constexpr int kZoomDecimals = 2;
constexpr int kAngleLength = 10;
constexpr int kDeltaTWidth = 6;
constexpr int kStepWidth = 5;
constexpr int kStepDecimals = 2;
constexpr double kMinStep = 0.03;  // minutes
constexpr double kMaxStep = 9.0;
constexpr int kListColumns = 30;
constexpr int kListRows = 10;

}  // namespace

// The eclipse list is kept by reference, not copied, so that entries refilled by a search are seen
// by the next FillList. The transfer record is also held by reference and must outlive the dialog.
SeveralEclipsesDialog::SeveralEclipsesDialog(QWidget* parent, SeveralEclipsesTransfer& transfer,
                                             const EclipseList& solarList,
                                             EclipseSearchRunner search)
    : HelpDialog(parent, QStringLiteral("Auswahl mehrerer Finsternisse"),
                 kSeveralEclipsesHelpContext),
      transfer_(transfer),
      entries_(solarList),
      search_(std::move(search)) {
  setObjectName(QStringLiteral("DIALOG_10"));

  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  // The list is added as a plain widget and bound to nothing; its selection reaches the record
  // only through Ok.
  AddWidget(sd::kList, list_);
  const QFontMetrics metrics = list_->fontMetrics();
  // Room for about 30 average characters and 10 lines in the current font. FillList may raise the
  // width later.
  list_->setMinimumSize(metrics.averageCharWidth() * kListColumns, metrics.height() * kListRows);

  projection_ = AddControl(new worldmap::ProjectionList(sd::kProjection, this));
  projection_->Bind(&transfer.projection);
  zoom_ = AddControl(
      new app::RealComboField(sd::kZoom, kZoomWidth, kZoomDecimals, 0.0, worldmap::kZoomMax, this));
  for (const char* choice : worldmap::kZoomChoices) zoom_->addItem(QString::fromLatin1(choice));
  // Room for the longest text the field takes, beside the arrow.
  zoom_->setMinimumContentsLength(kZoomWidth + 2);
  zoom_->Bind(&transfer.zoom);
  lat_ = AddControl(new app::AngleField(sd::kCenterLat, kAngleLength, this));
  lat_->Bind(&transfer.centerLat);
  FitToLength(lat_);
  lon_ = AddControl(new app::AngleField(sd::kCenterLon, kAngleLength, this));
  lon_->Bind(&transfer.centerLon);
  FitToLength(lon_);
  auto* grid =
      AddControl(new worldmap::FlagCheckBox(sd::kShowGrid, QStringLiteral("Gradnetz zeichnen"), this));
  grid->Bind(&transfer.showGrid);
  auto* deltaT = AddControl(new app::RealField(sd::kDeltaT, kDeltaTWidth, 0, -kMaxDeltaTSeconds,
                                               kMaxDeltaTSeconds, this));
  deltaT->Bind(&transfer.deltaTSeconds);
  FitToLength(deltaT);
  auto* step =
      AddControl(new app::RealField(sd::kStep, kStepWidth, kStepDecimals, kMinStep, kMaxStep, this));
  step->Bind(&transfer.stepMinutes);
  FitToLength(step);

  // Above: the list with the buttons that change the selection; below: the
  // map the eclipses are drawn on and the computation.
  auto* choose = new QVBoxLayout();
  choose->addWidget(AddButton(sd::kClear, QStringLiteral("Löschen")));
  choose->addWidget(AddButton(sd::kAnnular, QStringLiteral("ringförmig")));
  choose->addWidget(AddButton(sd::kTotal, QStringLiteral("total")));
  choose->addStretch(1);
  choose->addWidget(AddButton(sd::kSearch, QStringLiteral("Suchen...")));
  auto* top = new QHBoxLayout();
  top->addWidget(list_, 1);
  top->addLayout(choose);

  auto* mapGroup = new QGroupBox(QStringLiteral("Karte"), this);
  auto* mapForm = new QFormLayout(mapGroup);
  mapForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  mapForm->addRow(AddLabel(0, QStringLiteral("Projektion:"), projection_), projection_);
  mapForm->addRow(AddLabel(0, QStringLiteral("Zoom Faktor:"), zoom_), zoom_);
  mapForm->addRow(AddLabel(0, QStringLiteral("geogr. Breite:"), lat_), lat_);
  mapForm->addRow(AddLabel(0, QStringLiteral("geogr. Länge:"), lon_), lon_);
  mapForm->addRow(grid);

  auto* computeForm = new QFormLayout();
  computeForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  computeForm->addRow(AddLabel(0, QStringLiteral("ET-UT [s]:"), deltaT), deltaT);
  computeForm->addRow(AddLabel(0, QStringLiteral("Schrittweite [min]:"), step), step);
  auto* compute = new QVBoxLayout();
  compute->addLayout(computeForm);
  compute->addStretch(1);

  auto* bottom = new QHBoxLayout();
  bottom->addWidget(mapGroup);
  bottom->addLayout(compute, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  layout->addLayout(AddOkCancelHelp(*this));

  // Connected only now, when zoom_, lat_ and lon_ exist, since ProjectionChanged uses them.
  connect(projection_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int) { ProjectionChanged(); });
}

void SeveralEclipsesDialog::SetupWindow() {
  HelpDialog::SetupWindow();
  FillList();
  // Called directly because the opening projection need not cause an index change, and the fields
  // must still be enabled or disabled to suit it.
  ProjectionChanged();
  // The list has grown to its widest entry: the dialog grows with it.
  adjustSize();
}

// Rebuilds the rows from entries_, which drops any selection made before. UmbralRows returns the
// entry index for each row: if it gives 0, 3, 4, then row 1 shows entry 3.
void SeveralEclipsesDialog::FillList() {
  // Keeps the list widget from sending signals while its rows and rows_ do not match.
  const QSignalBlocker blocker(list_);
  list_->clear();
  rows_ = UmbralRows(entries_);
  int widest = 0;
  for (std::size_t entry : rows_) {
    const QString text = ToQString(EclipseEntryText(entries_[entry], true));
    widest = std::max(widest, list_->fontMetrics().horizontalAdvance(text));
    list_->addItem(text);
  }
  // Widest text plus both frame edges, a vertical scroll bar and two characters of slack. A text
  // of 200 pixels with a frame of 1, a scroll bar of 16 and characters of 7 needs 200 + 2 + 16 +
  // 14 = 232.
  const int room = widest + 2 * list_->frameWidth() +
                   list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                   2 * list_->fontMetrics().averageCharWidth();
  // The width only grows, so a search that brings shorter texts does not make the list narrower.
  if (room > list_->minimumWidth()) list_->setMinimumWidth(room);
}

// Rows that fail the test are left alone rather than deselected, so pressing "ringförmig" and then
// "total" selects both kinds. Only "Löschen" takes selections away as a whole.
template <typename Test>
void SeveralEclipsesDialog::AddRows(Test test) {
  for (int row = 0; row < list_->count(); ++row) {
    const std::size_t entry = rows_[static_cast<std::size_t>(row)];
    // Rows are built from entries_, but the index is still compared with its present size before
    // the entry is read.
    if (entry < entries_.size() && test(entries_[entry])) list_->item(row)->setSelected(true);
  }
}

void SeveralEclipsesDialog::ProjectionChanged() {
  // Zoom and centre mean nothing on the world map, which always shows the
  // whole Earth.
  const bool worldMap = projection_->KeyOfText() == worldmap::kWorldMap;
  // The casts give the three pointers one common type, which the braced list needs.
  for (QWidget* field : {static_cast<QWidget*>(zoom_), static_cast<QWidget*>(lat_),
                         static_cast<QWidget*>(lon_)}) {
    field->setEnabled(!worldMap);
  }
}

void SeveralEclipsesDialog::Command(int id) {
  switch (id) {
    case sd::kClear:
      list_->clearSelection();
      return;
    case sd::kAnnular:
      AddRows([](const EclipseEntry& e) { return IsAnnularKind(e); });
      return;
    case sd::kTotal:
      AddRows([](const EclipseEntry& e) { return IsTotalKind(e); });
      return;
    case sd::kSearch:
      // Without a search runner the button does nothing. When the runner returns false the rows
      // and the selection stay as they are.
      if (search_ && search_(this)) FillList();
      return;
    default:
      HelpDialog::Command(id);
  }
}

void SeveralEclipsesDialog::Ok() {
  // The check comes before any write, so refused input keeps the dialog open and leaves the record
  // unchanged.
  if (!CanCloseAll()) return;
  // The bits are made for the list as it stands now, after any search made
  // in the dialog, so that every selected row has its bit.
  std::optional<SelectionBits> bits = SelectionBits::Create(entries_.size());
  // If the set could not be made, the dialog still closes with "Ok" and the record's selection is
  // empty; the caller has to test for that.
  if (bits) {
    for (int row = 0; row < list_->count(); ++row) {
      if (!list_->item(row)->isSelected()) continue;
      // Bits are numbered by entry, not by row: with rows 0, 3, 4, selecting row 1 sets bit 3.
      bits->Change(rows_[static_cast<std::size_t>(row)], SelectionBits::Mode::kSet);
    }
  }
  transfer_.selection = std::move(bits);
  TransferFromControls();
  // The base class's Ok is not used; its place is taken by the check and the transfer above, and
  // the dialog is accepted directly.
  QDialog::accept();
}

}  // namespace eclipse
