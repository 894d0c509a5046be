#include "platform/print_job.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace platform {

PrintJob::PrintJob(QPrinter* printer, int maxDpi)
    : printer_(printer), maxDpi_(std::max(1, maxDpi)) {}

PrintJob::~PrintJob() {
  EndDoc();
}

bool PrintJob::StartDoc(const QString& documentName) {
  if (open_) return false;
  printer_->setDocName(documentName);
  open_ = painter_.begin(printer_);
  pagesStarted_ = 0;
  return open_;
}

Canvas* PrintJob::StartPage() {
  if (!open_) return nullptr;
  if (pagesStarted_ > 0 && !printer_->newPage()) return nullptr;
  ++pagesStarted_;
  const int resolution = printer_->resolution();
  const int dpi = std::min(resolution, maxDpi_);
  const QRect area = printer_->pageLayout().paintRectPixels(resolution);
  const double scale = static_cast<double>(dpi) / resolution;
  page_ = QImage(std::max(1, static_cast<int>(std::lround(area.width() * scale))),
                 std::max(1, static_cast<int>(std::lround(area.height() * scale))),
                 QImage::Format_RGB32);
  page_.fill(Qt::white);
  canvas_ = std::make_unique<Canvas>(&page_, dpi, dpi);
  return canvas_.get();
}

bool PrintJob::EndPage() {
  if (!open_ || !canvas_) return false;
  const QRect area = printer_->pageLayout().paintRectPixels(printer_->resolution());
  painter_.drawImage(QRect(0, 0, area.width(), area.height()), page_);
  canvas_.reset();
  return true;
}

bool PrintJob::EndDoc() {
  if (!open_) return false;
  if (canvas_) EndPage();
  open_ = false;
  return painter_.end();
}

}  // namespace platform
