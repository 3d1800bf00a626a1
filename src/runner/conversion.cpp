#include "runner/conversion.h"

#include <functional>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/measurement_outputs.h"
#include "engine/measurement_setup.h"
#include "engine/program_records.h"
#include "files/measurement_file.h"
#include "files/safe_file_write.h"
#include "model/measurement.h"
#include "platform/displayed_name.h"
#include "printing/pdf_file.h"
#include "runner/analysis_note.h"
#include "runner/command_line.h"
#include "runner/headless_host.h"
#include "runner/output_paths.h"
#include "runner/overlay_files.h"
#include "runner/run_options.h"

namespace tarnivex {

namespace {

// What writing an output would have shown, kept while the outputs are
// written side by side and told afterwards, in the order of the outputs, as
// one output after another would have told it.
class KeptFileView final : public FileView {
 public:
  std::string stateText() override { return {}; }
  void setStateText(std::string_view) override {}
  std::string title() override { return {}; }
  void setTitle(std::string_view) override {}
  void showMessage(int code) override { told_.emplace_back(code); }
  void reportProblem(const std::string& text) override { told_.emplace_back(text); }
  void redrawPlot() override {}

  void tellTo(FileView& view) const {
    for (const std::variant<int, std::string>& told : told_) {
      if (const int* code = std::get_if<int>(&told)) {
        view.showMessage(*code);
      } else {
        view.reportProblem(std::get<std::string>(told));
      }
    }
  }

 private:
  std::vector<std::variant<int, std::string>> told_;
};

// An output of one data file: where it goes, why it is refused before
// anything is written, and how its writing went.
struct PendingOutput {
  OutputKind kind = OutputKind::Text;
  std::string path;
  std::optional<std::string> problem;
  KeptFileView told;
  bool written = false;
};

// Writes the outputs that are not refused at the same time, each formatted
// and written by a thread of its own, and returns when every one of them is
// on the disk or failed. Each output's file has that one writer; the
// content is only read. This thread makes the PDF and the figure, whose
// printer and painters belong to the window system, and otherwise waits,
// which leaves its processor to the writers. The files are forced to the
// disk as they are written and their folders after the last rename, each
// folder once.
void writeSideBySide(std::vector<PendingOutput>& outputs, const OutputContent& content,
                     const SystemServices& system, const PdfPrinterSource& pdfPrinter,
                     const FigureRequest& figure) {
  auto write = [&](PendingOutput& output) {
    output.written = writeOutput(output.kind, output.path, content, output.told, system, pdfPrinter,
                                 figure, FileSync::FolderLater);
  };
  {
    std::vector<std::jthread> writers;
    std::vector<PendingOutput*> here;
    for (PendingOutput& output : outputs) {
      if (output.problem) continue;
      if (output.kind == OutputKind::Pdf || output.kind == OutputKind::Figure) {
        here.push_back(&output);
        continue;
      }
      try {
        writers.emplace_back(write, std::ref(output));
      } catch (const std::system_error&) {
        // No thread to be had (the system's limit): written here instead.
        here.push_back(&output);
      }
    }
    for (PendingOutput* output : here) write(*output);
  }
  std::vector<std::string> written;
  for (const PendingOutput& output : outputs) {
    if (output.written) written.push_back(output.path);
  }
  syncFolders(written);
}

}  // namespace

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
                     const WindowSystemMakers* windowSystem) {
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
    if (!printer) printer = windowSystem->makePdfPrinter();
    return *printer;
  };
  std::unique_ptr<FigureFiles> figureFiles;
  const FigureFilesSource figures = [&]() -> FigureFiles& {
    if (!figureFiles) figureFiles = windowSystem->makeFigureFiles();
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

    std::vector<PendingOutput> outputs;
    for (const OutputOption& output : outputOptions()) {
      if (!output.output) continue;
      const std::string& target = options.*output.path;
      if (target.empty()) continue;
      PendingOutput& pending = outputs.emplace_back();
      pending.kind = *output.output;
      pending.path = outputFor(input, target, output.extension);
      pending.problem = outputProblem(output.kind, pending.path);
    }
    // The outputs File, Print and Save As make after Open; the data file
    // does not say which modules measured it.
    const std::vector<FigureCurve> overlayCurves =
        overlays.curves(setup.settings().backgroundColor, setup.settings().lineColor);
    writeSideBySide(outputs, {setup, measurement, std::nullopt, options.analysis}, system,
                    pdfPrinter,
                    {overlayCurves, options.figureSize.value_or(kDefaultFigureSize),
                     windowSystem ? figures : FigureFilesSource()});

    for (const PendingOutput& output : outputs) {
      if (output.problem) {
        console.message(*output.problem);
        allWritten = false;
        continue;
      }
      output.told.tellTo(host);
      allWritten &= output.written;
      if (output.written && !options.quiet) {
        console.message(displayedName(input) + " -> " + displayedName(output.path));
      }
      if (output.written && output.kind == OutputKind::Analysis) {
        noteAnalysisProblem(console, output.path, measurement.points(), options.analysis);
      }
    }
  }
  return allWritten ? kExitDone : kExitFailed;
}

}  // namespace tarnivex
