#pragma once

#include <string>

namespace tarnivex {

// The module directory of the program at `executable` (an absolute path):
// "modules" beside it when that folder exists (the build tree), otherwise
// the installed module directory relative to the program's folder
// ("../lib/tarnivex" from "bin/"), so an installed tree still finds its own
// modules after it is moved. Empty for a path that is not absolute.
std::string moduleDirectoryFor(const std::string& executable);

// The running program's module directory: moduleDirectoryFor() of the
// executable the kernel started (/proc/self/exe). Neither the current
// directory nor any variable or file takes part in finding it.
std::string programModuleDirectory();

}  // namespace tarnivex
