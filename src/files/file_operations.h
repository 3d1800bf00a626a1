#pragma once

#include <string>
#include <string_view>

#include "files/file_result.h"
#include "files/file_view.h"
#include "files/measurement_file.h"
#include "files/settings.h"
#include "files/setup_file.h"
#include "model/measurement.h"
#include "platform/system_services.h"
#include "values/axis.h"

namespace tarnivex {

// The file operations of the main window: they move the measurement between
// memory and its files, show what they do in the state field, report every
// refused or failed write or read in a message box, and end with a redraw
// of the plot. Paths are whole paths (the file dialogs give them).

// Writes the points and the header from the settings to the data file at
// path. Afterwards the measurement is saved in that file and titled by it;
// when the write is refused or fails, the title, the file name and both
// flags stay as they were. True when the file was written.
bool saveMeasurement(FileView& view, Measurement& measurement, const std::string& path,
                     const Settings& settings, const SystemServices& system);

// Writes the experiment set-up from the settings to path; neither the file
// name nor the flags of the measurement change.
bool writeSetup(FileView& view, const std::string& path, const Settings& settings,
                const SystemServices& system);

// Writes the measurement as a text table to path; neither the file name nor
// the flags of the measurement change.
bool exportText(FileView& view, const std::string& path, const Measurement& measurement,
                const Settings& settings, const AxisRange& timeAxis, const AxisRange& currentAxis,
                const SystemServices& system, FileSync sync = FileSync::Durable);

// The reading halves of Open: the state field shows what is read while the
// file is read; the caller takes what was read into its owners and then
// calls finishRead. A file that cannot be used is reported by finishRead.
MeasurementLoad readMeasurementFile(FileView& view, const std::string& path);
SetupLoad readSetupFile(FileView& view, const std::string& path);
// The state field emptied, the problem (when there is one) reported and the
// plot redrawn.
void finishRead(FileView& view, const std::string& problem);

}  // namespace tarnivex
