#pragma once

#include "platform/color.h"
#include "platform/color_dialog.h"
#include "platform/platform.h"

namespace tarnivex {

// The Line color and Background color commands' choice: the colour dialog
// opens on `color` with the custom colours, which it edits in place (also
// when cancelled). True when the user chose a colour; it is then in color,
// which is otherwise left as it was.
bool chooseColorFor(Platform& platform, Color& color, CustomColors& customColors);

}  // namespace tarnivex
