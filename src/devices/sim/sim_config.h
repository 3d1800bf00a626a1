#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivex::sim {

// What the potentiostat's cell terminals are connected to.
enum class Load {
  Cell,         // an electrochemical cell
  Resistor,     // a reference resistor, for the current calibration
  OpenCircuit,  // nothing: no current flows
};

// The redox couple and the electrode of the simulated cell. Its current
// after a potential step E is that of diffusion to a spherical electrode,
// i = n F A C (sqrt(D / (pi t)) + D / r), times the share of the couple
// that the step converts (a Nernstian wave round the formal potential), on
// top of the charging and leakage currents. The defaults give a steady
// current of 1.2 uA and a decay time r^2 / (pi D) of 20 s.
struct CellChemistry {
  unsigned electrons = 1;                                 // n
  double areaCm2 = 0.031175245640613757;                  // A, cm^2
  double concentrationMm = 1.0;                           // C, mmol/L
  double diffusionCm2PerS = 1.0e-5;                       // D, cm^2/s
  std::optional<double> radiusCm = 0.025066282746310002;  // r, cm; none: planar
  double formalPotential = 0.150;                         // V
};

// The simulated instrument's configuration, read from the file
// "tarnivex-sim.conf" in the directory the program is started in. Every
// setting has a default, so a missing file or a bad line leaves a working
// instrument.
struct SimConfig {
  Load load = Load::Cell;
  // Ohms of the reference resistor; 0 means "matched": a resistor of
  // 1 / scale of the active current range, as a decade box switched with the
  // range would give.
  double resistorOhms = 0;
  // Which electrode counts 2, 3 and 4 the potentiostat supports.
  std::array<bool, 3> electrodes{true, true, true};
  // The instrument's name. Programs that name the same instrument share it
  // and see each other's claims; the name keeps test instruments apart.
  std::string instrument = "default";
  CellChemistry cell;

  bool supportsElectrodes(unsigned count) const {
    return count >= 2 && count <= 4 && electrodes[count - 2];
  }
};

inline constexpr std::string_view kSimConfigFileName = "tarnivex-sim.conf";

struct SimConfigResult {
  SimConfig config;
  // One text per line that was not understood ("line 3: ..."); such a line
  // changes nothing.
  std::vector<std::string> problems;
  // Set when something of that name is there but is not a readable plain file
  // (a folder, a named pipe, a device, a symbolic link that leads nowhere,
  // no permission): the file's path and why; the defaults stand then.
  std::string unreadablePath;
  std::string unreadable;
};

// What the simulator says of a configuration file that is there but cannot
// be used, one sentence of at most maxLength bytes naming the file and why:
// the whole path where it fits, else the file's name in the start-up folder.
std::string unusableConfigSentence(const SimConfigResult& result, std::size_t maxLength);

// Reads the configuration from its text: lines "key = value", "#" starts a
// comment. Keys: load (cell, resistor, open), resistor (matched, or ohms
// with an optional unit ohm, k, M or G), electrodes (a list of 2, 3 and 4),
// instrument (letters, digits, '.', '_' and '-', at most 16); the cell's
// electrons (a whole number from 1 to 10), area (cm2), concentration (mM),
// diffusion (cm2/s) and radius (cm), each a number above 0 with that unit
// or none after it, and formal_potential (mV). A file that gives any of
// electrons, area, concentration, diffusion or radius describes its own
// electrode: without a radius it is planar (no steady current); the other
// values it leaves out keep their defaults.
SimConfigResult parseSimConfig(std::string_view text);

// Reads "tarnivex-sim.conf" from directory; the defaults when there is none.
// Anything of that name that is not a readable plain file gives the defaults
// and says why in `unreadable`.
SimConfigResult loadSimConfig(const std::string& directory);

}  // namespace tarnivex::sim
