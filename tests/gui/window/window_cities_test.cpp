// The main window's cities driven offscreen: the automatic load at start,
// the cities on the globe at zoom 1 and the mouse over them, the pop-up menu
// and its commands, the distance between two clicked places, loading and
// saving through the file dialogs, the close question and a close request
// during a load.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>
#include <fstream>
#include <string>

#include "core/astro/text_forms.h"
#include "gui/dialogs/map_view_dialog.h"
#include "gui/map/map_painting.h"
#include "gui/window/window_cities.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/status_window.h"
#include "tests/core/program/full_disk.h"
#include "tests/gui/window/window_test_support.h"

using app::EclipseWindow;
using app::WindowCities;
using window_test::ProgramFolder;
using window_test::WhenShown;
namespace cmd = app::cmd;

namespace {

// Binary mode writes the bytes as given, so the CR LF line ends in the test data reach the file
// unchanged. The stream is a temporary that closes at the end of the statement, so the file is
// complete when the function returns. A file already there is replaced.
void WriteFile(const QString& path, const std::string& bytes) {
  std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Reads in binary mode so that comparisons cover the line ends too. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wien, Berlin, Prag, Budapest (packed degrees); Graz far enough from Wien.
const std::string kCities =
    "Berlin; 52.31 13.24\r\nBudapest; 47.30 19.03\r\nGraz; 47.04 15.26\r\n"
    "Prag; 50.05 14.25\r\nWien; 48.12 16.22\r\n";

// A window showing the globe at zoom 1 about (50, 14) with cities.
std::unique_ptr<EclipseWindow> GlobeWithCities(const ProgramFolder& folder) {
  // The file and the setting that names it must both exist before Start(), because the window
  // loads the cities while it starts.
  WriteFile(folder.Path(QStringLiteral("mitte.txt")), kCities);
  folder.WriteSettings({QStringLiteral("CitiesFile=") + folder.Path(QStringLiteral("mitte.txt"))});
  auto w = folder.Start();
  w->resize(800, 600);
  // Each step works on a fresh copy of the window's view, so whatever SetMapView made of an
  // earlier step is carried into the next.
  window_test::ChangeView(*w, [&](worldmap::MapView& v) { v.projection = worldmap::kGlobe; });
  window_test::ChangeView(*w, [&](worldmap::MapView& v) { v.zoom = 1.0; });
  window_test::ChangeView(*w, [&](worldmap::MapView& v) { v.centerLat = 50.0; });
  window_test::ChangeView(*w, [&](worldmap::MapView& v) { v.centerLon = 14.0; });
  window_test::ChangeView(*w, [&](worldmap::MapView& v) { v.showCities = 1; });
  return w;
}

void ShowAndCompose(EclipseWindow& w) {
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // Counted before the redraw is asked for, so a picture finished while the window was being
  // exposed cannot end the wait below.
  const int before = w.MapPictureCount();
  w.RedrawMap();
  QTRY_VERIFY(w.MapPictureCount() > before);
}

// Gives the client pixel of a place in decimal degrees. A place the projection cannot show gives
// (-1, -1), which lies outside the client area.
QPoint PixelOf(const EclipseWindow& w, double lat, double lon) {
  const auto p = worldmap::Project(w.Projection(), lat, lon);
  return p ? QPoint(p->x, p->y) : QPoint(-1, -1);
}

// Chooses an entry of the pop-up menu by its access key once it is open.
void ChooseInPopup(Qt::Key key) {
  // Must be armed before the click that opens the menu: a menu running its own event loop holds up
  // the test's next statements until it closes, and only a timer still gets its turn.
  QTimer::singleShot(0, [key] {
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), key);
  });
}

// Answers the file dialog's question whether an existing file may be
// replaced with "Ja".
void ConfirmReplace() {
  // Polls, because the question comes up later, inside the file dialog's own event loop. The timer
  // has no parent and deletes itself after answering.
  auto* timer = new QTimer();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    // Until the question appears, the active modal widget is the file dialog itself. The cast then
    // gives null and the tick passes without effect.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    timer->stop();
    timer->deleteLater();
    box->button(QMessageBox::Yes)->click();
  });
  timer->start();
}

}  // namespace

