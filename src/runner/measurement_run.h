#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "devices/device_modules.h"
#include "platform/startup_problem.h"
#include "platform/system_services.h"
#include "runner/command_line.h"
#include "runner/console.h"
#include "runner/run_options.h"

namespace tarnivex {

// Why the outputs of a run do not fit: one names the set-up file or another
// output. Empty when they fit.
std::optional<std::string> runUsageProblem(const RunOptions& options);

// An unattended run: the settings and the calibration of the current
// directory, the set-up file's values over them, the outputs checked, the
// modules bound and brought up as the window program does, the acquisition
// run until a limit or a stop signal, the hardware given back, and what was
// measured written to every output. Returns the exit status: also
// kExitFailed, after the outputs are written, when a module's fault ended
// the run. bindModules gives the modules once the run is about to start,
// with the instrument file that could not be read if there is one; the
// caller keeps them alive until the function returns. A settings,
// calibration or instrument file, or a configuration file of the
// instrument's modules, that is there but cannot be used stops the run
// before anything is measured: each is named with its reason, then
// "Nothing was measured.", and the status is kExitFailed.
struct BoundInstrument {
  DeviceModules modules;
  std::optional<StartupProblem> instrumentFile;
};
using ModuleBinder = std::function<BoundInstrument()>;

// Said after the files that stop a run before it starts.
inline constexpr std::string_view kNothingMeasuredText = "Nothing was measured.";
// The overlays of a figure are read before the run: one that cannot be
// read is named, and nothing is measured. The figure is drawn on what
// makeFigureFiles makes.
int runMeasurement(const RunOptions& options, SystemServices& system, Console& console,
                   const PdfPrinterMaker& makePdfPrinter, const ModuleBinder& bindModules,
                   const FigureFilesMaker& makeFigureFiles = {});

}  // namespace tarnivex
