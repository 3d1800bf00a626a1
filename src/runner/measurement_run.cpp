#include "runner/measurement_run.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devices/instrument_binding.h"
#include "engine/acquisition.h"
#include "engine/measurement_session.h"
#include "engine/measurement_setup.h"
#include "engine/program_records.h"
#include "engine/run_timing.h"
#include "files/setup_file.h"
#include "journal/measurement_journal.h"
#include "model/measurement.h"
#include "printing/pdf_file.h"
#include "runner/command_line.h"
#include "runner/headless_host.h"
#include "runner/output_paths.h"
#include "runner/overlay_files.h"
#include "runner/run_progress.h"
#include "runner/stop_signals.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

using Clock = HeadlessHost::Clock;

// Off a terminal, a progress line at most this often.
constexpr auto kPlainProgressInterval = std::chrono::seconds(5);

long double secondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<long double>(to - from).count();
}

// The outputs a run writes, each with its kind for messages.
std::vector<std::pair<std::string_view, std::string>> outputsOf(const RunOptions& options) {
  std::vector<std::pair<std::string_view, std::string>> outputs;
  for (const OutputOption& output : outputOptions()) {
    if (!(options.*output.path).empty()) outputs.emplace_back(output.kind, options.*output.path);
  }
  return outputs;
}

// The run: its session, with the console as its view, and its limits.
class UnattendedRun {
 public:
  // As in the window program, the points of the run are journalled in the
  // start-up folder until they are saved: a runner that is killed or loses
  // its power leaves them for the program to offer back.
  UnattendedRun(const RunOptions& options, SystemServices& system, Console& console,
                const DeviceModules& modules, MeasurementSetup setup,
                const CalibrationTable& calibration)
      : options_(options),
        console_(console),
        host_(console),
        session_(modules, system, host_, std::move(setup), calibration, system.currentDirectory()),
        setup_(session_.setup()),
        measurement_(session_.measurement()),
        journal_(session_.journal()),
        acquisition_(session_.acquisition()) {}

  // False when the bring-up was refused (its message shown).
  bool measure(const StopSignals& signals);
  // Every output written; false when one could not be (its message shown).
  bool write(const PdfPrinterMaker& makePdfPrinter, const FigureFilesMaker& makeFigureFiles,
             const OverlayFiles& overlays);
  bool stoppedBySignal() const { return stoppedBySignal_; }
  // The run reached the end of the time axis with "Stop if max time" on.
  bool stoppedAtTimeAxisEnd() const { return stoppedAtTimeAxisEnd_; }
  // The time axis' upper limit in the axis' unit, without trailing zeros:
  // "100 s", "2.5 min".
  std::string timeAxisEndText() const {
    std::string number = axisValueText(setup_.timeAxis().to, setup_.timeAxis());
    if (number.find('.') != std::string::npos) {
      number.erase(number.find_last_not_of('0') + 1);
      if (number.back() == '.') number.pop_back();
    }
    return number + " " + setup_.timeAxis().unitText;
  }
  bool stoppedByFault() const { return acquisition_.stoppedByFault(); }

 private:
  void showProgress(bool force);
  void reportJournalAfterFailedSave();
  std::optional<long double> remainingSeconds(Clock::time_point now) const;

  const RunOptions& options_;
  Console& console_;
  HeadlessHost host_;
  MeasurementSession session_;
  const MeasurementSetup& setup_;
  const Measurement& measurement_;
  MeasurementJournal& journal_;
  Acquisition& acquisition_;
  Clock::time_point started_;
  std::optional<Clock::time_point> lastProgress_;
  bool stoppedBySignal_ = false;
  bool stoppedAtTimeAxisEnd_ = false;
};

std::optional<long double> UnattendedRun::remainingSeconds(Clock::time_point now) const {
  const long double period = setup_.settings().period.toLongDouble();
  const std::size_t points = measurement_.points().size();
  const std::size_t pointLimit = std::min(options_.points.value_or(kPointLimit), kPointLimit);
  std::optional<long double> remaining;
  const auto atMost = [&remaining](long double seconds) {
    remaining = remaining ? std::min(*remaining, seconds) : seconds;
  };
  if (period > 0) atMost(static_cast<long double>(pointLimit - points) * period);
  if (options_.seconds) atMost(*options_.seconds - secondsBetween(started_, now));
  if (setup_.settings().stopIfMaxTime) {
    atMost(setup_.timeAxis().to - acquisition_.sampleTime().toLongDouble());
  }
  if (remaining && *remaining < 0) remaining = 0;
  return remaining;
}

