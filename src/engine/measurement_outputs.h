#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/measurement_setup.h"
#include "engine/output_kind.h"
#include "files/analysis_json.h"
#include "files/csv_export.h"
#include "files/file_view.h"
#include "model/measurement.h"
#include "platform/system_services.h"
#include "printing/pdf_file.h"

namespace tarnivex {

// What an output shows: the set-up, the measurement (its points, and the
// data file the printed page names), the modules that measured it (none
// known for a data file that is converted) and, for the analysis, its
// window and cell.
struct OutputContent {
  const MeasurementSetup& setup;
  const Measurement& measurement;
  std::optional<InstrumentNames> instrument;
  AnalysisRequest analysis = {};
};

// The PDF printer, made when the first PDF file is written.
using PdfPrinterSource = std::function<PdfFilePrinter&()>;

// Writes content as the output of kind at path: the text table, the CSV
// table, the printed page File, Print makes, or the analysis. A write that fails is
// reported through view. True when the file was written (with
// FileSync::FolderLater, once the caller has synced its folder). Reads
// content only, so that outputs of one content may be written side by side,
// each on a thread of its own; the PDF printer only on the program's main
// thread.
bool writeOutput(OutputKind kind, const std::string& path, const OutputContent& content,
                 FileView& view, const SystemServices& system, const PdfPrinterSource& printer,
                 FileSync sync = FileSync::Durable);

}  // namespace tarnivex
