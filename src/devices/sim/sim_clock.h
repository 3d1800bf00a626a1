#pragma once

namespace tarnivex::sim {

// The instrument's sense of time: seconds on a monotonic clock.
class SimClock {
 public:
  virtual ~SimClock() = default;
  virtual double now() = 0;
  // Returns once the clock has advanced by at least seconds.
  virtual void sleep(double seconds) = 0;
};

// CLOCK_MONOTONIC, and sleeping on it.
class MonotonicClock final : public SimClock {
 public:
  double now() override;
  void sleep(double seconds) override;
};

}  // namespace tarnivex::sim
