#pragma once

#include <string>
#include <vector>

#include "platform/file_dialog.h"

namespace tarnivex {

class MeasurementWindow;

// The filters of the Open dialog: 1 data files, 2 experiment set-ups.
const std::vector<FileFilter>& openFilters();
// The filters of the Save as dialog: 1 data files, 2 text tables,
// 3 experiment set-ups.
const std::vector<FileFilter>& saveFilters();

// An empty, untitled measurement: any run stopped, the points gone, the time
// axis starting at "0" again, the title "Tarnivex".
void resetMeasurement(MeasurementWindow& window);

// The File commands. New and Open ask the save question first and stop when
// the user cancels it; from then on the old measurement is gone, also when
// the Open dialog is cancelled. The filter chosen in a dialog, not the
// extension of the name, picks the file operation. Both dialogs remember the
// filter and the directory they closed with, also on Cancel.
void newMeasurement(MeasurementWindow& window);
void openFile(MeasurementWindow& window);
// Open for a file named without the dialog (on the command line): the same
// question, messages and result as Open with that file chosen, the filter
// picked by the name (a set-up file "*.$el", otherwise a measurement), and
// the file's folder current afterwards.
void openNamedFile(MeasurementWindow& window, const std::string& path);
// Saves to the measurement's own data file, or asks for one through Save as
// while the measurement has none.
void saveFile(MeasurementWindow& window);
void saveFileAs(MeasurementWindow& window);

}  // namespace tarnivex
