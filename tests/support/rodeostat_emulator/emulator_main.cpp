// The Rodeostat emulator as a program of its own, for the end-to-end tests:
//   tarnivex-rodeostat-emulator [--variant microAmp|nanoAmp] [--ohms R]
//                               [--hardware 0.2] --path-file FILE
// writes the pseudo-terminal's name to FILE once it serves, pulls its cable
// on SIGUSR1 and ends on SIGTERM or SIGINT.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "support/rodeostat_emulator/rodeostat_emulator.h"

int main(int argc, char** argv) {
  tarnivex::rodeostat::RodeostatEmulator::Options options;
  std::string pathFile;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--variant") {
      options.variant = value;
    } else if (option == "--ohms") {
      options.ohms = std::strtod(value.c_str(), nullptr);
    } else if (option == "--hardware") {
      options.hardwareVersion = value;
    } else if (option == "--path-file") {
      pathFile = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (pathFile.empty() || !(options.ohms > 0)) {
    std::fprintf(stderr, "usage: %s [--variant V] [--ohms R] [--hardware H] --path-file FILE\n",
                 argv[0]);
    return 2;
  }
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGUSR1);
  // Blocked before the serving thread starts, so only sigwait sees them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  tarnivex::rodeostat::RodeostatEmulator emulator(options);
  {
    const std::string partial = pathFile + ".part";
    std::ofstream(partial) << emulator.path() << "\n";
    std::rename(partial.c_str(), pathFile.c_str());
  }
  for (;;) {
    int received = 0;
    if (sigwait(&signals, &received) != 0) continue;
    if (received == SIGUSR1) {
      emulator.dropLine();
    } else {
      return 0;
    }
  }
}
