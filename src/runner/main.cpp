// tarnivex-run: measurements and conversions from the command line, without
// a window or a display.
#include <string>
#include <vector>

#include "runner/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return tarnivex::runCommandLine(arguments, TARNIVEX_VERSION);
}
