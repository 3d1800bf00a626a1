/*
 * Writes a measurement to a file in the format asked for, and assembles the name and content a
 * figure shows. writeOutput picks the writer by kind and hands it the parts of content that its
 * format needs. The text export reports its own failure and returns at once. The other writers
 * leave a WriteResult, which is reported through view in one place at the end.
 */
#include "engine/measurement_outputs.h"

#include <filesystem>

#include "files/file_operations.h"
#include "platform/displayed_name.h"
#include "printing/figure_file.h"

namespace tarnivex {

std::string figureNameOf(const Measurement& measurement) {
  if (measurement.untitled()) return "Unsaved measurement";
  // Only the last part of the path is shown: /data/a.dat hands a.dat to displayedName.
  return displayedName(std::filesystem::path(measurement.fileName()).filename().string());
}

FigureContent figureContentOf(const MeasurementSetup& setup, const Measurement& measurement,
                              std::span<const FigureCurve> overlays) {
  return {setup.timeAxis(),
          setup.currentAxis(),
          setup.settings().backgroundColor,
          {measurement.points(), figureNameOf(measurement), setup.settings().lineColor},
          overlays};
}

bool writeOutput(OutputKind kind, const std::string& path, const OutputContent& content,
                 FileView& view, const SystemServices& system, const PdfPrinterSource& printer,
                 const FigureRequest& figure, FileSync sync) {
  const MeasurementSetup& setup = content.setup;
  const Measurement& measurement = content.measurement;
  WriteResult result;
  switch (kind) {
    case OutputKind::Text:
      // Reports its own refusal or failure, as Save As does.
      return exportText(view, path, measurement, setup.settings(), setup.timeAxis(),
                        setup.currentAxis(), system, sync);
    case OutputKind::Csv:
      result = exportCsvFile(path, measurement.points(), setup.settings(), content.instrument,
                             system, sync);
      break;
    case OutputKind::Analysis:
      result = exportAnalysisJson(path, measurement.points(), content.analysis, system, sync);
      break;
    case OutputKind::Pdf:
      // printer() is called in this case only, so writing another kind never makes the PDF
      // printer.
      result = printPdfFile(printer(), path,
                            {setup.settings(), setup.timeAxis(), setup.currentAxis(),
                             measurement.points(), measurement.fileName(), measurement.untitled()},
                            sync);
      break;
    case OutputKind::Figure:
      // Calling an empty std::function throws, and a default FigureRequest has no files source.
      // The missing source therefore becomes a failed result, reported like any other.
      if (!figure.files) {
        result = {WriteOutcome::Failed, "Cannot save the figure " + quotedFileName(path) +
                                            ": this build of the program draws no figures."};
        break;
      }
      result =
          writeFigureFile(figure.files(), path,
                          figureContentOf(setup, measurement, figure.overlays), figure.size, sync);
      break;
  }
  if (!result.ok()) view.reportProblem(result.message);
  return result.ok();
}

}  // namespace tarnivex
