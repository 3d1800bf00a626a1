#include "calibration/calibration_file.h"

#include "files/file_path.h"
#include "platform/file_read.h"

namespace tarnivex {

namespace {

std::string calibrationFilePath(const SystemServices& system) {
  return joinPath(system.currentDirectory(), kCalibrationFileName);
}

}  // namespace

CalibrationLoad loadCalibration(const SystemServices& system) {
  const std::string path = calibrationFilePath(system);
  auto unusable = [&](const std::string& why) {
    return CalibrationLoad{defaultCalibration(),
                           StartupProblem{"The calibration file " + quotedFileName(path) +
                                              " cannot be used: " + why + ".",
                                          "The neutral calibration (zero 0, gain 1) is used."}};
  };
  const FileReadResult file = readFileStart(path, kCalibrationTableSize);
  if (file.absent) return {defaultCalibration(), std::nullopt};
  if (!file.ok) return unusable(file.reason);
  const std::optional<CalibrationTable> table = decodeCalibration(file.bytes);
  if (!table) {
    return unusable(
        tooShortReason(file.bytes.size(), kCalibrationTableSize, "a calibration table"));
  }
  return {*table, std::nullopt};
}

WriteResult writeCalibration(const CalibrationTable& table, const SystemServices& system,
                             FileSync sync) {
  return saveFileBytes("calibration file", calibrationFilePath(system), encodeCalibration(table),
                       sync);
}

}  // namespace tarnivex
