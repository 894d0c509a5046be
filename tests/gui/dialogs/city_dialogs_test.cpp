// The city file reading in the program (progress dialog, message boxes owned
// by the main window, stopping), and the city open dialog with its load
// options. With SELNARA_RENDER_DIR set, the dialogs are written there as PNG.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <string>

#include "gui/dialogs/city_open_dialog.h"
#include "gui/dialogs/city_reading.h"
#include "platform/message_box.h"
#include "platform/widgets/read_dialog.h"
#include "tests/platform/widgets/render_check.h"

using namespace app;
using render_check::Save;

namespace {

// Binary mode keeps the "\r\n" in the test data as written on every platform. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be read right after
// the call.
void WriteFile(const QString& path, const std::string& bytes) {
  std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Builds well-formed city lines numbered from 0, such as "Stadt 0;48.12 16.22". The names differ
// while the coordinates are the same, so each line can count as one city.
std::string Lines(int count, const std::string& extra = {}) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "Stadt " + std::to_string(i) + ";48.12 16.22" + extra + "\r\n";
  return bytes;
}

// Finds the progress dialog from outside, since the reading function does not hand it out.
// Top-level windows are tried first, then all widgets in case it is embedded in another one.
// Hidden dialogs do not count; nullptr means none is showing.
ReadDialog* OpenReadDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<ReadDialog*>(w); d != nullptr && d->isVisible()) return d;
  }
  for (QWidget* w : QApplication::allWidgets()) {
    if (auto* d = qobject_cast<ReadDialog*>(w); d != nullptr && d->isVisible()) return d;
  }
  return nullptr;
}

}  // namespace

