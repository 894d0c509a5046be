// "Suche zentrale Sonnenfinsternis": the start-year rule filling the Delta-T
// fields, "Automatisch", the ranges of the fields, the city list and the
// request OK hands on.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>

#include <map>
#include <vector>

#include "core/astro/text_forms.h"
#include "gui/dialogs/eclipse_choice_dialog.h"
#include "gui/dialogs/location_search_dialog.h"
#include "gui/dialogs/location_search_run.h"
#include "gui/dialogs/map_view_dialog.h"
#include "platform/message_box.h"
#include "tests/gui/dialogs/dialog_test_support.h"

using namespace eclipse;
using namespace eclipse::dialog_test;
namespace ls = eclipse::location_dialog;
namespace pd = eclipse::place_dialog;

namespace {

LocationSearchTransfer Transfer() {
  LocationSearchTransfer t;
  t.latitude = 52.3112;  // Berlin, packed
  t.longitude = 13.2418;
  t.startYear = 2026;
  return t;
}

// A progress display that presses its stop button at the given pump.
class CountingProgress : public SilentProgress {
 public:
  explicit CountingProgress(int stopAtPump) : stopAt_(stopAtPump) {}
  void SetText(int control, const std::string& text) override { texts[control] = text; }
  void Pump() override {
    if (++pumps == stopAt_) RequestStop();
  }
  std::map<int, std::string> texts;
  int pumps = 0;

 private:
  int stopAt_;
};

}  // namespace

class LocationSearchDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void opens() {
    LocationSearchTransfer t = Transfer();
    t.automaticDeltaT = 0;  // the dialog always opens with "Automatisch"
    worldmap::NoCities none;
    LocationSearchDialog d(nullptr, t, none);
    d.EnsureSetup();
    QCOMPARE(d.windowTitle(), QStringLiteral("Suche zentrale Sonnenfinsternis"));
    QCOMPARE(Text(d, pd::kLatitude), QStringLiteral("52.31.12"));
    QCOMPARE(Text(d, pd::kLongitude), QStringLiteral("13.24.18"));
    QCOMPARE(Text(d, ls::kStartYear), QStringLiteral("2026"));
    QCOMPARE(Text(d, ls::kMinObscuration), QStringLiteral("98.0"));
    QVERIFY(d.ControlAs<QCheckBox>(ls::kAutomatic)->isChecked());
    QVERIFY(!d.Control(ls::kDeltaTStart)->isEnabled());
    QVERIFY(!d.Control(ls::kDeltaTChange)->isEnabled());
    const DeltaTFields fields = DeltaTFieldsForYear(astro::DeltaTRule(), 2026);
    QCOMPARE(Text(d, ls::kDeltaTStart), ToQString(fields.startValue));
    QCOMPARE(Text(d, ls::kDeltaTChange), ToQString(fields.changePerYear));
    QVERIFY(!d.Control(pd::kCityList)->isEnabled());
  }

  // Each change of the start year fills the Delta-T fields for it; years
  // the field refuses leave them.
  void startYearRule() {
    LocationSearchTransfer t = Transfer();
    worldmap::NoCities none;
    LocationSearchDialog d(nullptr, t, none);
    d.EnsureSetup();
    for (const int year : {-5000, 1000, 9000}) {
      SetText(d, ls::kStartYear, QString::number(year));
      // Cut to the field's six characters: about 149 000 s in -5000 do not
      // fit (only "Automatisch" can search from there).
      QCOMPARE(Text(d, ls::kDeltaTStart),
               ToQString(DeltaTFieldsForYear(astro::DeltaTRule(), year).startValue).left(6));
      QCOMPARE(Text(d, ls::kDeltaTChange),
               ToQString(DeltaTFieldsForYear(astro::DeltaTRule(), year).changePerYear));
    }
    SetText(d, ls::kStartYear, QStringLiteral("99999"));
    QCOMPARE(Text(d, ls::kDeltaTStart),
             ToQString(DeltaTFieldsForYear(astro::DeltaTRule(), 9000).startValue));
  }

  void ranges_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("start year -5000") << ls::kStartYear << "-5000" << true << true;
    QTest::newRow("start year 9000") << ls::kStartYear << "9000" << true << true;
    QTest::newRow("start year -5001") << ls::kStartYear << "-5001" << true << false;
    QTest::newRow("start year 9001") << ls::kStartYear << "9001" << true << false;
    QTest::newRow("obscuration 0") << ls::kMinObscuration << "0" << true << true;
    QTest::newRow("obscuration 100.1") << ls::kMinObscuration << "100.1" << true << false;
    QTest::newRow("change 100.5 typed") << ls::kDeltaTChange << "100.5" << false << false;
    QTest::newRow("start value -99999 typed") << ls::kDeltaTStart << "-99999" << false << true;
    QTest::newRow("latitude minutes 60") << pd::kLatitude << "52.60" << true << false;
  }

  void ranges() {
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, automatic);
    QFETCH(bool, accepted);
    LocationSearchTransfer t = Transfer();
    worldmap::NoCities none;
    LocationSearchDialog d(nullptr, t, none);
    d.show();
    if (!automatic) d.ControlAs<QCheckBox>(ls::kAutomatic)->click();
    QCOMPARE(d.Control(ls::kDeltaTStart)->isEnabled(), !automatic);
    SetText(d, id, text);
    platform::MessageRecorder recorder;
    Press(d, app::kIdOk);
    QCOMPARE(d.result() == QDialog::Accepted, accepted);
    QCOMPARE(recorder.Records().empty(), accepted);
  }

  // With "Automatisch" off, a start value of 60 s and a change of 0.5 s per
  // year give 110 s for an eclipse 100 years after the start year.
  void typedDeltaTModel() {
    LocationSearchTransfer t = Transfer();
    worldmap::NoCities none;
    LocationSearchDialog d(nullptr, t, none);
    d.show();
    d.ControlAs<QCheckBox>(ls::kAutomatic)->click();
    SetText(d, ls::kDeltaTStart, QStringLiteral("60"));
    SetText(d, ls::kDeltaTChange, QStringLiteral("0.5"));
    SetText(d, ls::kMinObscuration, QStringLiteral("99.5"));
    Press(d, app::kIdOk);
    QCOMPARE(d.result(), static_cast<int>(QDialog::Accepted));
    const LocationSearchRequest r = RequestOf(t);
    QVERIFY(!r.automaticDeltaT);
    QCOMPARE(r.minObscuration, 99.5);
    QCOMPARE(r.latitude, 52.0 + 31.0 / 60.0 + 12.0 / 3600.0);
    QCOMPARE(r.longitude, 13.0 + 24.0 / 60.0 + 18.0 / 3600.0);
    EclipseEntry later;
    later.year = 2126;
    later.month = 5;
    later.day = 3;
    later.time = 1200;
    QCOMPARE(SearchDeltaTHours(astro::DeltaTRule(), r, later, 12.0) * 3600.0, 110.0);
  }

  // The cities fill the place; without cities the list stays disabled.
  void cityList() {
    LocationSearchTransfer t = Transfer();
    SomeCities cities;
    LocationSearchDialog d(nullptr, t, cities);
    d.show();
    auto* list = d.ControlAs<QComboBox>(pd::kCityList);
    QVERIFY(list->isEnabled());
    QCOMPARE(list->count(), 2);
    list->setCurrentIndex(0);
    emit list->activated(0);
    QCOMPARE(Text(d, pd::kLatitude), QStringLiteral("32.46.36"));
    QCOMPARE(Text(d, pd::kLongitude), QStringLiteral("-96.47.49"));
  }

  void search_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("stopAtPump");
    QTest::addColumn<QStringList>("asked");  // dates of the questions
    QTest::addColumn<bool>("shown");
    // Dallas sees the total eclipse of 2024: Yes shows it.
    QTest::newRow("Dallas, Yes") << 32.7767 << -96.797 << 98.0 << QList<int>{platform::IDYES}
                                 << 0 << QStringList{"08.04.2024"} << true;
    // Minimum 0: the first eclipse with a central phase anywhere is asked
    // for, although Berlin sees nothing of it (0 >= 0).
    QTest::newRow("Berlin, minimum 0") << 52.52 << 13.405 << 0.0 << QList<int>{platform::IDYES}
                                       << 0 << QStringList{"08.04.2024"} << true;
    // No goes on with the next eclipse, until the user stops.
    QTest::newRow("Berlin, No, then stop")
        << 52.52 << 13.405 << 0.0 << QList<int>{platform::IDNO, platform::IDNO} << 2
        << QStringList{"08.04.2024", "02.10.2024"} << false;
    // Stopped before any eclipse reached the minimum.
    QTest::newRow("Berlin, stopped") << 52.52 << 13.405 << 98.0 << QList<int>{} << 40
                                     << QStringList{} << false;
  }

  // The search behind its progress display: the questions with their text,
  // Yes showing the eclipse after the display is closed, stop ending it.
  void search() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, minimum);
    QFETCH(QList<int>, answers);
    QFETCH(int, stopAtPump);
    QFETCH(QStringList, asked);
    QFETCH(bool, shown);
    QVERIFY(BindLunor());
    LocalState state = MakeState();
    EclipseList solarList;
    CountingProgress progress(stopAtPump);
    int closed = 0;
    std::vector<astro::CalendarDate> shownDates;
    QWidget owner;
    LocationSearchRun run(
        &owner, progress, [&] { ++closed; },
        [&](const astro::CalendarDate& date, double, double) {
          QCOMPARE(closed, 1);
          shownDates.push_back(date);
        });
    platform::MessageRecorder recorder;
    for (int a : answers) recorder.QueueAnswer(a);
    LocationSearchRequest request;
    request.latitude = latitude;
    request.longitude = longitude;
    request.startYear = 2024;
    request.minObscuration = minimum;
    const LocationSearchResult r = RunLocationSearch(state, solarList, request, run);
    QCOMPARE(closed, 1);
    QCOMPARE(r.accepted, shown);
    QCOMPARE(static_cast<int>(recorder.Records().size()), asked.size());
    for (int i = 0; i < asked.size(); ++i) {
      const platform::MessageRecord& m = recorder.Records()[static_cast<std::size_t>(i)];
      QCOMPARE(m.text, QStringLiteral("Sonnenfinsternis gefunden:") + asked[i] +
                           QStringLiteral("\nFinsternisgebiet anzeigen ?"));
      QCOMPARE(m.caption, QString());
      QVERIFY(m.captionGiven);
      QCOMPARE(m.flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
      QCOMPARE(m.owner, &owner);
    }
    QCOMPARE(shownDates.size(), shown ? std::size_t{1} : std::size_t{0});
    if (shown) QCOMPARE(ToQString(astro::FormatDate(shownDates[0])), asked.back());
    // Each examined eclipse dispatches once; nothing is examined after stop.
    if (stopAtPump > 0) QCOMPARE(r.examined, static_cast<long>(stopAtPump));
    QVERIFY(!progress.texts[kProgressDateControl].empty());
  }

  // With "Automatisch" off the search computes each eclipse's Delta-T from
  // the start value and the change per year: 60 s in 2020 and 0.5 s per
  // year give 62 s for 2024, with which Dallas still sees the total phase
  // and the eclipse is shown.
  void searchWithTypedDeltaT() {
    QVERIFY(BindLunor());
    LocationSearchTransfer t = Transfer();
    t.latitude = 32.4636;
    t.longitude = -96.4749;
    t.startYear = 2020;
    worldmap::NoCities none;
    LocationSearchDialog d(nullptr, t, none);
    d.show();
    d.ControlAs<QCheckBox>(ls::kAutomatic)->click();
    SetText(d, ls::kDeltaTStart, QStringLiteral("60"));
    SetText(d, ls::kDeltaTChange, QStringLiteral("0.5"));
    Press(d, app::kIdOk);
    QCOMPARE(d.result(), static_cast<int>(QDialog::Accepted));

    LocalState state = MakeState();
    EclipseList solarList;
    CountingProgress progress(0);
    std::vector<double> shownDeltaT;
    QWidget owner;
    LocationSearchRun run(&owner, progress, {},
                          [&](const astro::CalendarDate& date, double, double deltaTHours) {
                            QCOMPARE(date, (astro::CalendarDate{8, 4, 2024}));
                            shownDeltaT.push_back(deltaTHours);
                          });
    platform::MessageRecorder recorder;
    const LocationSearchResult r = RunLocationSearch(state, solarList, RequestOf(t), run);
    QVERIFY(r.accepted);
    QCOMPARE(r.obscuration, 100.0);
    QCOMPARE(shownDeltaT.size(), std::size_t{1});
    QCOMPARE(shownDeltaT[0] * 3600.0, 62.0);
  }

  void picture() {
    LocationSearchTransfer t = Transfer();
    SomeCities cities;
    LocationSearchDialog d(nullptr, t, cities);
    RenderAndCheck(&d, QStringLiteral("dialog_13_location_search.png"));
  }
};

QTEST_MAIN(LocationSearchDialogTest)
#include "location_search_dialog_test.moc"
