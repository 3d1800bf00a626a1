/*
 * Keeps the calibration table in one file in the current directory. Loading and saving build the
 * path with the same helper, so a saved table is found again only while the current directory
 * stays the same.
 */
#include "calibration/calibration_file.h"

#include <utility>

#include "files/file_path.h"
#include "files/stored_record_file.h"

namespace tarnivex {

namespace {

std::string calibrationFilePath(const SystemServices& system) {
  return joinPath(system.currentDirectory(), kCalibrationFileName);
}

}  // namespace

CalibrationLoad loadCalibration(const SystemServices& system) {
  // The last text tells the user which table is in force, so it has to agree with the
  // defaultCalibration() passed as the fallback below.
  const StoredRecordFile file{"calibration file", kCalibrationTableSize, "a calibration table",
                              "The neutral calibration (zero 0, gain 1) is used."};
  StoredRecordLoad<CalibrationTable> load =
      loadStoredRecord(calibrationFilePath(system), file, defaultCalibration(), decodeCalibration);
  return {std::move(load.record), std::move(load.problem)};
}

WriteResult writeCalibration(const CalibrationTable& table, const SystemServices& system,
                             FileSync sync) {
  return saveFileBytes("calibration file", calibrationFilePath(system), encodeCalibration(table),
                       sync);
}

}  // namespace tarnivex
