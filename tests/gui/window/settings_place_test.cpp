// The main window keeps selnara.ini where the settings-location rule says,
// and a file it cannot write is reported and leaves what was there.

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "platform/message_box.h"
#include "platform/system.h"
#include "tests/gui/window/window_test_support.h"

using window_test::ProgramFolder;

class SettingsPlaceTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { platform::InstallPlatformHooks(); }

  // A folder stands where selnara.ini should be: the start reads the
  // defaults, the end cannot replace it, says so, and leaves it alone.
  void unwritableSettingsFileIsReportedAndKept() {
    ProgramFolder folder;
    QVERIFY(QDir().mkpath(folder.Path(QStringLiteral("selnara.ini/keep"))));
    platform::MessageRecorder recorder;
    {
      auto w = folder.Start();
      QVERIFY(w->Started());
      QCOMPARE(QString::fromStdString(w->SettingsFileName()), folder.Path(QStringLiteral("selnara.ini")));
    }
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QVERIFY(recorder.Records()[0].text.startsWith(
        QStringLiteral("Die Einstellungen konnten nicht in die Datei\n")));
    QVERIFY(recorder.Records()[0].text.contains(folder.Path(QStringLiteral("selnara.ini"))));
    QVERIFY(QFileInfo(folder.Path(QStringLiteral("selnara.ini/keep"))).isDir());
  }
};

QTEST_MAIN(SettingsPlaceTest)
#include "settings_place_test.moc"
