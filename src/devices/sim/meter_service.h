#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "devices/sim/meter.h"
#include "devices/sim/sim_clock.h"

namespace tarnivex::sim {

// Answers the meter for the instrument this process drives: every
// connection to the instrument's meter address gets one line, the reading
// of the state last published, at the moment it asks. The answers come
// from a thread of the service's own, so the program answers while its
// user interface is busy; the instrument publishes its state on every
// change. Only one process holds the address: the first that serves.
class MeterService {
 public:
  MeterService(std::string_view instrument, SimClock& clock);
  ~MeterService();
  MeterService(const MeterService&) = delete;
  MeterService& operator=(const MeterService&) = delete;

  // Takes the address unless this process has it already; false when
  // another process holds it.
  bool serve();
  bool serving() const { return listener_ >= 0; }
  void publish(const MeterState& state);

 private:
  void answer();

  std::string address_;
  SimClock& clock_;
  std::mutex mutex_;
  MeterState state_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace tarnivex::sim
