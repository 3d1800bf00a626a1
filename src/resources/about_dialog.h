#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// The About box, "ABOUT"; OK closes it.
const DialogTemplate& aboutDialog();

}  // namespace tarnivex
