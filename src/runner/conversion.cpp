#include "runner/conversion.h"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/measurement_outputs.h"
#include "engine/measurement_setup.h"
#include "engine/program_records.h"
#include "files/measurement_file.h"
#include "model/measurement.h"
#include "platform/displayed_name.h"
#include "printing/pdf_file.h"
#include "runner/command_line.h"
#include "runner/headless_host.h"
#include "runner/output_paths.h"
#include "runner/overlay_files.h"
#include "runner/run_options.h"

namespace tarnivex {

std::optional<std::string> conversionUsageProblem(const RunOptions& options) {
  if (!options.figureFile.empty()) {
    if (std::optional<std::string> problem = figureTargetProblem(options.figureFile, true)) {
      return problem;
    }
  }
  std::vector<NamedFile> outputs;
  for (const OutputOption& output : outputOptions()) {
    if (!output.output) continue;
    const std::string& target = options.*output.path;
    if (target.empty()) continue;
    if (options.inputs.size() > 1 && !namesFolder(target)) {
      return "with several data files, " + std::string(output.option) +
             " names a folder (one that exists, or one to make, ending in \"/\"), not " +
             quotedFileName(target);
    }
    std::set<std::string> seen;
    for (const std::string& input : options.inputs) {
      const std::string path = outputFor(input, target, output.extension);
      if (!seen.insert(path).second) {
        return "two data files would both be converted to " + quotedFileName(path);
      }
      outputs.push_back({std::string(output.option), path});
    }
  }
  std::vector<NamedFile> inputs;
  for (const std::string& input : options.inputs) inputs.push_back({"the data file", input});
  for (const std::string& overlay : options.overlayFiles) {
    inputs.push_back({"the overlay", overlay});
  }
  return outputClash(inputs, outputs);
}

int convertDataFiles(const RunOptions& options, SystemServices& system, Console& console,
                     const PdfPrinterMaker& makePdfPrinter,
                     const FigureFilesMaker& makeFigureFiles) {
  OverlayFiles overlays;
  if (std::optional<std::string> problem = overlays.load(options.overlayFiles)) {
    console.message(*problem);
    return kExitFailed;
  }
  // As in the window program, a settings file that cannot be used is
  // reported and the defaults stand in; only the text table's layout comes
  // from them.
  const ProgramRecords records = loadProgramRecords(system);
  for (const StartupProblem& problem : records.problems) console.message(problem.text());

  // A folder named with a trailing "/" is made when it is missing.
  for (const OutputOption& output : outputOptions()) {
    if (!output.output) continue;
    if (std::optional<std::string> problem =
            makeOutputFolder(output.option, options.*output.path)) {
      console.message(*problem);
      return kExitFailed;
    }
  }

  HeadlessHost host(console);
  std::unique_ptr<PdfFilePrinter> printer;
  const PdfPrinterSource pdfPrinter = [&]() -> PdfFilePrinter& {
    if (!printer) printer = makePdfPrinter();
    return *printer;
  };
  std::unique_ptr<FigureFiles> figureFiles;
  const FigureFilesSource figures = [&]() -> FigureFiles& {
    if (!figureFiles) figureFiles = makeFigureFiles();
    return *figureFiles;
  };
  bool allWritten = true;
  for (const std::string& input : options.inputs) {
    MeasurementLoad loaded = loadMeasurementFile(input);
    if (!loaded.ok()) {
      console.message(loaded.message);
      allWritten = false;
      continue;
    }
    // The set-up as Open leaves it: the time axis at 0, then the header's
    // fields over the settings.
    MeasurementSetup setup(records.settings);
    setup.startTimeAxisAtZero();
    setup.applyHeader(loaded.data->header);
    Measurement measurement;
    measurement.loaded(std::move(loaded.data->points), input);

    for (const OutputOption& output : outputOptions()) {
      if (!output.output) continue;
      const std::string& target = options.*output.path;
      if (target.empty()) continue;
      const std::string path = outputFor(input, target, output.extension);
      if (std::optional<std::string> problem = outputProblem(output.kind, path)) {
        console.message(*problem);
        allWritten = false;
        continue;
      }
      // The outputs File, Print and Save As make after Open; the data file
      // does not say which modules measured it.
      const std::vector<FigureCurve> overlayCurves =
          overlays.curves(setup.settings().backgroundColor, setup.settings().lineColor);
      const bool written = writeOutput(
          *output.output, path, {setup, measurement, std::nullopt}, host, system, pdfPrinter,
          {overlayCurves, options.figureSize.value_or(kDefaultFigureSize),
           makeFigureFiles ? figures : FigureFilesSource()});
      allWritten &= written;
      if (written && !options.quiet) {
        console.message(displayedName(input) + " -> " + displayedName(path));
      }
    }
  }
  return allWritten ? kExitDone : kExitFailed;
}

}  // namespace tarnivex
