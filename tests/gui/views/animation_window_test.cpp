// The animation window base through a small window that draws test frames:
// painting below the row of controls, the copy to the clipboard, the series
// of pictures and the attribution text. With SELNARA_RENDER_DIR set, the
// window is also written there as PNG.
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "gui/views/animation_window.h"
#include "gui/views/attribution_text.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "tests/platform/widgets/render_check.h"

using namespace views;

namespace {

// The metric that initTestCase installs as the scroll bar height. Expected offsets follow from it:
// a row of controls 17 + 1 = 18 pixels high and a picture starting at 17 + 2 = 19.
constexpr int kScrollBarHeight = 17;

// A window in the way the animated views use the base: a button in the row
// of controls, a picture that follows the client size, and frames that show
// a disk moving with the frame number.
class TestAnimation : public AnimationWindow {
 public:
  TestAnimation() : AnimationWindow(nullptr, QStringLiteral("Testanimation")) {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    copy = AddCommand(edit, kCmCopyFrame, QStringLiteral("&Grafik kopieren"));
    save = AddCommand(edit, kCmSaveSeries, QStringLiteral("Einzelbilder &speichern..."));
    auto* step = new QPushButton(QStringLiteral("Einzelschritt"), ClientArea());
    // One scroll bar high, or as high as the style needs for the text.
    const int rowHeight = std::max(kScrollBarHeight + 1, step->minimumSizeHint().height());
    // With the 17 pixel scroll bar the row is at least 18 high, and higher when the style's button
    // needs it.
    step->setGeometry(0, 0, std::max(109, step->sizeHint().width()), rowHeight);
    // Keeps the picture at least one pixel below the button. A row of 18 gives 19, which the base
    // already has; a button 24 high would move the offset to 25.
    SetTopOffset(std::max(TopOffset(), rowHeight + 1));
    QObject::connect(step, &QPushButton::clicked, [this] { Step(); });
  }

  // One frame of the run, saved when a series is recorded.
  void Step() {
    // Tested before the counter moves, so a step that arrives while a frame is drawn or an error
    // box is open leaves the frame number alone as well as the picture.
    if (!Ready()) return;
    ++frame;
    DrawFrame();
    // Must follow DrawFrame, because it stores the picture as it stands. A series started at frame
    // 0 therefore begins with frame 1. Without a running series it writes no file.
    SaveSeriesPicture();
  }

  // Draws the current frame number without advancing it or saving, so that a resize can repeat the
  // same frame. The ready flag is clear for the duration, and a nested call returns at the first
  // line.
  void DrawFrame() {
    if (!Ready()) return;
    SetReady(false);
    // Taken by reference, because the canvas has to draw into the window's own picture. A null
    // image skips the drawing, but the flag is still set again below; otherwise each later Step
    // would return early.
    QImage& picture = CreatePicture();
    if (!picture.isNull()) {
      platform::Canvas dc(&picture);
      dc.FillRect(QRect(0, 0, PictureWidth(), PictureHeight()),
                  platform::SolidBrush(platform::Rgb(250, 240, 200)));
      dc.SelectBrush(platform::SolidBrush(platform::Rgb(20, 20, 20)));
      // The disk is 50 wide and wraps before the right edge. At width 300 the modulus is 240:
      // frame 1 puts it at 25, frame 16 back at 10. The max() keeps the modulus from being zero at
      // width 60 and gives x = 10 for the tiny pictures of the series tests.
      const int x = 10 + (frame * 15) % std::max(1, PictureWidth() - 60);
      dc.Ellipse(x, 20, x + 50, 70);
      dc.SetTextColor(platform::Rgb(200, 0, 0));
      dc.SetBkMode(platform::TRANSPARENT);
      dc.TextOut(5, PictureHeight() - 20, QStringLiteral("Bild %1").arg(frame));
      DrawAttributionText(dc, PictureWidth(), PictureHeight(), platform::Rgb(0, 0, 0));
      // The frame number in the top left pixel: no two frames are alike.
      dc.SetPixel(0, 0, platform::Rgb(frame & 0xFF, (frame >> 8) & 0xFF, 255));
    }
    SetReady(true);
    ClientArea()->update();
  }