// Qt Test runs initTestCase first and then the other private slots as tests. They share the
// temporary folder, but each writes a file of its own name, so none depends on another's data.
class CityDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The German Qt texts must be in place before a dialog is built, because later checks look for
  // captions such as "Hilfe".
  void initTestCase() {
    render_check::InstallGermanQtTexts();
    QVERIFY(dir_.isValid());
  }

  void strictQuestionsGoToTheMainWindow() {
    QWidget mainWindow;
    const QString path = dir_.filePath(QStringLiteral("strict.txt"));
    WriteFile(path, "Wien;48.12 16.22 N\r\nGraz;47.04 15.26 x\r\nLinz 48.18 14.17\r\n");
    platform::MessageRecorder recorder;
    // One answer is enough: Wien's "N" raises the question, and after No the "x" of Graz passes
    // without a second one. Both cities are kept, which gives 3 lines read, 2 cities and 1
    // message.
    recorder.QueueAnswer(platform::IDNO);  // no more checks for this file
    CityCollection cities;
    const CityReadResult result =
        ReadCityFileInWindow(path.toStdString(), true, cities, &mainWindow, &mainWindow);
    QCOMPARE(result.linesRead, 3);
    QCOMPARE(cities.Count(), 2);  // the line without ";" or double blank is skipped
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    const platform::MessageRecord& r = recorder.Records().front();
    QCOMPARE(r.owner, &mainWindow);
    QVERIFY(!r.captionGiven);
    QCOMPARE(r.flags & platform::MB_TYPEMASK, platform::MB_YESNOCANCEL);
    QCOMPARE(r.text, QStringLiteral("Ungültiges Zeichen !\nWien;48.12 16.22 N\n"
                                    "Fehlermeldungen weiterhin anzeigen ?"));
    QVERIFY(OpenReadDialog() == nullptr);
  }

  void limitMessageAndNoMessageWhenStopped() {
    QWidget mainWindow;
    const QString big = dir_.filePath(QStringLiteral("big.txt"));
    // 16500 lines are 120 more than the 16380 named in the message, so the limit stops the reading
    // before the end of the file.
    WriteFile(big, Lines(16500));
    {
      // The block ends this recorder's life before the second one is made, so the limit message
      // cannot show up in the later check for no messages.
      platform::MessageRecorder recorder;
      CityCollection cities;
      const CityReadResult result =
          ReadCityFileInWindow(big.toStdString(), false, cities, &mainWindow, &mainWindow);
      QCOMPARE(result.stop, CityReadStop::kLimit);
      QCOMPARE(cities.Count(), kMaxCities);
      QCOMPARE(recorder.Records().size(), std::size_t{1});
      QCOMPARE(recorder.Records().front().text,
               QStringLiteral("Mehr als 16380 Städte können nicht geladen werden."));
      QCOMPARE(recorder.Records().front().flags & platform::MB_TYPEMASK, platform::MB_OK);
    }
    // "Abbrechen" pressed while the file is read: the cities read so far stay.
    platform::MessageRecorder recorder;
    int progressSeen = 0;
    QTimer press;
    press.setInterval(0);
    // The reading call below blocks the test, so this runs only when events are handled during it.
    // As long as the dialog or its count is missing, it returns and waits for the next tick. A
    // failed check in here leaves only the lambda, not the test.
    connect(&press, &QTimer::timeout, [&] {
      ReadDialog* d = OpenReadDialog();
      if (d == nullptr) return;
      if (!d->Text(kIdReadCount).trimmed().isEmpty()) {
        ++progressSeen;
        QCOMPARE(d->Text(kIdReadWhat), QStringLiteral("Aktuelle Stadt:"));
        QVERIFY(d->Text(kIdReadName).startsWith(QStringLiteral("Stadt ")));
        QCOMPARE(d->Text(kIdReadCount).size(), 5);
        Save(d->grab().toImage(), QStringLiteral("read_dialog.png"));
        d->ControlAs<QPushButton>(kIdReadCancel)->click();
        // Without the stop, a further tick could count the dialog again and progressSeen would no
        // longer be 1.
        press.stop();
      }
    });
    press.start();
    CityCollection cities;
    const CityReadResult result =
        ReadCityFileInWindow(big.toStdString(), false, cities, &mainWindow, &mainWindow);
    QCOMPARE(progressSeen, 1);
    QCOMPARE(result.stop, CityReadStop::kCancelled);
    QVERIFY(cities.Count() >= 200 && cities.Count() < 16500);
    // Each generated line is valid, so a cancelled reading must have stored exactly as many cities
    // as it read lines.
    QCOMPARE(cities.Count(), result.linesRead);
    QVERIFY(recorder.Records().empty());
  }

  void readDialogShowsItsTexts() {
    ReadDialog d(nullptr);
    // A five-digit count and a long city name put the space for the texts to the test.
    d.SetText(kIdReadWhat, QStringLiteral("Aktuelle Stadt:"));
    d.SetText(kIdReadCount, QStringLiteral("16200"));
    d.SetText(kIdReadName, QStringLiteral("Villingen-Schwenningen"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Einlesen der Städte"));
    render_check::CheckNothingCutOff(&d);
    QCOMPARE(d.ControlAs<QPushButton>(kIdReadCancel)->text(), QStringLiteral("Abbrechen"));
    Save(d.grab().toImage(), QStringLiteral("read_dialog_texts.png"));
    QVERIFY(d.GoOn());
    // Escape has to work like the cancel button: GoOn turns false, which tells a reading loop to
    // stop.
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.GoOn());
  }

  void openDialogBoxesAndCount() {
    const QString path = dir_.filePath(QStringLiteral("wahl.txt"));
    WriteFile(path, Lines(3));
    struct Case {
      int loaded;
      QString deleteText;
      bool deleteEnabled;
    };
    // With 120 cities loaded the delete box shows the number and can be clicked; with 0 it is
    // disabled and shows no number.
    for (const Case& c : {Case{120, QStringLiteral("Bereits geladene Städte löschen: 120"), true},
                          Case{0, QStringLiteral("Bereits geladene Städte löschen"), false}}) {
      CityOpenDialog dialog(nullptr, c.loaded);
      QCOMPARE(dialog.title, QStringLiteral("Stadtkoordinaten einlesen"));
      QCOMPARE(dialog.NameFilters(),
               (QStringList{QStringLiteral("Textdateien (*.TXT)"), QStringLiteral("Alle Dateien (*.*)")}));
      bool checked = false;
      // Execute blocks until the dialog closes, so the checks and clicks run from this callback
      // while it is open.
      dialog.whileOpen = [&](QFileDialog& fd) {
        auto* del = fd.findChild<QCheckBox*>(QStringLiteral("control104"));
        auto* strict = fd.findChild<QCheckBox*>(QStringLiteral("control105"));
        auto* automatic = fd.findChild<QCheckBox*>(QStringLiteral("control106"));
        QVERIFY(del && strict && automatic);
        QCOMPARE(del->text(), c.deleteText);
        QCOMPARE(del->isEnabled(), c.deleteEnabled);
        QCOMPARE(strict->text(), QStringLiteral("Strenge Prüfung"));
        QCOMPARE(automatic->text(), QStringLiteral("Automatisch laden"));
        QVERIFY(QTest::qWaitForWindowExposed(&fd));
        // A check box takes clicks on its mark and text, not on the rest of
        // its width.
        auto click = [](QCheckBox* box) {
          QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        };
        if (c.deleteEnabled) click(del);
        click(automatic);
        click(strict);
        click(strict);  // off again
        bool help = false;
        for (QAbstractButton* b : fd.findChild<QDialogButtonBox*>()->buttons()) {
          help = help || b->text() == QStringLiteral("Hilfe");
        }
        QVERIFY(help);
        for (QCheckBox* box : {del, strict, automatic}) {
          QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        }
        // Both cases would write the same file name; only the one with the number in its text is
        // saved.
        if (c.deleteEnabled) Save(fd.grab().toImage(), QStringLiteral("city_open_dialog.png"));
        fd.selectFile(path);
        // Queued, so the dialog is accepted from the event loop after this callback has returned,
        // not in the middle of it.
        QMetaObject::invokeMethod(&fd, "accept", Qt::QueuedConnection);
        // Set last, so the check after Execute also notices a callback that left early at a failed
        // check.
        checked = true;
      };
      // Goes in as a file pattern and comes back as the full path of the selected file.
      std::string chosen = "*.txt";
      QVERIFY(dialog.Execute(chosen));
      QVERIFY(checked);
      QCOMPARE(QString::fromStdString(chosen), path);
      // Strict was clicked twice and must be missing from the options. The delete flag appears
      // only in the case where its box could be clicked.
      QCOMPARE(dialog.options, c.deleteEnabled ? kLoadDeleteCities | kLoadAutomatic : kLoadAutomatic);
    }
  }

 private:
  // Removes the folder with its files when the test object is destroyed, so it outlasts every
  // test.
  QTemporaryDir dir_;
};

QTEST_MAIN(CityDialogsTest)
#include "city_dialogs_test.moc"
