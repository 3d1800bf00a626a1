#include "devices/sim/sim_config.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/displayed_name.h"
#include "platform/file_read.h"

namespace tarnivex::sim {

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

std::string lower(std::string_view text) {
  std::string result;
  for (char c : text) result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

bool parseLoad(std::string_view value, Load& load) {
  const std::string word = lower(value);
  if (word == "cell") {
    load = Load::Cell;
  } else if (word == "resistor") {
    load = Load::Resistor;
  } else if (word == "open") {
    load = Load::OpenCircuit;
  } else {
    return false;
  }
  return true;
}

bool parseResistor(std::string_view value, double& ohms) {
  if (lower(value) == "matched") {
    ohms = 0;
    return true;
  }
  // from_chars reads "1.5" alike in every locale; the program runs under the
  // user's locale, where strtod would stop at the point of "1.5k".
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end == value.data()) return false;
  const std::string unit = lower(trim(std::string_view(end, value.data() + value.size() - end)));
  double factor = 0;
  if (unit.empty() || unit == "ohm") {
    factor = 1;
  } else if (unit == "k" || unit == "kohm") {
    factor = 1e3;
  } else if (unit == "m" || unit == "mohm") {
    // Resistors have no use for milliohms here: "M" is mega, as on a
    // resistor's label.
    factor = 1e6;
  } else if (unit == "g" || unit == "gohm") {
    factor = 1e9;
  } else {
    return false;
  }
  const double result = number * factor;
  if (!std::isfinite(result) || result <= 0) return false;
  ohms = result;
  return true;
}

bool parseElectrodes(std::string_view value, std::array<bool, 3>& electrodes) {
  std::array<bool, 3> found{false, false, false};
  bool any = false;
  for (char c : value) {
    if (c >= '2' && c <= '4') {
      found[static_cast<std::size_t>(c - '2')] = true;
      any = true;
    } else if (c != ',' && !std::isspace(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  if (!any) return false;
  electrodes = found;
  return true;
}

bool parseInstrument(std::string_view value, std::string& instrument) {
  if (value.empty() || value.size() > 16) return false;
  for (char c : value) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') {
      return false;
    }
  }
  instrument = std::string(value);
  return true;
}

}  // namespace

SimConfigResult parseSimConfig(std::string_view text) {
  SimConfigResult result;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    line = trim(line);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      result.problems.push_back(where + "expected \"key = value\"");
      continue;
    }
    const std::string key = lower(trim(line.substr(0, equals)));
    const std::string_view value = trim(line.substr(equals + 1));
    bool ok = false;
    if (key == "load") {
      ok = parseLoad(value, result.config.load);
    } else if (key == "resistor") {
      ok = parseResistor(value, result.config.resistorOhms);
    } else if (key == "electrodes") {
      ok = parseElectrodes(value, result.config.electrodes);
    } else if (key == "instrument") {
      ok = parseInstrument(value, result.config.instrument);
    } else {
      result.problems.push_back(where + "unknown setting \"" + key + "\"");
      continue;
    }
    if (!ok) {
      result.problems.push_back(where + "bad value \"" + std::string(value) + "\" for " + key);
    }
  }
  return result;
}

SimConfigResult loadSimConfig(const std::string& directory) {
  const std::string path = directory + "/" + std::string(kSimConfigFileName);
  // Read as the program reads its other files: a plain file only, so that a
  // named pipe or a device of that name cannot hold up the start. A
  // configuration is a few short lines; anything beyond the first 64 KiB is
  // not read.
  const FileReadResult file = readFileStart(path, 64 * 1024);
  if (file.absent) return {};
  if (!file.ok) {
    SimConfigResult result;
    result.unreadablePath = path;
    result.unreadable = file.reason;
    return result;
  }
  return parseSimConfig(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

std::string unusableConfigSentence(const SimConfigResult& result, std::size_t maxLength) {
  if (result.unreadable.empty()) return {};
  const auto sentence = [](const std::string& file, const std::string& why) {
    return "The simulator's configuration file " + file + " cannot be used: " + why + ".";
  };
  const std::string name = "\"" + std::string(kSimConfigFileName) + "\" in the start-up folder";
  for (const std::string& candidate :
       {sentence("\"" + displayedName(result.unreadablePath) + "\"", result.unreadable),
        sentence(name, result.unreadable), sentence(name, "it is not a readable plain file")}) {
    if (candidate.size() <= maxLength) return candidate;
  }
  return sentence(name, "it is not a readable plain file").substr(0, maxLength);
}

}  // namespace tarnivex::sim
