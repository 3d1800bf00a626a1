#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "devices/bound_modules.h"
#include "devices/device_modules.h"
#include "platform/startup_problem.h"

namespace tarnivex {

struct InstrumentModules {
  std::unique_ptr<BoundModules> bound;
  // Set when "tarnivex-instrument.conf" is there but cannot be read (a
  // folder, a named pipe, a symbolic link that leads nowhere, no
  // permission): the simulated instrument is bound then.
  std::optional<StartupProblem> instrumentFile;
};

// The driver modules of the instrument that "tarnivex-instrument.conf" of
// the current directory names, bound from the program's own module
// directory; every line of that file it refuses and every module that did
// not bind is named on standard error, one line each, behind "PROGRAM: ".
InstrumentModules bindReportingModules(std::string_view program);

// The configuration file of the instrument's own that its modules could not
// use (KivoConfigProblem), as the programs report their own files; nullopt
// when the modules name none.
std::optional<StartupProblem> moduleConfigProblem(DeviceModules modules);

}  // namespace tarnivex
