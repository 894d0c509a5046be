#pragma once
// A printed PDF file looked at as a picture: its first page turned into PNG
// by pdftoppm (package poppler-utils), for the tests of the print path.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

#include <cstdlib>

namespace pdf_page {

// The page at `dpi` dots per inch; a null image when pdftoppm is missing or
// fails (with a warning saying which).
inline QImage Render(const QString& pdf, int dpi) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (tool.isEmpty()) {
    qWarning("pdftoppm is missing (package poppler-utils)");
    return {};
  }
  const QString base = pdf + QStringLiteral("-seite");
  QProcess p;
  p.start(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                 QStringLiteral("-singlefile"), pdf, base});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    qWarning("pdftoppm failed: %s", p.readAllStandardError().constData());
    return {};
  }
  return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Near in every channel: the PDF's picture may be compressed with losses.
inline bool Near(QRgb a, QRgb b, int tolerance = 40) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The box around every pixel that is not near white.
inline QRect InkBox(const QImage& page, int tolerance = 40) {
  QRect box;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (!Near(page.pixel(x, y), qRgb(255, 255, 255), tolerance)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

}  // namespace pdf_page
