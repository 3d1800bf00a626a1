#include "devices/instrument_binding.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "devices/instrument_config.h"
#include "devices/module_directory.h"

namespace tarnivex {

std::unique_ptr<BoundModules> bindReportingModules(std::string_view program) {
  // The instrument file of the start-up folder picks one of the program's
  // own module folders by its fixed name; the simulated instrument without
  // it.
  std::error_code noFolder;
  const std::string startup = std::filesystem::current_path(noFolder).string();
  const InstrumentConfigResult instrument = loadInstrumentConfig(startup);
  if (!instrument.unreadable.empty()) {
    std::fprintf(stderr, "%.*s: %s/%s: %s; the simulated instrument is used\n",
                 static_cast<int>(program.size()), program.data(), startup.c_str(),
                 std::string(kInstrumentConfigFileName).c_str(), instrument.unreadable.c_str());
  }
  for (const std::string& line : instrument.problems) {
    std::fprintf(stderr, "%.*s: %s/%s, %s: the line is ignored\n", static_cast<int>(program.size()),
                 program.data(), startup.c_str(), std::string(kInstrumentConfigFileName).c_str(),
                 line.c_str());
  }
  std::unique_ptr<BoundModules> modules = BoundModules::bind(
      instrumentModuleDirectory(programModuleDirectory(), instrument.config.instrument));
  // A module that did not bind makes every run answer "System not ready";
  // here the user learns which library or which ordinal is at fault.
  for (const std::string& line : modules->problems()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 line.c_str());
  }
  return modules;
}

}  // namespace tarnivex
