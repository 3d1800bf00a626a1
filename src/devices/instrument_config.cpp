#include "devices/instrument_config.h"

#include "devices/key_value_file.h"

namespace tarnivex {

InstrumentConfigResult parseInstrumentConfig(std::string_view text) {
  InstrumentConfigResult result;
  result.problems = readKeyValueLines(
      text, "no \"key = value\"", [&](const std::string& key, std::string_view value) {
        if (key == "instrument") {
          const std::string name = lowerCaseText(value);
          if (name == "sim") {
            result.config.instrument = Instrument::Simulated;
          } else if (name == "rodeostat") {
            result.config.instrument = Instrument::Rodeostat;
          } else {
            return "unknown instrument \"" + std::string(value) + "\"";
          }
        } else if (key == "port") {
          if (lowerCaseText(value) == "auto") {
            result.config.port = "auto";
          } else if (value.rfind("/dev/", 0) == 0 && value.find("/../") == std::string_view::npos) {
            result.config.port = std::string(value);
          } else {
            return std::string("the port must be auto or a device under /dev/");
          }
        } else {
          return "unknown key \"" + key + "\"";
        }
        return std::string();
      });
  // The line of the first unknown instrument, as the reader numbered it.
  for (const std::string& problem : result.problems) {
    if (problem.find(": unknown instrument \"") != std::string::npos) {
      result.unknownInstrument = problem;
      break;
    }
  }
  return result;
}

InstrumentConfigResult loadInstrumentConfig(const std::string& directory) {
  const std::string path = directory + "/" + std::string(kInstrumentConfigFileName);
  const KeyValueFileText file = readKeyValueFile(path);
  if (file.absent) return {};
  if (!file.ok) {
    InstrumentConfigResult result;
    result.unreadable = file.unreadable;
    return result;
  }
  return parseInstrumentConfig(file.text);
}

std::string unusableInstrumentFileSentence(const std::string& directory, const std::string& reason,
                                           std::size_t maxLength) {
  return unusableFileSentence("The instrument file",
                              directory + "/" + std::string(kInstrumentConfigFileName),
                              kInstrumentConfigFileName, reason, maxLength);
}

std::string instrumentModuleDirectory(const std::string& moduleDirectory, Instrument instrument) {
  switch (instrument) {
    case Instrument::Simulated:
      return moduleDirectory;
    case Instrument::Rodeostat:
      return moduleDirectory + "/rodeostat";
  }
  return moduleDirectory;
}

}  // namespace tarnivex