  QAction* copy;
  QAction* save;
  int frame = 0;

 protected:
  // The picture gets the client height less the row of controls, for example 220 - 19 = 201. The
  // new size has to be set before DrawFrame, which reads it for its layout.
  void ClientResized(const QSize& size) override {
    SetPictureSize(size.width(), size.height() - TopOffset());
    DeletePicture();
    DrawFrame();
  }
};

// Filled by the callback of AnswerFileDialog while the dialog is open, so it may be read once the
// command that opened the dialog has returned.
struct DialogSeen {
  QString title;
  QStringList filters;
  bool help = false;
};

// Answers the next file dialog with the name (empty: cancels) and notes
// what it showed.
void AnswerFileDialog(const QString& name, DialogSeen* seen = nullptr) {
  // The zero timer fires only when an event loop runs, here the dialog's own. So this has to be
  // called before the command that opens the dialog, which otherwise would wait for an answer. The
  // name is copied into the callback, but seen is a bare pointer and must live until the dialog
  // has closed.
  QTimer::singleShot(0, [name, seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    if (seen != nullptr) {
      seen->title = dialog->windowTitle();
      seen->filters = dialog->nameFilters();
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        seen->help = seen->help || b->text() == QStringLiteral("Hilfe");
      }
    }
    if (name.isEmpty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(name);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
}

// Renders the client area with its child widgets, so the button is in the image too. Everything is
// brought to RGB32 because QImage's comparison also looks at the format.
QImage ClientPicture(TestAnimation& w) {
  return w.ClientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The box around every pixel of the colour.
QRect InkBox(const QImage& image, QRgb ink) {
  // Starts null, and uniting a null rectangle with a pixel gives just that pixel. Without any ink
  // the result stays empty, which the caller checks.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == ink) box |= QRect(x, y, 1, 1);
  return box;
}

// Both rows are included and must lie inside the image. If the strip holds no ink the result is
// the image width, one past the last column.
int LeftmostInk(const QImage& image, QRgb ink, int top, int bottom) {
  int left = image.width();
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == ink) left = std::min(left, x);
  return left;
}

}  // namespace

// QtTest runs the private slots in order: initTestCase once, init before each test and each data
// row, and a slot ending in _data to supply the rows of its namesake. The tests build their own
// windows and share only the folder and the overridden metrics.
class AnimationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Fixes the metrics before the first window is built, so that the expected offsets do not depend
  // on the desktop the test runs on.
  void initTestCase() {
    platform::SystemMetrics metrics;
    metrics.screenWidth = 1024;
    metrics.screenHeight = 768;
    metrics.vScrollWidth = 17;
    metrics.hScrollHeight = kScrollBarHeight;
    platform::SystemMetrics::Override(metrics);
  }

  // Replacing the pointer destroys the previous QTemporaryDir and its files. Each test and data
  // row thus starts with an empty folder, which the exact directory listings below rely on.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  void startsWithoutPictureOrSeries() {
    TestAnimation w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Testanimation"));
    // SM_CYHSCROLL + 2 unless the button of the row needs more.
    QVERIFY(w.TopOffset() >= kScrollBarHeight + 2);
    AnimationWindow plain(nullptr, QStringLiteral("ohne Knopf"));
    QCOMPARE(plain.TopOffset(), kScrollBarHeight + 2);
    QVERIFY(!w.HasPicture());
    // -1 means that no series is running, 0 that one is chosen but has no picture yet; after that
    // the counter is the number of the last picture saved.
    QCOMPARE(w.SeriesCounter(), -1);
    QVERIFY(w.Ready());
    QVERIFY(w.SeriesName().empty());
    QVERIFY(w.isWindow());
  }

