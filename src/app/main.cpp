// The program entry: the Qt platform, the driver modules from the program's
// own module directory, and the main window's message loop.
#include <cstdio>
#include <string>

#include "app/program.h"
#include "devices/bound_modules.h"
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
  const std::unique_ptr<tarnivex::BoundModules> modules =
      tarnivex::BoundModules::bindProgramModules();
  // A module that did not bind makes every run answer "System not ready";
  // here the user learns which library or which ordinal is at fault.
  for (const std::string& line : modules->problems()) {
    std::fprintf(stderr, "Tarnivex: %s\n", line.c_str());
  }
  return tarnivex::runProgram(*platform, modules->modules());
}
