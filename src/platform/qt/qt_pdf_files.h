#pragma once

#include <QPrinter>
#include <memory>
#include <string>

#include "platform/print_dialog.h"

namespace tarnivex {

// Pixels per inch of a page printed into a PDF file.
inline constexpr int kPdfResolution = 300;

// Prepares a printer of the print dialog's kind for a PDF file: a PDF file
// is printed as on a 300 dpi printer, so that one-pixel lines are 1/300
// inch wide, thin but visible on the screen and on paper, where the 1200 dpi
// of a high-resolution PDF would make them hairlines.
void usePdfResolution(QPrinter& printer);

// PDF files printed without a dialog and without a display, each job on a
// printer as the print dialog's PDF file printer sets it up. Where the
// process has no application object yet, the first one makes one on the
// offscreen platform: no display is opened.
class QtPdfFiles final : public PdfFilePrinter {
 public:
  QtPdfFiles();
  ~QtPdfFiles() override;
  QtPdfFiles(const QtPdfFiles&) = delete;
  QtPdfFiles& operator=(const QtPdfFiles&) = delete;

  std::unique_ptr<PrinterContext> openPdf(const std::string& path) override;

 private:
  struct Application;
  std::unique_ptr<Application> application_;
};

}  // namespace tarnivex
