// tarnivex-meter: the voltmeter and ammeter at the simulated cell. It asks
// the program that drives the simulated instrument for the potential at the
// cell terminals (with the errors of the DAC range) and the current through
// the load, and prints them on one line; --watch repeats that twice a
// second until interrupted.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "devices/sim/meter.h"
#include "devices/sim/sim_config.h"

namespace {

constexpr auto kWatchInterval = std::chrono::milliseconds(500);

// Exit status of a command line the meter does not understand.
constexpr int kUsageError = 2;

void usage(std::FILE* stream) {
  std::fprintf(stream,
               "Usage: tarnivex-meter [--watch] [INSTRUMENT]\n"
               "       tarnivex-meter --help | --version\n"
               "Shows the potential at the simulated cell and the current through it.\n"
               "Without INSTRUMENT it reads the instrument's name from tarnivex-sim.conf\n"
               "in the current folder (the program's start-up folder).\n"
               "\n"
               "Options:\n"
               "  --watch        show the reading again twice a second until interrupted\n"
               "  -h, --help     print these options and exit\n"
               "  -v, --version  print the version and exit\n");
}

int usageError(const std::string& problem) {
  std::fprintf(stderr,
               "tarnivex-meter: %s\n"
               "Try 'tarnivex-meter --help' for the options.\n",
               problem.c_str());
  return kUsageError;
}

std::string currentFolder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

}  // namespace

int main(int argc, char** argv) {
  bool watch = false;
  std::optional<std::string> instrument;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--watch") {
      watch = true;
    } else if (argument == "--help" || argument == "-h") {
      usage(stdout);
      return 0;
    } else if (argument == "--version" || argument == "-v") {
      std::printf("tarnivex-meter (Tarnivex) %s\n", TARNIVEX_VERSION);
      return 0;
    } else if (!argument.empty() && argument[0] == '-') {
      return usageError("unknown option '" + argument + "'");
    } else if (instrument) {
      return usageError("one instrument at most, not '" + *instrument + "' and '" + argument + "'");
    } else {
      instrument = argument;
    }
  }
  if (!instrument) {
    const tarnivex::sim::SimConfigResult config = tarnivex::sim::loadSimConfig(currentFolder());
    if (!config.unreadable.empty()) {
      std::fprintf(stderr, "tarnivex-meter: %s\n",
                   tarnivex::sim::unusableConfigSentence(config, 4096).c_str());
      return 1;
    }
    instrument = config.config.instrument;
  }

  for (;;) {
    const std::optional<std::string> line = tarnivex::sim::askMeter(*instrument);
    if (line) {
      std::printf("%s\n", line->c_str());
    } else {
      std::printf("no program drives the simulated instrument \"%s\"\n", instrument->c_str());
    }
    std::fflush(stdout);
    if (!watch) return line ? 0 : 1;
    std::this_thread::sleep_for(kWatchInterval);
  }
}
