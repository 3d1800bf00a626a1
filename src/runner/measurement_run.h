#pragma once

#include <functional>
#include <optional>
#include <string>

#include "devices/device_modules.h"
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
// the run. bindModules gives the modules once the run is about to start;
// the caller keeps them alive until the function returns.
using ModuleBinder = std::function<DeviceModules()>;
int runMeasurement(const RunOptions& options, SystemServices& system, Console& console,
                   const PdfPrinterMaker& makePdfPrinter, const ModuleBinder& bindModules);

}  // namespace tarnivex
