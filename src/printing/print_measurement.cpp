/*
 * Prints one page of a measurement, either on a printer or into a PDF file. printMeasurement asks
 * for the target, shows the busy state, and sends a printer job straight to printPage, while a PDF
 * job goes through writePdfFile, which calls printPage on the document's context. Both paths come
 * back to one place that clears the busy state and reports a failure.
 */
#include "printing/print_measurement.h"

#include <optional>
#include <string>

#include "printing/pdf_file.h"
#include "printing/print_font.h"
#include "resources/program_messages.h"

namespace tarnivex {

namespace {

constexpr std::string_view kRefusedText =
    "The page could not be printed: the printer did not accept the job.\nCheck the printer.";
constexpr std::string_view kNotFinishedText =
    "The page could not be printed: the job could not be finished and handed to the printer.";

}  // namespace

PrintOutcome printPage(PrinterContext& dc, bool selectionOnly,
                       const PrintedMeasurement& measurement) {
  const PageLayout& layout = measurement.settings.pageLayout;
  const FontDescription font = printerFont(layout.printFont, dc.resolution().y);
  const PageFrame frame = pageFrame(layout, dc.resolution());
  // A refused start returns before anything is drawn, and no page or document is ended.
  if (!dc.startDocument(kPrintTitle)) {
    return PrintOutcome::Refused;
  }
  if (!selectionOnly) {
    printFrame(dc, frame, measurement.timeAxis, measurement.currentAxis);
    printTextBlock(dc, frame, font, layout.printFontColor, measurement);
  }
  // The curve comes last because drawing it narrows the clip to the lower half of the frame, which
  // would cut off the title and text block.
  printCurve(dc, frame, layout.printLineColor, measurement.timeAxis, measurement.currentAxis,
             measurement.points);
  // Both results are taken before they are combined, so the document is ended even when ending the
  // page failed.
  const bool pageEnded = dc.endPage();
  const bool documentEnded = dc.endDocument();
  return pageEnded && documentEnded ? PrintOutcome::Printed : PrintOutcome::NotFinished;
}

bool printMeasurement(Platform& platform, PrintingView& view, PrintFileChoice& fileChoice,
                      const PrintedMeasurement& measurement) {
  const std::string offered = fileChoice.offer(measurement.fileName, measurement.untitled,
                                               platform.system().currentDirectory());
  std::optional<PrintJob> job = platform.choosePrinter(offered);
  // Without a job, or with one that has no target, nothing is printed and no message appears.
  if (!job || (job->printer == nullptr && job->pdf == nullptr)) {
    return false;
  }
  if (job->pdf != nullptr) {
    // Recorded before the write, so this file is offered again even if saving it fails.
    fileChoice.printedTo(job->pdfFile);
  }
  view.setCursor(CursorShape::Wait);
  view.showPrintState(kPrintingText);
  view.redrawPlot();
  bool printed = true;
  std::string problem;
  if (job->printer != nullptr) {
    // The context, with the font and pens made on it, lives for this job
    // only.
    const PrintOutcome outcome = printPage(*job->printer, job->selectionOnly, measurement);
    // Releasing the context here gives it back before the message box can hold up the program.
    job->printer.reset();
    printed = outcome == PrintOutcome::Printed;
    if (!printed) {
      problem = outcome == PrintOutcome::Refused ? kRefusedText : kNotFinishedText;
    }
  } else {
    const WriteResult written =
        writePdfFile(*job->pdf, job->pdfFile, job->selectionOnly, measurement);
    job->pdf.reset();
    printed = written.ok();
    problem = written.message;
  }
  view.showPrintState("");
  view.setCursor(CursorShape::Arrow);
  if (!printed) {
    platform.messageBox(problem, kProgramCaption, MessageButtons::Ok, MessageIcon::Exclamation);
  }
  return printed;
}

}  // namespace tarnivex
