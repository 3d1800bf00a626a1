/*
 * Runs a print job: starting a document opens one painter, drawing fetches it through the target,
 * and ending the document closes it. Ending a page just sets a flag; the next fetch turns the
 * page, so ending the last page adds no blank one.
 */
#include "platform/qt/qt_printer_context.h"

#include <QApplication>

#include "platform/qt/qt_text.h"

namespace tarnivex {

PrinterTarget::~PrinterTarget() {
  if (painter_.isActive()) {
    painter_.end();
  }
}

QPainter* PrinterTarget::painter(const void*, bool& fresh) {
  if (!printing()) {
    return nullptr;
  }
  if (pageEnded_) {
    pageEnded_ = false;
    if (!device_.newPage()) {
      return nullptr;
    }
    fresh_ = true;
  }
  // True for the first fetch after a start or a new page, then false until the next.
  fresh = fresh_;
  fresh_ = false;
  return &painter_;
}

// Fractions are cut off: a width of 2479.8 gives 2479.
QRect PrinterTarget::bounds() const {
  const QRectF page = pageArea();
  return QRect(0, 0, static_cast<int>(page.width()), static_cast<int>(page.height()));
}

Resolution PrinterTarget::resolution() const {
  return {device_.logicalDpiX(), device_.logicalDpiY()};
}

QFont PrinterTarget::defaultFont() const { return QApplication::font(); }

bool PrinterTarget::start(const QString& documentName) {
  if (started_) {
    return false;
  }
  nameDocument(documentName);
  if (!painter_.begin(&device_)) {
    return false;
  }
  started_ = true;
  fresh_ = true;
  finished_ = false;
  return true;
}

bool PrinterTarget::endPage() {
  if (!printing()) {
    return false;
  }
  pageEnded_ = true;
  return true;
}

bool PrinterTarget::end() {
  if (!printing()) {
    return false;
  }
  started_ = false;
  finished_ = painter_.end();
  return finished_;
}

QtPrinterContext::QtPrinterContext(QPrinter& printer)
    : QtPrinterContext(std::make_shared<QPrinterTarget>(printer)) {}

// The move leaves the parameter empty, so the context is built from the member, which is declared
// before it.
QtPrinterContext::QtPrinterContext(std::shared_ptr<PrinterTarget> target)
    : target_(std::move(target)), context_(target_) {}

bool QtPrinterContext::startDocument(std::string_view documentName) {
  return target_->start(toQString(documentName));
}

}  // namespace tarnivex
