#include "engine/dac_setting.h"

#include "calibration/calibrated_values.h"

namespace tarnivex {

namespace {

// The DAC range is chosen with headroom above the potential.
constexpr long double kPotentialHeadroom = 1.1L;

}  // namespace

long double dacRangeVolts(long double volts) { return volts * kPotentialHeadroom; }

DacSetting dacSettingFor(DacModule& dac, const CalibrationTable& calibration, long double volts) {
  DacSetting setting;
  setting.range = dac.dacRangeFor(Real6::of(dacRangeVolts(volts)));
  setting.code = dac.dacCodeFor(Real6::of(calibratedPotential(calibration, setting.range, volts)));
  return setting;
}

}  // namespace tarnivex
