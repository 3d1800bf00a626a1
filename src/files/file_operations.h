#pragma once

#include <string>

namespace tarnivex {

class MeasurementWindow;

// The file operations of the main window: they move the measurement between
// the window's state and its files, show what they do in the state field,
// report every refused or failed write or read in a message box, and end
// with a redraw of the plot. Paths are whole paths (the file dialogs give
// them); the window's fileName holds the path of the measurement's own data
// file.

// Writes the points and the header from the settings to the data file
// window.fileName. Afterwards the measurement is titled and saved; when the
// write is refused or fails, the title and both flags stay as they were.
// True when the file was written.
bool saveMeasurement(MeasurementWindow& window);

// Reads the data file window.fileName. A file that is accepted stops any run
// and replaces the points and the header's settings; the measurement is then
// titled and saved. A rejected file changes nothing but the message it
// shows. True when the file was loaded.
bool loadMeasurement(MeasurementWindow& window);

// Writes the experiment set-up from the settings to path; neither the file
// name nor the flags of the measurement change.
bool writeSetup(MeasurementWindow& window, const std::string& path);

// Reads an experiment set-up file into the settings and parses the axes and
// the potential again; a file that cannot be used leaves the settings
// unchanged.
bool readSetup(MeasurementWindow& window, const std::string& path);

// Writes the measurement as a text table to path; neither the file name nor
// the flags of the measurement change.
bool exportText(MeasurementWindow& window, const std::string& path);

// The window title of a measurement file: "Tarnivex - [" name "]", the name
// without its directory.
std::string measurementTitle(const std::string& path);

}  // namespace tarnivex
