#pragma once

#include <cstdint>

#include "calibration/calibration_table.h"
#include "devices/device_modules.h"

namespace tarnivex {

// The DAC output for a potential: the range chosen with headroom above the
// potential, and the code of the calibrated potential in that range.
struct DacSetting {
  std::uint8_t range = 0;
  std::uint16_t code = 0;
  friend bool operator==(const DacSetting&, const DacSetting&) = default;
};

// The range is DacRangeFor(volts x 1.1); the code is DacCodeFor of the
// potential corrected by the calibration of that range. Asks the module
// only; selects and outputs nothing.
DacSetting dacSettingFor(DacModule& dac, const CalibrationTable& calibration, long double volts);

// The voltage a DAC range is chosen for: the potential with headroom, volts
// x 1.1.
long double dacRangeVolts(long double volts);

}  // namespace tarnivex
