#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// "ADC_INPUT": the drop-down list of the ADC module's inputs.
inline constexpr int kAdcInputListId = 101;
const DialogTemplate& adcInputDialogTemplate();

// "DEVICE_TEST_0", caption "Test of modules used": a row per module with its
// name field and its state field, ADC (101, 102), DAC (103, 104), KIVO (105,
// 106) and timer (107, 108).
namespace moduletest {
inline constexpr int kAdcName = 101;
inline constexpr int kAdcState = 102;
inline constexpr int kDacName = 103;
inline constexpr int kDacState = 104;
inline constexpr int kKivoName = 105;
inline constexpr int kKivoState = 106;
inline constexpr int kTimerName = 107;
inline constexpr int kTimerState = 108;
}  // namespace moduletest
const DialogTemplate& moduleTestDialogTemplate();

}  // namespace tarnivex
