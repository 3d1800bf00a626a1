#pragma once

#include <string_view>

#include "platform/icon_image.h"

namespace tarnivex {

// "ICON_1": the program's icon, a plot frame with a current transient.
const IconImage& programIcon();
// "ICON_2": an electrochemical cell with three electrodes.
const IconImage& cellIcon();

// The icon of a resource name; nullptr for an unknown name.
const IconImage* findIcon(std::string_view name);

}  // namespace tarnivex
