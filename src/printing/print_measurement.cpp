#include "printing/print_measurement.h"

#include <optional>

#include "printing/print_font.h"
#include "resources/program_messages.h"

namespace tarnivex {

namespace {

constexpr std::string_view kRefusedText =
    "The page could not be printed: the printer did not accept the job, or its output file "
    "could not be created.\nCheck the printer, or choose a file in a folder you may write to.";
constexpr std::string_view kNotFinishedText =
    "The page could not be printed: the job could not be finished and handed to the printer, "
    "or its output file could not be written.";

}  // namespace

PrintOutcome printPage(PrinterContext& dc, bool selectionOnly,
                       const PrintedMeasurement& measurement) {
  const PageLayout& layout = measurement.settings.pageLayout;
  const FontDescription font = printerFont(layout.printFont, dc.resolution().y);
  const PageFrame frame = pageFrame(layout, dc.resolution());
  if (!dc.startDocument(kPrintTitle)) {
    return PrintOutcome::Refused;
  }
  if (!selectionOnly) {
    printFrame(dc, frame, measurement.timeAxis, measurement.currentAxis);
    printTextBlock(dc, frame, font, layout.printFontColor, measurement);
  }
  printCurve(dc, frame, layout.printLineColor, measurement.timeAxis, measurement.currentAxis,
             measurement.points);
  const bool pageEnded = dc.endPage();
  const bool documentEnded = dc.endDocument();
  return pageEnded && documentEnded ? PrintOutcome::Printed : PrintOutcome::NotFinished;
}

bool printMeasurement(Platform& platform, PrintingView& view,
                      const PrintedMeasurement& measurement) {
  std::optional<PrintJob> job = platform.choosePrinter();
  if (!job || job->printer == nullptr) {
    return false;
  }
  view.setCursor(CursorShape::Wait);
  view.showPrintState(kPrintingText);
  view.redrawPlot();
  // The context, with the font and pens made on it, lives for this job only.
  const PrintOutcome outcome = printPage(*job->printer, job->selectionOnly, measurement);
  job->printer.reset();
  view.showPrintState("");
  view.setCursor(CursorShape::Arrow);
  if (outcome != PrintOutcome::Printed) {
    platform.messageBox(outcome == PrintOutcome::Refused ? kRefusedText : kNotFinishedText,
                        kProgramCaption, MessageButtons::Ok, MessageIcon::Exclamation);
  }
  return outcome == PrintOutcome::Printed;
}

}  // namespace tarnivex
