#pragma once

#include <string>
#include <vector>

#include "calibration/calibration_table.h"
#include "files/settings.h"
#include "platform/startup_problem.h"
#include "platform/system_services.h"

namespace tarnivex {

// What a program of the instrument loads from its folder before it does
// anything: the settings ("tarnivex.ini") and the calibration ("kivo.cal")
// of the current directory. Both the window program and the command-line
// runner start from these.
struct ProgramRecords {
  Settings settings;
  CalibrationTable table;
  // Each settings or calibration file that was there but could not be used
  // (its defaults are in use); empty when both were used or not there.
  std::vector<StartupProblem> problems;
};
ProgramRecords loadProgramRecords(const SystemServices& system);

}  // namespace tarnivex
