// Prints the program's module directory as the program finds it from its own
// executable's place; the test copies this program to places of its choice.
#include <cstdio>

#include "devices/module_directory.h"

int main() {
  std::printf("%s\n", tarnivex::programModuleDirectory().c_str());
  return 0;
}
