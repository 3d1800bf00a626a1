#pragma once

#include <QPrinter>
#include <memory>
#include <string>

#include "platform/print_dialog.h"
#include "platform/qt/qt_offscreen_application.h"

namespace tarnivex {

// Pixels per inch of a page printed into a PDF file: a PDF file is printed
// as on a 300 dpi printer, so that one-pixel lines are 1/300 inch wide, thin
// but visible on the screen and on paper, where the 1200 dpi of a
// high-resolution PDF would make them hairlines.
inline constexpr int kPdfResolution = 300;

// A PDF document in memory, laid out as `settings` (a printer in PDF format,
// as the print dialog left it: paper, orientation, margins, colour or grey,
// PDF version and creator) at kPdfResolution. Qt's PDF engine reports no failed write, so it
// writes only to a buffer; the program writes the bytes to the file.
std::unique_ptr<PdfDocument> newPdfDocument(const QPrinter& settings);

// PDF documents printed without a dialog and without a display, each laid
// out as the print dialog's PDF file printer sets up a new job. Where the
// process has no application object yet, the first one makes one on the
// offscreen platform: no display is opened.
class QtPdfFiles final : public PdfFilePrinter {
 public:
  QtPdfFiles();
  ~QtPdfFiles() override;
  QtPdfFiles(const QtPdfFiles&) = delete;
  QtPdfFiles& operator=(const QtPdfFiles&) = delete;

  std::unique_ptr<PdfDocument> newDocument() override;

 private:
  std::unique_ptr<QtOffscreenApplication> application_;
};

}  // namespace tarnivex
