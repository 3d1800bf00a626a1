#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/acquisition_view.h"
#include "files/file_view.h"
#include "runner/console.h"

namespace tarnivex {

// The acquisition's and the file operations' host without a window: the run
// timer is a deadline on the monotonic clock that wait() sleeps towards,
// messages and problems go to the console, and the status texts, title and
// live curve,
// which only a window shows, are left out (the runner's progress line
// reads the acquisition itself).
class HeadlessHost final : public AcquisitionView, public FileView {
 public:
  using Clock = std::chrono::steady_clock;

  explicit HeadlessHost(Console& console) : console_(console) {}

  // AcquisitionView
  void setStatusText(int, std::string_view) override {}
  void enableCalibration(bool) override {}
  // The first tick one interval from now; each next one an interval after
  // the one before, as a precise window timer keeps them (a tick that is
  // late does not move the ones after it, unless a whole interval was
  // missed).
  void startRunTimer(std::int32_t intervalMs) override;
  void stopRunTimer() override { nextTick_.reset(); }
  void showMessage(int code) override;
  void explainRefusal(std::string_view reason) override { console_.message(reason); }
  void reportProblem(std::string_view text) override { console_.message(text); }
  void beginLiveCurve() override {}
  void plotLivePoint(const MeasuredPoint&) override {}
  void endLiveCurve() override {}

  // FileView
  std::string stateText() override { return {}; }
  void setStateText(std::string_view) override {}
  std::string title() override { return {}; }
  void setTitle(std::string_view) override {}
  void reportProblem(const std::string& text) override { console_.message(text); }
  void redrawPlot() override {}

  bool timerRunning() const { return nextTick_.has_value(); }

  enum class Wake { Tick, Deadline, Signal };
  // Sleeps until the run timer's next tick (which is then counted off),
  // the deadline, or the file descriptor becomes readable, whichever comes
  // first; a tick due at the deadline comes first.
  Wake wait(std::optional<Clock::time_point> deadline, int signalFd);

 private:
  Console& console_;
  std::optional<Clock::time_point> nextTick_;
  Clock::duration interval_{};
};

}  // namespace tarnivex
