// A printed document drawn through a Canvas, so that a window's painting
// code serves the printer as it serves the screen. Each page is drawn on a
// white image of the printable area at the printer's resolution (limited to
// maxDpi to bound the memory of a page) and sent to the printer at EndPage.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>

#include "platform/canvas.h"

class QPrinter;

namespace platform {

class PrintJob {
 public:
  static constexpr int kDefaultMaxDpi = 300;

  explicit PrintJob(QPrinter* printer, int maxDpi = kDefaultMaxDpi);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Opens the document; false when the printer cannot be opened.
  bool StartDoc(const QString& documentName);
  // A canvas on the next page: its size is the printable area in pixels
  // (HORZRES, VERTRES) and its LogPixels the resolution drawn at. Valid until
  // EndPage. Null when no document is open.
  Canvas* StartPage();
  // Sends the page to the printer.
  bool EndPage();
  // Closes the document (also done by the destructor).
  bool EndDoc();

 private:
  QPrinter* printer_;
  int maxDpi_;
  QPainter painter_;
  QImage page_;
  std::unique_ptr<Canvas> canvas_;
  int pagesStarted_ = 0;
  bool open_ = false;
};

}  // namespace platform