void UnattendedRun::showProgress(bool force) {
  if (console_.quiet()) return;
  const Clock::time_point now = Clock::now();
  if (!force && !console_.terminal() && lastProgress_ &&
      now - *lastProgress_ < kPlainProgressInterval) {
    return;
  }
  lastProgress_ = now;
  ProgressFigures figures;
  figures.points = measurement_.points().size();
  figures.timeText = acquisition_.sampleTimeText();
  figures.currentText = acquisition_.sampleCurrentText();
  figures.elapsedSeconds = secondsBetween(started_, now);
  figures.remainingSeconds = remainingSeconds(now);
  console_.progress(progressLine(figures));
}

bool UnattendedRun::measure(const StopSignals& signals) {
  acquisition_.run();
  if (acquisition_.state() != RunState::Measuring) {
    return false;
  }
  started_ = Clock::now();
  std::optional<Clock::time_point> deadline;
  if (options_.seconds) {
    deadline = started_ + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<long double>(*options_.seconds));
  }
  showProgress(true);
  while (acquisition_.state() != RunState::Stopped) {
    switch (host_.wait(deadline, signals.fd())) {
      case HeadlessHost::Wake::Tick:
        acquisition_.tick();
        stoppedAtTimeAxisEnd_ = acquisition_.state() == RunState::Stopped &&
                                !acquisition_.stoppedByFault() && setup_.settings().stopIfMaxTime &&
                                acquisition_.sampleTime().toLongDouble() >= setup_.timeAxis().to;
        if (options_.points && measurement_.points().size() >= *options_.points) {
          acquisition_.stop();
        }
        showProgress(false);
        break;
      case HeadlessHost::Wake::Deadline:
        acquisition_.stop();
        break;
      case HeadlessHost::Wake::Signal:
        stoppedBySignal_ = true;
        acquisition_.stop();
        break;
    }
  }
  showProgress(true);
  console_.endLine();
  return true;
}

// Where the points of a run whose data file could not be written are: the
// journal gets one more try at what it is missing, and then says how many
// it holds.
void UnattendedRun::reportJournalAfterFailedSave() {
  const std::size_t measured = measurement_.points().size();
  journal_.flush();
  if (measured == 0) {
    journal_.giveUp();
    return;
  }
  const std::string all = measured == 1 ? "the 1 point" : std::to_string(measured) + " points";
  const std::string none =
      measured == 1 ? "The point could not be written" : "None of the " + all + " could be written";
  if (!journal_.active()) {
    console_.message(none + ": the run has no journal.");
    return;
  }
  const std::size_t kept = journal_.pointsInFile();
  if (kept == 0) {
    console_.message(none + " to the run journal either.");
    // Nothing in it to offer back.
    journal_.giveUp();
    return;
  }
  const std::string journal = "The run journal " + quotedFileName(journal_.path());
  if (journal_.holdsAll() && kept == measured) {
    console_.message(journal + " holds " + (measured == 1 ? all : "all " + all) +
                     "; tarnivex started in its folder offers them back.");
  } else {
    console_.message(journal + " holds only " + std::to_string(kept) + " of the " + all +
                     "; tarnivex started in its folder offers them back.");
  }
  // Left on disk and unheld once the runner ends.
  journal_.release();
}

bool UnattendedRun::write(const PdfPrinterMaker& makePdfPrinter,
                          const FigureFilesMaker& makeFigureFiles, const OverlayFiles& overlays) {
  bool written = true;
  if (!session_.save(host_, options_.dataFile)) {
    written = false;
    console_.message("The measurement file " + quotedFileName(options_.dataFile) +
                     " could not be written.");
    reportJournalAfterFailedSave();
  }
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
  const std::vector<FigureCurve> overlayCurves =
      overlays.curves(setup_.settings().backgroundColor, setup_.settings().lineColor);
  const FigureRequest figure{overlayCurves, options_.figureSize.value_or(kDefaultFigureSize),
                             makeFigureFiles ? figures : FigureFilesSource()};
  for (const OutputOption& output : outputOptions()) {
    const std::string& path = options_.*output.path;
    if (!output.output || path.empty()) continue;
    // The PDF is the page File, Print makes after the save and the figure's
    // legend names the measurement by its data file.
    written &= session_.writeOutput(*output.output, path, host_, pdfPrinter, figure);
  }
  return written;
}

}  // namespace

