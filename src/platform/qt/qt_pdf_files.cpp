#include "platform/qt/qt_pdf_files.h"

#include <QApplication>
#include <QFile>
#include <cstdlib>

#include "platform/qt/qt_printer_context.h"

namespace tarnivex {

namespace {

// The printer comes before the context that draws on it, and goes after it.
struct OwnedPrinter {
  explicit OwnedPrinter(const std::string& path) : printer(QPrinter::HighResolution) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QFile::decodeName(path.c_str()));
    usePdfResolution(printer);
  }
  QPrinter printer;
};

class PdfFileContext final : private OwnedPrinter, public QtPrinterContext {
 public:
  explicit PdfFileContext(const std::string& path)
      : OwnedPrinter(path), QtPrinterContext(OwnedPrinter::printer) {}
};

}  // namespace

void usePdfResolution(QPrinter& printer) { printer.setResolution(kPdfResolution); }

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

std::unique_ptr<PrinterContext> QtPdfFiles::openPdf(const std::string& path) {
  return std::make_unique<PdfFileContext>(path);
}

}  // namespace tarnivex
