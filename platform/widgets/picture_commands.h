// How the main window's map leaves the program: as a picture file, on the
// clipboard and on paper. The window hands in its picture (or one drawn for
// the purpose) and a routine that paints the map on a printer page.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

#include "platform/canvas.h"

class QPrinter;
class QWidget;

namespace app {

inline const QString kPrintDocumentName = QStringLiteral("PRINT ECLIPSE");

// Command 123 "&Bild speichern...": asks for a file name (title "Bild
// speichern", BMP files by default, PNG files, all files) and writes the
// picture as PNG when the name ends in ".png", else as BMP. A failed write
// is shown and keeps an old file of that name. False when nothing was saved.
bool SavePictureAs(QWidget* owner, const QImage& picture);

// Command 102 "&Grafik kopieren": the part `area` of the picture (the map's
// drawing area) to the clipboard. False when the area holds no pixel of the
// picture or there is no clipboard.
bool CopyPictureArea(const QImage& picture, const QRect& area);

// The printer of the main window: one printer object from the window's
// construction on, so the printer chosen in the set-up is the one printed on.
// Without installed printers it prints to a PDF file.
class WindowPrinter {
 public:
  WindowPrinter();
  ~WindowPrinter();
  WindowPrinter(const WindowPrinter&) = delete;
  WindowPrinter& operator=(const WindowPrinter&) = delete;

  QPrinter& Printer() { return *printer_; }

  // Paints one page. The canvas covers the printable area at the resolution
  // drawn at (its LogPixels); the map fits itself to the canvas rectangle.
  using PagePainter = std::function<void(platform::Canvas& page)>;

  // Command 118 "&Drucker Setup...": the printer dialog for choosing the
  // printer and its settings, without printing. False when cancelled or
  // when the printer object is not usable.
  bool Setup(QWidget* owner);
  // Command 119 "&Fensterinhalt drucken...": the print dialog, then one page
  // of the document "PRINT ECLIPSE"; a document that could not be printed
  // (a PDF file that cannot be written) is reported. False when cancelled or
  // not printed.
  bool Print(QWidget* owner, const PagePainter& paint);
  // Its parts: the print dialog (false when cancelled), the page, and the
  // message box naming the printer or file when the page failed.
  bool ChoosePrinter(QWidget* owner);
  void ReportFailure(QWidget* owner) const;
  // The document without a dialog, on the printer as it is set.
  bool PrintPage(const PagePainter& paint);

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace app
