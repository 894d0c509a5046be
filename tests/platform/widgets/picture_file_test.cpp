// Pictures written by the program's BMP writer and by the PNG path, read
// back through Qt's image reader.
#include <QtTest>

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <memory>

#include "core/astro/text_file.h"
#include "platform/message_box.h"
#include "platform/widgets/picture_file.h"

using namespace app;

namespace {

// A picture whose every pixel differs from its neighbours in every channel.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each channel weighs x and y differently, so swapped channels or rows in the wrong order
      // show up. Pixel (1, 1), for example, is red 48, green 76 and blue 1 ^ 3 = 2.
      image.setPixel(x, y,
                     qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x ^ (y * 3)) & 0xFF));
    }
  }
  return image;
}

// The format is passed to the reader, so the file must really be of that format whatever its name
// says. On failure the reason is logged and a null image returned, which then fails the caller's
// size or null check.
QImage ReadBack(const QString& path, const QByteArray& format) {
  QImageReader reader(path, format);
  QImage image = reader.read();
  if (image.isNull()) qWarning() << reader.errorString();
  return image;
}

// Colours compared on their top `bits` bits per channel; alpha must be opaque.
void ComparePixels(const QImage& expected, const QImage& actual, int bits = 8) {
  // Compared first, so that the loops below read `actual` within its bounds.
  QCOMPARE(actual.size(), expected.size());
  // With 5 bits the shift is 3: a stored 25 may come back as 206 where 200 was expected, and both
  // give 25 after the shift. With 8 bits the shift is 0 and the values must match exactly.
  const int shift = 8 - bits;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb e = expected.pixel(x, y);
      const QRgb a = actual.pixel(x, y);
      if (qAlpha(a) != 255 || qRed(a) >> shift != qRed(e) >> shift ||
          qGreen(a) >> shift != qGreen(e) >> shift || qBlue(a) >> shift != qBlue(e) >> shift) {
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                             .arg(x)
                             .arg(y)
                             .arg(a, 8, 16)
                             .arg(e, 8, 16)));
      }
    }
  }
}

}  // namespace

class PictureFileTest : public QObject {
  Q_OBJECT

