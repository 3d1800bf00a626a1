// The program entry: the Qt platform, the driver modules of the chosen
// instrument from the program's own module directory, and the main window's
// message loop.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "devices/bound_modules.h"
#include "devices/instrument_config.h"
#include "devices/module_directory.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  std::string problem;
  std::unique_ptr<tarnivex::QtPlatform> platform =
      tarnivex::QtPlatform::create(argc, argv, problem);
  if (!platform) {
    // The reason says what is missing and how to run the program without a
    // display.
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  // The instrument file of the start-up folder picks one of the program's
  // own module folders by its fixed name; the simulated instrument without
  // it.
  std::error_code noFolder;
  const std::string startup = std::filesystem::current_path(noFolder).string();
  const tarnivex::InstrumentConfigResult instrument = tarnivex::loadInstrumentConfig(startup);
  for (const std::string& line : instrument.problems) {
    std::fprintf(stderr, "Tarnivex: %s/%s, %s: the line is ignored\n", startup.c_str(),
                 std::string(tarnivex::kInstrumentConfigFileName).c_str(), line.c_str());
  }
  const std::unique_ptr<tarnivex::BoundModules> modules =
      tarnivex::BoundModules::bind(tarnivex::instrumentModuleDirectory(
          tarnivex::programModuleDirectory(), instrument.config.instrument));
  // A module that did not bind makes every run answer "System not ready";
  // here the user learns which library or which ordinal is at fault.
  for (const std::string& line : modules->problems()) {
    std::fprintf(stderr, "Tarnivex: %s\n", line.c_str());
  }
  return tarnivex::runProgram(*platform, modules->modules());
}
