// Command 107 "&Mehrere Sonnenfinsternisse...": the picture of several
// eclipses on the real main window (offscreen).
//
// Durations: F. Espenak and J. Meeus, "Five Millennium Canon of Solar
// Eclipses: -1999 to +3000", NASA/TP-2006-214141 (2006): 11 August 1999
// 2 min 23 s, 22 July 2009 6 min 39 s at greatest eclipse. The path's longest
// duration is the largest of its steps, which lie within 4 s of the Canon
// with the delivered lunar theory (as in the path tests).
#include <QtTest>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

#include <cstdlib>

#include "core/astro/text_forms.h"
#include "core/eclipse/several_eclipses.h"
#include "core/map/map_projection.h"
#include "gui/dialogs/progress_dialog.h"
#include "gui/dialogs/several_eclipses_dialog.h"
#include "gui/window/commands/several_eclipses.h"
#include "gui/window/eclipse_window.h"
#include "platform/system.h"
#include "platform/widgets/status_window.h"
#include "tests/gui/window/window_test_support.h"

using window_test::ProgramFolder;
using window_test::WaitForIdlePicture;
using window_test::WhenShown;
namespace sd = eclipse::several_dialog;

namespace {

constexpr double kDeltaTSeconds = 65.0;  // about Delta-T of 1999-2009
constexpr double kStep = 0.2;

void Click(app::Dialog& d, int id) {
  d.ControlAs<QAbstractButton>(id)->click();
}

// Saves a picture when SELNARA_MAP_PNG_DIR names a folder (to look at).
void KeepPicture(const QImage& picture, const char* name) {
  if (const char* dir = std::getenv("SELNARA_MAP_PNG_DIR")) {
    picture.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
  }
}

// The path of an entry as the command computes it: the entry's ET instant,
// no partial phases.
eclipse::CentralLineList PathOf(const app::EclipseWindow& w, const eclipse::EclipseEntry& e) {
  eclipse::CentralLineList list;
  list.step = kStep;
  list.partialPhases = false;
  astro::CalendarDate date{e.day, e.month, e.year};
  double hours = astro::FromPacked(e.time / 100.0);
  eclipse::SilentProgress progress;
  eclipse::ComputeSolarPath(w.PathSetup(), date, hours, kDeltaTSeconds / 3600.0, list, progress);
  return list;
}

int Seconds(int packed) {
  return packed / 100 * 60 + packed % 100;
}

}  // namespace

class SeveralEclipsesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::InstallPlatformHooks();
    folder_ = std::make_unique<ProgramFolder>();
    folder_->WriteSettings({QStringLiteral("SHOW_CENTER=1"), QStringLiteral("SHOW_UMBRA=1"),
                            QStringLiteral("Projektion=1")});
    window_ = window_test::StartShown(*folder_);
    QVERIFY(window_);
  }
  void cleanupTestCase() { window_.reset(); }

  // Five total eclipses on the world map: a mark at the projected second
  // point of each path, the longest durations against the Canon, the view
  // fields restored, a click on a mark names the eclipse.
  void composesFiveEclipses() {
    app::EclipseWindow& w = *window_;
    QVERIFY(window_test::SearchEclipsesInto(w, 1999, 2010, false));
    const QStringList chosen = {QStringLiteral("11.08.1999"), QStringLiteral("21.06.2001"),
                                QStringLiteral("04.12.2002"), QStringLiteral("29.03.2006"),
                                QStringLiteral("22.07.2009")};
    const worldmap::MapView before = w.MapView();
    WhenShown(QStringLiteral("DIALOG_10"), [&chosen](QWidget* widget) {
      auto& d = *static_cast<eclipse::SeveralEclipsesDialog*>(widget);
      d.ControlAs<QComboBox>(sd::kProjection)->setCurrentIndex(worldmap::kWorldMap);
      d.ControlAs<QLineEdit>(sd::kStep)->setText(QString::number(kStep));
      d.ControlAs<QLineEdit>(sd::kDeltaT)->setText(QString::number(kDeltaTSeconds));
      for (int row = 0; row < d.List()->count(); ++row) {
        for (const QString& date : chosen) {
          if (d.List()->item(row)->text().startsWith(date)) d.List()->item(row)->setSelected(true);
        }
      }
      d.accept();
    });
    bool busyMeanwhile = false;
    bool secondRefused = false;
    int picturesMeanwhile = -1;
    WhenShown(QStringLiteral("Dialog_5"), [&](QWidget*) {
      busyMeanwhile = w.IsBusy();
      secondRefused = !w.Execute(app::cmd::kMehrereSonnenfinsternisse);
      const int count = w.MapPictureCount();
      w.resize(w.width() + 10, w.height());  // a resize must not compose into the picture
      QTest::qWait(20);
      picturesMeanwhile = w.MapPictureCount() - count;
    });
    const int pictures = w.MapPictureCount();
    QVERIFY(w.Execute(app::cmd::kMehrereSonnenfinsternisse));
    QVERIFY(busyMeanwhile);
    QVERIFY(secondRefused);
    QCOMPARE(picturesMeanwhile, 0);
    QVERIFY(WaitForIdlePicture(w, pictures));

    QCOMPARE(w.ViewMode(), app::kViewSeveral);
    QCOMPARE(w.HelpContext(), app::kHelpSeveralEclipses);
    QVERIFY(w.CentralLine().points.empty());
    QCOMPARE(w.MapView().projection, before.projection);
    QCOMPARE(w.MapView().centerLat, before.centerLat);
    QCOMPARE(w.MapView().centerLon, before.centerLon);
    QCOMPARE(w.MapView().zoom, before.zoom);
    QCOMPARE(w.Projection().kind, worldmap::kWorldMap);  // the picture's own
    QCOMPARE(w.DeltaTHours(), kDeltaTSeconds / 3600.0);
    KeepPicture(w.MapPicture(), "several_five.png");

    int marked = 0;
    for (const eclipse::EclipseEntry& e : w.SolarEclipses()) {
      const QString date = QString::fromStdString(astro::FormatDate({e.day, e.month, e.year}));
      if (!chosen.contains(date)) {
        QVERIFY2(!eclipse::HasMark(e), qPrintable(date));
        continue;
      }
      const eclipse::CentralLineList path = PathOf(w, e);
      QVERIFY(path.points.size() > 2);
      const auto p = worldmap::Project(w.Projection(), path.points[1].centerLat, path.points[1].centerLon);
      QVERIFY(p);
      QCOMPARE(int(e.markX), p->x);
      QCOMPARE(int(e.markY), p->y);
      // The black mark where the picture, composed before the resize and
      // now scaled to the client, shows the path's second point.
      const QPoint shown = app::ShownMark(w.SeveralEclipsesPicture(), e, w.MapPicture().width(),
                                          w.MapPicture().height());
      QCOMPARE(w.MapPicture().pixel(shown) & 0xFFFFFFu, 0u);
      ++marked;
      if (date == QLatin1String("11.08.1999")) {
        qInfo("1999-08-11: %d s (Canon 143 s)", Seconds(e.longestDuration));
        QVERIFY(std::abs(Seconds(e.longestDuration) - 143) <= 4);
      }
      if (date == QLatin1String("22.07.2009")) {
        qInfo("2009-07-22: %d s (Canon 399 s)", Seconds(e.longestDuration));
        QVERIFY(std::abs(Seconds(e.longestDuration) - 399) <= 4);
      }
    }
    QCOMPARE(marked, 5);

    // A click on the 1999 mark, and the cross cursor over it.
    const auto found = std::find_if(w.SolarEclipses().begin(), w.SolarEclipses().end(),
                                    [](const eclipse::EclipseEntry& e) { return e.year == 1999 && e.month == 8; });
    QVERIFY(found != w.SolarEclipses().end());
    QVERIFY(w.SeveralEclipsesPicture().size() != w.ClientArea()->size());
    const QPoint mark = app::ShownMark(w.SeveralEclipsesPicture(), *found, w.ClientArea()->width(),
                                       w.ClientArea()->height()) +
                        QPoint(2, 1);
    w.SetClock({1, 1, 2000}, w.CurrentTime());
    QTest::mouseClick(w.ClientArea(), Qt::LeftButton, {}, mark);
    const QString status = w.TopStatus()->Text();
    QVERIFY2(status.startsWith(QStringLiteral("11.08.1999, ET:11.0")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral(" max.Dauer: 2.2")), qPrintable(status));
    QCOMPARE(w.CurrentDate(), (astro::CalendarDate{11, 8, 1999}));
    QTest::mouseMove(w.ClientArea(), mark);
    QTRY_COMPARE(w.ClientArea()->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(w.ClientArea(), mark + QPoint(40, 40));
    QTRY_COMPARE(w.ClientArea()->cursor().shape(), Qt::ArrowCursor);
  }

  // All totals of 2001-2030 on the world map, "Abbrechen" on a second run
  // stops at the eclipse being computed and keeps what was drawn, "Abbruch"
  // of the dialog changes nothing.
  void totalsOf2001To2030AndStop() {
    app::EclipseWindow& w = *window_;
    QVERIFY(window_test::SearchEclipsesInto(w, 2001, 2031, false));
    const auto answer = [](QWidget* widget) {
      auto& d = *static_cast<eclipse::SeveralEclipsesDialog*>(widget);
      d.ControlAs<QComboBox>(sd::kProjection)->setCurrentIndex(worldmap::kWorldMap);
      d.ControlAs<QLineEdit>(sd::kStep)->setText(QStringLiteral("1"));
      Click(d, sd::kTotal);
      d.accept();
    };
    WhenShown(QStringLiteral("DIALOG_10"), answer);
    int pictures = w.MapPictureCount();
    QVERIFY(w.Execute(app::cmd::kMehrereSonnenfinsternisse));
    QVERIFY(WaitForIdlePicture(w, pictures));
    int totals = 0;
    int marked = 0;
    for (const eclipse::EclipseEntry& e : w.SolarEclipses()) {
      if (eclipse::IsTotalKind(e) && e.year <= 2030) ++totals;
      if (eclipse::HasMark(e)) ++marked;
    }
    QCOMPARE(marked, totals);
    KeepPicture(w.MapPicture(), "several_totals_2001_2030.png");

    WhenShown(QStringLiteral("DIALOG_10"), answer);
    WhenShown(QStringLiteral("Dialog_5"), [](QWidget* d) {
      static_cast<app::Dialog*>(d)->ControlAs<QAbstractButton>(eclipse::kIdProgressStop)->click();
    });
    pictures = w.MapPictureCount();
    QVERIFY(w.Execute(app::cmd::kMehrereSonnenfinsternisse));
    QVERIFY(WaitForIdlePicture(w, pictures));
    int markedAfterStop = 0;
    for (const eclipse::EclipseEntry& e : w.SolarEclipses()) markedAfterStop += eclipse::HasMark(e) ? 1 : 0;
    QVERIFY(markedAfterStop < totals);
    QVERIFY(!w.IsBusy());
    QCOMPARE(w.ViewMode(), app::kViewSeveral);
    QVERIFY(!w.SeveralEclipsesPicture().isNull());

    // "Abbruch" in the dialog leaves the picture with its marks.
    WhenShown(QStringLiteral("DIALOG_10"), [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    QVERIFY(w.Execute(app::cmd::kMehrereSonnenfinsternisse));
    int markedAfterCancel = 0;
    for (const eclipse::EclipseEntry& e : w.SolarEclipses()) markedAfterCancel += eclipse::HasMark(e) ? 1 : 0;
    QCOMPARE(markedAfterCancel, markedAfterStop);
  }

 private:
  std::unique_ptr<ProgramFolder> folder_;
  std::unique_ptr<app::EclipseWindow> window_;
};

QTEST_MAIN(SeveralEclipsesTest)
#include "several_eclipses_test.moc"
