#include "platform/widgets/picture_file.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageWriter>

#include <algorithm>
#include <cstring>

#include "core/astro/text_file.h"
#include "core/astro/text_utils.h"
#include "platform/message_box.h"

namespace app {
namespace {

std::vector<std::uint32_t> ColourTable(const QImage& image) {
  std::vector<std::uint32_t> table;
  for (const QRgb c : image.colorTable()) table.push_back(c & 0x00FFFFFF);
  return table;
}

// Copies `bytes` bytes of the image row that is scan line `line` (0 at the
// bottom) to the start of the row buffer.
void CopyRow(const QImage& image, int line, std::span<std::uint8_t> row, std::size_t bytes) {
  std::memcpy(row.data(), image.constScanLine(image.height() - 1 - line),
              std::min(bytes, row.size()));
}

}  // namespace

PictureFormat PictureFormatOf(const std::string& path) {
  std::string name = path;
  return astro::UpperCaseText(astro::SplitExtension(name)) == "PNG" ? PictureFormat::Png
                                                                    : PictureFormat::Bmp;
}

DibPicture DibFromImage(const QImage& source) {
  DibPicture dib;
  if (source.isNull()) return dib;
  QImage image;
  switch (source.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      image = source.convertToFormat(QImage::Format_Mono);
      dib.bitsPerPixel = 1;
      break;
    case QImage::Format_Indexed8:
      image = source;
      dib.bitsPerPixel = 8;
      break;
    case QImage::Format_RGB555:
    case QImage::Format_RGB16:
      image = source.convertToFormat(QImage::Format_RGB555);
      dib.bitsPerPixel = 16;
      break;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
      image = source.convertToFormat(QImage::Format_BGR888);
      dib.bitsPerPixel = 24;
      break;
    default:
      image = source.convertToFormat(QImage::Format_RGB32);
      dib.bitsPerPixel = 32;
      break;
  }
  dib.width = image.width();
  dib.height = image.height();
  if (dib.bitsPerPixel < 16) dib.colourTable = ColourTable(image);
  const int bits = dib.bitsPerPixel;
  const std::size_t used =
      (static_cast<std::size_t>(dib.width) * static_cast<std::size_t>(bits) + 7) / 8;
  dib.scanLine = [image, bits, used](int line, std::span<std::uint8_t> row) {
    CopyRow(image, line, row, used);
    if (bits == 1 && image.width() % 8 != 0) {
      // Bits of the last byte beyond the width are undefined in the image.
      row[used - 1] &= static_cast<std::uint8_t>(0xFF << (8 - image.width() % 8));
    }
    if (bits == 32) {
      // The fourth byte of a 32-bit DIB pixel is reserved and zero.
      for (std::size_t i = 3; i < used; i += 4) row[i] = 0;
    }
  };
  return dib;
}

bool WritePictureFile(const QImage& image, const std::string& path, PictureFormat format) {
  if (image.isNull()) return false;
  if (format == PictureFormat::Bmp) return WriteBmpFile(DibFromImage(image), path);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return false;
  return astro::WriteFileAtomically(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool SavePictureFile(QWidget* owner, const QImage& image, const std::string& path,
                     PictureFormat format) {
  if (WritePictureFile(image, path, format)) return true;
  platform::MessageBox(
      owner,
      QStringLiteral("Das Bild konnte nicht gespeichert werden:\n") + QString::fromStdString(path),
      QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
  return false;
}

void FollowPictureFilter(QFileDialog& dialog) {
  const QString fallback = dialog.defaultSuffix();
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, fallback](const QString& filter) {
                     dialog.setDefaultSuffix(filter.contains(kPngFilterPattern, Qt::CaseInsensitive)
                                                 ? QStringLiteral("PNG")
                                                 : fallback);
                   });
}

void PictureFileDialog::Customize(QFileDialog& dialog) {
  FileDialog::Customize(dialog);
  FollowPictureFilter(dialog);
}

void PictureHelpFileDialog::Customize(QFileDialog& dialog) {
  HelpFileDialog::Customize(dialog);
  FollowPictureFilter(dialog);
}

}  // namespace app
