#include "app/program.h"

#include "app/command_handlers.h"
#include "app/measurement_window.h"

namespace tarnivex {

int runProgram(Platform& platform, const DeviceModules& modules, const std::string& startFile) {
  MeasurementWindow window(platform, modules);
  window.setUpWindow();
  window.show();
  if (!startFile.empty()) {
    openNamedFile(window, startFile);
  }
  return platform.run();
}

}  // namespace tarnivex
