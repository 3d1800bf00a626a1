#pragma once

#include <cstdint>

namespace tarnivex {

// State of the acquisition.
enum class RunState : std::uint8_t {
  Stopped = 0,    // no run; hardware released
  Measuring = 1,  // a point is recorded at every tick
  Holding = 2,    // Pause while stopped: the cell is held, nothing is recorded
  Paused = 3,     // Pause during a run: recording suspended, run time frozen
};

}  // namespace tarnivex
