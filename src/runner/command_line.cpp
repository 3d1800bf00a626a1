#include "runner/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "devices/instrument_binding.h"
#include "files/file_result.h"
#include "platform/posix_system_services.h"
#include "runner/console.h"
#include "runner/conversion.h"
#include "runner/measurement_run.h"
#include "runner/output_paths.h"
#include "runner/run_options.h"

namespace tarnivex {

namespace {

// Every path of the command line as the shell meant it, against the folder
// the runner was started in, before --directory moves there.
void makePathsAbsolute(RunOptions& options, const std::string& base) {
  for (std::string* path : {&options.directory, &options.setupFile}) {
    *path = absolutePath(*path, base);
  }
  for (const OutputOption& output : outputOptions()) {
    options.*output.path = absolutePath(options.*output.path, base);
  }
  for (std::string& input : options.inputs) input = absolutePath(input, base);
  for (std::string& overlay : options.overlayFiles) overlay = absolutePath(overlay, base);
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::string_view version,
                   const PdfPrinterMaker& makePdfPrinter, const FigureFilesMaker& makeFigureFiles) {
  const RunOptionsParse parsed = parseRunOptions(arguments);
  if (!parsed.options) {
    Console console(stderr, false, true);
    console.message(parsed.problem);
    console.message("try tarnivex-run --help");
    return kExitUsage;
  }
  RunOptions options = *parsed.options;
  if (options.mode == RunOptions::Mode::Help) {
    std::fputs(runUsage().c_str(), stdout);
    return kExitDone;
  }
  if (options.mode == RunOptions::Mode::Version) {
    std::printf("tarnivex-run (Tarnivex) %.*s\n", static_cast<int>(version.size()), version.data());
    return kExitDone;
  }
  Console console(stderr, ::isatty(STDERR_FILENO) == 1, options.quiet);
  if (!options.pdfFile.empty() && !makePdfPrinter) {
    console.message("--pdf: this build of tarnivex-run has no printing");
    return kExitUsage;
  }
  if (!options.figureFile.empty() && !makeFigureFiles) {
    console.message("--figure: this build of tarnivex-run draws no figures");
    return kExitUsage;
  }

  PosixSystemServices started;
  makePathsAbsolute(options, started.currentDirectory());
  // Outputs that would destroy an input or each other are bad usage.
  if (std::optional<std::string> problem = options.mode == RunOptions::Mode::Convert
                                               ? conversionUsageProblem(options)
                                               : runUsageProblem(options)) {
    console.message(*problem);
    return kExitUsage;
  }
  // The folder of the settings and the calibration is the run's current
  // directory, as the window program's is the one it starts in; the
  // simulated instrument reads its configuration there too.
  if (!options.directory.empty() && !started.setCurrentDirectory(options.directory)) {
    console.message("Cannot use the folder " + quotedFileName(options.directory) + ": " +
                    std::strerror(errno));
    return kExitFailed;
  }
  PosixSystemServices system;
  if (options.mode == RunOptions::Mode::Convert) {
    return convertDataFiles(options, system, console, makePdfPrinter, makeFigureFiles);
  }
  InstrumentModules bound;
  return runMeasurement(
      options, system, console, makePdfPrinter,
      [&bound] {
        bound = bindReportingModules("tarnivex-run");
        return BoundInstrument{bound.bound->modules(), bound.instrumentFile};
      },
      makeFigureFiles);
}

}  // namespace tarnivex
