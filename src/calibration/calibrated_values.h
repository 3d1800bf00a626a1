#pragma once

#include <cstdint>

#include "calibration/calibration_table.h"

namespace tarnivex {

// The corrections of the calibration table applied to the potential written
// to the DAC and to the current read through the KIVO module. A range number
// the table has no entry for (8 and above) is used uncorrected: zero 0,
// gain 1.

// (potential - potentialZero[dacRange]) x potentialGain[dacRange], volts.
long double calibratedPotential(const CalibrationTable& table, std::uint8_t dacRange,
                                long double potential);

// ((volts - currentZero[zeroRange]) x scale) x currentGain[gainRange],
// amperes; the two ranges are the active range as read before and after the
// range's scale.
long double calibratedCurrent(const CalibrationTable& table, long double volts,
                              std::uint8_t zeroRange, long double scale, std::uint8_t gainRange);

}  // namespace tarnivex
