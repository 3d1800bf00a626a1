#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// Control ids of "PARAMETERS": the ten edit fields and the four hardware
// texts, in the order of the dialog's transfer record.
namespace parameters {
inline constexpr int kTimeMin = 101;
inline constexpr int kTimeMax = 102;
inline constexpr int kCurrentMin = 103;
inline constexpr int kCurrentMax = 104;
inline constexpr int kPotential = 105;
inline constexpr int kDamping = 106;
inline constexpr int kPeriod = 107;
inline constexpr int kElectrodes = 108;
inline constexpr int kOffIfPause = 109;
inline constexpr int kStopIfMax = 110;
inline constexpr int kAdcRange = 111;
inline constexpr int kAdcInput = 112;
inline constexpr int kDacRange = 113;
inline constexpr int kKivoRange = 114;
inline constexpr int kFirst = kTimeMin;
inline constexpr int kLastEdit = kStopIfMax;
inline constexpr int kLast = kKivoRange;
inline constexpr int kCount = kLast - kFirst + 1;
}  // namespace parameters

// "PARAMETERS", caption "Measurement parameters": every parameter of a
// measurement in the groups "Axes", "Measurement", "Options", and what the
// modules make of them under "Hardware info".
const DialogTemplate& parametersDialogTemplate();

}  // namespace tarnivex
