// "Sichtbarkeitsgebiet einer Mondfinsternis": the contacts of the selected
// eclipse on the buttons, the instant a button puts into the fields (in UT,
// across midnight), eclipses without totality or umbral phase, the Saros
// steps and what OK hands on to the map's lunar mode.
//
// Reference instants (UT): F. Espenak, NASA eclipse web site, for the total
// eclipses of 14 March 2025 (U1 05:09:40, greatest 06:58:43) and of 20
// December 2029 (U4 00:29 on 21 December).
#include <QtTest>

#include <QListWidget>
#include <QPushButton>

#include "core/astro/text_forms.h"
#include "gui/dialogs/lunar_eclipse_dialog.h"
#include "tests/gui/dialogs/dialog_test_support.h"

using namespace eclipse;
using namespace eclipse::dialog_test;
namespace ld = eclipse::lunar_dialog;

namespace {

EclipseList LunarEclipses(int from, int to) {
  return Found(from, to, true);
}

bool Enabled(const app::Dialog& d, int id) {
  return d.Control(id)->isEnabled();
}

}  // namespace

class LunarEclipseDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(BindLunor()); }

  void contacts_data() {
    QTest::addColumn<QString>("near");  // the date the dialog opens with
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label219");
    QTest::addColumn<QString>("text216");
    QTest::addColumn<QString>("text215");
    QTest::addColumn<bool>("enabled215");
    QTest::addColumn<bool>("enabled216");
    QTest::addColumn<bool>("enabled218");
    QTest::addColumn<QString>("date");  // 211 and 212 after the set-up
    QTest::addColumn<QString>("time");
    // Total: 215 pressed, the partial phase's beginning in UT.
    QTest::newRow("total") << "01.03.2025"
                           << "14.03.2025, ET: 7.02, total"
                           << "Ende:"
                           << "" << "" << true << true << true << "14.03.2025" << " 5.09";
    // Umbral without totality: 217 holds the greatest eclipse.
    QTest::newRow("partial") << "20.10.2023"
                             << "28.10.2023, ET:20.13, partiell"
                             << "Maximum:"
                             << "keine Totalität"
                             << "" << true << false << true << "28.10.2023" << "19.33";
    // Penumbral only: 217 pressed, the greatest eclipse in UT.
    QTest::newRow("penumbral") << "20.03.2024"
                               << "25.03.2024, ET: 7.12, Halbschatten"
                               << "Maximum:"
                               << ""
                               << "Halbschatten" << false << false << false << "25.03.2024"
                               << "";
  }

  void contacts() {
    QFETCH(QString, near);
    QFETCH(QString, entry);
    QFETCH(QString, label219);
    QFETCH(QString, text216);
    QFETCH(QString, text215);
    QFETCH(bool, enabled215);
    QFETCH(bool, enabled216);
    QFETCH(bool, enabled218);
    QFETCH(QString, date);
    QFETCH(QString, time);
    const EclipseList list = LunarEclipses(2023, 2027);
    LocalState state = MakeState();
    LunarEclipseTransfer t;
    astro::ParseDate(near.toStdString(), t.date);
    t.packedTime = 12.0;
    t.deltaTSeconds = 69;
    LunarEclipseDialog d(nullptr, t, list, state, {});
    d.EnsureSetup();
    QCOMPARE(d.List()->currentItem()->text(), entry);
    QCOMPARE(Text(d, ld::kTotalEndLabel), label219);
    if (!text216.isEmpty()) QCOMPARE(Text(d, ld::kTotalBegin), text216);
    if (!text215.isEmpty()) QCOMPARE(Text(d, ld::kPartialBegin), text215);
    QCOMPARE(Enabled(d, ld::kPartialBegin), enabled215);
    QCOMPARE(Enabled(d, ld::kTotalBegin), enabled216);
    QCOMPARE(Enabled(d, ld::kPartialEnd), enabled218);
    QVERIFY(Enabled(d, ld::kTotalEnd));
    QCOMPARE(Text(d, kIdChoiceDate), date);
    // The Delta-T of the eclipse's instant, about 75 s in these years.
    const double deltaT = Text(d, ld::kDeltaT).toDouble();
    QVERIFY2(deltaT > 70 && deltaT < 80, qPrintable(Text(d, ld::kDeltaT)));
    if (!time.isEmpty()) QCOMPARE(Text(d, kIdChoiceTime), time);
    // The end button shows the end of totality or the greatest eclipse (ET)
    // and puts it into the fields in UT.
    const double shown = astro::ParseClockTime(Text(d, ld::kTotalEnd).toStdString()).hours;
    Press(d, ld::kTotalEnd);
    const double put = astro::FromPacked(Text(d, kIdChoiceTime).toDouble());
    QVERIFY2(std::abs((shown - deltaT / 3600.0) - put) < 1.0 / 60.0,
             qPrintable(Text(d, kIdChoiceTime)));
  }

  void contactButtons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("deltaT");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // Greatest eclipse 22:42 UT on 20 December; the umbra is left 00:29 UT.
    QTest::newRow("end after midnight") << ld::kPartialEnd << "78.6" << "21.12.2029" << "0.29";
    QTest::newRow("begin before midnight") << ld::kPartialBegin << "78.6" << "20.12.2029"
                                           << "20.54";
    QTest::newRow("beginning of totality") << ld::kTotalBegin << "78.6" << "20.12.2029"
                                           << "22.14";
    // Without Delta-T the contact's own (ET) time is put.
    QTest::newRow("empty Delta-T") << ld::kPartialEnd << "" << "21.12.2029" << "0.30";
    QTest::newRow("Delta-T 0") << ld::kPartialEnd << "0" << "21.12.2029" << "0.30";
  }

  void contactButtons() {
    QFETCH(int, button);
    QFETCH(QString, deltaT);
    QFETCH(QString, date);
    QFETCH(QString, time);
    const EclipseList list = LunarEclipses(2029, 2030);
    LocalState state = MakeState();
    LunarEclipseTransfer t;
    t.date = {18, 12, 2029};
    LunarEclipseDialog d(nullptr, t, list, state, {});
    d.EnsureSetup();
    QCOMPARE(d.List()->currentItem()->text(), QStringLiteral("20.12.2029, ET:22.41, total"));
    SetText(d, ld::kDeltaT, deltaT);
    Press(d, button);
    QCOMPARE(Text(d, kIdChoiceDate), date);
    QCOMPARE(Text(d, kIdChoiceTime).trimmed(), time);
  }

  // "Nächste" without the successor in the list: new date, time and
  // contacts, the old selection. With it: the successor selected.
  void sarosSteps() {
    for (const int toYear : {2027, 2045}) {
      const EclipseList list = LunarEclipses(2023, toYear);
      LocalState state = MakeState();
      LunarEclipseTransfer t;
      t.date = {1, 3, 2025};
      LunarEclipseDialog d(nullptr, t, list, state, {});
      d.EnsureSetup();
      const int before = d.List()->currentRow();
      const QString endBefore = Text(d, ld::kPartialEnd);
      Press(d, kIdSarosNext);
      // The fields hold 14.03.2025 5.09 (the partial phase's beginning in
      // UT, put by the set-up); one Saros later is 25.03.2043 near 12.50,
      // whose contacts are then shown.
      QCOMPARE(Text(d, kIdChoiceDate), QStringLiteral("25.03.2043"));
      QVERIFY(Text(d, ld::kPartialEnd) != endBefore);
      QVERIFY(Enabled(d, ld::kTotalBegin));
      if (toYear == 2027) {
        QCOMPARE(d.List()->currentRow(), before);
      } else {
        QCOMPARE(d.List()->currentItem()->text().left(10), QStringLiteral("25.03.2043"));
      }
    }
  }

  // OK: the sub-lunar point at the chosen UT instant, the status texts and
  // the data window's point.
  void okGivesTheLunarView() {
    const EclipseList list = LunarEclipses(2025, 2026);
    LocalState state = MakeState();
    LunarEclipseTransfer t;
    t.date = {1, 3, 2025};
    LunarEclipseDialog d(nullptr, t, list, state, {});
    d.show();
    SetText(d, kIdChoiceTime, QStringLiteral("6.58.43"));
    Press(d, app::kIdOk);
    QCOMPARE(d.result(), static_cast<int>(QDialog::Accepted));
    QCOMPARE(t.date, (astro::CalendarDate{14, 3, 2025}));
    QCOMPARE(t.packedTime, 6.5843);
    const LunarView v = LunarViewOf(state, t);
    // At greatest eclipse the Moon stands near the antisolar point: the Sun
    // (declination 2.6 S, equation of time -9 min) culminates at 06:58:43 UT
    // on 14 March 2025 at 77.6 E, so the Moon is in the zenith near 2.7 N,
    // 102.3 W, give or take the Moon's distance from the umbra's centre
    // (gamma 0.35 Earth radii, 0.3 degree as seen from the Earth).
    QVERIFY2(std::abs(v.subLunarLat - 2.7) < 0.5, qPrintable(QString::number(v.subLunarLat)));
    QVERIFY2(std::abs(v.subLunarLon + 102.3) < 0.5, qPrintable(QString::number(v.subLunarLon)));
    QCOMPARE(QString::fromStdString(v.statusDate),
             QStringLiteral("Sichtbarkeit Mondfinsternis: 14.03.2025"));
    QCOMPARE(QString::fromStdString(v.statusTime), QStringLiteral("UT:06.58.43"));
    QCOMPARE(v.point.shadowType, kPlaceAndTimeOnly);
    QCOMPARE(v.deltaTHours, t.deltaTSeconds / 3600.0);
  }

  void picture() {
    const EclipseList list = LunarEclipses(2023, 2027);
    LocalState state = MakeState();
    LunarEclipseTransfer t;
    t.date = {20, 10, 2023};  // the partial eclipse: "keine Totalität", "Maximum:"
    LunarEclipseDialog d(nullptr, t, list, state, {});
    RenderAndCheck(&d, QStringLiteral("dialog_6_lunar_eclipse.png"));
  }
};

QTEST_MAIN(LunarEclipseDialogTest)
#include "lunar_eclipse_dialog_test.moc"
