#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// The edit fields of the two axis dialogs: the lower and the upper limit.
inline constexpr int kAxisFromEditId = 101;
inline constexpr int kAxisToEditId = 102;

// "TIME_AXIS": the two limits of the time axis with their units.
const DialogTemplate& timeAxisDialogTemplate();
// "CURRENT_AXIS": the two limits of the current axis with their units.
const DialogTemplate& currentAxisDialogTemplate();

}  // namespace tarnivex
