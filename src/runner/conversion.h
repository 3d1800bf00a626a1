#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system_services.h"
#include "runner/command_line.h"
#include "runner/console.h"
#include "runner/run_options.h"
#include "runner/window_system_makers.h"

namespace tarnivex {

// Why the outputs of a conversion do not fit its inputs: several data files
// with an output that is not a folder, two inputs that would write the same
// file, or an output (a file named after its input in a folder given) that
// is a data file to convert or another output. Empty when they fit.
std::optional<std::string> conversionUsageProblem(const RunOptions& options);

// Reads each data file as the window program's Open does (over the settings
// of the current directory) and writes the outputs asked for, as its export
// would. A file that cannot be read or written is reported and the others
// go on. The outputs that need the window system are made by windowSystem's
// makers, which the caller loaded when one was asked for. Figures show the
// overlays of the options (read first: one that cannot be read stops the
// conversion). Returns the exit status.
int convertDataFiles(const RunOptions& options, SystemServices& system, Console& console,
                     const WindowSystemMakers* windowSystem);

// Said after what stops a conversion before it starts.
inline constexpr std::string_view kNothingConvertedText = "Nothing was converted.";

}  // namespace tarnivex
