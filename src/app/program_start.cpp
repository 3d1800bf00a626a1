#include "app/program_start.h"

#include <cstdio>
#include <utility>

#include "calibration/calibration_file.h"
#include "files/settings_file.h"

namespace tarnivex {

ProgramRecords loadProgramRecords(const SystemServices& system) {
  ProgramRecords records;
  SettingsLoad settings = loadSettings(system);
  records.settings = settings.settings;
  if (!settings.message.empty()) {
    records.problems.push_back(std::move(settings.message));
  }
  CalibrationLoad calibration = loadCalibration(system);
  records.table = calibration.table;
  if (!calibration.message.empty()) {
    records.problems.push_back(std::move(calibration.message));
  }
  return records;
}

std::unique_ptr<BoundModules> bindReportingModules(std::string_view program) {
  std::unique_ptr<BoundModules> modules = BoundModules::bindProgramModules();
  // A module that did not bind makes every run answer "System not ready";
  // here the user learns which library or which ordinal is at fault.
  for (const std::string& line : modules->problems()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 line.c_str());
  }
  return modules;
}

}  // namespace tarnivex
