#include "engine/measurement_outputs.h"

#include "files/file_operations.h"

namespace tarnivex {

bool writeOutput(OutputKind kind, const std::string& path, const OutputContent& content,
                 FileView& view, const SystemServices& system, const PdfPrinterSource& printer,
                 FileSync sync) {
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
      result = printPdfFile(printer(), path,
                            {setup.settings(), setup.timeAxis(), setup.currentAxis(),
                             measurement.points(), measurement.fileName(), measurement.untitled()},
                            sync);
      break;
  }
  if (!result.ok()) view.reportProblem(result.message);
  return result.ok();
}

}  // namespace tarnivex
