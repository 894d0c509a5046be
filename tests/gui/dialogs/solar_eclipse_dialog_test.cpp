// "Berechnung des Sichtbarkeitsgebiets einer Sonnenfinsternis": the opening
// selection and Delta-T, the selection writing date, time and the Delta-T of
// its instant, the Saros steps, "Suchen...", the warning for a partial eclipse
// without its partial phases, and what OK hands on.
#include <QtTest>

#include <QCheckBox>
#include <QListWidget>

#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "gui/dialogs/solar_eclipse_dialog.h"
#include "platform/message_box.h"
#include "tests/gui/dialogs/dialog_test_support.h"

using namespace eclipse;
using namespace eclipse::dialog_test;
namespace sd = eclipse::solar_dialog;

namespace {

// 2023 ... 2026: 20.04.2023 hybrid, 14.10.2023 annular, 08.04.2024 total,
// 02.10.2024 annular, 29.03.2025 partial, 21.09.2025 partial, 17.02.2026
// annular, 12.08.2026 total, and the first of 2027.
EclipseList Eclipses(int from, int to) {
  return Found(from, to, false);
}

// Gives the index in the list, which the tests also use as the row in the dialog, so both must
// keep the same order. A missing date gives -1, which Qt's list widget takes as no current row.
int RowOf(const EclipseList& list, int day, int month, int year) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].day == day && list[i].month == month && list[i].year == year)
      return static_cast<int>(i);
  }
  return -1;
}

// The start date of 1 March 2024 lies 38 days before the eclipse of 08.04.2024 and 139 days after
// that of 14.10.2023, so the nearest one is unambiguous. Delta-T is in seconds here.
SolarEclipseTransfer Transfer() {
  SolarEclipseTransfer t;
  t.date = {1, 3, 2024};
  t.packedTime = 12.3015;
  t.stepMinutes = 0.5;
  t.deltaTSeconds = 64;
  t.partialPhases = 1;
  return t;
}

}  // namespace

