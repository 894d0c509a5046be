// The result-file commands of the main window driven offscreen: 115 and 116
// write the eclipse lists, 117 the central-line table, each through its save
// dialog (title, default extension) in the bytes of the file layouts; a file
// that cannot be written is reported; the commands are greyed while the
// lists are empty or the window is busy.
#include <QtTest>

#include "core/astro/text_file.h"
#include "core/eclipse/search.h"
#include "core/program/result_files.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "tests/gui/window/result_window_support.h"
#include "tests/gui/window/window_test_support.h"

using app::EclipseWindow;
using window_test::FileBytes;
using window_test::ProgramFolder;
namespace cmd = app::cmd;

namespace {

// Answers the save dialog with the name; seen tells whether it had the title.
void AnswerSaveDialog(const QString& title, const QString& name, bool* seen) {
  window_test::AnswerFileDialog(name, [=](QFileDialog& d) { *seen = d.windowTitle() == title; });
}

QByteArray Bytes(const std::vector<std::string>& lines) {
  return QByteArray::fromStdString(astro::EncodeTextLines(lines));
}

}  // namespace

class ResultCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { platform::InstallPlatformHooks(); }

  void eclipseListsAndCentralLine() {
    ProgramFolder folder;
    auto w = folder.Start();
    QVERIFY(w->Started());
    for (const int id : {cmd::kSonnenfinsternisseSpeichern, cmd::kMondfinsternisseSpeichern,
                         cmd::kZentrallinieSpeichern}) {
      QVERIFY(!w->CommandEnabled(id));
    }
    QVERIFY(window_test::SearchEclipsesInto(*w, 2024, 2027, false));
    QVERIFY(window_test::SearchEclipsesInto(*w, 2024, 2027, true));

    struct Case {
      int id;
      QString title;
      QString typed;
      QString written;  // the name a typed name without extension gets
    };
    const Case cases[] = {
        {cmd::kSonnenfinsternisseSpeichern, QStringLiteral("Sonnenfinsternisse speichern"),
         folder.Path(QStringLiteral("sonne")), folder.Path(QStringLiteral("sonne.txt"))},
        {cmd::kMondfinsternisseSpeichern, QStringLiteral("Mondfinsternisse speichern"),
         folder.Path(QStringLiteral("mond")), folder.Path(QStringLiteral("mond.txt"))},
    };
    for (const Case& c : cases) {
      bool titled = false;
      AnswerSaveDialog(c.title, c.typed, &titled);
      QVERIFY(w->Execute(c.id));
      QVERIFY(titled);
      const bool solar = c.id == cmd::kSonnenfinsternisseSpeichern;
      QCOMPARE(FileBytes(c.written), Bytes(app::EclipseListLines(
                                         solar ? w->SolarEclipses() : w->LunarEclipses(), solar)));
    }

    window_test::ComputeWindowPath2024(*w);
    const eclipse::CentralLineList& list = w->CentralLine();
    QVERIFY(w->CommandEnabled(cmd::kZentrallinieSpeichern));
    bool titled = false;
    AnswerSaveDialog(QStringLiteral("Zentrallinie speichern"), folder.Path(QStringLiteral("zl")),
                     &titled);
    QVERIFY(w->Execute(cmd::kZentrallinieSpeichern));
    QVERIFY(titled);
    const QByteArray table = FileBytes(folder.Path(QStringLiteral("zl.TXT")));
    QCOMPARE(table, Bytes(app::CentralLineTableLines(list)));
    QVERIFY(table.count("\r\n") > 100);

    // While a long command runs they are greyed and refused.
    w->SetBusy();
    QVERIFY(!w->CommandEnabled(cmd::kZentrallinieSpeichern));
    QVERIFY(!w->Execute(cmd::kSonnenfinsternisseSpeichern));
    w->ClearBusy();
  }

  // A file that cannot be written leaves what was there and says so.
  void unwritableFileIsReported() {
    ProgramFolder folder;
    auto w = folder.Start();
    QVERIFY(window_test::SearchEclipsesInto(*w, 2024, 2025, false));
    platform::MessageRecorder recorder;
    bool titled = false;
    AnswerSaveDialog(QStringLiteral("Sonnenfinsternisse speichern"),
                     QStringLiteral("/proc/selnara-liste.txt"), &titled);
    QVERIFY(w->Execute(cmd::kSonnenfinsternisseSpeichern));
    QVERIFY(titled);
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QCOMPARE(recorder.Records()[0].text,
             QStringLiteral("Die Datei konnte nicht gespeichert werden:\n/proc/selnara-liste.txt"));
    QCOMPARE(recorder.Records()[0].owner, w.get());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/selnara-liste.txt")));
  }
};

QTEST_MAIN(ResultCommandsTest)
#include "result_commands_test.moc"
