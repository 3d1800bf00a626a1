#pragma once

#include <memory>
#include <string>

#include "files/file_result.h"
#include "platform/draw_context.h"
#include "platform/print_dialog.h"
#include "printing/printed_page.h"

namespace tarnivex {

// The page that File, Print makes of the measurement (the frame with the
// title and the text block, and the curve) in a PDF file at path. The job is
// printed into a scratch file of the temporary folder, whose bytes then
// replace path safely: path is the old file or the whole new one, never a
// page half-written. Failed with the reason, naming the file, otherwise.
WriteResult printPdfFile(PdfFilePrinter& printer, const std::string& path,
                         const PrintedMeasurement& measurement, FileSync sync = FileSync::Durable);

}  // namespace tarnivex
