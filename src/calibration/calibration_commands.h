#pragma once

#include <cstdint>
#include <string>

#include "calibration/calibration_commit.h"
#include "devices/device_modules.h"
#include "platform/platform.h"

namespace tarnivex {

// The hardware claim as a calibration needs it: the window keeps the claim
// and lends it to a calibration while no run holds it.
class HardwareClaim {
 public:
  virtual ~HardwareClaim() = default;
  // Checks and claims the modules; false, after the claim's own message,
  // when they cannot be had (nothing is claimed then).
  virtual bool claimHardware() = 0;
  // Sets the output to 0 V and gives every module back.
  virtual void releaseHardware() = 0;
};

// What a calibration command works with. calibration holds the program's
// table: only the dialog's OK replaces it.
struct CalibrationCommand {
  Platform& platform;
  DeviceModules modules;
  HardwareClaim& hardware;
  CalibrationOwner& calibration;
  std::string startDirectory;
};

// Setup, Potential calibration: claims the hardware, makes the start-up
// directory current (so that a saved "kivo.cal" lands there), runs the
// "CALIBR_POTENTIAL" dialog and gives the hardware back however it closed.
// When the directory cannot be made current the command says so and ends
// before the dialog. False when the hardware could not be claimed (its
// message has been shown); otherwise the caller repaints the plot.
bool calibratePotential(const CalibrationCommand& command);

// Setup, Current calibration: the same for "CALIBR_CURRENT", with the ADC
// started and the input adcInput selected (range value 2.0) before the
// dialog.
bool calibrateCurrent(const CalibrationCommand& command, std::uint8_t adcInput);

}  // namespace tarnivex
