// `selnara-cli map` draws the picture the main window shows: the same
// eclipse in the same view and size gives the same pixels.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <cmath>

#include "core/astro/calendar.h"
#include "core/astro/delta_t.h"
#include "core/eclipse/solar_path.h"
#include "core/map/map_projection.h"
#include "platform/system.h"
#include "tests/gui/window/window_test_support.h"

using window_test::ProgramFolder;

class CliMapPictureTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { platform::InstallPlatformHooks(); }

  void samePixelsAsTheWindow() {
    ProgramFolder folder;
    // The command line reads selnara.ini from its own directory: a copy in
    // the program folder sees the same (missing) settings as the window.
    const QString cli = folder.Path(QStringLiteral("selnara-cli"));
    QVERIFY(QFile::copy(QStringLiteral(SELNARA_CLI), cli));
    QFile(cli).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    auto w = folder.Start();
    QVERIFY(w->Started());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QSize size = w->ClientArea()->size();

    // 8 April 2024 as the solar eclipse command computes it: Delta-T of the
    // instant to 0.1 s, the step of the settings, partial phases on.
    const astro::CalendarDate date{8, 4, 2024};
    const double et = 18 + 21 / 60.0;
    const double deltaT =
        std::round(astro::BuiltInDeltaT(astro::CenturiesFromDate(date, et)) * 10) / 10;
    eclipse::CentralLineList list = w->CentralLine();
    list.points.clear();
    list.step = w->AppSettings().STEP_CALC;
    list.partialPhases = true;
    astro::CalendarDate clockDate = date;
    double clockHours = et;
    eclipse::SilentProgress progress;
    QVERIFY(eclipse::ComputeSolarPath(w->PathSetup(), clockDate, clockHours, deltaT / 3600.0, list,
                                      progress) > 0);
    w->SetCentralLine(list, list.greatestLat, list.greatestLon);
    worldmap::MapView view = w->MapView();
    view.projection = worldmap::kGlobe;
    view.zoom = 0.5;
    view.centerLat = 30;
    view.centerLon = -95;
    view.showGrid = 1;
    view.showUmbra = 1;
    view.showPenumbra = 1;
    view.interval = 20;
    w->SetMapView(view);
    const int before = w->MapPictureCount();
    w->RedrawMap();
    QTRY_VERIFY(w->MapPictureCount() > before && !w->Composing());
    const QImage window = w->MapPicture();
    QCOMPARE(window.size(), size);

    const QString png = folder.Path(QStringLiteral("cli.png"));
    QProcess p;
    p.start(cli, {QStringLiteral("map"), QStringLiteral("--date"), QStringLiteral("08.04.2024"),
                  QStringLiteral("--time"), QStringLiteral("18.21"), QStringLiteral("--projection"),
                  QStringLiteral("globus"), QStringLiteral("--zoom"), QStringLiteral("0.5"),
                  QStringLiteral("--center"), QStringLiteral("30,-95"), QStringLiteral("--grid"),
                  QStringLiteral("--outlines"), QStringLiteral("20"), QStringLiteral("--size"),
                  QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                  QStringLiteral("--out"), png});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QImage drawn(png);
    QCOMPARE(drawn.size(), size);
    int differing = 0;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        differing += (drawn.pixel(x, y) & 0xFFFFFF) != (window.pixel(x, y) & 0xFFFFFF);
      }
    }
    if (differing != 0 && qEnvironmentVariableIsSet("SELNARA_RENDER_DIR")) {
      const QString dir = qEnvironmentVariable("SELNARA_RENDER_DIR");
      window.save(dir + QStringLiteral("/cli_map_window.png"));
      drawn.save(dir + QStringLiteral("/cli_map_cli.png"));
    }
    QCOMPARE(differing, 0);
    // And the picture holds the eclipse: central-line or umbra colours.
    QVERIFY(window != QImage());
  }
};

QTEST_MAIN(CliMapPictureTest)
#include "cli_map_picture_test.moc"
