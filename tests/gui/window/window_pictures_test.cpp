// Renders the main window with a menu open, the search dialog, the progress
// dialog and the data window after the eclipse of 11 August 1999 offscreen,
// and checks that their texts are shown whole. With SELNARA_RENDER_DIR set
// the pictures are written there as PNG files.
#include <QtTest>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include "gui/dialogs/progress_dialog.h"
#include "gui/dialogs/search_dialog.h"
#include "gui/window/about_dialog.h"
#include "gui/window/commands/solar_eclipse.h"
#include "gui/window/data_window.h"
#include "gui/window/splash_window.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/bitmap_button.h"
#include "platform/widgets/status_window.h"
#include "tests/gui/window/window_test_support.h"
#include "tests/platform/widgets/render_check.h"

using render_check::CheckNothingCutOff;
using render_check::Save;
using window_test::ProgramFolder;
using window_test::WhenShown;

// The tests share one window, started once, and Qt Test runs them in the order declared. That
// order matters: dataWindowAfterComputation takes a point from the central line that
// searchAndProgressDialogs computed, so it has to stay behind it.
class WindowPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::InstallPlatformHooks();
    folder_ = std::make_unique<ProgramFolder>();
    // Written before Start(), which reads the settings of this folder.
    folder_->WriteSettings({QStringLiteral("SHOW_GRDN=1")});
    window_ = folder_->Start();
    window_->resize(900, 640);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // The window goes first, while the folder it was started from still exists; the folder is
  // removed with the test object.
  void cleanupTestCase() { window_.reset(); }

  void mainWindowWithMenuOpen() {
    app::EclipseWindow& w = *window_;
    QMenu* menu = w.menuBar()->actions()[1]->menu();  // "&Bearbeiten"
    const QRect item = w.menuBar()->actionGeometry(w.menuBar()->actions()[1]);
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    menu->popup(w.menuBar()->mapToGlobal(item.bottomLeft()));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    for (QAction* a : menu->actions()) {
      // The measured text still contains its "&" marks, which makes the demand slightly stricter
      // than what is drawn.
      QVERIFY2(menu->width() >= menu->fontMetrics().horizontalAdvance(a->text()), qPrintable(a->text()));
    }
    QImage picture = w.grab().toImage();
    // The menu is a top-level widget of its own and missing from the window's grab, so it is
    // painted in at its place. The temporary painter ends with the statement, before the picture
    // is saved.
    QPainter(&picture).drawImage(w.mapFromGlobal(menu->pos()), menu->grab().toImage());
    Save(picture, QStringLiteral("main_window_menu.png"));
    menu->hide();
    // The children sit where the layout rules put them.
    const QSize client = w.ClientArea()->size();
    // QRect counts the last pixel inside: a button flush with the corner of a 900 pixel wide area
    // ends at x = 899.
    QCOMPARE(w.Button(app::kIdNextEclipse)->geometry().bottomRight(), QPoint(client.width() - 1, client.height() - 1));
    QCOMPARE(w.BottomStatus()->geometry().bottom(), client.height() - 1);
  }

  void searchAndProgressDialogs() {
    app::EclipseWindow& w = *window_;
    // Armed before Execute, which returns only after its dialogs are closed. OK is clicked last,
    // since it ends the dialog with the years entered above it.
    WhenShown(QStringLiteral("Dialog_3"), [](QWidget* d) {
      CheckNothingCutOff(d);
      Save(d->grab().toImage(), QStringLiteral("search_dialog.png"));
      auto* dialog = static_cast<eclipse::SearchDialog*>(d);
      dialog->ControlAs<QLineEdit>(eclipse::kIdSearchStartYear)->setText(QStringLiteral("1999"));
      dialog->ControlAs<QLineEdit>(eclipse::kIdSearchYears)->setText(QStringLiteral("5"));
      dialog->ControlAs<QPushButton>(app::kIdOk)->click();
    });
    bool progressShown = false;
    // The progress dialog is pictured once it shows a step.
    auto* poll = new QTimer(this);
    poll->setInterval(5);
    // Ticks while Execute computes, as the computation lets events through. The dialog may be
    // visible before its first step, so the poll goes on until the time label has text.
    connect(poll, &QTimer::timeout, [&] {
      QWidget* d = window_test::FindShown(QStringLiteral("Dialog_5"));
      if (d == nullptr) return;
      auto* dialog = static_cast<eclipse::PathProgressDialog*>(d);
      if (dialog->ControlAs<QLabel>(eclipse::kProgressTimeControl)->text().isEmpty()) return;
      poll->stop();
      progressShown = true;
      CheckNothingCutOff(d);
      Save(d->grab().toImage(), QStringLiteral("progress_dialog.png"));
    });
    poll->start();
    // Day, month, year: 1 August 1999, ten days before the eclipse, so that the nearest one is
    // that of 11 August.
    w.SetClock({1, 8, 1999}, w.CurrentTime());
    // The solar eclipse dialog proposes the eclipse nearest to that date.
    WhenShown(QStringLiteral("DIALOG_2"), [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
    platform::MessageRecorder recorder;
    QVERIFY(w.Execute(app::cmd::kSonnenfinsternis));
    // Needed if the progress dialog never showed: the handler refers to a local variable of this
    // test, while the timer lives as long as the test object.
    poll->stop();
    QVERIFY(progressShown);
    // The whole run must get by without a message box.
    QVERIFY(recorder.Records().empty());
    QTRY_VERIFY(w.MapPictureCount() > 0);
    QTest::qWait(50);
    Save(w.grab().toImage(), QStringLiteral("main_window_1999.png"));
  }

  void aboutBoxAndSplash() {
    app::AboutDialog about(window_.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    CheckNothingCutOff(&about);
    Save(about.grab().toImage(), QStringLiteral("about_box.png"));
    app::SplashWindow splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QImage picture = splash.grab().toImage();
    QCOMPARE(picture.size(), QSize(app::kSplashWidth, app::kSplashHeight));
    // The picture is painted, not the black background alone.
    QVERIFY(picture.pixelColor(app::kSplashWidth / 2, app::kSplashHeight - 5) != QColor(Qt::black));
    Save(picture, QStringLiteral("splash.png"));
  }

  void dataWindowAfterComputation() {
    app::EclipseWindow& w = *window_;
    QVERIFY(w.Execute(app::cmd::kDatenfenster));
    app::DataWindow* d = w.Data();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // The content of a central result (Bucharest, near greatest eclipse).
    const eclipse::CentralLinePoint& p = w.CentralLine().points[w.CentralLine().points.size() / 2];
    eclipse::LocalResult r;
    r.phase = eclipse::LocalPhase::kTotal;
    r.latitude = 44.43;
    r.longitude = 26.10;
    r.date = p.date;
    r.timeUt = p.timeUt;
    // Contact times are decimal hours: 9.98 is 9:58:48. Second to third contact is 0.04 h = 144 s,
    // in keeping with the 143 s of totality below.
    r.first.hoursUt = 9.98;
    r.second.hoursUt = 11.06;
    r.third.hoursUt = 11.10;
    r.fourth.hoursUt = 12.33;
    r.durationSeconds = 143;  // 2 min 23 s
    // The point keeps speed and shadow diameter in tenths, so 1120 becomes 112.0.
    r.speedKmH = p.speed / 10.0;
    r.shadowDiameterKm = p.shadowDiameter / 10.0;
    r.shadowType = p.shadowType;
    // Twice the half width: 112.2 km.
    r.pathWidthKm = 2.0 * 56.1;
    r.distanceKm = 12.3;
    d->Show(eclipse::DataWindowContentOf(r));
    CheckNothingCutOff(d);
    // The title is made from distanceKm of the content shown, not from the window's own point.
    QCOMPARE(d->windowTitle(), QStringLiteral("12.3 km von Zentrallinie"));
    Save(d->grab().toImage(), QStringLiteral("data_window.png"));
  }

 private:
  std::unique_ptr<ProgramFolder> folder_;
  std::unique_ptr<app::EclipseWindow> window_;
};

QTEST_MAIN(WindowPicturesTest)
#include "window_pictures_test.moc"
