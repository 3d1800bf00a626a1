#pragma once

#include <string>

#include "devices/device_modules.h"
#include "platform/platform.h"

namespace tarnivex {

// The program: builds the main window, sets it up, shows it with its keys,
// opens `startFile` when one is named, and runs the message loop until the
// window is destroyed. Returns the exit code.
int runProgram(Platform& platform, const DeviceModules& modules, const std::string& startFile = {});

}  // namespace tarnivex
