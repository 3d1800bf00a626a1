#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// Control ids of "CALIBR_POTENTIAL".
namespace potential_calibration {
inline constexpr int kZeroStep = 101;       // radio "Zero"
inline constexpr int kGainStep = 102;       // radio "Range"
inline constexpr int kRealPotential = 103;  // measured potential, millivolts
inline constexpr int kRangeList = 104;      // DAC output ranges
inline constexpr int kNote = 105;           // emptied at set-up
inline constexpr int kTitle = 106;
inline constexpr int kZero = 107;
inline constexpr int kGain = 108;
inline constexpr int kExecute = 110;
inline constexpr int kHelp = 111;
}  // namespace potential_calibration

// Control ids of "CALIBR_CURRENT".
namespace current_calibration {
inline constexpr int kZeroOnly = 101;   // radio "Only zeroing"
inline constexpr int kFull = 102;       // radio "Full calibration"
inline constexpr int kResistor = 103;   // reference resistor with its unit
inline constexpr int kRangeList = 104;  // KIVO current ranges
inline constexpr int kTitle = 105;
inline constexpr int kZero = 106;
inline constexpr int kGain = 107;
inline constexpr int kExecute = 110;
inline constexpr int kHelp = 111;
}  // namespace current_calibration

// "CALIBR_POTENTIAL": zero and gain of the DAC output ranges against a meter.
const DialogTemplate& potentialCalibrationTemplate();
// "CALIBR_CURRENT": zero and gain of the KIVO current ranges against a
// reference resistor.
const DialogTemplate& currentCalibrationTemplate();

}  // namespace tarnivex