  void paintsThePictureBelowTheControls() {
    TestAnimation w;
    w.resize(360, 260);
    w.show();
    // The picture comes from ClientResized, so the window has to be laid out and shown before its
    // size can be compared.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.HasPicture());
    QCOMPARE(w.PictureWidth(), w.ClientArea()->width());
    QCOMPARE(w.PictureHeight(), w.ClientArea()->height() - w.TopOffset());
    const QImage shown = ClientPicture(w);
    // Equality pixel by pixel also shows that the picture is neither scaled nor shifted.
    QCOMPARE(shown.copy(0, w.TopOffset(), w.PictureWidth(), w.PictureHeight()),
             w.Picture().convertToFormat(QImage::Format_RGB32));
    // The row of controls above it is not covered by the picture.
    QVERIFY(shown.copy(0, 0, shown.width(), w.TopOffset()) !=
            w.Picture().copy(0, 0, shown.width(), w.TopOffset()));
    render_check::CheckNothingCutOff(&w);
    render_check::Save(w.grab().toImage(), QStringLiteral("animation_window.png"));
  }

  void copiesWhatTheWindowShowsInThePictureSize() {
    TestAnimation w;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("vorher"));
    w.copy->trigger();  // no picture yet: the clipboard stays as it was
    QCOMPARE(clipboard->text(), QStringLiteral("vorher"));

