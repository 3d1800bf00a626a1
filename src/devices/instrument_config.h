#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivex {

// Which instrument the program drives, read from "tarnivex-instrument.conf"
// in the folder the program starts in: lines "key = value", "#" starts a
// comment. Keys: instrument (sim or rodeostat; sim when there is no file)
// and port (the serial port of a rodeostat, a device under /dev/, or auto
// for the first USB serial port whose device answers). The instrument picks
// one of the program's own module folders by its fixed name; no file names
// a folder.
enum class Instrument { Simulated, Rodeostat };

struct InstrumentConfig {
  Instrument instrument = Instrument::Simulated;
  std::string port = "auto";
};

inline constexpr std::string_view kInstrumentConfigFileName = "tarnivex-instrument.conf";

struct InstrumentConfigResult {
  InstrumentConfig config;
  // One text per line that was not understood ("line 3: ..."); such a line
  // changes nothing.
  std::vector<std::string> problems;
  // Why the file under that name could not be read at all (a named pipe, a
  // folder, no permission), empty otherwise; the defaults stand then.
  std::string unreadable;
  // The first line that names an instrument the program has no modules for
  // ("line 2: unknown instrument \"rodeostatt\""), empty otherwise. The file
  // cannot be used then: the run it was written for is not the simulated
  // one.
  std::string unknownInstrument;
};

InstrumentConfigResult parseInstrumentConfig(std::string_view text);

// Reads the file from directory; the defaults when there is none.
InstrumentConfigResult loadInstrumentConfig(const std::string& directory);

// The instrument file of directory that cannot be read, one sentence of at
// most maxLength bytes naming it and why: "The instrument file
// "/data/tarnivex-instrument.conf" cannot be used: it is a folder, not a
// file." The whole path where it fits, else the file's name in the start-up
// folder.
std::string unusableInstrumentFileSentence(const std::string& directory, const std::string& reason,
                                           std::size_t maxLength = std::string::npos);

// The folder of the instrument's modules inside the program's module
// directory: the directory itself for the simulated instrument, its
// subfolder "rodeostat" for a rodeostat.
std::string instrumentModuleDirectory(const std::string& moduleDirectory, Instrument instrument);

}  // namespace tarnivex
