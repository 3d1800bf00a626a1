/*
 * Reads the key = value file that picks the instrument and its port, and maps the instrument to
 * the folder its driver modules are bound from. Loading ends in one of three ways: an absent file
 * gives the defaults, an unreadable one gives only the reason, and any other is parsed. Parsing
 * works on text alone and carries on past a bad line, collecting a problem for it while the good
 * lines still take effect.
 */
#include "devices/instrument_config.h"

#include <cctype>

#include "platform/displayed_name.h"
#include "platform/file_read.h"

namespace tarnivex {

namespace {

// Also strips a carriage return, so files with Windows line ends parse alike. The cast is needed
// because isspace is undefined for negative char values. The result is a view into the caller's
// text.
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

}  // namespace

InstrumentConfigResult parseInstrumentConfig(std::string_view text) {
  InstrumentConfigResult result;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline. Without the npos case, end + 1 would wrap to 0, nothing
    // would be removed and the loop would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // A # starts a comment anywhere in the line, so no value can contain one.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    line = trim(line);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    // Splits at the first equals sign; any later one stays part of the value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      result.problems.push_back(where + "no \"key = value\"");
      continue;
    }
    const std::string key = lower(trim(line.substr(0, equals)));
    const std::string_view value = trim(line.substr(equals + 1));
    if (key == "instrument") {
      const std::string name = lower(value);
      if (name == "sim") {
        // A repeated key overwrites the earlier choice, so the last valid line wins; an invalid
        // one leaves the earlier choice standing.
        result.config.instrument = Instrument::Simulated;
      } else if (name == "rodeostat") {
        result.config.instrument = Instrument::Rodeostat;
      } else {
        result.problems.push_back(where + "unknown instrument \"" + std::string(value) + "\"");
      }
    } else if (key == "port") {
      if (lower(value) == "auto") {
        result.config.port = "auto";
      } else if (value.rfind("/dev/", 0) == 0 && value.find("/../") == std::string_view::npos) {
        // Kept in the case it was written, unlike keys and instrument names, because device paths
        // are case-sensitive.
        result.config.port = std::string(value);
      } else {
        result.problems.push_back(where + "the port must be auto or a device under /dev/");
      }
    } else {
      result.problems.push_back(where + "unknown key \"" + key + "\"");
    }
  }
  return result;
}

InstrumentConfigResult loadInstrumentConfig(const std::string& directory) {
  const std::string path = directory + "/" + std::string(kInstrumentConfigFileName);
  // Read as the program reads its other files: a plain file only, so that a
  // named pipe or a device of that name cannot hold up the start. The file
  // is a few short lines; anything beyond the first 64 KiB is not read.
  const FileReadResult file = readFileStart(path, 64 * 1024);
  if (file.absent) return {};
  if (!file.ok) {
    InstrumentConfigResult result;
    result.unreadable = file.reason;
    return result;
  }
  return parseInstrumentConfig(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

std::string unusableInstrumentFileSentence(const std::string& directory, const std::string& reason,
                                           std::size_t maxLength) {
  const auto sentence = [](const std::string& file, const std::string& why) {
    return "The instrument file " + file + " cannot be used: " + why + ".";
  };
  const std::string path =
      "\"" + displayedName(directory + "/" + std::string(kInstrumentConfigFileName)) + "\"";
  const std::string name =
      "\"" + std::string(kInstrumentConfigFileName) + "\" in the start-up folder";
  // Tried from most to least detailed: full path with reason, file name with reason, file name
  // with a fixed reason. A long directory thus costs the path before it costs the reason.
  for (const std::string& candidate : {sentence(path, reason), sentence(name, reason),
                                       sentence(name, "it is not a readable plain file")}) {
    if (candidate.size() <= maxLength) return candidate;
  }
  // Reached only when even the shortest sentence exceeds maxLength; it is then cut off at that
  // length.
  return sentence(name, "it is not a readable plain file").substr(0, maxLength);
}

std::string instrumentModuleDirectory(const std::string& moduleDirectory, Instrument instrument) {
  switch (instrument) {
    case Instrument::Simulated:
      return moduleDirectory;
    case Instrument::Rodeostat:
      return moduleDirectory + "/rodeostat";
  }
  // Reached only for a value outside the enumerators, which gets the same folder as the simulated
  // instrument.
  return moduleDirectory;
}

}  // namespace tarnivex
