#include "devices/instrument_binding.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "devices/instrument_config.h"
#include "devices/module_directory.h"
#include "platform/displayed_name.h"

namespace tarnivex {

InstrumentModules bindReportingModules(std::string_view program) {
  // The instrument file of the start-up folder picks one of the program's
  // own module folders by its fixed name; the simulated instrument without
  // it.
  std::error_code noFolder;
  const std::string startup = std::filesystem::current_path(noFolder).string();
  const InstrumentConfigResult instrument = loadInstrumentConfig(startup);
  InstrumentModules result;
  // A file that cannot be read, or that names an instrument the program does
  // not have, cannot say which instrument was meant: the simulated one is
  // bound, and the program says so rather than record simulated data as if
  // it were the instrument's.
  const std::string& unusable =
      !instrument.unreadable.empty() ? instrument.unreadable : instrument.unknownInstrument;
  const Instrument chosen = unusable.empty() ? instrument.config.instrument : Instrument::Simulated;
  if (!unusable.empty()) {
    result.instrumentFile = StartupProblem{unusableInstrumentFileSentence(startup, unusable),
                                           "The simulated instrument is used."};
  }
  for (const std::string& line : instrument.problems) {
    if (line == instrument.unknownInstrument) continue;
    std::fprintf(stderr, "%.*s: %s/%s, %s: the line is ignored\n", static_cast<int>(program.size()),
                 program.data(), displayedName(startup).c_str(),
                 std::string(kInstrumentConfigFileName).c_str(), line.c_str());
  }
  result.bound = BoundModules::bind(instrumentModuleDirectory(programModuleDirectory(), chosen));
  // A module that did not bind makes every run answer "System not ready";
  // here the user learns which library or which ordinal is at fault.
  for (const std::string& line : result.bound->problems()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 line.c_str());
  }
  return result;
}

std::optional<StartupProblem> moduleConfigProblem(DeviceModules modules) {
  std::string problem = modules.kivo.kivoConfigProblem();
  if (problem.empty()) return std::nullopt;
  // The module's text may come from anywhere: shown as names are.
  return StartupProblem{displayedName(problem), "The instrument uses its default configuration."};
}

}  // namespace tarnivex
