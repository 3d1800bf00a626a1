// tarnivex-run: measurements and conversions from the command line, without
// a window or a display. It links no library of the window system; the
// outputs that need one (--pdf) come from a library of the program's own
// module directory, loaded only when one of them is asked for.
#include <string>
#include <vector>

#include "devices/module_directory.h"
#include "runner/command_line.h"
#include "runner/window_system_library.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  tarnivex::WindowSystemLoader loadWindowSystem;
#ifdef TARNIVEX_RUNNER_PRINTING
  // The folder comes from the executable the kernel started, never from the
  // environment or the command line: nothing outside the program chooses
  // the code it loads.
  loadWindowSystem = [] {
    return tarnivex::loadWindowSystemMakers(tarnivex::programModuleDirectory(), TARNIVEX_VERSION);
  };
#endif
  return tarnivex::runCommandLine(arguments, TARNIVEX_VERSION, loadWindowSystem);
}