 private slots:
  // A fresh folder for every test function.
  void init() {
    // Data rows get a fresh folder as well, so each row can use the same file name.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  void bmpReadsBackWithTheSamePixels_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bits");
    // The number of top bits per channel that must survive; the 16-bit rows keep 5.
    QTest::addColumn<int>("channelBits");
    QTest::newRow("32-bit, odd width") << int(QImage::Format_RGB32) << 101 << 32 << 8;
    QTest::newRow("32-bit, rows of 8400 bytes") << int(QImage::Format_RGB32) << 2100 << 32 << 8;
    QTest::newRow("ARGB32 stored opaque") << int(QImage::Format_ARGB32) << 33 << 32 << 8;
    // BMP rows are padded to a multiple of 4 bytes: 101 pixels of 3 bytes are 303 bytes, stored as
    // 304.
    QTest::newRow("24-bit, rows of 304 bytes") << int(QImage::Format_RGB888) << 101 << 24 << 8;
    QTest::newRow("16-bit 5-5-5") << int(QImage::Format_RGB555) << 101 << 16 << 5;
    QTest::newRow("16-bit 5-6-5 stored as 5-5-5") << int(QImage::Format_RGB16) << 37 << 16 << 5;
    QTest::newRow("256 colours") << int(QImage::Format_Indexed8) << 101 << 8 << 8;
    // 101 pixels of one bit need 13 bytes, the last one only partly used, and are padded to 16.
    QTest::newRow("two colours, width not a multiple of 8")
        << int(QImage::Format_Mono) << 101 << 1 << 8;
  }
  void bmpReadsBackWithTheSamePixels() {
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, bits);
    QFETCH(int, channelBits);
    QImage image = Pattern(width, 7);
    if (format == QImage::Format_ARGB32) {
      // Half-transparent pixels keep their colour; the file has no alpha.
      image = image.convertToFormat(QImage::Format_ARGB32);
      // Only the first row becomes half-transparent; the other rows stay opaque from the pattern.
      for (int x = 0; x < width; ++x) image.setPixel(x, 0, qRgba(10, 200, 30, 128));
    } else if (format == QImage::Format_Indexed8) {
      QList<QRgb> table;
      for (int i = 0; i < 256; ++i) table << qRgb(i, 255 - i, (i * 7) & 0xFF);
      image = QImage(width, 7, QImage::Format_Indexed8);
      // The table has to be set before the pixels: setPixel takes an index for this format and
      // refuses one beyond the table.
      image.setColorTable(table);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < width; ++x)
          image.setPixel(x, y, static_cast<uint>((x * 3 + y * 17) & 0xFF));
    } else if (format == QImage::Format_Mono) {
      image = QImage(width, 7, QImage::Format_Mono);
      // Neither colour is black or white, so a writer that left out the colour table would be
      // noticed.
      image.setColorTable({qRgb(0, 0, 128), qRgb(255, 255, 0)});
      // The pattern repeats every 3 pixels and so never lines up with the 8 pixels of a byte; a
      // reversed bit order would change the picture.
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, static_cast<uint>((x + y) % 3 == 0));
    } else {
      // `image` itself is replaced, and `expected` is taken from it later, so what this conversion
      // loses does not count against the writer.
      image = image.convertToFormat(static_cast<QImage::Format>(format));
    }
    const DibPicture dib = DibFromImage(image);
    QCOMPARE(dib.bitsPerPixel, bits);
    const QString path = folder_->filePath(QStringLiteral("bild.bmp"));
    QVERIFY(WritePictureFile(image, path.toStdString(), PictureFormat::Bmp));
    const QImage back = ReadBack(path, "bmp");
    QVERIFY(!back.isNull());
    QImage expected = image;
    if (format == QImage::Format_ARGB32) {
      // The colour must come back in full, not scaled by its alpha: 10, 200, 30 and not about 5,
      // 100, 15.
      for (int x = 0; x < width; ++x) expected.setPixel(x, 0, qRgb(10, 200, 30));
    }
    ComparePixels(expected, back, channelBits);
  }

  // Qt's images have no 4-bit format: the picture is given as DIB bits.
  void sixteenColourBmpReadsBack() {
    // Entries are 0x00RRGGBB with the alpha byte cleared; entry 1 is 0x10EF05.
    std::vector<std::uint32_t> table;
    for (int i = 0; i < 16; ++i)
      table.push_back(static_cast<std::uint32_t>(qRgb(i * 16, 255 - i * 16, i * 5)) & 0xFFFFFF);
    const int width = 21;
    const int height = 5;
    auto index = [](int x, int y) { return (x + 3 * y) % 16; };  // y from the top
    DibPicture dib;
    dib.width = width;
    dib.height = height;
    dib.bitsPerPixel = 4;
    dib.colourTable = table;
    dib.scanLine = [&](int line, std::span<std::uint8_t> row) {
      const int y = height - 1 - line;
      for (int x = 0; x < width; ++x) {
        // Two pixels share a byte, the left one in the upper half. The last pixel, x = 20, fills
        // the upper half of byte 10 and leaves the lower half zero.
        row[x / 2] |= static_cast<std::uint8_t>(index(x, y) << (x % 2 == 0 ? 4 : 0));
      }
    };
    const QString path = folder_->filePath(QStringLiteral("sechzehn.bmp"));
    QVERIFY(WriteBmpFile(dib, path.toStdString()));
    // 118 bytes are the 14-byte file header, the 40-byte info header and 16 colours of 4 bytes. A
    // row of 21 pixels takes 11 bytes, padded to 12, which makes 178 bytes in all.
    QCOMPARE(QFileInfo(path).size(), qint64(118 + 12 * height));
    const QImage back = ReadBack(path, "bmp");
    QCOMPARE(back.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        QCOMPARE(back.pixel(x, y) & 0xFFFFFFu, table[static_cast<std::size_t>(index(x, y))]);
  }

  void pngIsChosenByItsExtensionAndReadsBack() {
    QCOMPARE(PictureFormatOf("/tmp/karte.PNG"), PictureFormat::Png);
    QCOMPARE(PictureFormatOf("/tmp/karte.png"), PictureFormat::Png);
    QCOMPARE(PictureFormatOf("/tmp/karte.bmp"), PictureFormat::Bmp);
    // Only the extension of the file name counts, not a folder called png; without an extension
    // the format is BMP.
    QCOMPARE(PictureFormatOf("/tmp/png/karte"), PictureFormat::Bmp);
    const QImage image = Pattern(150, 40);
    const QString path = folder_->filePath(QStringLiteral("karte.png"));
    QVERIFY(WritePictureFile(image, path.toStdString(), PictureFormat::Png));
    ComparePixels(image, ReadBack(path, "png"));
    // Replacing it with a smaller picture leaves exactly that picture.
    QVERIFY(WritePictureFile(Pattern(3, 2), path.toStdString(), PictureFormat::Png));
    ComparePixels(Pattern(3, 2), ReadBack(path, "png"));
    // Writing twice must leave one file, with no temporary file beside it, hidden or not.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"karte.png"});
  }

  void failedSaveIsReportedAndLeavesNothingBehind() {
    // The target name is taken by a folder that is not empty, so it can be neither opened as a
    // file nor replaced by renaming a file onto it.
    QDir(folder_->path()).mkpath(QStringLiteral("belegt.bmp/darin"));
    QVERIFY(astro::WriteFileAtomically(folder_->filePath(QStringLiteral("alt.bmp")).toStdString(),
                                       "alt"));
    platform::MessageRecorder recorder;
    for (const PictureFormat format : {PictureFormat::Bmp, PictureFormat::Png}) {
      const std::string path = folder_->filePath(QStringLiteral("belegt.bmp")).toStdString();
      QVERIFY(!SavePictureFile(nullptr, Pattern(4, 4), path, format));
    }
    // One message for each of the two formats.
    QCOMPARE(recorder.Records().size(), std::size_t{2});
    QCOMPARE(recorder.Records()[0].text,
             QStringLiteral("Das Bild konnte nicht gespeichert werden:\n") +
                 folder_->filePath("belegt.bmp"));
    QVERIFY(!recorder.Records()[0].captionGiven);
    // A null picture writes nothing and keeps the old file.
    QVERIFY(!SavePictureFile(nullptr, QImage(), folder_->filePath("alt.bmp").toStdString(),
                             PictureFormat::Bmp));
    // The old content must still be there, so the null picture has to be turned down before the
    // file is touched.
    QCOMPARE(*astro::ReadFileBytes(folder_->filePath("alt.bmp").toStdString()), std::string("alt"));
    // Folders are listed too, since "belegt.bmp" is one; any other entry would be a leftover of a
    // failed save.
    QCOMPARE(QDir(folder_->path())
                 .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"alt.bmp", "belegt.bmp"}));
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(PictureFileTest)
#include "picture_file_test.moc"
