#pragma once

#include <cstdint>
#include <string>

namespace tarnivex {

class MeasurementWindow;

// The handlers of the command table. Each sequences the owners of the
// window for one command; the work is done in the features.

// File: New and Open ask the save question first and stop when the user
// cancels it; from then on the old measurement is gone, also when the Open
// dialog is cancelled. Save writes to the measurement's own data file, or
// asks for one through Save as while it has none.
void newMeasurement(MeasurementWindow& window);
void openFile(MeasurementWindow& window);
// Open for a file named without the dialog (on the command line): the same
// question, messages and result as Open with that file chosen with the
// filter of its kind, and the file's folder current afterwards.
void openNamedFile(MeasurementWindow& window, const std::string& path);
void saveFile(MeasurementWindow& window);
void saveFileAs(MeasurementWindow& window);
// File, Page setup edits the page layout of the set-up (no repaint); File,
// Print prints the measurement on one page.
void editPageLayout(MeasurementWindow& window);
void printMeasurement(MeasurementWindow& window);
// File, Add overlay: a saved measurement's points drawn behind the curve
// (at most 8), Clear overlays removes them all; neither changes the
// measurement, the set-up or the current folder. The list is kept in the
// workspace file. File, Export figure writes the plot as an SVG, PNG or PDF
// figure of a size in centimetres.
void addOverlay(MeasurementWindow& window);
void clearOverlays(MeasurementWindow& window);
void exportFigure(MeasurementWindow& window);
// File, Config write: the settings to the settings file of the start-up
// directory, the only time they are written.
void configWrite(MeasurementWindow& window);
void exitProgram(MeasurementWindow& window);

// Work: Run asks the save question before a new run; Pause; Stop is the
// same in every state and gives the hardware back. Description.
void run(MeasurementWindow& window);
void pause(MeasurementWindow& window);
void stop(MeasurementWindow& window);
void editDescription(MeasurementWindow& window);
// Work, Analysis: opens the analysis window beside the main window, or
// brings it to the front; a run goes on meanwhile.
void showAnalysis(MeasurementWindow& window);

// Range: the parameter dialogs.
void editPotential(MeasurementWindow& window);
void editDamping(MeasurementWindow& window);
void editPeriod(MeasurementWindow& window);

// Range: the axis dialogs, then a redraw; Y axis also has the acquisition
// choose the potentiostat's current range for the axis, after Cancel too.
void editXAxis(MeasurementWindow& window);
void editYAxis(MeasurementWindow& window);

// Options: the electrode configuration and the two run options change only
// the set-up and their check marks; a run picks them up at its next tick
// (electrodes) or at the next Pause.
void selectTwoElectrodes(MeasurementWindow& window);
void selectThreeElectrodes(MeasurementWindow& window);
void selectFourElectrodes(MeasurementWindow& window);
void toggleElectrodeOffIfPause(MeasurementWindow& window);
void toggleStopIfMaxTime(MeasurementWindow& window);
// The same changes to a given value (the menu commands and the overview).
void selectElectrodes(MeasurementWindow& window, std::uint8_t count);
void setElectrodeOffIfPause(MeasurementWindow& window, bool on);
void setStopIfMaxTime(MeasurementWindow& window, bool on);

// Work, Measurement (button M): every parameter at once, applied on OK and
// the plot redrawn; Setup, ADC module: the input of the current signal;
// Help, Module info: the modules' names and states, then the plot redrawn.
void showParameters(MeasurementWindow& window);
void selectAdcInput(MeasurementWindow& window);
void showModuleInfo(MeasurementWindow& window);

// Setup: Line color and Background color, the colour dialog; a colour
// chosen repaints the whole client area (a run's next segments already in
// the new line colour).
void chooseLineColor(MeasurementWindow& window);
void chooseBackgroundColor(MeasurementWindow& window);

// Setup, Potential and Current calibration (calibration/): each borrows the
// acquisition's hardware claim for its dialog while no run holds it, gives it
// back however the dialog closed, then repaints the plot.
void potentialCalibration(MeasurementWindow& window);
void currentCalibration(MeasurementWindow& window);

// Help.
void helpIndex(MeasurementWindow& window);
void about(MeasurementWindow& window);

// At start: every run journal left by a program that ended before its
// measurement was saved is offered back, oldest first. Yes makes it the
// measurement in memory (untitled, unsaved, drawn); No keeps the journal
// aside as ".kept". One that cannot be read is reported and kept aside.
void recoverJournals(MeasurementWindow& window);

// An empty, untitled measurement: any run stopped, the points gone, the time
// axis starting at "0" again, the title "Tarnivex".
void resetMeasurement(MeasurementWindow& window);

}  // namespace tarnivex
