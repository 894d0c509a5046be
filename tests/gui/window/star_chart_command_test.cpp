// Command 124 "&Sternkarte...": charts of the data window's point, several
// at once, greyed in view mode 3; a program folder without the catalogue
// gives charts without stars.

#include <QTest>

#include "gui/views/star_chart_window.h"
#include "gui/window/command_table.h"
#include "gui/window/data_window.h"
#include "platform/system.h"
#include "tests/gui/window/window_test_support.h"

using window_test::ProgramFolder;

class StarChartCommandTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { platform::InstallPlatformHooks(); }

  void opensChartsOfTheDataWindowsPoint() {
    ProgramFolder folder;
    auto w = folder.Start();
    QVERIFY(w->Started());
    // No local computation yet: the window's current instant.
    QVERIFY(w->Execute(app::cmd::kSternkarte));
    auto charts = w->findChildren<views::StarChartWindow*>();
    QCOMPARE(charts.size(), 1);
    QCOMPARE(charts[0]->Chart().date.year, w->CurrentDate().year);
    QVERIFY(charts[0]->Catalogue().empty());
    QVERIFY(charts[0]->isVisible());
    QCOMPARE(charts[0]->windowTitle(), QStringLiteral("Sternkarte"));

    eclipse::CentralLinePoint& p = w->Data()->Point();
    p.date = {8, 4, 2024};
    p.timeUt = 18.7F;
    p.centerLat = 32.78;
    p.centerLon = -96.8;
    w->SetStarChartDeltaTHours(69.0 / 3600.0);
    QVERIFY(w->Execute(app::cmd::kSternkarte));
    charts = w->findChildren<views::StarChartWindow*>();
    QCOMPARE(charts.size(), 2);
    const views::StarChartWindow* second =
        charts[0]->Chart().date.year == 2024 ? charts[0] : charts[1];
    QCOMPARE(second->Chart().date.day, 8);
    QCOMPARE(second->Chart().place.latitude, 32.78);
    QCOMPARE(second->Chart().deltaTHours * 3600.0, 69.0);

    w->SetViewMode(app::kViewSeveral);
    QVERIFY(!w->Execute(app::cmd::kSternkarte));
    // Closing a chart deletes it.
    charts[0]->close();
    QTRY_COMPARE(w->findChildren<views::StarChartWindow*>().size(), 1);
  }
};

QTEST_MAIN(StarChartCommandTest)
#include "star_chart_command_test.moc"