// Each test makes its own folder and window, so city lists, change flags and views do not carry
// over from one to the next. Menus and dialogs are operated by timers armed before the click or
// command that opens them, and the mouse is sent to ClientArea() in the pixels that PixelOf
// derives from the window's current projection.
class WindowCitiesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function, so the hooks are in place before a window is
  // made.
  void init() { platform::InstallPlatformHooks(); }

  void automaticLoadAtStartKeepsBlanksInThePath() {
    ProgramFolder folder;
    QDir(folder.Directory()).mkdir(QStringLiteral("Meine Städte"));
    const QString path = folder.Path(QStringLiteral("Meine Städte/mitte.txt"));
    WriteFile(path, kCities);
    // There are blanks around the equals sign as well as in the path. WriteSettings stores the
    // line as Latin-1 while WriteFile opened the path as UTF-8, so the cities are found only if
    // the umlaut is converted on the way.
    folder.WriteSettings({QStringLiteral("CitiesFile = ") + path});
    auto w = folder.Start();
    QCOMPARE(app::CitiesOf(*w)->Collection().Count(), 5);
    QCOMPARE(w->Cities().CityName(4), std::string("Wien"));
    // Loading alone must not count as a change, or closing an untouched window would ask about
    // unsaved cities.
    QVERIFY(!w->CitiesChanged());
    QVERIFY(!w->IsBusy());
  }

  void citiesOnTheGlobeAndTheMouseOverThem() {
    ProgramFolder folder;
    auto w = GlobeWithCities(folder);
    ShowAndCompose(*w);
    WindowCities& cities = *app::CitiesOf(*w);
    QCOMPARE(cities.Labels().Count(), 5);
    for (int k = 0; k < cities.Labels().Count(); ++k) {
      const worldmap::CityLabel& label = cities.Labels().At(k);
      // A label refers to its city by index into the collection, so its position is checked
      // against the coordinates of exactly that city.
      const app::City& city = cities.Collection().At(label.cityIndex);
      QCOMPARE(QPoint(label.x, label.y), PixelOf(*w, city.latitude, city.longitude));
      // The marker's outline is black on the picture.
      QCOMPARE(w->MapPicture().pixel(label.x - 2, label.y) & 0xFFFFFF, 0u);
    }
    // The file holds degrees and minutes packed as 48.12 and 16.22, the projection takes decimal
    // degrees: 48 + 12/60 = 48.2 and 16 + 22/60 = 16.367.
    const QPoint wien = PixelOf(*w, 48.2, 16.0 + 22 / 60.0);
    // One pixel off the centre in both directions, so the city is found only if the hover test
    // allows some distance around the marker.
    QTest::mouseMove(w->ClientArea(), wien + QPoint(1, 1));
    QTRY_COMPARE(w->BottomStatus()->Text(), QStringLiteral("Wien"));
    QCOMPARE(cities.HoverLabel(), 4);

    // On a city: every item enabled. Away from the cities: only the
    // distance and the redraw.
    std::unique_ptr<QMenu> menu(cities.CreatePopupMenu());
    // The menu's actions are found by object name, "command" followed by the command number.
    for (int id : {151, 153, 156, 157, 158, 159, 152}) {
      QVERIFY2(menu->findChild<QAction*>(QStringLiteral("command%1").arg(id))->isEnabled(),
               qPrintable(QString::number(id)));
    }
    QTest::mouseMove(w->ClientArea(), QPoint(5, 300));
    QTRY_COMPARE(cities.HoverLabel(), -1);
    menu.reset(cities.CreatePopupMenu());
    // QMenu counts separators as actions too, so this number can be higher than that of the
    // commands.
    QCOMPARE(menu->actions().size(), 9);
    for (int id : {152, 156, 157, 158, 159}) {
      QVERIFY(!menu->findChild<QAction*>(QStringLiteral("command%1").arg(id))->isEnabled());
    }
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("command151"))->isEnabled());
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("command153"))->isEnabled());
  }

  void deletionAndPlacementThroughThePopupMenu() {
    ProgramFolder folder;
    auto w = GlobeWithCities(folder);
    ShowAndCompose(*w);
    WindowCities& cities = *app::CitiesOf(*w);
    const QPoint graz = PixelOf(*w, 47.0 + 4 / 60.0, 15.0 + 26 / 60.0);
    // The hover has to settle before the right click, because the city commands are enabled only
    // while the mouse is on a city.
    QTest::mouseMove(w->ClientArea(), graz);
    QTRY_COMPARE(w->BottomStatus()->Text(), QStringLiteral("Graz"));

    // "Stadt &Links Oben": the placement changes, the change is unsaved.
    ChooseInPopup(Qt::Key_S);
    QTest::mouseClick(w->ClientArea(), Qt::RightButton, {}, graz);
    QTRY_VERIFY(w->CitiesChanged());
    // Graz is third in the file, hence index 2.
    QCOMPARE(cities.Collection().At(2).LabelPlacement(), 1);
    QVERIFY(!cities.WindowDrawing().isNull());
    QVERIFY(cities.WindowDrawing() != w->MapPicture());

    // "Stadt &Löschen": Graz goes, the labels behind it still name their cities.
    ChooseInPopup(Qt::Key_L);
    QTest::mouseClick(w->ClientArea(), Qt::RightButton, {}, graz);
    QTRY_COMPARE(cities.Collection().Count(), 4);
    // The mouse has not moved, yet the hover must be dropped, since its index named the deleted
    // city.
    QCOMPARE(cities.HoverLabel(), -1);
    QCOMPARE(cities.Labels().Count(), 4);
    // Deleting index 2 moves Prag from 3 to 2 and Wien from 4 to 3. A label for Prag still holding
    // 3 would now show "Wien" in the status line.
    QTest::mouseMove(w->ClientArea(), PixelOf(*w, 50.0 + 5 / 60.0, 14.0 + 25 / 60.0));
    QTRY_COMPARE(w->BottomStatus()->Text(), QStringLiteral("Prag"));
    QTest::mouseMove(w->ClientArea(), PixelOf(*w, 48.2, 16.0 + 22 / 60.0));
    QTRY_COMPARE(w->BottomStatus()->Text(), QStringLiteral("Wien"));

    // The close question, then closing without saving.
    platform::MessageRecorder recorder;
    // The answer is queued before close() asks. "No" keeps the window open, so close() returns
    // false.
    recorder.QueueAnswer(platform::IDNO);
    QVERIFY(!w->close());
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QCOMPARE(recorder.Records()[0].text, QStringLiteral("Städte-Daten wurden geändert. Trotzdem schließen ?"));
  }

  void distanceBetweenTwoClickedPlaces() {
    ProgramFolder folder;
    auto w = GlobeWithCities(folder);
    ShowAndCompose(*w);
    WindowCities& cities = *app::CitiesOf(*w);
    // Before any left click: nothing.
    ChooseInPopup(Qt::Key_D);
    QTest::mouseClick(w->ClientArea(), Qt::RightButton, {}, QPoint(400, 300));
    // Nothing is expected to happen, so there is no condition to wait for; a fixed pause gives the
    // command time to run.
    QTest::qWait(50);
    QVERIFY(cities.WindowDrawing().isNull());

    const QPoint a(300, 250);
    const QPoint b(520, 380);
    // The left click fixes the first place; the second is where the right click opens the menu.
    QTest::mouseClick(w->ClientArea(), Qt::LeftButton, {}, a);
    const auto pa = worldmap::Unproject(w->Projection(), a.x(), a.y());
    const auto pb = worldmap::Unproject(w->Projection(), b.x(), b.y());
    QVERIFY(pa && pb);
    QCOMPARE(cities.LastPlaceLat(), pa->latDeg);
    ChooseInPopup(Qt::Key_D);
    QTest::mouseClick(w->ClientArea(), Qt::RightButton, {}, b);
    QTRY_VERIFY(w->BottomStatus()->Text().endsWith(QStringLiteral(" km")));
    // Haversine on the sphere of 6378.2 km, computed here independently.
    const double d2r = M_PI / 180.0;
    const double h = std::pow(std::sin((pb->latDeg - pa->latDeg) * d2r / 2), 2) +
                     std::cos(pa->latDeg * d2r) * std::cos(pb->latDeg * d2r) *
                         std::pow(std::sin((pb->lonDeg - pa->lonDeg) * d2r / 2), 2);
    const double km = 2 * 6378.2 * std::asin(std::sqrt(h));
    // The text is compared whole, so the program's sphere radius and rounding must agree with this
    // calculation down to the last digit shown.
    QCOMPARE(w->BottomStatus()->Text(),
             QString::fromStdString(astro::RealToText(km, 7, 1)) + QStringLiteral(" km"));
    // Drawn on the window only: the map picture has no line.
    const QColor line(200, 100, 0);
    // The second place is the end of the line, so its pixel must have the line's colour.
    QCOMPARE(QColor(cities.WindowDrawing().pixel(b)), line);
    QVERIFY(QColor(w->MapPicture().pixel(b)) != line);
  }

  void loadAndSaveThroughTheDialogs() {
    ProgramFolder folder;
    auto w = GlobeWithCities(folder);
    ShowAndCompose(*w);
    // Only the flag is set, the cities are untouched; that is enough to make the load ask before
    // deleting them.
    w->SetCitiesChanged(true);
    const QString more = folder.Path(QStringLiteral("mehr.txt"));
    WriteFile(more, "Linz; 48.18 14.17\r\nWien; 48.12 16.22\r\n");
    // Delete the loaded cities (asked, since they changed; Yes), strict
    // checking, load automatically.
    WhenShown(QStringLiteral("QFileDialog"), [&](QWidget* d) {
      auto* fd = static_cast<QFileDialog*>(d);
      QCOMPARE(fd->windowTitle(), QStringLiteral("Stadtkoordinaten einlesen"));
      for (const char* box : {"control104", "control105", "control106"}) {
        auto* b = fd->findChild<QCheckBox*>(QString::fromLatin1(box));
        // Aimed at the left edge, where the box is drawn. A check box reacts only on its box and
        // text, so a click in the middle of a wide one could miss.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
      }
      fd->selectFile(more);
      // accept() is protected in QFileDialog, so it is called by name. Queued, it runs after this
      // handler has returned to the dialog's event loop.
      QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
    });
    platform::MessageRecorder recorder;
    recorder.QueueAnswer(platform::IDYES);
    QVERIFY(w->Execute(cmd::kStadtkoordinatenLaden));
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QCOMPARE(recorder.Records()[0].text, QStringLiteral("Städte-Daten wurden geändert. Trotzdem löschen ?"));
    QCOMPARE(recorder.Records()[0].caption, QStringLiteral("Warnung"));
    WindowCities& cities = *app::CitiesOf(*w);
    // Only the two cities of the new file are left; without the deletion the earlier ones, such as
    // Berlin, would still be there.
    QCOMPARE(cities.Collection().Count(), 2);
    QVERIFY(!w->CitiesChanged());
    QCOMPARE(QString::fromStdString(w->AppSettings().CitiesFile), more);
    QCOMPARE(w->BottomStatus()->Text(), QStringLiteral("2 Städte."));
    QTRY_COMPARE(cities.Labels().Count(), 2);  // the map is drawn anew

    // Saving on a full disk: the old file stays, the changes stay unsaved,
    // and the user is told.
    const QString saved = folder.Path(QStringLiteral("gespeichert.txt"));
    WriteFile(saved, "Alt; 1.00 2.00\r\n");
    w->SetCitiesChanged(true);
    // Armed anew before each save, because WhenShown acts once and then deletes its timer.
    auto chooseSaved = [&] {
      WhenShown(QStringLiteral("QFileDialog"), [&](QWidget* d) {
        auto* fd = static_cast<QFileDialog*>(d);
        QCOMPARE(fd->windowTitle(), QStringLiteral("Städte speichern"));
        fd->selectFile(saved);
        // Queued, so that the timer of ConfirmReplace is already running when accept() brings up
        // the question.
        QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
        // The file exists: the dialog asks before replacing it.
        ConfirmReplace();
      });
    };
    chooseSaved();
    bool ran = false;
    {
      // The disk is full only within this block; the second save below needs it to have room
      // again.
      test_support::FullDisk disk(8);
      QVERIFY(disk.Ok());
      ran = w->Execute(cmd::kStadtkoordinatenSpeichern);
    }
    // The result tells that the command was carried out, not that the file was written: it is true
    // although the save failed.
    QVERIFY(ran);
    QCOMPARE(ReadFile(saved), std::string("Alt; 1.00 2.00\r\n"));
    QVERIFY(w->CitiesChanged());
    QCOMPARE(recorder.Records().size(), std::size_t{2});
    QVERIFY(recorder.Records()[1].text.startsWith(QStringLiteral("Die Städte-Datei konnte nicht gespeichert werden")));

    chooseSaved();
    QVERIFY(w->Execute(cmd::kStadtkoordinatenSpeichern));
    // Saving packs the degrees again and ends lines with CR LF, so the result equals the loaded
    // file byte for byte.
    QCOMPARE(ReadFile(saved), std::string("Linz; 48.18 14.17\r\nWien; 48.12 16.22\r\n"));
    QVERIFY(!w->CitiesChanged());
  }

  void mapViewDialogListFillsWhileItRuns() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    app::CitiesOf(*w)->LoadFile(SELNARA_BIN_DIR "/staedte_welt.txt", false, w.get());
    const int count = app::CitiesOf(*w)->Collection().Count();
    // The file fills the collection up to its limit, which gives the longest list the dialog can
    // be asked to show.
    QCOMPARE(count, app::kMaxCities);
    bool registered = false;
    int filled = -1;
    QString first;
    // Runs inside the modal dialog that Execute opens below. The findings are kept in variables
    // and checked after Execute, which returns only once the dialog is rejected.
    WhenShown(QStringLiteral("Dialog_1"), [&](QWidget* d) {
      auto* list = static_cast<worldmap::MapViewDialog*>(d)->CityList();
      registered = w->IdleListFiller() == list;
      // The dialog answers while the names come in, a batch per idle round.
      QTRY_COMPARE_WITH_TIMEOUT(list->count(), count, 20000);
      filled = list->count();
      first = list->itemText(0);
      static_cast<worldmap::MapViewDialog*>(d)->reject();
    });
    QVERIFY(w->Execute(cmd::kEinstellungen));
    QVERIFY(registered);
    QCOMPARE(filled, count);
    QCOMPARE(first, QStringLiteral("'Ali Sabieh"));  // byte order: "'" comes first
    // The window must let go of the list when the dialog ends, or later idle rounds would fill a
    // list that is gone.
    QVERIFY(w->IdleListFiller() == nullptr);
  }

  void closeRefusedDuringALoad() {
    ProgramFolder folder;
    auto w = folder.Start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    std::string big;
    // Enough lines that the load is still running when the probe gets its turn.
    for (int i = 0; i < 16000; ++i) big += "Ort " + std::to_string(i) + "; 48.12 16.22\r\n";
    const QString path = folder.Path(QStringLiteral("gross.txt"));
    WriteFile(path, big);
    bool closed = true;
    bool loadRefused = false;
    bool tried = false;
    QTimer probe;
    probe.setInterval(0);
    connect(&probe, &QTimer::timeout, [&] {
      if (!w->IsBusy() || tried) return;
      // Set before the calls below, so that a tick arriving during one of them does not start a
      // second attempt.
      tried = true;
      closed = w->close();
      // True only if loading and saving are both refused while the first load runs.
      loadRefused = !w->Execute(cmd::kStadtkoordinatenLaden) && !w->Execute(cmd::kStadtkoordinatenSpeichern);
    });
    probe.start();
    const app::CityReadResult result = app::CitiesOf(*w)->LoadFile(path.toStdString(), false, w.get());
    probe.stop();
    // Proves that the load lets events through; otherwise the probe would never have run and the
    // checks below would say nothing.
    QVERIFY(tried);
    QVERIFY(!closed);
    QVERIFY(loadRefused);
    QVERIFY(w->isVisible());
    // The refused close did not cut the load short: every line was read.
    QCOMPARE(result.linesRead, 16000);
    QVERIFY(!w->IsBusy());
    QVERIFY(w->close());
  }
};

QTEST_MAIN(WindowCitiesTest)
#include "window_cities_test.moc"
