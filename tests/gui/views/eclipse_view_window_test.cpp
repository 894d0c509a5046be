// The local eclipse view window offscreen: the frames of the solar eclipse
// of 1999 August 11 at Stuttgart and of the lunar eclipse of 2018 July 27,
// the run and its timer, closing while running, the series of pictures, the
// settings dialog and sizes too small to draw. With SELNARA_RENDER_DIR set,
// the frames are also written there as PNG.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "gui/dialogs/course_dialog.h"
#include "gui/views/eclipse_view_window.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/message_box.h"
#include "platform/widgets/status_window.h"

using namespace views;

namespace {

// Stuttgart; Delta-T 64 s (1999) and 69.2 s (2018).
constexpr double kLatitude = 48.7833;
constexpr double kLongitude = 9.1833;
// Contacts at Stuttgart (UT hours; astronomy-engine 2.1.19, see
// tests/data/eclipse/local_view_reference.txt).
constexpr double kFirstContact = 9.21872;
constexpr double kMaximum = 10.56648;
constexpr double kLastContact = 11.94634;
constexpr double kLunarMaximum = 20.36224;

eclipse::EphemerisRoutines Routines() {
  static lunar::LibraryHandle handle;
  if (handle.entry == nullptr) {
    lunar::BindLunarLibrary(std::string(SELNARA_BIN_DIR) + "/lunor.dll", handle,
                            [](const std::string& text, const std::string&) {
                              qWarning("%s", text.c_str());
                            });
  }
  eclipse::EphemerisRoutines r;
  if (handle.entry != nullptr) r.moon = eclipse::FromLibraryEntry(handle.entry);
  return r;
}

// A record whose first picture (start plus one step) shows the instant.
eclipse::ViewStartRecord RecordAt(double utHours, bool solar, std::int32_t refresh = 50) {
  eclipse::ViewStartRecord r;
  r.date = solar ? astro::CalendarDate{11, 8, 1999} : astro::CalendarDate{27, 7, 2018};
  r.step = 0.5;
  r.time = utHours - r.step / 60.0;
  r.latitude = kLatitude;
  r.longitude = kLongitude;
  r.deltaT = (solar ? 64.0 : 69.2) / 3600.0;
  r.refresh = refresh;
  r.horizontal = solar ? 1 : 0;
  r.equatorial = solar ? 0 : 1;
  return r;
}

std::unique_ptr<EclipseViewWindow> OpenView(const eclipse::ViewStartRecord& r, bool solar) {
  auto w = std::make_unique<EclipseViewWindow>(
      nullptr, solar ? QStringLiteral("Verlauf einer Sonnenfinsternis")
                     : QStringLiteral("Verlauf einer Mondfinsternis"),
      r, solar, Routines(), ViewDisplay{});
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  return w;
}

void SaveRender(QWidget& w, const QString& name) {
  const QByteArray dir = qgetenv("SELNARA_RENDER_DIR");
  if (!dir.isEmpty()) QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name));
}

// Centre of the pixels of one colour in the picture, leaving out the strip
// of the attribution text along the right edge.
QPointF InkCentre(const QImage& image, QRgb ink, int* count = nullptr) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width() - 20; ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF)) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  }
  if (count != nullptr) *count = n;
  return n == 0 ? QPointF(-1, -1) : QPointF(sx / n, sy / n);
}

double AngleDiff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

}  // namespace

class EclipseViewWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(Routines().moon); }

  // The Moon's disk lies where the step puts it: at the vertex angle from
  // the Sun's centre (horizontal picture), touching the Sun at the contacts
  // and covering it at maximum.
  void solarFramesAtContactsAndMaximum_data() {
    QTest::addColumn<double>("ut");
    QTest::addColumn<QString>("file");
    QTest::newRow("first contact") << kFirstContact << "view_solar_c1.png";
    QTest::newRow("maximum") << kMaximum << "view_solar_max.png";
    QTest::newRow("last contact") << kLastContact << "view_solar_c4.png";
  }
  void solarFramesAtContactsAndMaximum() {
    QFETCH(double, ut);
    QFETCH(QString, file);
    auto w = OpenView(RecordAt(ut, true), true);
    QVERIFY(w->Running());
    w->ToggleRun();
    QVERIFY(w->HasFrame());
    QCOMPARE(w->State().time, ut);  // the start instant plus one step
    SaveRender(*w, file);
    const QImage& picture = w->Picture();
    QVERIFY(!picture.isNull());
    const eclipse::ViewGeometry& g = w->Geometry();
    const eclipse::ViewFrame& f = w->Frame();
    const int sunPx = eclipse::PictureOf(f, g).sunRadius;
    QVERIFY(sunPx > 50);
    int black = 0;
    const QPointF moon = InkCentre(picture, qRgb(0, 0, 0), &black);
    if (ut == kMaximum) {
      QCOMPARE(f.coverage, 100.0);
      QVERIFY(std::hypot(moon.x() - g.centreX, moon.y() - g.centreY) < 3);
      QCOMPARE(w->CoverageStatus()->Text(), QStringLiteral("Bedeckung:100.00 %"));
      // No sunlight left but the Sun's outline.
      int sun = 0;
      InkCentre(picture, qRgb(255, 205, 0), &sun);
      QCOMPARE(sun, 0);
      return;
    }
    // Touching: the centres one sum of the radii apart.
    const double distance = std::hypot(moon.x() - g.centreX, moon.y() - g.centreY);
    QVERIFY2(std::fabs(distance - (sunPx + eclipse::PictureOf(f, g).moonRadius)) < 4,
             qPrintable(QString::number(distance)));
    // Left and up positive, as the picture shows east of the vertical.
    const double drawn = std::atan2(g.centreX - moon.x(), g.centreY - moon.y()) * 180.0 / M_PI;
    QVERIFY2(std::fabs(AngleDiff(drawn, f.vertexAngle)) < 1.0, qPrintable(QString::number(drawn)));
    // At Stuttgart the Moon entered at the upper right (west) and left at the
    // lower left (east): position angle about 285 and 106 deg.
    QVERIFY(std::fabs(AngleDiff(f.positionAngle, ut == kFirstContact ? 285.0 : 107.0)) < 3.0);
    QVERIFY(ut == kFirstContact ? moon.x() > g.centreX : moon.x() < g.centreX);
    // A share of a few millionths of a percent reads as none.
    QCOMPARE(w->CoverageStatus()->Text(), QStringLiteral("Bedeckung:  0.00 %"));
  }

  // The lunar view at maximum: the whole Moon in the umbra, dark red; the
  // coordinate line names the shadow and item 134 is greyed.
  void lunarFrameShowsTheMoonInsideTheUmbra() {
    auto w = OpenView(RecordAt(kLunarMaximum, false), false);
    w->ToggleRun();
    SaveRender(*w, QStringLiteral("view_lunar_max.png"));
    QCOMPARE(w->Frame().coverage, 100.0);
    int red = 0;
    int white = 0;
    const QPointF moon = InkCentre(w->Picture(), qRgb(100, 0, 0), &red);
    InkCentre(w->Picture(), qRgb(255, 255, 255), &white);
    const int moonPx = eclipse::PictureOf(w->Frame(), w->Geometry()).moonRadius;
    QVERIFY(red > 0.9 * M_PI * moonPx * moonPx);
    QCOMPARE(white, 0);
    QVERIFY(std::hypot(moon.x() - w->Geometry().centreX, moon.y() - w->Geometry().centreY) <
            w->Frame().separation / w->Geometry().degPerPixelX + 3);
    QVERIFY(w->CoordinateStatus()->Text().contains(QStringLiteral("  Kernschatten: RA=")));
    QVERIFY(!w->GeocentricAction()->isEnabled());
  }

  // Opened running: "STOP", button 501 greyed; the timer steps; a close
  // while running is carried out at the next tick.
  void runsAndClosesAtTheNextTick() {
    auto* w = new EclipseViewWindow(nullptr, QStringLiteral("Verlauf einer Sonnenfinsternis"),
                                    RecordAt(kMaximum, true, 20), true, Routines(), ViewDisplay{});
    QPointer<EclipseViewWindow> view(w);
    w->show();
    QVERIFY(w->Running());
    QCOMPARE(w->ContinuousButton()->text(), QStringLiteral("STOP"));
    QVERIFY(!w->SingleStepButton()->isEnabled());
    const double t0 = w->State().time;
    QTRY_VERIFY(w->State().time > t0 + 0.5 / 60.0);
    QVERIFY(!w->close());
    QVERIFY(w->CloseRequested());
    QTRY_VERIFY(view.isNull());  // closed and deleted at the next tick
  }

  // Backwards, stop, single step.
  void singleStepsBackwardsWhileStopped() {
    auto w = OpenView(RecordAt(kMaximum, true), true);
    w->ToggleRun();
    QCOMPARE(w->ContinuousButton()->text(), QStringLiteral("Kontinuierlich"));
    QVERIFY(w->SingleStepButton()->isEnabled());
    w->BackwardsBox()->setChecked(true);
    QTest::mouseClick(w->SingleStepButton(), Qt::LeftButton);
    QVERIFY(std::fabs(w->State().time - (kMaximum - 0.5 / 60.0)) < 1e-9);
    QVERIFY(w->TimeStatus()->Text().startsWith(QStringLiteral("Ortszeit: 11.3")));
    QVERIFY(w->TimeStatus()->Text().endsWith(QStringLiteral(" °")));
  }

  // A timer that cannot be started: the message, and the view stays
  // stopped, so it can be closed.
  void noTimerLeavesTheViewStopped() {
    platform::MessageRecorder messages;
    auto w = OpenView(RecordAt(kMaximum, true, -1), true);
    QCOMPARE(messages.Records().size(), std::size_t{1});
    QCOMPARE(messages.Records()[0].text, QStringLiteral("Kein Timer verfügbar!"));
    QVERIFY(!messages.Records()[0].captionGiven);
    QVERIFY(!w->Running());
    QCOMPARE(w->ContinuousButton()->text(), QStringLiteral("Kontinuierlich"));
    QVERIFY(w->SingleStepButton()->isEnabled());
    QVERIFY(w->close());
  }

  // Only the steps of the run go into a series, all of the picture's size;
  // a size change draws anew but saves nothing.
  void seriesSavesOnlyTheStepsOfTheRun() {
    QTemporaryDir dir;
    auto w = OpenView(RecordAt(kMaximum, true, 20), true);
    w->ToggleRun();
    const QString name = dir.filePath(QStringLiteral("SF.BMP"));
    QTimer::singleShot(0, [name] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      dialog->selectFile(name);
      static_cast<QDialog*>(dialog)->accept();
    });
    w->CmSaveSeries();
    QCOMPARE(w->SeriesCounter(), 0);
    w->resize(600, 450);
    QTest::qWait(50);
    QTest::mouseClick(w->SingleStepButton(), Qt::LeftButton);
    QCOMPARE(w->SeriesCounter(), 0);
    w->ToggleRun();
    QTRY_VERIFY(w->SeriesCounter() >= 3);
    w->ToggleRun();
    QCOMPARE(w->SeriesCounter(), -1);
    const QSize size = w->Picture().size();
    for (int k = 1; k <= 3; ++k) {
      const QImage saved(dir.filePath(QStringLiteral("SF%1.BMP").arg(k, 3, 10, QLatin1Char('0'))));
      QCOMPARE(saved.size(), size);
    }
  }

  // Command 132 with a new local time: the view goes on from it.
  void settingsDialogRestartsAtTheEnteredInstant() {
    auto w = OpenView(RecordAt(kMaximum, true), true);
    w->ToggleRun();
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<eclipse::CourseDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      SaveRender(*dialog, QStringLiteral("view_dialog.png"));
      auto* time = dialog->ControlAs<QLineEdit>(eclipse::course_dialog::kLocalTime);
      // Zone time at 9.18 deg east is UT + 1 h.
      QCOMPARE(time->text().left(5), QStringLiteral("11.33"));
      time->setText(QStringLiteral("11.00.00"));
      dialog->accept();
    });
    w->CmViewSettings();
    QVERIFY(std::fabs(w->State().time - (10.0 + 0.5 / 60.0)) < 1e-9);
    QVERIFY(!w->Running());
  }

  // Item 134 switches the coordinate line between geocentric and
  // topocentric places.
  void geocentricItemSwitchesTheCoordinateLine() {
    auto w = OpenView(RecordAt(kMaximum, true), true);
    w->ToggleRun();
    const QString geo = w->CoordinateStatus()->Text();
    QVERIFY(geo.startsWith(QStringLiteral("Mond: RA=")));
    w->GeocentricAction()->trigger();
    QVERIFY(!w->Geocentric());
    QVERIFY(!w->GeocentricAction()->isChecked());
    QVERIFY(w->CoordinateStatus()->Text() != geo);
    w->GeocentricAction()->trigger();
    QCOMPARE(w->CoordinateStatus()->Text(), geo);
  }

  // A client area too small for a picture draws nothing and does not fail.
  void tinyWindowDrawsNothing() {
    auto w = OpenView(RecordAt(kMaximum, true), true);
    w->ToggleRun();
    // The client area's size event, as a window shrunk to its menu gives it.
    w->ClientArea()->resize(1, 1);
    QVERIFY2(!w->Geometry().Drawable(),
             qPrintable(QStringLiteral("%1 x %2").arg(w->ClientArea()->width()).arg(w->ClientArea()->height())));
    QVERIFY(!w->HasPicture());
    QTest::mouseClick(w->SingleStepButton(), Qt::LeftButton);
    QVERIFY(!w->HasPicture());
    w->ClientArea()->resize(300, 200);
    QVERIFY(w->HasPicture());
    QCOMPARE(w->Picture().size(), QSize(300, 200 - w->TopOffset()));
  }
};

QTEST_MAIN(EclipseViewWindowTest)
#include "eclipse_view_window_test.moc"
