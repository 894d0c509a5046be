// The platform services besides drawing: message boxes and their recorder,
// the Escape key, system metrics, the program directory, resources by name,
// the clipboard and the help window.
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/print_job.h"
#include "platform/system.h"

using namespace platform;

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallPlatformHooks(); }

  void recorderCapturesEveryBox() {
    MessageRecorder recorder;
    QWidget owner;
    QCOMPARE(MessageBox(&owner, QStringLiteral("Text eins"), QString(), MB_OK), IDOK);
    QCOMPARE(MessageBox(nullptr, QStringLiteral("Frage"), QStringLiteral("Warnung"),
                        MB_YESNO | MB_ICONQUESTION),
             IDYES);
    recorder.QueueAnswer(IDNO);
    QCOMPARE(MessageBox(nullptr, QStringLiteral("Noch eine"), QStringLiteral("Warnung"), MB_YESNO),
             IDNO);
    QCOMPARE(recorder.Records().size(), size_t(3));
    const MessageRecord& first = recorder.Records()[0];
    QCOMPARE(first.owner, &owner);
    QCOMPARE(first.text, QStringLiteral("Text eins"));
    QCOMPARE(first.caption, QStringLiteral("Fehler"));  // no caption given
    QVERIFY(!first.captionGiven);
    QCOMPARE(recorder.Records()[1].caption, QStringLiteral("Warnung"));
    QVERIFY(recorder.Records()[1].captionGiven);
    QCOMPARE(recorder.Records()[1].flags, MB_YESNO | MB_ICONQUESTION);
    // An empty caption is a caption: it is not replaced.
    MessageBox(nullptr, QStringLiteral("x"), QStringLiteral(""), MB_OK);
    QCOMPARE(recorder.Records()[3].caption, QString());
  }

  void recorderDefaultAnswers_data() {
    QTest::addColumn<uint>("flags");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << uint(MB_OK) << IDOK;
    QTest::newRow("okcancel") << uint(MB_OKCANCEL) << IDOK;
    QTest::newRow("abortretryignore") << uint(MB_ABORTRETRYIGNORE) << IDABORT;
    QTest::newRow("yesnocancel") << uint(MB_YESNOCANCEL | MB_ICONEXCLAMATION) << IDYES;
    QTest::newRow("retrycancel") << uint(MB_RETRYCANCEL) << IDRETRY;
  }
  void recorderDefaultAnswers() {
    QFETCH(uint, flags);
    QFETCH(int, answer);
    MessageRecorder recorder;
    QCOMPARE(MessageBox(nullptr, QStringLiteral("t"), QStringLiteral("c"), flags), answer);
  }

  void recordersNest() {
    MessageRecorder outer;
    {
      MessageRecorder inner;
      MessageBox(nullptr, QStringLiteral("innen"), QString(), MB_OK);
      QCOMPARE(inner.Records().size(), size_t(1));
    }
    MessageBox(nullptr, QStringLiteral("außen"), QString(), MB_OK);
    QCOMPARE(outer.Records().size(), size_t(1));
    QCOMPARE(outer.Records()[0].text, QStringLiteral("außen"));
  }

  void realBoxAnswersWithTheClickedButton() {
    // Without a recorder the box is shown; answer it with the keyboard.
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box != nullptr);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(
        MessageBox(nullptr, QStringLiteral("Frage?"), QStringLiteral("Warnung"), MB_YESNOCANCEL),
        IDCANCEL);
  }

  void escapeKeyIsTracked() {
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(!EscapeHeld());
    QTest::keyPress(&edit, Qt::Key_Escape);
    QVERIFY(EscapeHeld());
    QTest::keyPress(&edit, Qt::Key_A);
    QVERIFY(EscapeHeld());
    QTest::keyRelease(&edit, Qt::Key_Escape);
    QVERIFY(!EscapeHeld());
  }

  void pumpMessagesDispatchesWaitingEvents() {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    QVERIFY(!ran);
    PumpMessages();
    QVERIFY(ran);
  }

  void waitCursorsNest() {
    QVERIFY(QApplication::overrideCursor() == nullptr);
    {
      WaitCursor outer;
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      { WaitCursor inner; }
      QVERIFY(QApplication::overrideCursor() != nullptr);
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void systemMetricsCanBeOverridden() {
    const SystemMetrics real = SystemMetrics::Current();
    QVERIFY(real.screenWidth > 0 && real.screenHeight > 0);
    QVERIFY(real.hScrollHeight > 0);
    SystemMetrics fixed;
    fixed.screenWidth = 1024;
    fixed.screenHeight = 768;
    fixed.vScrollWidth = 17;
    fixed.hScrollHeight = 16;
    fixed.logPixelsY = 120;
    SystemMetrics::Override(fixed);
    QCOMPARE(GetSystemMetrics(SM_CXSCREEN), 1024);
    QCOMPARE(GetSystemMetrics(SM_CYSCREEN), 768);
    QCOMPARE(GetSystemMetrics(SM_CXVSCROLL), 17);
    QCOMPARE(GetSystemMetrics(SM_CYHSCROLL), 16);
    QCOMPARE(SystemMetrics::Current().logPixelsY, 120);
    SystemMetrics::ClearOverride();
    QCOMPARE(GetSystemMetrics(SM_CXSCREEN), real.screenWidth);
  }

  void programDirectoryIsTheExecutablesFolder() {
    const QString dir = ProgramDirectory();
    QVERIFY(dir.endsWith(QLatin1Char('/')));
    QCOMPARE(QDir(dir).canonicalPath(), QDir(QStringLiteral(SELNARA_BIN_DIR)).canonicalPath());
    QVERIFY(QFileInfo::exists(dir + QStringLiteral("platform_test")));
  }

  void resourcesAreFoundWithoutRegardToCase() {
    const QString path = FindResource(QStringLiteral("INDEX.HTML"));
    QCOMPARE(path, QStringLiteral(":/help/index.html"));
    QCOMPARE(FindResource(QStringLiteral("Index")), path);
    QVERIFY(LoadResource(QStringLiteral("index.HTML")).contains("Selnara"));
    QVERIFY(FindResource(QStringLiteral("no such thing")).isEmpty());
    QVERIFY(LoadBitmap(QStringLiteral("no such thing")).isNull());
  }

  void clipboardTakesAPicture() {
    QImage img(5, 4, QImage::Format_RGB32);
    img.fill(QColor(1, 2, 3));
    QVERIFY(CopyImageToClipboard(img));
    const QImage back = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(back, img);
    QVERIFY(!CopyImageToClipboard(QImage()));
  }

  void printJobDrawsPagesThroughACanvas() {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("karte.pdf")));
    PrintJob job(&printer, 150);
    QVERIFY(job.StartPage() == nullptr);  // no document open yet
    QVERIFY(job.StartDoc(QStringLiteral("PRINT ECLIPSE")));
    Canvas* page = job.StartPage();
    QVERIFY(page != nullptr);
    QCOMPARE(page->LogPixelsY(), 150);
    // The printable area of the page at 150 dpi.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Inch);
    QVERIFY(std::abs(page->Width() - area.width() * 150) <= 1);
    QVERIFY(std::abs(page->Height() - area.height() * 150) <= 1);
    QCOMPARE(page->GetPixel(10, 10), Rgb(255, 255, 255));
    page->SelectPen(SolidPen(Rgb(0, 0, 0), 3));
    page->Ellipse(100, 100, 600, 600);
    QVERIFY(job.EndPage());
    QVERIFY(job.StartPage() != nullptr);
    QVERIFY(job.EndDoc());
    QFile pdf(dir.filePath(QStringLiteral("karte.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Two pages: "/Type /Page" occurs once more for each page than "/Type /Pages".
    QCOMPARE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
    QVERIFY(bytes.contains("/Subtype /Image"));  // the drawn page went to the printer
  }

  void helpOpensThePageOfAContext() {
    ShowHelp(1016);
    HelpWindow* w = ActiveHelpWindow();
    QVERIFY(w != nullptr);
    QCOMPARE(w->Context(), 1016u);
    QVERIFY(w->toPlainText().contains(QStringLiteral("Allgemeine Einstellungen")));
    // A context without a page shows the index, in the same window.
    ShowHelp(4711);
    QCOMPARE(ActiveHelpWindow(), w);
    QCOMPARE(w->Context(), 0u);
    QVERIFY(w->toPlainText().contains(QStringLiteral("Selnara Hilfe")));
    CloseHelp();
    QTRY_VERIFY(ActiveHelpWindow() == nullptr);
  }

  void helpFromAModalDialogBelongsToIt() {
    QDialog dialog;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
      ShowHelp(1007);
      owner = ActiveHelpWindow()->parentWidget();
      QVERIFY(ActiveHelpWindow()->isWindow());
      dialog.reject();
    });
    dialog.exec();
    QCOMPARE(owner, &dialog);
    // From outside any modal dialog the window stands on its own.
    ShowHelp(1009);
    QVERIFY(ActiveHelpWindow()->parentWidget() == nullptr);
    QCOMPARE(ActiveHelpWindow()->Context(), 1009u);
    CloseHelp();
  }

  void everyHelpContextHasAGermanPage() {
    // The help context numbers the program's windows and dialogs pass.
    const uint contexts[] = {1002, 1003, 1004, 1005, 1006, 1007, 1009, 1010,
                             1012, 1014, 1015, 1016, 1017, 1018, 1019};
    for (uint c : contexts) {
      QVERIFY2(!HelpPagePath(c).isEmpty(), qPrintable(QString::number(c)));
      const QByteArray page = LoadResource(QString::number(c) + QStringLiteral(".html"));
      QVERIFY(page.contains("lang=\"de\""));
    }
  }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
