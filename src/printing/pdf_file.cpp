/*
 * Renders a measurement page into an in-memory PDF document and saves its bytes to a file. The
 * path is not touched until the page has printed and yielded bytes, so the earlier failures return
 * through failed, whose text can promise that an existing file is unchanged.
 */
#include "printing/pdf_file.h"

#include <memory>
#include <vector>

#include "printing/print_measurement.h"

namespace tarnivex {

namespace {

WriteResult failed(const std::string& path, const std::string& why) {
  return {WriteOutcome::Failed, "Cannot save the PDF file " + quotedFileName(path) + ": " + why +
                                    ". Any earlier file of that name is unchanged."};
}

}  // namespace

WriteResult writePdfFile(PdfDocument& document, const std::string& path, bool selectionOnly,
                         const PrintedMeasurement& measurement, FileSync sync) {
  if (printPage(document.context(), selectionOnly, measurement) != PrintOutcome::Printed) {
    return failed(path, "the page could not be printed");
  }
  const std::vector<std::uint8_t> bytes = document.bytes();
  // A page can report success and still yield no bytes; stopping here keeps an empty file from
  // replacing a good one.
  if (bytes.empty()) {
    return failed(path, "the printed page came out empty");
  }
  return saveFileBytes("PDF file", path, bytes, sync);
}

WriteResult printPdfFile(PdfFilePrinter& printer, const std::string& path,
                         const PrintedMeasurement& measurement, FileSync sync) {
  // The document, with the font and pens made on its context, lives for
  // this job.
  const std::unique_ptr<PdfDocument> document = printer.newDocument();
  if (document == nullptr) {
    return failed(path, "no PDF document could be made for the page");
  }
  // The document must outlive this call, since writePdfFile draws on its context and then takes
  // its bytes.
  return writePdfFile(*document, path, false, measurement, sync);
}

}  // namespace tarnivex
