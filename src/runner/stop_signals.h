#pragma once

namespace tarnivex {

// SIGINT and SIGTERM turned into a readable file descriptor (a self-pipe):
// while an instance lives, either signal writes a byte that a poll loop
// sees, and nothing else happens. The earlier handlers come back when it
// goes. One instance at a time.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // False when the pipe or the handlers could not be set up.
  bool ok() const { return ok_; }
  // Readable once a signal has come.
  int fd() const;
  // True when a signal has come since the start.
  bool received() const;

 private:
  bool ok_ = false;
};

}  // namespace tarnivex
