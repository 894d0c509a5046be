// Commands 123, 102, 118 and 119 of the main window after the eclipse of
// 11 August 1999: the picture file and the clipboard hold what the map
// shows, also when the window keeps no picture, and printing to a PDF file
// through the real print path puts the map on the page with its proportions
// without touching the window's projection. With SELNARA_RENDER_DIR set the
// printed pages are written there as PNG.
#include <QtTest>

#include <array>
#include <vector>

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>

#include "core/eclipse/search.h"
#include "core/map/map_projection.h"
#include "gui/dialogs/search_dialog.h"
#include "gui/map/city_drawing.h"
#include "gui/window/commands/several_eclipses.h"
#include "gui/window/commands/solar_eclipse.h"
#include "gui/window/window_cities.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "tests/gui/window/window_test_support.h"
#include "tests/platform/widgets/pdf_page.h"
#include "tests/platform/widgets/render_check.h"

using render_check::Save;
using window_test::ProgramFolder;
using window_test::WhenShown;

namespace {

// Runs `answer` on the next modal dialog of that type once it is shown
// (polled: the map drawing before it dispatches events of its own).
template <typename Dialog>
void OnNextDialog(std::function<void(Dialog*)> answer) {
  auto* timer = new QTimer();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(dialog);
  });
  timer->start();
}

QRect AreaOf(const worldmap::MapProjection& proj) {
  return QRect(QPoint(proj.area.left, proj.area.top),
               QPoint(proj.area.right - 1, proj.area.bottom - 1));
}

// The box around every pixel that differs from the colour.
QRect BoxNotOf(const QImage& picture, QRgb colour) {
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != colour) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

class MapOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::InstallPlatformHooks();
    folder_ = std::make_unique<ProgramFolder>();
    window_ = folder_->Start();
    window_->resize(820, 560);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    app::EclipseWindow& w = *window_;
    WhenShown(QStringLiteral("Dialog_3"), [](QWidget* d) {
      auto* dialog = static_cast<eclipse::SearchDialog*>(d);
      dialog->ControlAs<QLineEdit>(eclipse::kIdSearchStartYear)->setText(QStringLiteral("1999"));
      dialog->ControlAs<QLineEdit>(eclipse::kIdSearchYears)->setText(QStringLiteral("5"));
      dialog->ControlAs<QPushButton>(app::kIdOk)->click();
    });
    w.SetClock({1, 8, 1999}, w.CurrentTime());
    // The solar eclipse dialog proposes the eclipse nearest to that date.
    WhenShown(QStringLiteral("DIALOG_2"), [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
    platform::MessageRecorder recorder;
    QVERIFY(w.Execute(app::cmd::kSonnenfinsternis));
    QVERIFY(!w.CentralLine().points.empty());
    QTRY_VERIFY(w.MapPictureCurrent());
  }
  void cleanupTestCase() { window_.reset(); }
  void init() {
    out_ = std::make_unique<QTemporaryDir>();
    QVERIFY(out_->isValid());
    window_test::ChangeSettings(*window_, [&](app::Settings& s) { s.keepMapPicture = true; });
  }

  void clipboardHoldsTheDrawingArea_data() {
    QTest::addColumn<bool>("keepPicture");
    QTest::newRow("picture kept") << true;
    QTest::newRow("no picture kept") << false;
  }
  void clipboardHoldsTheDrawingArea() {
    QFETCH(bool, keepPicture);
    app::EclipseWindow& w = *window_;
    QTRY_VERIFY(w.MapPictureCurrent());
    window_test::ChangeSettings(w, [&](app::Settings& s) { s.keepMapPicture = keepPicture; });
    const QRect area = AreaOf(w.Projection());
    QVERIFY(!area.isEmpty());
    QGuiApplication::clipboard()->clear();
    QVERIFY(w.Execute(app::cmd::kGrafikKopieren));
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), area.size());
    QCOMPARE(copied, w.MapPicture().copy(area));
  }

  void savedPictureIsTheMap_data() {
    QTest::addColumn<bool>("keepPicture");
    QTest::addColumn<QString>("name");
    QTest::newRow("BMP, picture kept") << true << "karte.bmp";
    QTest::newRow("BMP, no picture kept") << false << "karte.bmp";
    QTest::newRow("PNG") << true << "karte.png";
  }
  void savedPictureIsTheMap() {
    QFETCH(bool, keepPicture);
    QFETCH(QString, name);
    app::EclipseWindow& w = *window_;
    QTRY_VERIFY(w.MapPictureCurrent());
    window_test::ChangeSettings(w, [&](app::Settings& s) { s.keepMapPicture = keepPicture; });
    const int composed = w.MapPictureCount();
    const QString path = out_->filePath(name);
    OnNextDialog<QFileDialog>([path](QFileDialog* d) {
      d->selectFile(path);
      static_cast<QDialog*>(d)->accept();
    });
    QVERIFY(w.Execute(app::cmd::kBildSpeichern));
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), w.MapPicture());
    QCOMPARE(w.MapPictureCount(), composed);  // the screen's picture stays as it was
  }

  // The printer chosen in "Drucker Setup" is the one printed on; the page
  // shows the map drawn anew, filling the printable width with the
  // proportions it has on the screen.
  void printsTheMapOnThePrinterOfTheSetup() {
    app::EclipseWindow& w = *window_;
    QTRY_VERIFY(w.MapPictureCurrent());
    const QString pdf = out_->filePath(QStringLiteral("karte.pdf"));
    ChoosePdfPrinter(pdf);
    const worldmap::MapProjection before = w.Projection();
    const int composed = w.MapPictureCount();
    OnNextDialog<QPrintDialog>([](QPrintDialog* d) { d->accept(); });
    QVERIFY(w.Execute(app::cmd::kFensterinhaltDrucken));
    QVERIFY(!w.IsBusy());
    QVERIFY(QFile::exists(pdf));
    // The screen keeps its projection and its picture.
    QCOMPARE(w.Projection().scaleX, before.scaleX);
    QCOMPARE(w.Projection().scaleY, before.scaleY);
    QCOMPARE(AreaOf(w.Projection()), AreaOf(before));
    QCOMPARE(w.Projection().centerX, before.centerX);
    QCOMPARE(w.MapPictureCount(), composed);
    QVERIFY(w.MapPictureCurrent());

    const int dpi = 60;
    const QImage page = pdf_page::Render(pdf, dpi);
    QVERIFY(!page.isNull());
    Save(page, QStringLiteral("printed_map.png"));
    const QRect printed = pdf_page::InkBox(page);
    const QRect shown = BoxNotOf(w.MapPicture(), qRgb(255, 255, 255));
    QVERIFY(!printed.isEmpty() && !shown.isEmpty());
    const double shownRatio = double(shown.width()) / shown.height();
    const double printedRatio = double(printed.width()) / printed.height();
    QVERIFY2(
        std::abs(printedRatio / shownRatio - 1) < 0.03,
        qPrintable(
            QStringLiteral("%1 on paper, %2 on the screen").arg(printedRatio).arg(shownRatio)));
    // The map spans the page's width (a globe 2/2.02 of the printable width,
    // which lies within margins of about 4 % of the sheet).
    QVERIFY2(printed.width() >= 0.88 * page.width(),
             qPrintable(QStringLiteral("%1 of %2").arg(printed.width()).arg(page.width())));
  }

  // View mode 3 exists only as its picture: the page shows that picture at
  // its own size (not the screen's), scaled to the page with its proportions
  // kept and centred, without the marks the screen shows.
  void printsTheSeveralEclipsesPictureScaledAndCentred() {
    app::EclipseWindow& w = *window_;
    QImage several(1000, 480, QImage::Format_RGB32);  // wider than the client
    several.fill(qRgb(0, 200, 0));
    w.SetSeveralEclipsesPicture(several);
    eclipse::EclipseList eclipses;
    QVERIFY(eclipses.Append(eclipse::EclipseEntry{2024, 4, 8, 1821, 7, 200, 150, 428}));
    w.SetSolarEclipses(eclipses);
    w.SetViewMode(app::kViewSeveral);
    QTRY_VERIFY(w.MapPictureCurrent());
    // The mark on the screen, where the scaled picture shows its pixel.
    const QPoint mark = app::ShownMark(w.SeveralEclipsesPicture(), w.SolarEclipses()[0],
                                       w.MapPicture().width(), w.MapPicture().height());
    QCOMPARE(w.MapPicture().pixel(mark) & 0xFFFFFF, 0u);
    const QString pdf = out_->filePath(QStringLiteral("mehrere.pdf"));
    ChoosePdfPrinter(pdf);
    OnNextDialog<QPrintDialog>([](QPrintDialog* d) { d->accept(); });
    QVERIFY(w.Execute(app::cmd::kFensterinhaltDrucken));
    w.SetSolarEclipses(eclipse::EclipseList());
    w.SetViewMode(app::kViewSolar);

    const QImage page = pdf_page::Render(pdf, 60);
    QVERIFY(!page.isNull());
    Save(page, QStringLiteral("printed_several.png"));
    const QRect printed = pdf_page::InkBox(page);
    QVERIFY(!printed.isEmpty());
    const double ratio = double(printed.width()) / printed.height();
    QVERIFY2(std::abs(ratio / (1000.0 / 480.0) - 1) < 0.02, qPrintable(QString::number(ratio)));
    // Across the printable width, centred on the sheet, all of it green.
    QVERIFY(printed.width() > 0.88 * page.width());
    QVERIFY(std::abs(printed.left() - (page.width() - 1 - printed.right())) <= 3);
    QVERIFY(std::abs(printed.top() - (page.height() - 1 - printed.bottom())) <= 6);
    for (int y = printed.top() + 2; y < printed.bottom() - 1; y += 3) {
      for (int x = printed.left() + 2; x < printed.right() - 1; x += 3) {
        if (!pdf_page::Near(page.pixel(x, y), qRgb(0, 200, 0))) {
          QFAIL(qPrintable(QStringLiteral("not the picture at %1,%2").arg(x).arg(y)));
        }
      }
    }
  }

  // Cities go onto the page as on the screen, but the label list the mouse
  // handling searches keeps the screen's pixels.
  void printingKeepsTheScreensCityLabels() {
    app::EclipseWindow& w = *window_;
    app::WindowCities* cities = app::CitiesOf(w);
    QVERIFY(cities != nullptr);
    for (const app::City& c : {app::City{48.78, 9.18, app::kDefaultCityOptions, "Stuttgart"},
                               app::City{41.01, 28.98, app::kDefaultCityOptions, "Istanbul"},
                               app::City{30.04, 31.24, app::kDefaultCityOptions, "Kairo"}}) {
      const int at = cities->Collection().Insert(c);
      QVERIFY2(at >= 0, qPrintable(QString::number(cities->Collection().Count())));
    }
    const auto labels = [cities] {
      std::vector<std::array<int, 3>> list;
      for (int i = 0; i < cities->Labels().Count(); ++i) {
        const worldmap::CityLabel& l = cities->Labels().At(i);
        list.push_back({l.x, l.y, l.cityIndex});
      }
      return list;
    };
    const auto printPage = [&](const QString& name) {
      const QString pdf = out_->filePath(name);
      ChoosePdfPrinter(pdf);
      OnNextDialog<QPrintDialog>([](QPrintDialog* d) { d->accept(); });
      w.Execute(app::cmd::kFensterinhaltDrucken);
      return pdf_page::Render(pdf, 60);
    };
    // Cities are drawn from zoom 0.7 on.
    const double zoom = w.MapView().zoom;
    window_test::ChangeView(w, [&](worldmap::MapView& v) { v.zoom = worldmap::kMinCityZoom; });
    window_test::ChangeView(w, [&](worldmap::MapView& v) { v.showCities = 0; });
    w.RedrawMap();
    QTRY_VERIFY(w.MapPictureCurrent());
    const QImage withoutCities = printPage(QStringLiteral("ohne.pdf"));

    window_test::ChangeView(w, [&](worldmap::MapView& v) { v.showCities = 1; });
    w.RedrawMap();
    QTRY_VERIFY(w.MapPictureCurrent());
    const auto onScreen = labels();
    QVERIFY(!onScreen.empty());
    const int composed = w.MapPictureCount();
    const QImage withCities = printPage(QStringLiteral("staedte.pdf"));
    Save(withCities, QStringLiteral("printed_cities.png"));
    QVERIFY(!withCities.isNull() && withCities != withoutCities);  // the cities are printed
    QCOMPARE(labels(), onScreen);
    QCOMPARE(w.MapPictureCount(), composed);
    // The name under the pointer is still the one the screen shows there.
    const std::array<int, 3> first = onScreen.front();
    QCOMPARE(cities->Labels().FindCityLabel(first[0], first[1]), first[2]);

    window_test::ChangeView(w, [&](worldmap::MapView& v) { v.showCities = 0; });
    window_test::ChangeView(w, [&](worldmap::MapView& v) { v.zoom = zoom; });
    cities->Collection().Clear();
    cities->ForgetLabels();
  }

 private:
  // Command 118: the PDF printer with that output file.
  void ChoosePdfPrinter(const QString& pdf) {
    OnNextDialog<QPrintDialog>([pdf](QPrintDialog* d) {
      for (QComboBox* box : d->findChildren<QComboBox*>()) {
        for (int i = 0; i < box->count(); ++i) {
          if (box->itemText(i).contains(QStringLiteral("PDF"))) box->setCurrentIndex(i);
        }
      }
      for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
        if (edit->isVisible() && edit->text().contains(QLatin1Char('/'))) edit->setText(pdf);
      }
      d->accept();
    });
    QVERIFY(window_->Execute(app::cmd::kDruckerSetup));
  }

  std::unique_ptr<ProgramFolder> folder_;
  std::unique_ptr<app::EclipseWindow> window_;
  std::unique_ptr<QTemporaryDir> out_;
};

QTEST_MAIN(MapOutputTest)
#include "map_output_test.moc"
