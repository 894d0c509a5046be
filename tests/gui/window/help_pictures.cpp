// Draws the pictures of the help pages: the main window, its dialogs, the
// data window, the local views, the moving shadow and the star chart with the
// worked examples of the pages (the total solar eclipse of 11 August 1999
// seen from Stuttgart, the total lunar eclipse of 14 March 2025 seen from
// Dallas, the total eclipses of 1999 to 2008), each picture grabbed from the
// real window offscreen. With SELNARA_HELP_PICTURE_DIR set the pictures are
// written there as PNG (scripts/help-pictures writes them into
// resources/help/); without it the run only checks that every window shows
// and no text is cut off.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <set>

#include "gui/dialogs/course_dialog.h"
#include "gui/dialogs/general_settings_dialog.h"
#include "gui/dialogs/map_view_dialog.h"
#include "gui/dialogs/place_dialog.h"
#include "gui/dialogs/search_dialog.h"
#include "gui/dialogs/several_eclipses_dialog.h"
#include "gui/dialogs/solar_eclipse_dialog.h"
#include "gui/views/animation_window.h"
#include "gui/views/eclipse_view_window.h"
#include "gui/views/moon_shadow_window.h"
#include "gui/views/star_chart_window.h"
#include "gui/window/command_table.h"
#include "gui/window/data_window.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/dialog.h"
#include "tests/gui/window/window_test_support.h"
#include "tests/platform/widgets/render_check.h"

namespace cmd = app::cmd;
using window_test::ProgramFolder;

namespace {

void SavePicture(const QImage& image, const QString& name) {
  const QString dir = qEnvironmentVariable("SELNARA_HELP_PICTURE_DIR");
  if (dir.isEmpty() || name.isEmpty()) return;
  // A picture of at most 256 colours is stored with a palette, which keeps
  // the committed files small and loses nothing.
  QSet<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() <= 256; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) colours.insert(line[x]);
  }
  const QImage small =
      colours.size() <= 256
          ? image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
          : image;
  QVERIFY(small.save(dir + QLatin1Char('/') + name, "PNG", 9));
}

void SetField(QWidget* dialog, int id, const QString& text) {
  static_cast<app::Dialog*>(dialog)->ControlAs<QLineEdit>(id)->setText(text);
}

void Click(QWidget* dialog, int id) {
  static_cast<app::Dialog*>(dialog)->ControlAs<QPushButton>(id)->click();
}

// The visible top-level window with that object name or caption.
QWidget* FindShown(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && (w->objectName() == name || w->windowTitle() == name)) return w;
  }
  return nullptr;
}

// Runs `after` on the next top-level window of that object name or caption
// that shows, once it has been drawn and pictured as `picture`.
void Picture(const QString& name, const QString& picture, std::function<void(QWidget*)> after) {
  auto* timer = new QTimer();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, name, picture, after] {
    QWidget* w = FindShown(name);
    if (w == nullptr) return;
    timer->stop();
    timer->deleteLater();
    // A file dialog wide enough for its columns.
    if (qobject_cast<QFileDialog*>(w) != nullptr) w->resize(720, 420);
    QTest::qWait(30);
    render_check::CheckNothingCutOff(w);
    SavePicture(w->grab().toImage(), picture);
    after(w);
  });
  timer->start();
}

void Cancel(QWidget* dialog) {
  static_cast<QDialog*>(dialog)->reject();
}

void Confirm(QWidget* dialog) {
  Click(dialog, app::kIdOk);
}

}  // namespace

