#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calibration/calibration_commit.h"
#include "devices/device_modules.h"
#include "platform/dialog_logic.h"
#include "platform/platform.h"
#include "values/real6.h"

namespace tarnivex {

inline constexpr std::string_view kPotentialCalibrationCaption = "Potential calibration";

// The logic of "CALIBR_POTENTIAL": the zero and gain of each DAC output range
// against an external meter. The dialog puts a calibration point out (0 mV
// in the zero step, 80 % of the range's full scale in the gain step), the
// user types what the meter shows, and Execute corrects the selected range
// of a working copy of the table and puts the point out again. OK commits the
// copy (commitCalibration), Cancel drops it.
//
// The list holds the ranges whose full scale is below the potentiostat's
// limit, and only those the table has an entry for (0..7); a list position
// stands for the range listed there.
class PotentialCalibrationDialog final : public DialogLogic {
 public:
  PotentialCalibrationDialog(Platform& platform, const DeviceModules& modules,
                             CalibrationOwner& calibration);

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const CalibrationTable& workingTable() const { return workingTable_; }
  std::uint8_t selectedRange() const { return selectedRange_; }
  bool zeroStep() const { return zeroStep_; }

 private:
  void takeFields(const DialogControls& controls);
  void showFields(DialogControls& controls);
  // The point text of the current step for the selected range, in mV.
  std::string pointText();
  // Shows the point text in Real potential and puts the point out.
  void putPointOut(DialogControls& controls, const std::string& point);
  void execute(DialogControls& controls);

  Platform& platform_;
  DeviceModules modules_;
  CalibrationOwner& calibrationRef_;
  Real6 calibrationPoint_;  // volts
  CalibrationTable workingTable_;
  bool zeroStep_ = true;
  std::uint8_t selectedRange_ = 0;
  std::vector<std::uint8_t> listedRanges_;
};

}  // namespace tarnivex
