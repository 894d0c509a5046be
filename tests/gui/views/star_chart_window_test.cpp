// The star chart window offscreen: the sky of the total eclipse of 8 April
// 2024 over Dallas with the real catalogue, mouse-over texts, picking and the
// angular distance, the switches, copying and printing with layouts of their
// own, and the settings dialog. With SELNARA_RENDER_DIR set, the window and
// the dialog are also written there as PNG.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include "gui/dialogs/star_chart_dialog.h"
#include "gui/views/star_chart_window.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/system.h"
#include "platform/widgets/status_window.h"

using namespace views;

namespace {

void SaveRender(const QImage& image, const QString& name) {
  const QByteArray dir = qgetenv("SELNARA_RENDER_DIR");
  if (!dir.isEmpty()) QVERIFY(image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name));
}

const starchart::Hit* FindHit(const std::vector<starchart::Hit>& hits, int index) {
  for (const starchart::Hit& h : hits) {
    if (h.index == index) return &h;
  }
  return nullptr;
}

}  // namespace

class StarChartWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::SystemMetrics metrics;
    metrics.screenWidth = 1280;
    metrics.screenHeight = 1024;
    metrics.vScrollWidth = 17;
    metrics.hScrollHeight = 17;
    platform::SystemMetrics::Override(metrics);
    lunar::BindLunarLibrary(
        std::string(SELNARA_BIN_DIR) + "/lunor.dll", handle_,
        [](const std::string& text, const std::string&) { QFAIL(text.c_str()); });
    QVERIFY(handle_.entry != nullptr);
  }

  void init() {
    StarChartSetup setup;
    setup.date = {8, 4, 2024};
    setup.timeUt = 18.0 + 43.0 / 60.0;
    setup.deltaTHours = 69.2 / 3600.0;
    setup.latitude = 32.7767;
    setup.longitude = -96.797;
    setup.routines.moon = eclipse::FromLibraryEntry(handle_.entry);
    setup.catalogueFile = std::string(SELNARA_BIN_DIR) + "/starsgt5.bin";
    app::Settings settings;
    settings.AspectXY = 1280.0 / 1024.0;
    window_ = new StarChartWindow(nullptr, setup, settings);
    window_->resize(800, 700);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QTRY_VERIFY(!window_->ScreenPicture().isNull());
  }

  void cleanup() { delete window_; }

  void eclipseSkyOverDallas() {
    QVERIFY(window_->Catalogue().size() > 1000);
    QVERIFY(!window_->windowIcon().isNull());
    QCOMPARE(window_->menuBar()->objectName(), QStringLiteral("Menu_4"));
    const auto& hits = window_->Hits();
    const starchart::Hit* sun = FindHit(hits, starchart::kSunIndex);
    const starchart::Hit* moon = FindHit(hits, starchart::kMoonIndex);
    const starchart::Hit* venus = FindHit(hits, starchart::PlanetIndex(astro::Planet::Venus));
    const starchart::Hit* jupiter = FindHit(hits, starchart::PlanetIndex(astro::Planet::Jupiter));
    QVERIFY(sun && moon && venus && jupiter);
    // Sun and Moon together, high in the south (below the centre); Venus
    // lower to the south-west (right), Jupiter to the east (left).
    QVERIFY(std::abs(sun->x - moon->x) <= 1 && std::abs(sun->y - moon->y) <= 1);
    const auto& l = window_->Layout();
    QVERIFY(sun->y > l.cy);
    QVERIFY(venus->x > sun->x && venus->y > sun->y);
    QVERIFY(jupiter->x < l.cx);
    // Stars are drawn and listed: more than a hundred above the horizon.
    int stars = 0;
    for (const auto& h : hits) stars += h.index >= 2 ? 1 : 0;
    QVERIFY(stars > 100);
    SaveRender(window_->grab().toImage(), QStringLiteral("star_chart_dallas_2024.png"));
    // The same chart with grid, inverted and north down.
    window_->Command(star_chart_cmd::kGrid);
    window_->Command(star_chart_cmd::kInverted);
    window_->Command(star_chart_cmd::kNorthDown);
    QVERIFY(window_->Action(star_chart_cmd::kGrid)->isChecked());
    QTRY_VERIFY(!window_->ScreenPicture().isNull());
    const starchart::Hit* turned = FindHit(window_->Hits(), starchart::kSunIndex);
    QVERIFY(turned && turned->y < window_->Layout().cy);
    SaveRender(window_->grab().toImage(), QStringLiteral("star_chart_dallas_inverted.png"));
  }

  void mouseOverPickAndDistance() {
    const starchart::Hit venus =
        *FindHit(window_->Hits(), starchart::PlanetIndex(astro::Planet::Venus));
    const starchart::Hit jupiter =
        *FindHit(window_->Hits(), starchart::PlanetIndex(astro::Planet::Jupiter));
    QWidget* area = window_->ChartArea();
    QTest::mouseMove(area, QPoint(venus.x + 1, venus.y));
    QTRY_VERIFY(window_->Status()->Text().startsWith(QStringLiteral("Venus ")));
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(venus.x, venus.y));
    QCOMPARE(window_->FromIndex(), venus.index);
    QVERIFY(window_->Status()->Text().startsWith(QStringLiteral("From: Venus")));
    // The pop-up menu "Menu_6": "&Winkeldistanz" chosen by its letter.
    QTimer::singleShot(50, [] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QCOMPARE(menu->objectName(), QStringLiteral("Menu_6"));
        QTest::keyClick(menu, Qt::Key_W);
      }
    });
    QTest::mousePress(area, Qt::RightButton, {}, QPoint(jupiter.x, jupiter.y));
    QCOMPARE(window_->ToIndex(), jupiter.index);
    QVERIFY(window_->Status()->Text().startsWith(QStringLiteral("Winkel=")));
    const double shown = window_->Status()->Text().mid(7).toDouble();
    const auto expected = starchart::AngularDistanceDeg(window_->Chart(), window_->Catalogue(),
                                                        venus.index, jupiter.index);
    QVERIFY(expected && std::abs(shown - *expected) < 0.06 && shown > 40);
    // The text stays until the one-shot timer lets mouse-over texts back in.
    QVERIFY(!window_->InfoEnabled());
    QTest::mouseMove(area, QPoint(5, 300));
    QVERIFY(window_->Status()->Text().startsWith(QStringLiteral("Winkel=")));
    QTRY_VERIFY_WITH_TIMEOUT(window_->InfoEnabled(), 5000);
  }

  void copyAndPrintKeepTheScreensLayout() {
    const auto hitsBefore = window_->Hits();
    const int cxBefore = window_->Layout().cx;
    const QImage copy = window_->CopyPicture();
    QCOMPARE(copy.width(), 2 * window_->Layout().halfW);
    QCOMPARE(copy.height(), 2 * window_->Layout().halfH);
    QImage page(2400, 3300, QImage::Format_RGB32);
    platform::Canvas dc(&page, 300, 300);
    window_->PaintPage(dc);
    QCOMPARE(window_->Layout().cx, cxBefore);
    QCOMPARE(window_->Hits().size(), hitsBefore.size());
    // The page holds the sky: black pixels at its centre column.
    QCOMPARE(page.pixel(page.width() / 2, page.height() / 3) & 0xFFFFFF, 0u);
    // The copy is the chart area as the screen shows it.
    QCOMPARE(copy.pixel(copy.width() / 2, 5),
             window_->ScreenPicture().pixel(20 + copy.width() / 2, 25));
  }

  void settingsDialogThroughTheWindow() {
    // Confirmed unchanged: the zone time goes back to the same UT (to the
    // second the field shows), Delta-T to whole seconds.
    const starchart::SkyChart before = window_->Chart();
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<StarChartDialog*>(QApplication::activeModalWidget());
      QVERIFY(d != nullptr);
      // Zone time of Dallas: UT - 6 h.
      QCOMPARE(d->ControlAs<QLineEdit>(star_chart_dialog::kZoneTime)->text(),
               QStringLiteral("12.43.00"));
      d->accept();
    });
    window_->Command(star_chart_cmd::kSettings);
    QCOMPARE(window_->Chart().date.day, 8);
    QVERIFY(std::abs(window_->Chart().timeHours - before.timeHours) < 1.0 / 3600.0);
    QVERIFY(std::abs(window_->Chart().place.longitude - before.place.longitude) < 1.0 / 3600.0);
    QCOMPARE(window_->Chart().deltaTHours * 3600.0, 69.0);
    // A zone time after midnight in Berlin is UT of the day before; the chart
    // is computed anew.
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<StarChartDialog*>(QApplication::activeModalWidget());
      QVERIFY(d != nullptr);
      d->ControlAs<QLineEdit>(star_chart_dialog::kZoneTime)->setText(QStringLiteral("00.30.00"));
      d->ControlAs<QLineEdit>(star_chart_dialog::kLatitude)->setText(QStringLiteral("52.31"));
      d->ControlAs<QLineEdit>(star_chart_dialog::kLongitude)->setText(QStringLiteral("13.24"));
      d->accept();
    });
    window_->Command(star_chart_cmd::kSettings);
    QCOMPARE(window_->Chart().date.day, 7);
    QVERIFY(std::abs(window_->Chart().timeHours - 23.5) < 1e-9);
    QVERIFY(std::abs(window_->Chart().place.latitude - (52 + 31 / 60.0)) < 1e-9);
    QVERIFY(window_->Chart().siderealTimeHours != before.siderealTimeHours);
    // "Abbruch" changes nothing.
    const starchart::SkyChart kept = window_->Chart();
    QTimer::singleShot(0, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    window_->Command(star_chart_cmd::kSettings);
    QCOMPARE(window_->Chart().timeHours, kept.timeHours);
  }

  void zoomAndSettingsDialog() {
    window_->ScrollBar(kIdZoom)->setValue(100);
    QTRY_VERIFY(!window_->ScreenPicture().isNull());
    QCOMPARE(window_->Layout().lineStep, 450);

    StarChartTransfer t;
    t.date = {8, 4, 2024};
    t.packedZoneTime = 12.2;
    t.packedLatitude = 32.4636;
    t.packedLongitude = -96.4749;
    t.deltaTSeconds = 69;
    StarChartDialog dialog(window_, t);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Darstellung der Sternkarte"));
    QCOMPARE(dialog.ControlAs<QLineEdit>(star_chart_dialog::kDate)->text(),
             QStringLiteral("08.04.2024"));
    SaveRender(dialog.grab().toImage(), QStringLiteral("star_chart_dialog.png"));
    dialog.ControlAs<QLineEdit>(star_chart_dialog::kDeltaT)->setText(QStringLiteral("70"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(t.deltaTSeconds, 70.0);
  }

 private:
  lunar::LibraryHandle handle_;
  StarChartWindow* window_ = nullptr;
};

QTEST_MAIN(StarChartWindowTest)
#include "star_chart_window_test.moc"
