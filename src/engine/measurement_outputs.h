#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/measurement_setup.h"
#include "engine/output_kind.h"
#include "files/analysis_json.h"
#include "files/csv_export.h"
#include "files/file_view.h"
#include "model/measurement.h"
#include "platform/figure_canvas.h"
#include "platform/system_services.h"
#include "printing/figure.h"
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
// What draws figures, made when the first figure is written.
using FigureFilesSource = std::function<FigureFiles&()>;

// What a figure shows besides the measurement, and its size.
struct FigureRequest {
  std::span<const FigureCurve> overlays;
  FigureSize size = kDefaultFigureSize;
  FigureFilesSource files;
};

// The name a figure's legend gives the measurement: its file's name as
// names are shown, "Unsaved measurement" while it is untitled.
std::string figureNameOf(const Measurement& measurement);

// The figure of the measurement with the set-up's axes and colours, and
// the overlays.
FigureContent figureContentOf(const MeasurementSetup& setup, const Measurement& measurement,
                              std::span<const FigureCurve> overlays);

// Writes content as the output of kind at path: the text table, the CSV
// table, the printed page File, Print makes, the analysis, or the figure
// with the overlays of figure at its size (in the format the extension of
// path names). A write that fails is reported through view. True when the
// file was written (with FileSync::FolderLater, once the caller has synced
// its folder). Reads content only, so that outputs of one content may be
// written side by side, each on a thread of its own; the PDF printer and
// the figure's drawing only on the program's main thread.
bool writeOutput(OutputKind kind, const std::string& path, const OutputContent& content,
                 FileView& view, const SystemServices& system, const PdfPrinterSource& printer,
                 const FigureRequest& figure = {}, FileSync sync = FileSync::Durable);

}  // namespace tarnivex
