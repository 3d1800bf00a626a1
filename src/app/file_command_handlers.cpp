// The window's handlers of the File commands and of the description; the
// work is done in files/.
#include "app/measurement_window.h"
#include "files/description_dialog.h"
#include "files/file_commands.h"

namespace tarnivex {

void MeasurementWindow::newMeasurement() { tarnivex::newMeasurement(*this); }
void MeasurementWindow::openFile() { tarnivex::openFile(*this); }
void MeasurementWindow::saveFile() { tarnivex::saveFile(*this); }
void MeasurementWindow::saveFileAs() { tarnivex::saveFileAs(*this); }
void MeasurementWindow::openStartFile(const std::string& path) {
  tarnivex::openNamedFile(*this, path);
}
void MeasurementWindow::editDescription() { tarnivex::editDescription(*this); }

}  // namespace tarnivex
