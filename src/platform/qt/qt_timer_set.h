#pragma once

#include <QTimer>

#include <functional>
#include <map>

namespace tarnivex {

// The numbered timers of a window or dialog: precise Qt timers (a coarse one
// rounds long intervals to whole seconds) whose ticks call onTick(id).
class QtTimerSet {
 public:
  explicit QtTimerSet(std::function<void(int)> onTick);
  ~QtTimerSet();
  QtTimerSet(const QtTimerSet&) = delete;
  QtTimerSet& operator=(const QtTimerSet&) = delete;

  // Starts the timer, or restarts it with the new interval; false for a
  // negative interval.
  bool start(int id, int milliseconds);
  // Stops and removes the timer; false when it does not run. Safe inside the
  // timer's own tick.
  bool kill(int id);
  // Stops every timer; they stay, to be killed or started again.
  void stopAll();
  // Stops and removes every timer; safe inside a tick.
  void clear();

 private:
  std::function<void(int)> onTick_;
  std::map<int, QTimer*> timers_;
};

}  // namespace tarnivex
