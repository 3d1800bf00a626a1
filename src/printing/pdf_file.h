#pragma once

#include <string>

#include "files/file_result.h"
#include "platform/print_dialog.h"
#include "printing/printed_page.h"

namespace tarnivex {

// The page that File, Print makes of the measurement (the frame with the
// title and the text block unless only the selection is printed, and the
// curve) rendered into the document in memory, whose bytes then replace the
// file at path safely: path is the old file or the whole new one, never a
// page half-written, and a write that fails (a full disk, a read-only
// folder) is seen. Failed with the reason, naming the file, otherwise.
WriteResult writePdfFile(PdfDocument& document, const std::string& path, bool selectionOnly,
                         const PrintedMeasurement& measurement, FileSync sync = FileSync::Durable);

// The whole page, as writePdfFile writes it, in a new document of printer.
WriteResult printPdfFile(PdfFilePrinter& printer, const std::string& path,
                         const PrintedMeasurement& measurement, FileSync sync = FileSync::Durable);

}  // namespace tarnivex
