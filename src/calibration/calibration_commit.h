#pragma once

#include <string_view>

#include "calibration/calibration_table.h"
#include "devices/device_modules.h"
#include "platform/dialog_logic.h"
#include "platform/platform.h"

namespace tarnivex {

inline constexpr std::string_view kSaveCalibrationQuestion = "Save the calibration file KIVO.CAL?";

// The one holder of the program's calibration table, as the calibration
// dialogs see it: they copy it when they open and hand a copy back on OK.
class CalibrationOwner {
 public:
  virtual ~CalibrationOwner() = default;
  virtual const CalibrationTable& calibration() const = 0;
  virtual void setCalibration(const CalibrationTable& table) = 0;
};

// The OK of a calibration dialog. Asks whether to save (Yes/No, the dialog's
// caption); Yes writes the working copy to "kivo.cal" in the current
// directory, replacing any old file safely, after checking the disk has room
// for it. On Yes and No the working copy is handed to the owner and the dialog
// ends with OK; true then. When the file cannot be written the message names
// it and why, and nothing is taken over: the dialog stays open with its
// working copy (false), so the user may try again or answer No.
bool commitCalibration(Platform& platform, DialogControls& dialog, const CalibrationTable& working,
                       CalibrationOwner& owner, std::string_view caption);

// After a calibration step: a fault a module reports (a lost cable, an
// answer that did not come) is shown in a message box with the dialog's
// caption, and true tells the step not to take what it measured.
bool refusedForDeviceFault(Platform& platform, const DeviceModules& modules,
                           std::string_view caption);

}  // namespace tarnivex
