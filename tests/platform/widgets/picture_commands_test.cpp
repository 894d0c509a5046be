// Saving, copying and printing a picture as the main window's commands do:
// the save dialog and the file, the clipboard, and printing to a PDF file
// through the real print path, turned into a picture with pdftoppm. With
// SELNARA_RENDER_DIR set, the dialogs and the printed page are also written
// there as PNG.
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "platform/message_box.h"
#include "platform/widgets/picture_commands.h"
#include "tests/platform/widgets/pdf_page.h"
#include "tests/platform/widgets/render_check.h"
#include "tests/qt_german.h"

using namespace app;

namespace {

// Red follows x, green follows y and blue their product, each cut to its low byte, so a shifted,
// mirrored or transposed copy does not compare equal. In the 300 pixel wide picture below red
// starts again at x = 256: x = 260 gives 4, but blue still depends on the full x.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * y) & 0xFF));
  return image;
}

// Runs `answer` on the next modal dialog once it is shown.
template <typename Dialog>
void OnNextDialog(std::function<void(Dialog*)> answer) {
  // The timer must be set before the call that opens the dialog: that call blocks in the dialog's
  // own event loop, and it is this loop that runs the lambda. `answer` is copied because this
  // function has returned by then; locals it refers to still live, as the caller is waiting in the
  // blocking call.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // A failed check here returns from the lambda alone, so `answer` never sees a null dialog.
    QVERIFY(dialog != nullptr);
    answer(dialog);
  });
}

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in `_data`
// fills the table for the test of the same name, which then runs once per row.
class PictureCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test, so every dialog is built with the translator already
  // installed.
  void initTestCase() { testing_support::InstallGermanQtTexts(); }

  // Runs before every test and again before every data row. Assigning the new folder deletes the
  // previous one with its files, which lets the tests compare the complete folder listing.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  void saveDialogWritesBmpOrPng_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");  // empty: the proposed one
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    // With no extension typed, the one of the current filter is added in the filter's own
    // spelling, hence capital letters here and lower case where the name was typed in full.
    QTest::newRow("default extension") << "karte"
                                       << ""
                                       << "karte.BMP" << QByteArray("bmp");
    QTest::newRow("bmp named") << "karte.bmp"
                               << ""
                               << "karte.bmp" << QByteArray("bmp");
    QTest::newRow("png named") << "karte.png"
                               << ""
                               << "karte.png" << QByteArray("png");
    QTest::newRow("PNG filter chosen") << "karte"
                                       << "PNG Dateien (*.PNG)"
                                       << "karte.PNG" << QByteArray("png");
    // An empty `typed` makes the test reject the dialog; an empty `written` means that no file may
    // appear.
    QTest::newRow("cancelled") << ""
                               << ""
                               << "" << QByteArray();
  }
  void saveDialogWritesBmpOrPng() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    const QImage picture = Pattern(64, 40);
    QString title;
    QStringList filters;
    const QString path = folder_->filePath(typed);
    OnNextDialog<QFileDialog>([&, path](QFileDialog* d) {
      title = d->windowTitle();
      filters = d->nameFilters();
      if (QTest::currentDataTag() == QByteArray("default extension")) {
        render_check::Save(d->grab().toImage(), QStringLiteral("bild_speichern.png"));
      }
      if (typed.isEmpty()) {
        d->reject();
        return;
      }
      if (!filter.isEmpty()) {
        d->selectNameFilter(filter);
        // Setting the filter from code does not send this signal, which a user's pick from the
        // list would, so it is sent by hand for code that listens to it.
        emit d->filterSelected(filter);
      }
      d->selectFile(path);
      // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
      // file dialog's own version still runs.
      static_cast<QDialog*>(d)->accept();
    });
    // Blocks until the lambda above has closed the dialog; only after that are `title` and
    // `filters` filled.
    QCOMPARE(SavePictureAs(nullptr, picture), !written.isEmpty());
    QCOMPARE(title, QStringLiteral("Bild speichern"));
    QCOMPARE(filters,
             (QStringList{"Bitmap Dateien (*.BMP)", "PNG Dateien (*.PNG)", "Alle Dateien (*.*)"}));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // show.
    const QStringList files = QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden);
    if (written.isEmpty()) {
      QVERIFY(files.isEmpty());
      return;
    }
    QCOMPARE(files, QStringList{written});
    QImageReader reader(folder_->filePath(written));
    // The reader was given no format and finds it from the file, so PNG data under a .bmp name
    // would be reported as png.
    QCOMPARE(reader.format(), format);
    // QImage's comparison also looks at the pixel format, so the picture read back is first
    // brought to the RGB32 of the pattern.
    QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), picture);
  }

  void clipboardHoldsExactlyTheDrawingArea() {
    const QImage picture = Pattern(300, 200);
    // A QRect made from two points includes both: x from 10 to 249 is 240 columns, y from 20 to
    // 149 is 130 rows.
    QVERIFY(CopyPictureArea(picture, QRect(QPoint(10, 20), QPoint(249, 149))));
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), QSize(240, 130));
    // The four corners catch an area that is off by one at an edge; the inner point (77, 55) must
    // equal (87, 75) of the source.
    for (const QPoint p :
         {QPoint(0, 0), QPoint(239, 0), QPoint(0, 129), QPoint(239, 129), QPoint(77, 55)}) {
      QCOMPARE(copied.pixel(p), picture.pixel(p + QPoint(10, 20)));
    }
    // An area reaching beyond the picture gives the part inside it.
    QVERIFY(CopyPictureArea(picture, QRect(250, 150, 100, 100)));
    // Of the 100 by 100 area, 300 - 250 = 50 columns and 200 - 150 = 50 rows lie inside the
    // picture.
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(50, 50));
    // Nothing to copy gives false: this area starts right of the 300 columns, and the next call
    // has a null picture.
    QVERIFY(!CopyPictureArea(picture, QRect(400, 0, 10, 10)));
    QVERIFY(!CopyPictureArea(QImage(), QRect(0, 0, 10, 10)));
  }

  // The page painter sees the printable area; what it draws lands on the
  // page with its proportions.
  void printsToPdfThroughTheRealPrintPath() {
    WindowPrinter printer;
    QPrinter& qp = printer.Printer();
    qp.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = folder_->filePath(QStringLiteral("druck.pdf"));
    qp.setOutputFileName(pdf);
    qp.setPageOrientation(QPageLayout::Landscape);
    QSize pageSize;
    int dpi = 0;
    // The painter runs before PrintPage returns, so the size and resolution it stores can be
    // checked right after.
    QVERIFY(printer.PrintPage([&](platform::Canvas& page) {
      pageSize = QSize(page.Width(), page.Height());
      dpi = page.LogPixelsX();
      // The order matters: blue covers the whole printable area, then red is laid over its upper
      // left quarter. A page that is turned, mirrored or cut off would show the wrong colour in
      // one of the corners checked below.
      page.FillRect(QRect(0, 0, page.Width(), page.Height()),
                    platform::SolidBrush(platform::Rgb(0, 0, 200)));
      page.FillRect(QRect(0, 0, page.Width() / 2, page.Height() / 2),
                    platform::SolidBrush(platform::Rgb(200, 0, 0)));
    }));
    QCOMPARE(qp.docName(), QStringLiteral("PRINT ECLIPSE"));
    QCOMPARE(dpi, 300);
    QVERIFY(pageSize.width() > pageSize.height());
    const QImage shown = pdf_page::Render(pdf, 50);
    QVERIFY(!shown.isNull());
    render_check::Save(shown, QStringLiteral("druck_testseite.png"));
    // The whole sheet at 50 dpi (pdftoppm rounds up); the printable area
    // lies inside the margins.
    const QRectF sheet = qp.pageLayout().fullRect(QPageLayout::Inch);
    // An A4 sheet on its side, 11.69 by 8.27 inches, gives 584.5 by 413.5 and so 585 by 414
    // pixels.
    QCOMPARE(shown.size(), QSize(qCeil(sheet.width() * 50), qCeil(sheet.height() * 50)));
    const QRectF area = qp.pageLayout().paintRect(QPageLayout::Inch);
    // Both points are moved 3 pixels into the area, so that rounding and blended edge pixels don't
    // decide the result.
    const QPoint topLeft(qRound(area.left() * 50) + 3, qRound(area.top() * 50) + 3);
    const QPoint bottomRight(qRound(area.right() * 50) - 3, qRound(area.bottom() * 50) - 3);
    QVERIFY(pdf_page::Near(shown.pixel(topLeft), qRgb(200, 0, 0)));
    QVERIFY(pdf_page::Near(shown.pixel(bottomRight), qRgb(0, 0, 200)));
    QVERIFY(pdf_page::Near(shown.pixel(1, 1), qRgb(255, 255, 255)));  // the margin stays white
  }

  // The printer chosen in the set-up is the one the print command prints on.
  void printerChosenInTheSetupIsUsedForPrinting() {
    WindowPrinter printer;
    QPrinter& qp = printer.Printer();
    qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setOutputFileName(folder_->filePath(QStringLiteral("erst.pdf")));
    const QString chosen = folder_->filePath(QStringLiteral("gewaehlt.pdf"));
    QString title;
    QString button;
    OnNextDialog<QPrintDialog>([&](QPrintDialog* d) {
      title = d->windowTitle();
      if (auto* box = d->findChild<QDialogButtonBox*>())
        button = box->button(QDialogButtonBox::Ok)->text();
      render_check::Save(d->grab().toImage(), QStringLiteral("drucker_setup.png"));
      // The file name field is recognised by the text it shows, the name set on the printer above.
      // If no field showed it, nothing would be replaced and the check for the chosen file after
      // printing would fail.
      for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
        if (edit->text().endsWith(QStringLiteral("erst.pdf"))) edit->setText(chosen);
      }
      d->accept();
    });
    QVERIFY(printer.Setup(nullptr));
    QCOMPARE(title, QStringLiteral("Drucker Setup"));
    QCOMPARE(button, QStringLiteral("OK"));
    QVERIFY(!QFile::exists(chosen));  // the set-up prints nothing

    // This dialog is accepted unchanged, so the new file name can only come from the set-up before
    // it.
    OnNextDialog<QPrintDialog>([&](QPrintDialog* d) {
      render_check::Save(d->grab().toImage(), QStringLiteral("drucken.png"));
      d->accept();
    });
    int pages = 0;
    QVERIFY(printer.Print(nullptr, [&](platform::Canvas&) { ++pages; }));
    QCOMPARE(pages, 1);
    QVERIFY(QFile::exists(chosen));
    // The first name must not be used at all, not even for an empty file.
    QVERIFY(!QFile::exists(folder_->filePath(QStringLiteral("erst.pdf"))));

    // A cancelled print dialog prints nothing.
    platform::MessageRecorder recorder;
    OnNextDialog<QPrintDialog>([](QPrintDialog* d) { d->reject(); });
    QVERIFY(!printer.Print(nullptr, [&](platform::Canvas&) { ++pages; }));
    QCOMPARE(pages, 1);
    // Cancelling also returns false, but unlike a failure it shows no message.
    QVERIFY(recorder.Records().empty());

    // A PDF file that cannot be written is reported, not passed over.
    const QString nowhere = folder_->filePath(QStringLiteral("fehlt/karte.pdf"));
    // The folder "fehlt" does not exist, so the file cannot be created. `qp` refers to the printer
    // object inside `printer`, so the next Print sees the new name.
    qp.setOutputFileName(nowhere);
    OnNextDialog<QPrintDialog>([](QPrintDialog* d) { d->accept(); });
    QVERIFY(!printer.Print(nullptr, [&](platform::Canvas&) { ++pages; }));
    // Still 1: the painter is not called when printing cannot start.
    QCOMPARE(pages, 1);
    // The recorder has been there since before the cancelled dialog, so a count of one covers both
    // attempts.
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QCOMPARE(recorder.Records()[0].text,
             QStringLiteral("Der Druck konnte nicht ausgeführt werden:\n") + nowhere);
  }

 private:
  // Replaced by init(); the last folder is removed together with the test object.
  std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(PictureCommandsTest)
#include "picture_commands_test.moc"
