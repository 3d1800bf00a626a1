#pragma once

#include <memory>
#include <string>

#include "platform/draw_context.h"

namespace tarnivex {

// The answer of the print dialog: a context on the chosen printer with its
// settings, and whether the user chose to print the selection only.
struct PrintJob {
  std::unique_ptr<PrinterContext> printer;
  bool selectionOnly = false;
};

// A printer whose every job goes into a PDF file of its own, as the print
// dialog's file printer writes one; for printing without a dialog.
class PdfFilePrinter {
 public:
  virtual ~PdfFilePrinter() = default;
  // The printer context of one job written to path; nullptr when none can
  // be made.
  virtual std::unique_ptr<PrinterContext> openPdf(const std::string& path) = 0;
};

}  // namespace tarnivex
