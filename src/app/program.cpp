/*
 * Builds the measurement window on this stack frame and hands it the startup problems before it is
 * set up and shown, so the window outlives the message loop that runs until the return.
 */
#include "app/program.h"

#include "app/command_handlers.h"
#include "app/measurement_window.h"

namespace tarnivex {

int runProgram(Platform& platform, const DeviceModules& modules, const std::string& startFile,
               const std::vector<StartupProblem>& startupProblems,
               const FigureFilesSource& figureFiles) {
  MeasurementWindow window(platform, modules);
  window.setFigureFiles(figureFiles);
  for (const StartupProblem& problem : startupProblems) window.addStartupProblem(problem);
  window.setUpWindow();
  window.show();
  if (!startFile.empty()) {
    openNamedFile(window, startFile);
  }
  return platform.run();
}

}  // namespace tarnivex
