// "Auswahl mehrerer Finsternisse" (DIALOG_10): the list of the eclipses with
// an umbral phase, the buttons that add annular or total rows, the world map
// that disables zoom and centre, and the selection made on "Ok".
#include <QtTest>

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

#include <set>

#include "core/eclipse/several_eclipses.h"
#include "core/map/map_projection.h"
#include "gui/dialogs/several_eclipses_dialog.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace sd = eclipse::several_dialog;
using eclipse::dialog_test::Press;
using eclipse::dialog_test::RenderAndCheck;

namespace {

// The kinds of the entries of the selected rows.
std::multiset<int> SelectedKinds(const eclipse::SeveralEclipsesDialog& d, const eclipse::EclipseList& list) {
  std::multiset<int> kinds;
  for (int row = 0; row < d.List()->count(); ++row) {
    if (d.List()->item(row)->isSelected()) kinds.insert(list[d.RowEntries()[static_cast<std::size_t>(row)]].kind);
  }
  return kinds;
}

std::multiset<int> KindsOf(const eclipse::EclipseList& list, std::set<int> wanted) {
  std::multiset<int> kinds;
  for (const eclipse::EclipseEntry& e : list) {
    if (wanted.count(e.kind) != 0) kinds.insert(e.kind);
  }
  return kinds;
}

}  // namespace

class SeveralEclipsesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // "ringförmig" adds the annular rows only, "total" the total and hybrid
  // ones, "Löschen" clears; "Erdkarte" disables zoom and centre.
  void dialogRules() {
    eclipse::EclipseList list;
    QVERIFY(eclipse::SearchEclipses(2001, 2031, false, list));
    eclipse::SeveralEclipsesTransfer t;
    t.projection = worldmap::kWorldMap;
    eclipse::SeveralEclipsesDialog d(nullptr, t, list, {});
    RenderAndCheck(&d, QStringLiteral("several_eclipses_dialog.png"));
    QCOMPARE(static_cast<std::size_t>(d.List()->count()), eclipse::UmbralRows(list).size());
    QCOMPARE(d.List()->item(0)->text(), QString::fromStdString(eclipse::EclipseEntryText(list[d.RowEntries()[0]], true)));
    for (int id : {sd::kZoom, sd::kCenterLat, sd::kCenterLon}) QVERIFY(!d.Control(id)->isEnabled());
    d.ControlAs<QComboBox>(sd::kProjection)->setCurrentIndex(worldmap::kGlobe);
    for (int id : {sd::kZoom, sd::kCenterLat, sd::kCenterLon}) QVERIFY(d.Control(id)->isEnabled());

    const std::multiset<int> annular = KindsOf(list, {2, 3});
    const std::multiset<int> total = KindsOf(list, {4, 5, 6, 7});
    QVERIFY(!annular.empty() && !total.empty() && total.count(5) > 0);
    Press(d, sd::kAnnular);
    QCOMPARE(SelectedKinds(d, list), annular);
    Press(d, sd::kClear);
    QVERIFY(SelectedKinds(d, list).empty());
    Press(d, sd::kTotal);
    QCOMPARE(SelectedKinds(d, list), total);
    Press(d, sd::kAnnular);  // adds to the selection
    QCOMPARE(SelectedKinds(d, list).size(), annular.size() + total.size());
    d.reject();
    QVERIFY(!t.selection);
  }

  // The bits are made on "Ok" for the list as it is then: rows of a list
  // that "Suchen..." made longer keep their selection.
  void selectionAfterSearchInTheDialog() {
    eclipse::EclipseList list;
    QVERIFY(eclipse::SearchEclipses(2001, 2011, false, list));
    eclipse::SeveralEclipsesTransfer t;
    t.stepMinutes = 1.0;
    eclipse::SeveralEclipsesDialog d(nullptr, t, list, [&list](QWidget*) {
      return eclipse::SearchEclipses(1990, 2040, false, list);
    });
    d.show();
    Press(d, sd::kSearch);
    const int last = d.List()->count() - 1;
    d.List()->item(0)->setSelected(true);
    d.List()->item(last)->setSelected(true);
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(t.selection);
    QCOMPARE(t.selection->Size(), list.size());
    QCOMPARE(t.selection->Count(), 2U);
    QVERIFY(t.selection->Test(d.RowEntries()[0]));
    QVERIFY(t.selection->Test(d.RowEntries()[static_cast<std::size_t>(last)]));
    QVERIFY(d.RowEntries().back() > 80);  // beyond the list the dialog opened with
  }

};

QTEST_MAIN(SeveralEclipsesDialogTest)
#include "several_eclipses_dialog_test.moc"
