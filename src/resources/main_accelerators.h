#pragma once

#include "platform/accelerator_table.h"

namespace tarnivex {

// The keys of the main window, "MAIN_ACCEL": thirteen plain keys.
const AcceleratorTable& mainAccelerators();

}  // namespace tarnivex
