#include "platform/qt/qt_pdf_files.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <cstdlib>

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
    if (!target_->finished()) return {};
    const QByteArray& data = buffer_.data();
    return {data.begin(), data.end()};
  }

 private:
  QBuffer buffer_;
  std::unique_ptr<QPdfWriter> writer_;
  std::shared_ptr<PrinterTarget> target_;
  std::unique_ptr<QtPrinterContext> context_;
};

}  // namespace

std::unique_ptr<PdfDocument> newPdfDocument(const QPrinter& settings) {
  return std::make_unique<QtPdfDocument>(settings);
}

// Without a desktop session (under cron, over ssh) XDG_RUNTIME_DIR is not
// set, and Qt says so on standard error as it starts. PDF files need no
// runtime folder (no display, no session bus), so that one note is left out;
// every other message goes on as before.
class WithoutRuntimeFolderNote {
 public:
  WithoutRuntimeFolderNote() {
    previous_ = qInstallMessageHandler(&WithoutRuntimeFolderNote::pass);
  }
  ~WithoutRuntimeFolderNote() { qInstallMessageHandler(previous_); }
  WithoutRuntimeFolderNote(const WithoutRuntimeFolderNote&) = delete;
  WithoutRuntimeFolderNote& operator=(const WithoutRuntimeFolderNote&) = delete;

 private:
  static void pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
      return;
    }
    if (previous_ != nullptr) previous_(type, context, text);
  }
  static inline QtMessageHandler previous_ = nullptr;
};

struct QtPdfFiles::Application {
  WithoutRuntimeFolderNote note;
  // Only the offscreen platform, chosen before the application object is
  // made: no display is ever opened.
  static int offscreen() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return 1;
  }
  int argc = offscreen();
  char name[16] = "tarnivex-run";
  char* argv[2] = {name, nullptr};
  QApplication application{argc, argv};
};

QtPdfFiles::QtPdfFiles() {
  if (QCoreApplication::instance() == nullptr) {
    application_ = std::make_unique<Application>();
  }
}

QtPdfFiles::~QtPdfFiles() = default;

std::unique_ptr<PdfDocument> QtPdfFiles::newDocument() {
  // The paper and margins of a new job of the print dialog's PDF printer.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  return newPdfDocument(printer);
}

}  // namespace tarnivex
