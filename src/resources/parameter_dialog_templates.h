#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// The edit field of the three measurement parameter dialogs.
inline constexpr int kParameterEditId = 101;

// "POTENTIAL": the electrode potential with its unit.
const DialogTemplate& potentialDialogTemplate();
// "DAMPING": the damping in percent.
const DialogTemplate& dampingDialogTemplate();
// "PERIOD": the measurement period in seconds.
const DialogTemplate& periodDialogTemplate();

}  // namespace tarnivex
