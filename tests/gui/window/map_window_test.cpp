// The main map in the window: the picture of the 2024 eclipse, a click at a
// city's pixel, redraws asked for while a picture is drawn or while the
// window is busy, and the map view dialog. With SELNARA_RENDER_DIR set the
// window is written there as PNG.
#include <QtTest>

#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "core/eclipse/precise_contacts.h"
#include "core/eclipse/solar_path.h"
#include "gui/map/eclipse_map.h"
#include "gui/window/data_window.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/canvas.h"
#include "platform/system.h"
#include "tests/gui/window/window_test_support.h"
#include "tests/platform/widgets/render_check.h"

using window_test::ProgramFolder;
using window_test::WhenShown;

namespace {

// The zone of 8 April 2024 as command 103 leaves it in the window.
void ComputePath2024(app::EclipseWindow& w) {
  const astro::CalendarDate date{8, 4, 2024};
  const double et = 18.35;
  w.SetDeltaTHours(astro::BuiltInDeltaT(astro::CenturiesFromDate(date, et)) / 3600.0);
  eclipse::CentralLineList list = w.CentralLine();
  list.points.clear();
  astro::CalendarDate d = date;
  double t = et;
  eclipse::SilentProgress progress;
  eclipse::ComputeSolarPath(w.PathSetup(), d, t, w.DeltaTHours(), list, progress);
  w.SetCentralLine(list, list.greatestLat, list.greatestLon);
  w.SetScrollPositions(-static_cast<int>(std::lround(10 * list.greatestLon)),
                       static_cast<int>(std::lround(10 * list.greatestLat)), 0);
  w.SetViewMode(app::kViewSolar);
}

// Waits until a picture newer than `before` is finished.
bool WaitForPicture(app::EclipseWindow& w, int before) {
  return QTest::qWaitFor([&] { return w.MapPictureCount() > before && !w.Composing(); }, 20000);
}

// Degrees of a packed "d.mm" text of the data window.
double Degrees(const QString& text) {
  return astro::FromPacked(text.trimmed().toDouble());
}

}  // namespace

class MapWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::InstallPlatformHooks();
    folder_ = std::make_unique<ProgramFolder>();
    folder_->WriteSettings({QStringLiteral("SHOW_GRDN=1"), QStringLiteral("SHOW_CENTER=1"),
                            QStringLiteral("SHOW_UMBRA=1"), QStringLiteral("Projektion=1")});
    window_ = folder_->Start();
    QVERIFY(window_->Started());
    window_->resize(900, 640);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(WaitForPicture(*window_, 0));
  }
  void cleanupTestCase() { window_.reset(); }

  // Before any eclipse a click computes nothing; afterwards the data window
  // names the clicked city's place within a pixel.
  void clickShowsThePlace() {
    app::EclipseWindow& w = *window_;
    w.Data()->hide();
    QTest::mouseClick(w.ClientArea(), Qt::LeftButton, {}, QPoint(450, 320));
    QVERIFY(!w.Data()->isVisible());
    QCOMPARE(w.LastPlace().latDeg, 100.0);

    ComputePath2024(w);
    const int before = w.MapPictureCount();
    const astro::CalendarDate date = w.CurrentDate();
    const double time = w.CurrentTime();
    w.RedrawMap();
    QVERIFY(WaitForPicture(w, before));
    // Drawing the outlines leaves the program's clock alone.
    QCOMPARE(w.CurrentTime(), time);
    QCOMPARE(int(w.CurrentDate().day), int(date.day));
    render_check::Save(w.grab().toImage(), QStringLiteral("main_window_eclipse_2024.png"));
    // The scroll bars of the globe are shown.
    QVERIFY(w.ScrollBar(worldmap::kScrollZoom)->isVisible());
    // The central line crosses the picture in its colour.
    const worldmap::MapProjection& proj = w.Projection();
    const auto centre = worldmap::Project(proj, w.CentralLine().greatestLat, w.CentralLine().greatestLon);
    QVERIFY(centre);

    struct City {
      const char* name;
      double lat, lon;
    };
    const City cities[] = {{"Dallas", 32.7767, -96.7970}, {"Mazatlan", 23.2494, -106.4111},
                           {"Montreal", 45.5017, -73.5673}};
    const double pixelDeg = proj.scaleY * 180.0 / M_PI;  // at the centre of the globe
    for (const City& c : cities) {
      const auto px = worldmap::Project(proj, c.lat, c.lon);
      QVERIFY2(px, c.name);
      QTest::mouseClick(w.ClientArea(), Qt::LeftButton, {}, QPoint(px->x, px->y));
      QVERIFY2(w.Data()->isVisible(), c.name);
      const double lat = Degrees(w.Data()->Text(231));
      const double lon = Degrees(w.Data()->Text(232));
      // A pixel of the globe, a little more towards its limb, and the
      // minute the text is rounded to.
      QVERIFY2(std::abs(lat - c.lat) < 1.5 * pixelDeg + 1.0 / 60, qPrintable(w.Data()->Text(231)));
      QVERIFY2(std::abs(lon - c.lon) < 1.5 * pixelDeg / std::cos(c.lat * M_PI / 180) + 1.0 / 60,
               qPrintable(w.Data()->Text(232)));
      QCOMPARE(w.Data()->Text(235), QStringLiteral("total"));
      QVERIFY(std::abs(w.LastPlace().latDeg - c.lat) < 1.5 * pixelDeg);
    }
  }

  // With "Kontaktzeiten auf die Sekunde" a click shows the precise contacts
  // of the clicked place (the path of the test above is still there).
  void preciseSettingShowsThePreciseContacts() {
    app::EclipseWindow& w = *window_;
    QVERIFY(!w.CentralLine().points.empty());
    const auto px = worldmap::Project(w.Projection(), 32.7767, -96.7970);
    QVERIFY(px);
    QTest::mouseClick(w.ClientArea(), Qt::LeftButton, {}, QPoint(px->x, px->y));
    const QString defaultSecond = w.Data()->Text(251);
    window_test::ChangeSettings(w, [&](app::Settings& s) { s.PreciseContacts = 1; });
    QTest::mouseClick(w.ClientArea(), Qt::LeftButton, {}, QPoint(px->x, px->y));
    window_test::ChangeSettings(w, [&](app::Settings& s) { s.PreciseContacts = 0; });
    eclipse::LocalState state;
    state.routines = w.PathSetup().routines;
    state.model = w.PathSetup().model;
    const eclipse::DataWindowContent precise =
        eclipse::DataWindowContentOf(eclipse::PreciseCircumstances(
            state, w.CentralLine(), w.LastPlace().latDeg, w.LastPlace().lonDeg, w.DeltaTHours()));
    for (int id : {239, 240, 251, 252, 233, 234}) {
      QCOMPARE(w.Data()->Text(id), QString::fromStdString(precise.texts.at(id)));
    }
    QVERIFY(w.Data()->Text(251) != defaultSecond);
    // The window's clock follows the computation: greatest eclipse.
    QCOMPARE(w.CurrentTime(), state.clock.hours);
  }

  // Escape held while the map is drawn skips the remaining layers: the
  // globe keeps its ocean colour where land would be.
  void escapeSkipsTheLayers() {
    app::EclipseWindow& w = *window_;
    const auto denver = worldmap::Project(w.Projection(), 39.74, -104.99);  // Denver, off the zone
    QVERIFY(denver);
    const auto colourAt = [&](const worldmap::Pixel& p) { return w.MapPicture().pixel(p.x, p.y) & 0xFFFFFF; };
    QCOMPARE(colourAt(*denver), 0xFFFFFFu);  // land
    QTest::keyPress(w.ClientArea(), Qt::Key_Escape);
    QVERIFY(platform::EscapeHeld());
    int before = w.MapPictureCount();
    w.RedrawMap();
    QVERIFY(WaitForPicture(w, before));
    QCOMPARE(colourAt(*denver), qRgb(150, 200, 250) & 0xFFFFFFu);  // Color_Ocean
    QTest::keyRelease(w.ClientArea(), Qt::Key_Escape);
    before = w.MapPictureCount();
    w.RedrawMap();
    QVERIFY(WaitForPicture(w, before));
    QCOMPARE(colourAt(*denver), 0xFFFFFFu);
  }

  // View mode 3 shows the kept picture of several eclipses, scaled with its
  // proportions, and the eclipses' marks.
  void severalEclipsesShowTheirPictureAndMarks() {
    app::EclipseWindow& w = *window_;
    const QSize client = w.ClientArea()->size();
    QImage picture(client, QImage::Format_RGB32);
    picture.fill(qRgb(0, 200, 0));
    w.SetSeveralEclipsesPicture(picture);
    eclipse::EclipseEntry marked{2024, 4, 8, 1821, 7, 200, 150, 428};
    eclipse::EclipseList eclipses;
    QVERIFY(eclipses.Append(marked));
    QVERIFY(eclipses.Append(eclipse::EclipseEntry{2023, 10, 14, 1800, 2, -1, -1, 0}));
    w.SetSolarEclipses(eclipses);
    const int before = w.MapPictureCount();
    w.SetViewMode(app::kViewSeveral);
    QVERIFY(WaitForPicture(w, before));
    const QImage& shown = w.MapPicture();
    QCOMPARE(shown.pixel(200, 150) & 0xFFFFFF, 0u);            // the mark
    QCOMPARE(shown.pixel(206, 150) & 0xFFFFFF, 0x00C800u);     // beside it the picture
    QCOMPARE(shown.pixel(10, client.height() - 10) & 0xFFFFFF, 0x00C800u);
    w.SetSolarEclipses(eclipse::EclipseList());
    w.SetViewMode(app::kViewSolar);
    QVERIFY(WaitForPicture(w, w.MapPictureCount()));
  }

  // A redraw asked for while a picture is drawn is done once that drawing has
  // ended; the picture drawn into is never replaced under the drawing.
  void redrawDuringDrawingFollowsIt() {
    app::EclipseWindow& w = *window_;
    // The painter stays installed after this test: what it counts lives as
    // long as it does.
    struct Counts {
      int calls = 0;
      int depth = 0;
      int deepest = 0;
    };
    const auto counts = std::make_shared<Counts>();
    int& calls = counts->calls;
    int& deepest = counts->deepest;
    w.SetClientPainter(
        [counts](app::EclipseWindow& win, platform::Canvas& dc, worldmap::MapProjection&) {
          counts->deepest = std::max(counts->deepest, ++counts->depth);
          if (++counts->calls == 1) {
            win.RedrawMap();  // as a resize while drawing would
            win.resize(win.width() + 10, win.height());
            platform::PumpMessages();
            win.ClientArea()->repaint();
          }
          dc.PatBlt(0, 0, dc.Width(), dc.Height(), platform::BLACKNESS);
          --counts->depth;
        });
    const int before = w.MapPictureCount();
    QVERIFY(QTest::qWaitFor([&] { return calls >= 2 && !w.Composing(); }, 10000));
    QCOMPARE(deepest, 1);
    QCOMPARE(w.MapPicture().size(), w.ClientArea()->size());
    QVERIFY(w.MapPictureCount() >= before + 2);

    // While busy nothing is drawn; the redraw follows ClearBusy.
    const int busyBefore = w.MapPictureCount();
    w.SetBusy();
    w.RedrawMap();
    QTest::qWait(50);
    QCOMPARE(w.MapPictureCount(), busyBefore);
    w.ClearBusy();
    QVERIFY(WaitForPicture(w, busyBefore));
    w.resize(900, 640);
  }

  // Command 101: the dialog's view is applied: projection, zoom, the
  // scroll bars (hidden on the world map), the settings, a new picture.
  void mapViewDialogAppliesTheView() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->resize(800, 600);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(WaitForPicture(*w, 0));
    const auto apply = [&](const QString& zoom, int projection) {
      bool seen = false;
      WhenShown(QStringLiteral("Dialog_1"), [&](QWidget* dialog) {
        seen = true;
        auto* zoomBox = dialog->findChild<QComboBox*>(QStringLiteral("control201"));
        auto* projectionBox = dialog->findChild<QComboBox*>(QStringLiteral("control213"));
        zoomBox->lineEdit()->setText(zoom);
        projectionBox->setCurrentIndex(projection);
        dialog->findChild<QPushButton*>(QStringLiteral("control1"))->click();
      });
      const int before = w->MapPictureCount();
      QVERIFY(w->Execute(app::cmd::kEinstellungen));
      QVERIFY(seen);
      QVERIFY(WaitForPicture(*w, before));
    };
    apply(QStringLiteral("2.0"), worldmap::kLambert);
    QCOMPARE(w->MapView().zoom, 2.0);
    QCOMPARE(w->Projection().kind, worldmap::kLambert);
    QCOMPARE(int(w->AppSettings().Projektion), worldmap::kLambert);
    QCOMPARE(w->ScrollBar(worldmap::kScrollZoom)->value(), 2000);
    QVERIFY(w->ScrollBar(worldmap::kScrollLon)->isVisible());
    QCOMPARE(w->ScrollBar(worldmap::kScrollLon)->singleStep(), 3);  // trunc(4 - 2) + 1
    apply(QStringLiteral("0.0"), worldmap::kWorldMap);
    QCOMPARE(w->Projection().kind, worldmap::kWorldMap);
    QVERIFY(!w->ScrollBar(worldmap::kScrollLon)->isVisible());
    QVERIFY(!w->ScrollBar(worldmap::kScrollZoom)->isVisible());
    render_check::Save(w->grab().toImage(), QStringLiteral("main_window_world_map.png"));
  }

 private:
  std::unique_ptr<ProgramFolder> folder_;
  std::unique_ptr<app::EclipseWindow> window_;
};

QTEST_MAIN(MapWindowTest)
#include "map_window_test.moc"
