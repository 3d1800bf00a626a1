/*
 * Builds PDF documents in memory: a writer takes its layout from a printer's settings, a print
 * target wraps the writer, and a printer context draws through that target. The output gathers in
 * a buffer, to be copied out once the job has ended. The printer is read only while the document
 * is made, so a temporary one will do.
 */
#include "platform/qt/qt_pdf_files.h"

#include <QBuffer>
#include <QPdfWriter>

#include "platform/qt/qt_offscreen_application.h"
#include "platform/qt/qt_printer_context.h"

namespace tarnivex {

namespace {

class QtPdfDocument final : public PdfDocument {
 public:
  explicit QtPdfDocument(const QPrinter& settings) {
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setPdfVersion(settings.pdfVersion());
    writer_->setCreator(settings.creator());
    writer_->setResolution(kPdfResolution);
    writer_->setPageLayout(settings.pageLayout());
    target_ =
        std::make_shared<PdfWriterTarget>(*writer_, settings.colorMode() == QPrinter::GrayScale);
    context_ = std::make_unique<QtPrinterContext>(target_);
  }
  ~QtPdfDocument() override {
    // The context and its painter go before the writer they paint on.
    context_.reset();
    target_.reset();
    writer_.reset();
  }
  QtPdfDocument(const QtPdfDocument&) = delete;
  QtPdfDocument& operator=(const QtPdfDocument&) = delete;

  PrinterContext& context() override { return *context_; }
  std::vector<std::uint8_t> bytes() const override {
    // A job not ended, or one whose end failed, gives an empty vector: until the painter ends, the
    // PDF lacks its closing cross-reference table.
    if (!target_->finished()) return {};
    const QByteArray& data = buffer_.data();
    return {data.begin(), data.end()};
  }

 private:
  // Declared first so that it goes last, as the writer keeps its address.
  QBuffer buffer_;
  std::unique_ptr<QPdfWriter> writer_;
  std::shared_ptr<PrinterTarget> target_;
  std::unique_ptr<QtPrinterContext> context_;
};

}  // namespace

std::unique_ptr<PdfDocument> newPdfDocument(const QPrinter& settings) {
  return std::make_unique<QtPdfDocument>(settings);
}

QtPdfFiles::QtPdfFiles() : application_(QtOffscreenApplication::startIfNone()) {}

QtPdfFiles::~QtPdfFiles() = default;

std::unique_ptr<PdfDocument> QtPdfFiles::newDocument() {
  // The paper and margins of a new job of the print dialog's PDF printer.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  return newPdfDocument(printer);
}

}  // namespace tarnivex