    w.resize(300, 220);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Step();
    w.copy->trigger();
    const QImage copied = clipboard->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), QSize(w.PictureWidth(), w.PictureHeight()));
    QCOMPARE(copied, ClientPicture(w).copy(0, w.TopOffset(), w.PictureWidth(), w.PictureHeight()));
    // A background pixel: the disk of frame 1 starts further right and down, at y = 20.
    QCOMPARE(copied.pixel(2, 2), qRgb(250, 240, 200));
    QCOMPARE(copied.pixel(0, 0), qRgb(w.frame, 0, 255));
  }

  // An empty first name means that no series starts, and refused tells a rejected name from a
  // cancelled dialog. Accepted names keep the case of their stem and get three digits and a
  // capital extension. A foreign extension passes with the three letters of ABC but not with the
  // six of ABCDEF.
  void seriesNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");  // empty: no series starts
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    QTest::newRow("BMP extension") << "SF.BMP"
                                   << "SF001.BMP"
                                   << "SF002.BMP" << false;
    QTest::newRow("long name with BMP extension") << "ABCDEFGH.BMP"
                                                  << "ABCDEFGH001.BMP"
                                                  << "ABCDEFGH002.BMP" << false;
    QTest::newRow("short name, other extension") << "ABC.TXT"
                                                 << "ABC001.BMP"
                                                 << "ABC002.BMP" << false;
    QTest::newRow("long name, other extension") << "ABCDEF.TXT"
                                                << ""
                                                << "" << true;
    QTest::newRow("lower-case bmp") << "sf.bmp"
                                    << "sf001.BMP"
                                    << "sf002.BMP" << false;
    QTest::newRow("PNG extension") << "karte.png"
                                   << "karte001.PNG"
                                   << "karte002.PNG" << false;
    QTest::newRow("no extension: the default one") << "mond"
                                                   << "mond001.BMP"
                                                   << "mond002.BMP" << false;
    QTest::newRow("cancelled") << ""
                               << ""
                               << "" << false;
  }
  void seriesNames() {
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    TestAnimation w;
    // The window is never shown here, so the size is set by hand and DrawFrame is called directly.
    w.SetPictureSize(120, 80);
    w.DrawFrame();
    // While a recorder exists, message boxes are noted instead of opened, so a refusal cannot
    // block the test.
    platform::MessageRecorder recorder;
    DialogSeen seen;
    // Cancelling needs a really empty string; filePath() of an empty name would still give the
    // folder's path.
    AnswerFileDialog(typed.isEmpty() ? QString() : folder_->filePath(typed), &seen);
    w.save->trigger();
    QCOMPARE(seen.title, QStringLiteral("Einzelbilder speichern"));
    QCOMPARE(seen.filters, (QStringList{QStringLiteral("Bitmap Dateien (*.BMP)"),
                                        QStringLiteral("PNG Dateien (*.PNG)")}));
    QVERIFY(seen.help);

    if (refused) {
      QCOMPARE(recorder.Records().size(), std::size_t{1});
      QCOMPARE(recorder.Records()[0].text,
               QStringLiteral("Dateiname zu lang oder keine BMP-Erweiterung !"));
      QCOMPARE(recorder.Records()[0].flags, platform::MB_OK);
      QVERIFY(!recorder.Records()[0].captionGiven);
    } else {
      QVERIFY(recorder.Records().empty());
    }
    QCOMPARE(w.SeriesCounter(), first.isEmpty() ? -1 : 0);
    w.Step();
    // A copy of its own, since the next Step draws a new frame before the saved file is compared.
    const QImage frame1 = w.Picture().copy();
    w.Step();
    // Hidden files are listed too, so a stray one left by saving would fail the comparison.
    const QStringList files = QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden);
    if (first.isEmpty()) {
      QVERIFY(files.isEmpty());
      return;
    }
    QCOMPARE(files, (QStringList{first, second}));
    QCOMPARE(w.SeriesCounter(), 2);
    QImage back(folder_->filePath(first));
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32),
             frame1.convertToFormat(QImage::Format_RGB32));
    QVERIFY(QImage(folder_->filePath(second)) != back);
  }

  void seriesEndsAfterPicture999AndAsksBeforeOverwriting() {
    TestAnimation w;
    w.SetPictureSize(4, 3);
    w.DrawFrame();
    AnswerFileDialog(folder_->filePath(QStringLiteral("R.BMP")));
    w.CmSaveSeries();
    QCOMPARE(w.SeriesCounter(), 0);
    // Two steps more than there are numbers: the frames go on, but the counter and the files stop
    // at 999.
    for (int i = 0; i < 1001; ++i) w.Step();
    QCOMPARE(w.SeriesCounter(), kLastSeriesNumber);
    const QStringList files = QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 999);
    QCOMPARE(files.front(), QStringLiteral("R001.BMP"));
    QCOMPARE(files.back(), QStringLiteral("R999.BMP"));

    // The same name again: pictures of that series exist, so the window asks.
    w.EndSeries();
    const auto bytes = [this](const char* name) {
      QFile f(folder_->filePath(QString::fromLatin1(name)));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes("R001.BMP");
    platform::MessageRecorder recorder;
    // Queued beforehand because the question is asked and answered inside CmSaveSeries.
    recorder.QueueAnswer(platform::IDNO);
    AnswerFileDialog(folder_->filePath(QStringLiteral("R.BMP")));
    w.CmSaveSeries();
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    QCOMPARE(recorder.Records()[0].caption, QStringLiteral("Warnung"));
    QCOMPARE(recorder.Records()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
    QVERIFY(recorder.Records()[0].text.contains(folder_->filePath(QStringLiteral("R001.BMP"))));
    QCOMPARE(w.SeriesCounter(), -1);  // no new series
    w.Step();
    QCOMPARE(bytes("R001.BMP"), before);

    recorder.QueueAnswer(platform::IDYES);
    AnswerFileDialog(folder_->filePath(QStringLiteral("R.BMP")));
    w.CmSaveSeries();
    QCOMPARE(w.SeriesCounter(), 0);
    w.Step();
    // The first R001 showed frame 1. By now 1001 steps, one after the No and one after the Yes
    // have made it frame 1003, so the corner pixel alone makes the bytes differ.
    QVERIFY(bytes("R001.BMP") != before);
    // A different name without pictures of its own starts without asking.
    w.EndSeries();
    recorder.Clear();
    AnswerFileDialog(folder_->filePath(QStringLiteral("S.BMP")));
    w.CmSaveSeries();
    QVERIFY(recorder.Records().empty());
    QCOMPARE(w.SeriesCounter(), 0);
  }

  void refusedNameKeepsTheRunningSeries() {
    TestAnimation w;
    w.SetPictureSize(8, 8);
    w.DrawFrame();
    AnswerFileDialog(folder_->filePath(QStringLiteral("SF.BMP")));
    w.CmSaveSeries();
    w.Step();
    platform::MessageRecorder recorder;
    AnswerFileDialog(folder_->filePath(QStringLiteral("ZULANG.TXT")));
    w.CmSaveSeries();
    QCOMPARE(recorder.Records().size(), std::size_t{1});
    // The refused name must leave the old series in place, so this step writes SF002 rather than
    // nothing.
    w.Step();
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("SF001.BMP"), QStringLiteral("SF002.BMP")}));
  }

  void failedSeriesPictureIsReportedOnceAndEndsTheSeries() {
    TestAnimation w;
    w.SetPictureSize(8, 8);
    w.DrawFrame();
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("bilder")));
    AnswerFileDialog(folder_->filePath(QStringLiteral("bilder/SF.BMP")));
    w.CmSaveSeries();
    w.Step();
    // With its folder gone, the second picture cannot be written, although the first one was.
    QVERIFY(QDir(folder_->filePath(QStringLiteral("bilder"))).removeRecursively());
    // The message is a real box here: while it is open (and the picture is
    // being saved) the ready flag is clear, so timer steps do nothing.
    bool readyWhileShown = true;
    QString shownText;
    // Queued before Step, it runs in the event loop of the error box. Capturing by reference works
    // because Step returns only after the box is closed. No MessageRecorder may exist yet, or no
    // box would open.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      shownText = box->text();
      render_check::Save(box->grab().toImage(), QStringLiteral("einzelbild_fehler.png"));
      readyWhileShown = w.Ready();
      const int frameBefore = w.frame;
      w.Step();
      QCOMPARE(w.frame, frameBefore);
      // Ends the box's event loop and lets the outer Step finish, which sets the ready flag again.
      box->accept();
    });
    w.Step();
    QVERIFY(shownText.contains(QStringLiteral("SF002.BMP")));
    QVERIFY(!readyWhileShown);
    QCOMPARE(w.SeriesCounter(), -1);
    QVERIFY(w.Ready());
    platform::MessageRecorder recorder;
    w.Step();
    QVERIFY(recorder.Records().empty());
  }

  void attributionTextRunsUpTheRightEdge_data() {
    QTest::addColumn<uint>("background");
    QTest::addColumn<uint>("ink");
    QTest::newRow("black on white") << uint(qRgb(255, 255, 255)) << uint(qRgb(0, 0, 0));
    QTest::newRow("white on black") << uint(qRgb(0, 0, 0)) << uint(qRgb(255, 255, 255));
  }
  void attributionTextRunsUpTheRightEdge() {
    QFETCH(uint, background);
    QFETCH(uint, ink);
    QImage picture(160, 240, QImage::Format_RGB32);
    picture.fill(background);
    platform::Canvas dc(&picture);
    DrawAttributionText(dc, 160, 240, platform::Rgb(qRed(ink), qGreen(ink), qBlue(ink)));
    render_check::Save(
        picture,
        QStringLiteral("attribution_%1.png").arg(ink == qRgb(0, 0, 0) ? "black" : "white"));
    // No mixed shades are allowed: the text is drawn without smoothing and without a background
    // box of its own. InkBox depends on this, as it matches the exact colour.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        QVERIFY(picture.pixel(x, y) == background || picture.pixel(x, y) == ink);
    const QRect box = InkBox(picture, ink);
    QVERIFY(!box.isEmpty());
    // Within the strip of the text cell, from near the bottom corner upwards
    // over the text's length.
    QVERIFY2(box.left() >= 160 - 15 && box.right() <= 160 - 2,
             qPrintable(QString::number(box.left())));
    // Ink must reach one of the last three rows, 237 to 239.
    QVERIFY(box.bottom() >= 240 - 3);
    // A canvas needs an image even for measuring, and one pixel is enough. The font set here, 14
    // high and italic, has to match the one DrawAttributionText uses.
    QImage probe(1, 1, QImage::Format_RGB32);
    platform::Canvas measure(&probe);
    platform::Font font;
    font.height = 14;
    font.italic = true;
    measure.SelectFont(font);
    const int length = measure.GetTextExtent(kAttributionText).width();
    // Turned upright, the text's width becomes the height of the box. The ink may fall short by up
    // to 5 pixels: a length of 120 allows 115 to 120.
    QVERIFY(box.height() > length - 6 && box.height() <= length);
    // It reads upwards with its top to the left: the capital at the start
    // (bottom) reaches further left than the small letters at the end (top).
    QVERIFY(LeftmostInk(picture, ink, box.bottom() - 5, box.bottom()) <
            LeftmostInk(picture, ink, box.top(), box.top() + 5));
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(AnimationWindowTest)
#include "animation_window_test.moc"
