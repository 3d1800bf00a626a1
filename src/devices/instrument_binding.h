#pragma once

#include <memory>
#include <string_view>

#include "devices/bound_modules.h"

namespace tarnivex {

// The driver modules of the instrument that "tarnivex-instrument.conf" of
// the current directory names, bound from the program's own module
// directory; every line of that file it refuses and every module that did
// not bind is named on standard error, one line each, behind "PROGRAM: ".
std::unique_ptr<BoundModules> bindReportingModules(std::string_view program);

}  // namespace tarnivex
