#pragma once

#include <string>
#include <vector>

#include "devices/device_modules.h"
#include "engine/measurement_outputs.h"
#include "platform/platform.h"
#include "platform/startup_problem.h"

namespace tarnivex {

// The program: builds the main window, sets it up, shows it with its keys
// (saying which files it could not use at its start, `startupProblems`
// among them), opens `startFile` when one is named (its bytes as the system
// gave them), and runs the message loop until the window is destroyed.
// `figureFiles` draws the figures File, Export figure writes. Returns the
// exit code.
int runProgram(Platform& platform, const DeviceModules& modules, const std::string& startFile = {},
               const std::vector<StartupProblem>& startupProblems = {},
               const FigureFilesSource& figureFiles = {});

}  // namespace tarnivex
