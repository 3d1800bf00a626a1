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

inline constexpr std::string_view kCurrentCalibrationCaption = "Current calibration";

// The suggested reference resistor of a current range of that scale
// (amperes per volt): 1 / scale ohms with the unit " ohm", " k", " M" or
// " G" and 2, 1 or no decimals ("10.0 k" for 0.0001); empty for a scale of 0.
std::string suggestedResistorText(long double scale);

// The logic of "CALIBR_CURRENT": the zero and gain of each KIVO current
// range. Execute measures the range's signal at 0 V (the zero) and, in the
// full calibration, at 1 V across a reference resistor in place of the cell
// (the gain), each as the mean of 2000 readings after a settling wait on the
// system's millisecond clock; the user interface does not respond meanwhile.
// The test voltages go out through the potential calibration of the working
// copy. OK commits the copy (commitCalibration), Cancel drops it.
//
// The list holds the module's ranges that the table has an entry for (0..7);
// a list position stands for the range listed there.
class CurrentCalibrationDialog final : public DialogLogic {
 public:
  CurrentCalibrationDialog(Platform& platform, const DeviceModules& modules,
                           CalibrationOwner& calibration);

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const CalibrationTable& workingTable() const { return workingTable_; }
  std::uint8_t selectedRange() const { return selectedRange_; }
  bool fullCalibration() const { return fullCalibration_; }

 private:
  void takeFields(const DialogControls& controls);
  void showFields(DialogControls& controls);
  void execute(DialogControls& controls);
  // A refusal of the resistor or of the measured signal.
  void refuse(std::string_view text);
  // Puts out the potential through the DAC range chosen for rangeValue.
  void putOut(long double rangeValue, long double volts);
  void settle(std::int64_t milliseconds);
  long double averagedReading();

  Platform& platform_;
  DeviceModules modules_;
  CalibrationOwner& calibrationRef_;
  CalibrationTable workingTable_;
  Real6 referenceResistance_;  // ohms
  bool fullCalibration_ = false;
  std::uint8_t selectedRange_ = 0;
  std::vector<std::uint8_t> listedRanges_;
};

}  // namespace tarnivex
