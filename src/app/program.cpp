#include "app/program.h"

#include "app/measurement_window.h"

namespace tarnivex {

int runProgram(Platform& platform, const DeviceModules& modules) {
  MeasurementWindow window(platform, modules);
  window.setUpWindow();
  window.show();
  return platform.run();
}

}  // namespace tarnivex