// Each test builds its own list and transfer before the dialog, so both outlive it. Tests that
// only read or change fields call EnsureSetup() without showing the window; those that press "Ok"
// show it first, as they check its result or visibility.
class SolarEclipseDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The nearest eclipse is selected and shown, but the dialog keeps the
  // Delta-T it was given.
  void opensAtTheNearestEclipse() {
    const EclipseList list = Eclipses(2023, 2027);
    SolarEclipseTransfer t = Transfer();
    SolarEclipseDialog d(nullptr, t, list, {});
    d.EnsureSetup();
    QCOMPARE(d.windowTitle(),
             QStringLiteral("Berechnung des Sichtbarkeitsgebiets einer Sonnenfinsternis"));
    QCOMPARE(d.List()->count(), static_cast<int>(list.size()));
    QCOMPARE(d.List()->item(RowOf(list, 8, 4, 2024))->text(),
             QStringLiteral("08.04.2024, ET:18.21, total"));
    // The date and time handed in, 1 March, give way to those of the selected eclipse; only
    // Delta-T, step and switch are still the caller's.
    QCOMPARE(d.List()->currentRow(), RowOf(list, 8, 4, 2024));
    QCOMPARE(Text(d, kIdChoiceDate), QStringLiteral("08.04.2024"));
    QCOMPARE(Text(d, kIdChoiceTime), QStringLiteral("18.21"));
    // The weekday is padded to ten characters, so the blanks belong to the expected text.
    QCOMPARE(Text(d, sd::kWeekday), QStringLiteral(" Montag   "));
    QCOMPARE(Text(d, sd::kDeltaT), QStringLiteral("64.0"));
    QCOMPARE(Text(d, sd::kStep), QStringLiteral("0.50"));
    QVERIFY(d.ControlAs<QCheckBox>(sd::kPartialPhases)->isChecked());
  }

  // Choosing another eclipse writes its date, time and the Delta-T of its
  // instant; the weekday follows the date field.
  void selectionWritesDateTimeAndDeltaT() {
    const EclipseList list = Eclipses(2023, 2027);
    SolarEclipseTransfer t = Transfer();
    SolarEclipseDialog d(nullptr, t, list, {});
    d.EnsureSetup();
    d.List()->setCurrentRow(RowOf(list, 12, 8, 2026));
    QCOMPARE(Text(d, kIdChoiceDate), QStringLiteral("12.08.2026"));
    QCOMPARE(Text(d, kIdChoiceTime), QStringLiteral("17.49"));
    QCOMPARE(Text(d, sd::kWeekday), QStringLiteral(" Mittwoch "));
    // The field's "17.49" means 17 h 49 min, hence 49/60 and not 0.49. The result is rounded to
    // tenths because the field shows one decimal.
    const double expected =
        astro::BuiltInDeltaT(astro::CenturiesFromDate({12, 8, 2026}, 17.0 + 49.0 / 60.0));
    QCOMPARE(Text(d, sd::kDeltaT).toDouble(), std::round(expected * 10.0) / 10.0);
    // A date that does not exist empties the weekday instead of leaving the previous one.
    SetText(d, kIdChoiceDate, QStringLiteral("31.02.2026"));
    QCOMPARE(Text(d, sd::kWeekday), QString());
  }

  // The time column holds the computed Saros time. It is compared only in rows where the eclipse
  // is not in the list, since a selected eclipse shows its own time.
  void sarosSteps_data() {
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("selected");
    // 08.04.2024 18.21 + 6585.32 days: 20.04.2042, 2.01 (the list gives 2.20
    // for that eclipse).
    QTest::newRow("successor in the list") << 2044 << kIdSarosNext << "20.04.2042"
                                           << " 2.01" << true;
    // 6585.32 days are 6585 days and about 7 h 41 min. From 18.21 this runs past midnight to 2.01,
    // which moves the date from 19 to 20 April 2042.
    QTest::newRow("successor not in the list") << 2027 << kIdSarosNext << "20.04.2042"
                                               << " 2.01" << false;
    // Backwards, 18.21 less about 7 h 41 min gives 10.40 on the same day, so there is no carry:
    // 6585 days before 08.04.2024 is 29.03.2006.
    QTest::newRow("predecessor not in the list") << 2027 << kIdSarosPrevious << "29.03.2006"
                                                 << "10.40" << false;
  }

  // A step writes the computed date and time; only an eclipse found in the
  // list is selected (and then shown with its own time and Delta-T).
  void sarosSteps() {
    QFETCH(int, toYear);
    QFETCH(int, button);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(bool, selected);
    const EclipseList list = Eclipses(2023, toYear);
    SolarEclipseTransfer t = Transfer();
    SolarEclipseDialog d(nullptr, t, list, {});
    d.EnsureSetup();
    const QString deltaTBefore = Text(d, sd::kDeltaT);
    Press(d, button);
    QCOMPARE(Text(d, kIdChoiceDate), date);
    // When the eclipse is found, selecting it overwrites the computed time, so 2.20 is expected
    // instead of 2.01, along with a new Delta-T.
    if (selected) {
      QCOMPARE(d.List()->currentRow(), RowOf(list, 20, 4, 2042));
      QCOMPARE(Text(d, kIdChoiceTime), QStringLiteral(" 2.20"));
      QVERIFY(Text(d, sd::kDeltaT) != deltaTBefore);
    } else {
      QCOMPARE(Text(d, kIdChoiceTime), time);
      // The date field now names an eclipse outside the list, while the selection and Delta-T
      // still belong to 08.04.2024.
      QCOMPARE(d.List()->currentRow(), RowOf(list, 8, 4, 2024));
      QCOMPARE(Text(d, sd::kDeltaT), deltaTBefore);
    }
  }

  // "Suchen..." refills the list from the search and selects nothing; a
  // cancelled search leaves the list as it was.
  void searchRefillsTheList() {
    // Not const, because the search callback rewrites this list and the dialog fills its rows from
    // it again afterwards.
    EclipseList list = Eclipses(2023, 2027);
    bool confirm = false;
    int runs = 0;
    std::vector<QWidget*> owners;
    SolarEclipseTransfer t = Transfer();
    SolarEclipseDialog d(nullptr, t, list, [&](QWidget* owner) {
      ++runs;
      owners.push_back(owner);
      // Returning false stands for a cancelled search; the list is left untouched and the row
      // count must not change.
      if (!confirm) return false;
      SearchEclipses(1999, 2000, false, list);
      return true;
    });
    d.EnsureSetup();
    Press(d, sd::kSearch);
    QCOMPARE(d.List()->count(), static_cast<int>(Eclipses(2023, 2027).size()));
    confirm = true;
    Press(d, sd::kSearch);
    QCOMPARE(runs, 2);
    QCOMPARE(owners.back(), static_cast<QWidget*>(&d));
    QCOMPARE(d.List()->count(), static_cast<int>(list.size()));
    // Row 1 holding the second eclipse of 1999 shows that the new result replaced the old rows and
    // was not appended to them.
    QCOMPARE(d.List()->item(1)->text(), QStringLiteral("11.08.1999, ET:11.04, total"));
    QVERIFY(!d.SelectedEntry());
  }

  // An answer is queued in each row, even where no question is expected. In those rows it is
  // Cancel, so a question asked by mistake would be recorded and could also keep the dialog open.
  void partialWarning_data() {
    QTest::addColumn<bool>("partialPhases");
    QTest::addColumn<int>("row");  // 0: 29.03.2025 partial, 1: 08.04.2024 total, -1: none
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("partial, Cancel keeps the dialog") << false << 0 << platform::IDCANCEL << true
                                                      << false;
    QTest::newRow("partial, OK goes on") << false << 0 << platform::IDOK << true << true;
    QTest::newRow("partial with its phases") << true << 0 << platform::IDCANCEL << false << true;
    QTest::newRow("total without partial phases") << false << 1 << platform::IDCANCEL << false
                                                  << true;
    QTest::newRow("no selection after a search") << false << -1 << platform::IDCANCEL << false
                                                  << true;
  }

  void partialWarning() {
    QFETCH(bool, partialPhases);
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, accepted);
    EclipseList list = Eclipses(2023, 2027);
    const EclipseList all = list;
    SolarEclipseTransfer t = Transfer();
    // The callback reports success without changing the list, so "Suchen..." brings back the same
    // rows and only the selection is lost.
    SolarEclipseDialog d(nullptr, t, list, [&](QWidget*) { return true; });
    d.EnsureSetup();
    if (row == 0) d.List()->setCurrentRow(RowOf(list, 29, 3, 2025));
    if (row == 1) d.List()->setCurrentRow(RowOf(list, 8, 4, 2024));
    if (row < 0) {
      // The partial eclipse is selected first, so that the missing warning is due to the cleared
      // selection and not to the kind of eclipse selected before.
      d.List()->setCurrentRow(RowOf(list, 29, 3, 2025));
      Press(d, sd::kSearch);  // refills the list and clears the selection
    }
    d.ControlAs<QCheckBox>(sd::kPartialPhases)->setChecked(partialPhases);
    // The recorder must exist, with its answer queued, before "Ok" is pressed, because the warning
    // is raised during that press.
    platform::MessageRecorder recorder;
    recorder.QueueAnswer(answer);
    d.show();
    Press(d, app::kIdOk);
    QCOMPARE(static_cast<int>(recorder.Records().size()), asked ? 1 : 0);
    if (asked) {
      const platform::MessageRecord& m = recorder.Records().front();
      QCOMPARE(m.text,
               QStringLiteral("Auswahl einer partiellen Finsternis, ohne deren Grenzen zu "
                              "zeichnen !"));
      QCOMPARE(m.caption, QStringLiteral("Warnung"));
      QCOMPARE(m.flags, platform::MB_OKCANCEL);
      QCOMPARE(m.owner, static_cast<QWidget*>(&d));
    }
    QCOMPARE(d.result() == QDialog::Accepted, accepted);
    // Cancel in the warning must leave the dialog on screen, not merely without an accepted
    // result.
    QCOMPARE(d.isVisible(), !accepted);
  }

  // OK hands on the fields: the ET instant, the step, Delta-T in hours and
  // the partial phases switch.
  void okHandsOnTheFields() {
    const EclipseList list = Eclipses(2023, 2027);
    SolarEclipseTransfer t = Transfer();
    SolarEclipseDialog d(nullptr, t, list, {});
    d.show();
    // Hours, minutes and seconds: 17 min 30 s are 17.5 minutes, so the choice holds 18 + 17.5/60
    // hours. The date is not typed; it comes from the eclipse selected on opening.
    SetText(d, kIdChoiceTime, QStringLiteral("18.17.30"));
    SetText(d, sd::kStep, QStringLiteral("0.2"));
    SetText(d, sd::kDeltaT, QStringLiteral("69"));
    d.ControlAs<QCheckBox>(sd::kPartialPhases)->setChecked(false);
    Press(d, app::kIdOk);
    QCOMPARE(d.result(), static_cast<int>(QDialog::Accepted));
    const SolarEclipseChoice c = ChoiceOf(t);
    QCOMPARE(c.date, (astro::CalendarDate{8, 4, 2024}));
    QCOMPARE(c.etHours, 18.0 + 17.5 / 60.0);
    QCOMPARE(c.stepMinutes, 0.2);
    // The field takes seconds and the choice carries hours, so 69 becomes 69/3600.
    QCOMPARE(c.deltaTHours, 69.0 / 3600.0);
    QVERIFY(!c.partialPhases);
  }

  // Each row spoils one field and leaves the others at their valid opening values, so a refusal
  // can only come from that field. 30.02. is refused although 2024 is a leap year.
  void fieldRefusals_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("step below 0.029") << sd::kStep << "0.02";
    QTest::newRow("step above 3") << sd::kStep << "3.01";
    QTest::newRow("Delta-T above 99999") << sd::kDeltaT << "100000";
    QTest::newRow("time 24.00") << kIdChoiceTime << "24.00";
    QTest::newRow("date 30.02.") << kIdChoiceDate << "30.02.2024";
  }

  void fieldRefusals() {
    QFETCH(int, id);
    QFETCH(QString, text);
    const EclipseList list = Eclipses(2023, 2027);
    SolarEclipseTransfer t = Transfer();
    SolarEclipseDialog d(nullptr, t, list, {});
    d.show();
    SetText(d, id, text);
    platform::MessageRecorder recorder;
    Press(d, app::kIdOk);
    QVERIFY(d.isVisible());
    // The transfer must keep its old step whichever field is refused; in the step rows, 0.02 or
    // 3.01 would show up here.
    QCOMPARE(t.stepMinutes, 0.5);  // nothing transferred
    // The refused field should get the focus. The second condition covers platforms where the
    // window is not activated and Qt reports no focus widget at all.
    QVERIFY(d.Control(id)->hasFocus() || !QApplication::focusWidget());
  }

  void picture() {
    const EclipseList list = Eclipses(2023, 2027);
    SolarEclipseTransfer t = Transfer();
    SolarEclipseDialog d(nullptr, t, list, {});
    RenderAndCheck(&d, QStringLiteral("dialog_2_solar_eclipse.png"));
  }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(SolarEclipseDialogTest)
#include "solar_eclipse_dialog_test.moc"