class HelpPictures : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::InstallPlatformHooks();
    render_check::InstallGermanQtTexts();
    folder_ = std::make_unique<ProgramFolder>();
    // Some large cities of the list of Germany, Austria and Switzerland,
    // loaded at start (the whole list would cover the magnified map).
    QFile all(QStringLiteral(SELNARA_BIN_DIR "/staedte_dach.txt"));
    QVERIFY(all.open(QIODevice::ReadOnly));
    const QStringList names = {
        "Augsburg", "Basel",  "Frankfurt am Main", "Graz",        "Innsbruck", "Karlsruhe",
        "Linz",     "Munich", "Regensburg",        "Saarbrücken", "Salzburg",  "Stuttgart",
        "Ulm",      "Vienna", "Würzburg",          "Zürich"};
    QByteArray chosen;
    while (!all.atEnd()) {
      const QByteArray line = all.readLine();
      if (names.contains(QString::fromLatin1(line.left(line.indexOf(';'))))) chosen += line;
    }
    QCOMPARE(chosen.count('\n'), names.size());
    const QString cities = folder_->Path(QStringLiteral("staedte_sued.txt"));
    QFile file(cities);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(chosen) == chosen.size());
    file.close();
    folder_->WriteSettings({QStringLiteral("SHOW_GRDN=1"), QStringLiteral("CitiesFile=") + cities});
    // The star catalogue of the star chart, read from the program directory.
    QVERIFY(QFile::copy(QStringLiteral(SELNARA_BIN_DIR "/starsgt5.bin"),
                        folder_->Path(QStringLiteral("starsgt5.bin"))));
    // The file dialogs open in the program folder.
    QDir::setCurrent(folder_->Directory());
    window_ = folder_->Start();
    window_->resize(760, 560);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanupTestCase() { window_.reset(); }

  // The main window at start, and the dialogs that need no eclipse.
  void startAndSettings() {
    app::EclipseWindow& w = *window_;
    QTRY_VERIFY(w.MapPictureCount() > 0);
    QTest::qWait(50);
    SavePicture(w.grab().toImage(), QStringLiteral("bild_1009.png"));
    {
      app::Settings edited = w.AppSettings();
      app::GeneralSettingsDialog settings(&w, edited, true);
      settings.show();
      QVERIFY(QTest::qWaitForWindowExposed(&settings));
      render_check::CheckNothingCutOff(&settings);
      SavePicture(settings.grab().toImage(), QStringLiteral("bild_1016.png"));
    }
    {
      // The file dialog of the picture series, as every animated view opens it.
      views::AnimationWindow animation(&w, QStringLiteral("Selnara"));
      bool shown = false;
      Picture(QStringLiteral("Einzelbilder speichern"), QStringLiteral("bild_1019.png"),
              [&shown](QWidget* d) {
                shown = true;
                Cancel(d);
              });
      animation.CmSaveSeries();
      QVERIFY(shown);
    }
    Run(cmd::kUeber, QStringLiteral("Dialog_11"), QStringLiteral("bild_1017.png"), Cancel);
    Run(cmd::kEinstellungen, QStringLiteral("Dialog_1"), QStringLiteral("bild_karte.png"), Cancel);
    Run(cmd::kStadtkoordinatenLaden, QStringLiteral("Stadtkoordinaten einlesen"),
        QStringLiteral("bild_1014.png"), Cancel);
  }

  // 11 August 1999: the search, the eclipse dialog, the map, Stuttgart.
  void solarEclipse1999() {
    app::EclipseWindow& w = *window_;
    w.SetClock({1, 8, 1999}, w.CurrentTime());
    Picture(QStringLiteral("Dialog_3"), QStringLiteral("bild_1007.png"), [](QWidget* d) {
      SetField(d, eclipse::kIdSearchStartYear, QStringLiteral("1999"));
      SetField(d, eclipse::kIdSearchYears, QStringLiteral("10"));
      Confirm(d);
    });
    // Choosing the eclipse in the list puts its own Delta-T into the field.
    window_test::WhenShown(QStringLiteral("DIALOG_2"), [](QWidget* d) {
      auto* list =
          static_cast<app::Dialog*>(d)->ControlAs<QListWidget>(eclipse::solar_dialog::kList);
      const int row = list->currentRow();
      list->setCurrentRow(row + 1);
      list->setCurrentRow(row);
    });
    Picture(QStringLiteral("DIALOG_2"), QStringLiteral("bild_1001.png"), Confirm);
    platform::MessageRecorder recorder;
    QVERIFY(w.Execute(cmd::kSonnenfinsternis));
    QVERIFY(recorder.Records().empty());
    QTRY_VERIFY(!w.IsBusy());
    Picture(QStringLiteral("DIALOG_15"), QStringLiteral("bild_1013.png"), Confirm);
    window_test::WhenShown(QStringLiteral("DIALOG_15"), [](QWidget* d) {
      SetField(d, eclipse::place_dialog::kLatitude, QStringLiteral("48.47.00"));
      SetField(d, eclipse::place_dialog::kLongitude, QStringLiteral("9.11.00"));
    });
    QVERIFY(w.Execute(cmd::kOrtsspezifischeDaten));
    app::DataWindow* data = w.Data();
    QTRY_VERIFY(data->isVisible());
    QCOMPARE(data->Text(eclipse::data_window::kDate), QStringLiteral("11.08.1999"));
    QTest::qWait(50);
    render_check::CheckNothingCutOff(data);
    SavePicture(data->grab().toImage(), QStringLiteral("bild_1012.png"));
    // The eclipse as Stuttgart saw it: the dialog, then steps of 10 minutes
    // from the first contact to the crescent ten minutes before totality.
    Picture(QStringLiteral("DIALOG_8"), QStringLiteral("bild_1004_dialog.png"), [](QWidget* d) {
      SetField(d, eclipse::course_dialog::kStep, QStringLiteral("10"));
      Confirm(d);
    });
    QVERIFY(w.Execute(cmd::kAnsichtFinsternis));
    ViewPicture(QStringLiteral("SolEclipseViewWindow"), 10.38, QStringLiteral("bild_1004.png"));
    // The sky over Stuttgart at its greatest eclipse, and the chart's dialog.
    QVERIFY(w.Execute(cmd::kSternkarte));
    QWidget* chart = nullptr;
    QTRY_VERIFY((chart = FindShown(QStringLiteral("StarChartWindow"))) != nullptr);
    chart->resize(640, 600);
    QTest::qWait(100);
    SavePicture(chart->grab().toImage(), QStringLiteral("bild_1018.png"));
    bool shown = false;
    Picture(QStringLiteral("Dialog_14"), QStringLiteral("bild_1018_dialog.png"),
            [&shown](QWidget* d) {
              shown = true;
              Cancel(d);
            });
    static_cast<views::StarChartWindow*>(chart)->Command(views::star_chart_cmd::kSettings);
    QVERIFY(shown);
    chart->close();
    data->hide();
    QTest::qWait(50);
    SavePicture(w.grab().toImage(), QStringLiteral("bild_1010.png"));
    // Southern Germany magnified, with the cities and the umbra every 5 minutes.
    const int pictures = w.MapPictureCount();
    Run(cmd::kEinstellungen, QStringLiteral("Dialog_1"), QString(), [](QWidget* d) {
      auto* dialog = static_cast<app::Dialog*>(d);
      dialog->ControlAs<QComboBox>(worldmap::kIdZoom)->setEditText(QStringLiteral("2.0"));
      SetField(d, worldmap::kIdCenterLat, QStringLiteral("48.47.00"));
      SetField(d, worldmap::kIdCenterLon, QStringLiteral("9.11.00"));
      dialog->ControlAs<QComboBox>(worldmap::kIdInterval)->setEditText(QStringLiteral("5"));
      for (int id :
           {worldmap::kIdShowCities, worldmap::kIdShowUmbra, worldmap::kIdShowCentralLine}) {
        dialog->ControlAs<QCheckBox>(id)->setChecked(true);
      }
      Confirm(d);
    });
    QTRY_VERIFY(w.MapPictureCount() > pictures);
    QTest::qWait(100);
    SavePicture(w.grab().toImage(), QStringLiteral("bild_stuttgart.png"));
    Run(cmd::kOrtsspezifischeSuche, QStringLiteral("DIALOG_13"), QStringLiteral("bild_1011.png"),
        Cancel);
    MovingShadow();
    Run(cmd::kStadtspezifischeDaten, QStringLiteral("Finsternisdaten für Städte speichern"),
        QStringLiteral("bild_1015.png"), Cancel);
  }

  // 14 March 2025: the lunar eclipse dialog and the night side on the map.
  void lunarEclipse2025() {
    app::EclipseWindow& w = *window_;
    w.SetClock({1, 3, 2025}, w.CurrentTime());
    window_test::WhenShown(QStringLiteral("Dialog_3"), [](QWidget* d) {
      SetField(d, eclipse::kIdSearchStartYear, QStringLiteral("2025"));
      SetField(d, eclipse::kIdSearchYears, QStringLiteral("10"));
      Confirm(d);
    });
    Picture(QStringLiteral("DIALOG_6"), QStringLiteral("bild_1008.png"), Confirm);
    QVERIFY(w.Execute(cmd::kMondfinsternis));
    // The night side is drawn on the world map ("Erdkarte").
    const int pictures = w.MapPictureCount();
    Run(cmd::kEinstellungen, QStringLiteral("Dialog_1"), QString(), [](QWidget* d) {
      static_cast<app::Dialog*>(d)
          ->ControlAs<QComboBox>(worldmap::kIdProjection)
          ->setCurrentIndex(0);
      Confirm(d);
    });
    QTRY_VERIFY(w.MapPictureCount() > pictures);
    QTest::qWait(100);
    SavePicture(w.grab().toImage(), QStringLiteral("bild_1002.png"));
    // The lunar eclipse as Dallas saw it, 10-minute steps from before the
    // first contact into totality (6.33 UT).
    window_test::WhenShown(QStringLiteral("DIALOG_15"), [](QWidget* d) {
      SetField(d, eclipse::place_dialog::kLatitude, QStringLiteral("32.47.00"));
      SetField(d, eclipse::place_dialog::kLongitude, QStringLiteral("-96.48.00"));
      Confirm(d);
    });
    QVERIFY(w.Execute(cmd::kOrtsspezifischeDaten));
    QVERIFY(w.Execute(cmd::kAnsichtFinsternis));
    ViewPicture(QStringLiteral("MoonEclipseViewWindow"), 6.55, QStringLiteral("bild_1005.png"));
  }

  // The total eclipses of 1999 to 2009 on one world map.
  void severalEclipses() {
    app::EclipseWindow& w = *window_;
    // Paths without the umbra outlines of the picture of southern Germany.
    window_test::ChangeView(w, [&](worldmap::MapView& v) { v.showUmbra = 0; });
    window_test::WhenShown(QStringLiteral("DIALOG_10"), [](QWidget* d) {
      auto* dialog = static_cast<app::Dialog*>(d);
      dialog->ControlAs<QComboBox>(eclipse::several_dialog::kProjection)
          ->setCurrentIndex(worldmap::kWorldMap);
      SetField(d, eclipse::several_dialog::kStep, QStringLiteral("1"));
      // Delta-T of the middle of the decade, 1 July 2004.
      SetField(d, eclipse::several_dialog::kDeltaT, QStringLiteral("63"));
      Click(d, eclipse::several_dialog::kTotal);
    });
    // Pictured once the fields above are filled in (timers run in order).
    Picture(QStringLiteral("DIALOG_10"), QStringLiteral("bild_1003_dialog.png"), Confirm);
    const int pictures = w.MapPictureCount();
    QVERIFY(w.Execute(cmd::kMehrereSonnenfinsternisse));
    QTRY_VERIFY_WITH_TIMEOUT(!w.IsBusy() && w.MapPictureCount() > pictures, 60000);
    QTest::qWait(100);
    SavePicture(w.grab().toImage(), QStringLiteral("bild_1003.png"));
  }

 private:
  // The moving shadow over Europe, stopped at 10.34 UT (totality at
  // Stuttgart), and its dialog.
  void MovingShadow() {
    app::EclipseWindow& w = *window_;
    Picture(QStringLiteral("Dialog_9"), QStringLiteral("bild_1006_dialog.png"), Confirm);
    QVERIFY(w.Execute(cmd::kBewegterMondschatten));
    QWidget* found = nullptr;
    QTRY_VERIFY((found = FindShown(QStringLiteral("MoonShadowWindow"))) != nullptr);
    auto* shadow = static_cast<views::MoonShadowWindow*>(found);
    QTest::qWait(100);
    if (shadow->State() == views::RunState::Running) shadow->ToggleRun();
    const auto& points = w.CentralLine().points;
    int nearest = 0;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
      if (std::abs(points[i].timeUt - 10.5667) < std::abs(points[nearest].timeUt - 10.5667))
        nearest = i;
    }
    shadow->ShowPoint(nearest);
    QTest::qWait(100);
    render_check::CheckNothingCutOff(shadow);
    SavePicture(shadow->grab().toImage(), QStringLiteral("bild_1006.png"));
    shadow->close();
    QTRY_VERIFY(FindShown(QStringLiteral("MoonShadowWindow")) == nullptr);
  }

  // Steps the local view of that name until its clock reaches `untilUt`
  // (hours), pictures it and closes it.
  void ViewPicture(const QString& name, double untilUt, const QString& picture) {
    QWidget* found = nullptr;
    QTRY_VERIFY((found = FindShown(name)) != nullptr);
    auto* view = static_cast<views::EclipseViewWindow*>(found);
    QTest::qWait(50);
    // The view starts running; it is stopped to take the steps one by one.
    if (view->Running()) view->ToggleRun();
    QVERIFY(!view->Running());
    for (int i = 0; i < 500 && view->State().time < untilUt; ++i) view->SingleStepButton()->click();
    QVERIFY(view->State().time >= untilUt);
    QTest::qWait(100);
    render_check::CheckNothingCutOff(view);
    SavePicture(view->grab().toImage(), picture);
    view->close();
  }

  // Runs a command whose dialog is pictured and then closed by `after`.
  void Run(int command, const QString& objectName, const QString& picture,
           std::function<void(QWidget*)> after) {
    bool shown = false;
    Picture(objectName, picture, [&shown, after](QWidget* d) {
      shown = true;
      after(d);
    });
    QVERIFY(window_->Execute(command));
    QTRY_VERIFY2(shown, qPrintable(objectName));
  }

  std::unique_ptr<ProgramFolder> folder_;
  std::unique_ptr<app::EclipseWindow> window_;
};

QTEST_MAIN(HelpPictures)
#include "help_pictures.moc"
