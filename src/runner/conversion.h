#pragma once

#include <optional>
#include <string>

#include "platform/system_services.h"
#include "runner/command_line.h"
#include "runner/console.h"
#include "runner/run_options.h"

namespace tarnivex {

// Why the outputs of a conversion do not fit its inputs: several data files
// with an output that is not a folder, two inputs that would write the same
// file, or an output (a file named after its input in a folder given) that
// is a data file to convert or another output. Empty when they fit.
std::optional<std::string> conversionUsageProblem(const RunOptions& options);

// Reads each data file as the window program's Open does (over the settings
// of the current directory) and writes the outputs asked for, as its export
// would. A file that cannot be read or written is reported and the others
// go on. Returns the exit status.
// Figures are drawn by what makeFigureFiles makes, with the overlays of
// the options (read first: one that cannot be read stops the conversion).
int convertDataFiles(const RunOptions& options, SystemServices& system, Console& console,
                     const PdfPrinterMaker& makePdfPrinter,
                     const FigureFilesMaker& makeFigureFiles = {});

}  // namespace tarnivex
