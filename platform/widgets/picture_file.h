// Pictures leave the program as BMP files (the program's own writer) or as
// PNG files (Qt's image writer); both are written whole or not at all.
#pragma once

#include <QImage>
#include <QString>

#include <string>

#include "core/program/bmp_file.h"
#include "platform/widgets/file_dialog.h"

class QFileDialog;
class QWidget;

namespace app {

enum class PictureFormat { Bmp, Png };

// The filter of PNG files in the save dialogs, beside "Bitmap Dateien".
inline const QString kPngFilterText = QStringLiteral("PNG Dateien");
inline const QString kPngFilterPattern = QStringLiteral("*.PNG");

// Png for a name that ends in ".png" (any case), Bmp for every other name.
PictureFormat PictureFormatOf(const std::string& path);

// The image as GetDIBits gives it for a bitmap of its depth: 1 bit (Mono),
// 8 bits with the image's colour table (Indexed8), 16 bits 5-5-5 (RGB555,
// RGB16), 24 bits (RGB888, BGR888), and 32 bits for every other format.
// The result keeps its own reference to the image data.
DibPicture DibFromImage(const QImage& image);

// Writes the image in the format; false (and the old file untouched) when
// the image is null or the file cannot be written.
bool WritePictureFile(const QImage& image, const std::string& path, PictureFormat format);

// WritePictureFile; a failure is shown in a message box owned by `owner`
// (the system's default caption) that names the file.
bool SavePictureFile(QWidget* owner, const QImage& image, const std::string& path,
                     PictureFormat format);

// Makes a picture save dialog append ".PNG" to a name typed without
// extension while the PNG filter is chosen, and its default extension
// otherwise.
void FollowPictureFilter(QFileDialog& dialog);

// The save dialogs of pictures (with and without the help button), whose
// default extension follows the chosen filter.
class PictureFileDialog : public FileDialog {
 public:
  using FileDialog::FileDialog;

 protected:
  void Customize(QFileDialog& dialog) override;
};

class PictureHelpFileDialog : public HelpFileDialog {
 public:
  using HelpFileDialog::HelpFileDialog;

 protected:
  void Customize(QFileDialog& dialog) override;
};

}  // namespace app
