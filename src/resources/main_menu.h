#pragma once

#include "platform/menu_description.h"

namespace tarnivex {

// The menu bar of the main window, "MENU_1".
const MenuDescription& mainMenu();

}  // namespace tarnivex