std::optional<std::string> runUsageProblem(const RunOptions& options) {
  if (!options.figureFile.empty()) {
    if (std::optional<std::string> problem = figureTargetProblem(options.figureFile, false)) {
      return problem;
    }
  }
  std::vector<NamedFile> inputs;
  if (!options.setupFile.empty()) inputs.push_back({"the set-up file", options.setupFile});
  for (const std::string& overlay : options.overlayFiles) {
    inputs.push_back({"the overlay", overlay});
  }
  std::vector<NamedFile> outputs;
  for (const OutputOption& output : outputOptions()) {
    const std::string& path = options.*output.path;
    if (!path.empty()) outputs.push_back({std::string(output.option), path});
  }
  return outputClash(inputs, outputs);
}

int runMeasurement(const RunOptions& options, SystemServices& system, Console& console,
                   const PdfPrinterMaker& makePdfPrinter, const ModuleBinder& bindModules,
                   const FigureFilesMaker& makeFigureFiles) {
  ProgramRecords records = loadProgramRecords(system);
  // Without a person to read a warning, a run does not go on with default
  // settings, a neutral calibration or another instrument in place of files
  // that are there.
  const auto refuse = [&console](const std::vector<StartupProblem>& problems) {
    for (const StartupProblem& problem : problems) console.message(problem.problem);
    console.message(kNothingMeasuredText);
    return kExitFailed;
  };
  if (!records.problems.empty()) return refuse(records.problems);
  MeasurementSetup setup(records.settings);
  if (!options.setupFile.empty()) {
    // Checked in full: no one sees the values before the run uses them.
    const SetupLoad loaded = loadSetupFileToRun(options.setupFile);
    if (!loaded.ok()) {
      console.message(loaded.message);
      console.message("Nothing was measured.");
      return kExitFailed;
    }
    setup.applySetup(*loaded.setup);
  }
  bool writable = true;
  for (const auto& [kind, path] : outputsOf(options)) {
    if (std::optional<std::string> problem = outputProblem(kind, path)) {
      console.message(*problem);
      writable = false;
    }
  }
  if (!writable) {
    console.message("Nothing was measured.");
    return kExitFailed;
  }
  OverlayFiles overlays;
  if (std::optional<std::string> problem = overlays.load(options.overlayFiles)) {
    console.message(*problem);
    console.message(kNothingMeasuredText);
    return kExitFailed;
  }

  const StopSignals signals;
  if (!signals.ok()) {
    console.message("Cannot watch for SIGINT and SIGTERM; nothing was run");
    return kExitFailed;
  }
  const BoundInstrument instrument = bindModules();
  const DeviceModules& modules = instrument.modules;
  std::vector<StartupProblem> instrumentProblems;
  if (instrument.instrumentFile) instrumentProblems.push_back(*instrument.instrumentFile);
  if (std::optional<StartupProblem> problem = moduleConfigProblem(modules)) {
    instrumentProblems.push_back(std::move(*problem));
  }
  if (!instrumentProblems.empty()) return refuse(instrumentProblems);
  UnattendedRun run(options, system, console, modules, std::move(setup), records.table);
  if (!run.measure(signals)) return kExitFailed;
  if (run.stoppedBySignal()) console.message("stopped by a signal; writing what was measured");
  if (run.stoppedAtTimeAxisEnd() && !console.quiet()) {
    console.message("stopped at the end of the time axis, " + run.timeAxisEndText());
  }
  const bool written = run.write(makePdfPrinter, makeFigureFiles, overlays);
  // The fault was shown when it ended the run; the status tells a script
  // that the measurement is not complete.
  return written && !run.stoppedByFault() ? kExitDone : kExitFailed;
}

}  // namespace tarnivex
