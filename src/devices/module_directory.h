#pragma once

#include <string>

namespace tarnivex {

// The program's own module directory: "modules" beside the running
// executable when that folder exists (the build tree), otherwise the
// installed library directory. Neither the current directory nor any
// variable or file takes part in finding it.
std::string programModuleDirectory();

// The installed library directory of the modules.
std::string installedModuleDirectory();

}  // namespace tarnivex
