#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calibration/calibration_table.h"
#include "files/file_result.h"
#include "platform/startup_problem.h"
#include "platform/system_services.h"

namespace tarnivex {

inline constexpr std::string_view kCalibrationFileName = "kivo.cal";

struct CalibrationLoad {
  CalibrationTable table;
  // Set when something of that name is there but could not be used: which
  // file and why, and that the neutral calibration is in use.
  std::optional<StartupProblem> problem;
};

// The table from "kivo.cal" in the current directory, its first 384 bytes
// used as they are. Without anything of that name: the neutral table and no
// problem. Anything else that is not a readable plain file of a whole table
// (too short, unreadable, a folder, a named pipe, a device, a symbolic link
// that leads nowhere, as a calibration on a share that is not mounted): the
// neutral table and the problem.
CalibrationLoad loadCalibration(const SystemServices& system);

// The file side of committing a calibration: writes the whole table to
// "kivo.cal" in the current directory, replacing the old file safely.
WriteResult writeCalibration(const CalibrationTable& table, const SystemServices& system,
                             FileSync sync = FileSync::Durable);

}  // namespace tarnivex
