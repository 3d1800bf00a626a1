#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "devices/sim/cell_model.h"

namespace tarnivex::sim {

// What a meter at the cell terminals sees of the simulated instrument: the
// load with its history, the potential the potentiostat holds, and the
// reference resistor a "matched" one stands for.
struct MeterState {
  CellModel cell;
  double potential = 0;  // volts at the terminals, with the DAC range's errors
  double matchedOhms = 1;
};

struct MeterReading {
  bool connected = false;  // the electrodes are on
  double volts = 0;
  double amperes = 0;
};

// The reading at time t (seconds on the instrument's clock, not before the
// state's last change): no potential and no current while the electrodes
// are off.
MeterReading readMeter(const MeterState& state, double t);

// The meter's line: "812.345 mV  81.234 uA", the current in the unit that
// keeps the number below 1000 (pA to A); "(electrodes off)" follows when
// they are.
std::string meterLine(const MeterReading& reading);

// The abstract socket address at which the process that drives the
// instrument of that name and user answers the meter: each user's meter
// reads that user's own instrument.
std::string meterAddress(std::string_view instrument, uid_t user = ::geteuid());

// Asks the process of this user that drives the instrument for its meter
// line; nullopt when none answers. An answer from a process of another user
// (one that took the address first) is not taken for a reading.
std::optional<std::string> askMeter(std::string_view instrument);

}  // namespace tarnivex::sim
