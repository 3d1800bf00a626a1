#pragma once

#include <string_view>

#include "platform/platform.h"
#include "platform/window.h"
#include "printing/print_file_choice.h"
#include "printing/printed_page.h"

namespace tarnivex {

// What printing shows in the main window while a job is being built.
class PrintingView {
 public:
  virtual ~PrintingView() = default;
  // The state field of the status line ("  Printing", then empty).
  virtual void showPrintState(std::string_view text) = 0;
  virtual void setCursor(CursorShape shape) = 0;
  // Repaints the plot at once (the print dialog was over it).
  virtual void redrawPlot() = 0;
};

// The state text while a job is built.
inline constexpr std::string_view kPrintingText = "  Printing";

// How a job on a printer ended.
enum class PrintOutcome {
  Printed,
  Refused,      // the printing system did not start the job
  NotFinished,  // the page or the job could not be ended and handed over
};

// One page on a printer context: the job under the document name
// "Tarnivex", the frame with the title and the text block unless only the
// selection is printed, and the curve, all placed by the page layout on the
// printer's resolution.
PrintOutcome printPage(PrinterContext& dc, bool selectionOnly,
                       const PrintedMeasurement& measurement);

// File, Print: the print dialog (it offers the printer, its settings and the
// range of the previous job again, and the output file that fileChoice
// names); on OK one page under the document name "Tarnivex": the frame with
// the title and the text block, unless the user chose to print the
// selection only, and the curve. A page printed into a file is rendered in
// memory and written as the program writes its other files (writePdfFile).
// The wait cursor and "  Printing" show until the job is handed to the
// printing system or written; the printer context, its font and pens are
// given back with the job. A job the printing system refuses, or a file that
// cannot be written (named, with the reason; an earlier file of that name
// stays as it was), is reported in a message box. Returns true when the page
// was printed.
bool printMeasurement(Platform& platform, PrintingView& view, PrintFileChoice& fileChoice,
                      const PrintedMeasurement& measurement);

}  // namespace tarnivex
