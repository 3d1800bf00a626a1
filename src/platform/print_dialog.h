#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace tarnivex {

// A print job whose document is rendered into memory as the bytes of a PDF
// file, not written anywhere: the program writes the bytes to the file
// itself, checked, as it writes every other file.
class PdfDocument {
 public:
  virtual ~PdfDocument() = default;
  // The context the job is printed on.
  virtual PrinterContext& context() = 0;
  // The whole document once context().endDocument() succeeded; empty
  // before, and when the job could not be ended.
  virtual std::vector<std::uint8_t> bytes() const = 0;
};

// The answer of the print dialog. For a printer: a context on the chosen
// printer with its settings. When the user chose to print into a PDF file:
// no printer, but a document in memory laid out with the settings chosen,
// and the file it is to be written to. And whether the user chose to print
// the selection only.
struct PrintJob {
  std::unique_ptr<PrinterContext> printer;
  std::unique_ptr<PdfDocument> pdf;
  std::string pdfFile;
  bool selectionOnly = false;
};

// PDF documents printed without a dialog, each on a page as the print
// dialog's file printer sets it up.
class PdfFilePrinter {
 public:
  virtual ~PdfFilePrinter() = default;
  // A new document in memory; nullptr when none can be made.
  virtual std::unique_ptr<PdfDocument> newDocument() = 0;
};

}  // namespace tarnivex
