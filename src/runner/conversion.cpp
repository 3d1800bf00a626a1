#include "runner/conversion.h"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/measurement_setup.h"
#include "engine/program_records.h"
#include "files/csv_export.h"
#include "files/file_operations.h"
#include "model/measurement.h"
#include "platform/displayed_name.h"
#include "printing/pdf_file.h"
#include "runner/command_line.h"
#include "runner/headless_host.h"
#include "runner/output_paths.h"

namespace tarnivex {

namespace {

struct OutputKind {
  std::string_view kind;
  std::string_view option;
  std::string_view extension;
  std::string RunOptions::*target;
};
constexpr OutputKind kOutputKinds[] = {
    {"text file", "--text", ".txt", &RunOptions::textFile},
    {"CSV file", "--csv", ".csv", &RunOptions::csvFile},
    {"PDF file", "--pdf", ".pdf", &RunOptions::pdfFile},
};

}  // namespace

std::optional<std::string> conversionUsageProblem(const RunOptions& options) {
  std::vector<NamedFile> outputs;
  for (const OutputKind& output : kOutputKinds) {
    const std::string& target = options.*output.target;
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
  return outputClash(inputs, outputs);
}

int convertDataFiles(const RunOptions& options, SystemServices& system, Console& console,
                     const PdfPrinterMaker& makePdfPrinter) {
  // As in the window program, a settings file that cannot be used is
  // reported and the defaults stand in; only the text table's layout comes
  // from them.
  const ProgramRecords records = loadProgramRecords(system);
  for (const StartupProblem& problem : records.problems) console.message(problem.text());

  // A folder named with a trailing "/" is made when it is missing.
  for (const OutputKind& output : kOutputKinds) {
    if (std::optional<std::string> problem =
            makeOutputFolder(output.option, options.*output.target)) {
      console.message(*problem);
      return kExitFailed;
    }
  }

  HeadlessHost host(console);
  std::unique_ptr<PdfFilePrinter> pdfPrinter;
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
    measurement.replacePoints(std::move(loaded.data->points));

    for (const OutputKind& output : kOutputKinds) {
      const std::string& target = options.*output.target;
      if (target.empty()) continue;
      const std::string path = outputFor(input, target, output.extension);
      if (std::optional<std::string> problem = outputProblem(output.kind, path)) {
        console.message(*problem);
        allWritten = false;
        continue;
      }
      bool written = false;
      if (output.target == &RunOptions::textFile) {
        written = exportText(host, path, measurement, setup.settings(), setup.timeAxis(),
                             setup.currentAxis(), system);
      } else {
        WriteResult result;
        if (output.target == &RunOptions::csvFile) {
          // The data file does not say which modules measured it.
          result =
              exportCsvFile(path, measurement.points(), setup.settings(), std::nullopt, system);
        } else {
          if (!pdfPrinter) pdfPrinter = makePdfPrinter();
          // The page File, Print makes after Open: it names the data file.
          result = printPdfFile(*pdfPrinter, path,
                                {setup.settings(), setup.timeAxis(), setup.currentAxis(),
                                 measurement.points(), input, false});
        }
        if (!result.ok()) console.message(result.message);
        written = result.ok();
      }
      allWritten &= written;
      if (written && !options.quiet) {
        console.message(displayedName(input) + " -> " + displayedName(path));
      }
    }
  }
  return allWritten ? kExitDone : kExitFailed;
}

}  // namespace tarnivex
