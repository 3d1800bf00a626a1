#pragma once

#include <string>
#include <string_view>

#include "calibration/calibration_table.h"
#include "files/file_result.h"
#include "platform/system_services.h"

namespace tarnivex {

inline constexpr std::string_view kCalibrationFileName = "kivo.cal";

struct CalibrationLoad {
  CalibrationTable table;
  // Empty when the file was used or was not there; otherwise why it could not
  // be used, naming the file, and that the neutral calibration is in use.
  std::string message;
};

// The table from "kivo.cal" in the current directory (a plain file only), its
// first 384 bytes used as they are. Without the file: the neutral table and
// no message. A file that is there but shorter than the record or
// unreadable: the neutral table and a message.
CalibrationLoad loadCalibration(const SystemServices& system);

// The file side of committing a calibration: writes the whole table to
// "kivo.cal" in the current directory, replacing the old file safely.
WriteResult writeCalibration(const CalibrationTable& table, const SystemServices& system,
                             FileSync sync = FileSync::Durable);

}  // namespace tarnivex
