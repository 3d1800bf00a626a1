#include "app/measurement_window.h"
#include "app/messages.h"
#include "files/settings_file.h"

namespace tarnivex {

void MeasurementWindow::configWrite() {
  const WriteResult result = writeSettings(settings, platform_.system());
  if (!result.ok()) {
    // The reason names the file and says that the one there is unchanged.
    platform_.messageBox(result.message, kProgramCaption, MessageButtons::Ok,
                         MessageIcon::Exclamation);
  }
  redrawPlot();
}

}  // namespace tarnivex
