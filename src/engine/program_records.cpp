/*
 * Loads the settings first and the calibration second, takes over the values of each whether or
 * not it reports a problem, and lists the problems in that same order.
 */
#include "engine/program_records.h"

#include <utility>

#include "calibration/calibration_file.h"
#include "files/settings_file.h"

namespace tarnivex {

ProgramRecords loadProgramRecords(const SystemServices& system) {
  ProgramRecords records;
  SettingsLoad settings = loadSettings(system);
  records.settings = settings.settings;
  if (settings.problem) records.problems.push_back(std::move(*settings.problem));
  CalibrationLoad calibration = loadCalibration(system);
  records.table = calibration.table;
  if (calibration.problem) records.problems.push_back(std::move(*calibration.problem));
  return records;
}

}  // namespace tarnivex
