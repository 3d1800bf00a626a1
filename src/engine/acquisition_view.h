#pragma once

#include <cstdint>
#include <string_view>

#include "model/measured_point.h"

namespace tarnivex {

// What the acquisition makes visible, implemented by the main window. The
// acquisition calls it in the order the user sees the changes.
class AcquisitionView {
 public:
  virtual ~AcquisitionView() = default;

  // A field of the status line (control::kStateField, kTimeField,
  // kCurrentField, kCountField).
  virtual void setStatusText(int field, std::string_view text) = 0;
  // The potential and current calibration items; greyed while a run or a
  // hold has the hardware.
  virtual void enableCalibration(bool enabled) = 0;
  // The run's tick timer: started (or restarted) with an interval in
  // milliseconds, or stopped.
  virtual void startRunTimer(std::int32_t intervalMs) = 0;
  virtual void stopRunTimer() = 0;
  // The program's message box of a code (resources/program_messages.h).
  virtual void showMessage(int code) = 0;
  // Why the hardware was refused, in words, just before its message box
  // ("KIVO module not ready: no answer on /dev/ttyACM0"): the programs write
  // it to standard error.
  virtual void explainRefusal(std::string_view reason) = 0;
  // A problem that is not one of the program's coded messages, as a
  // sentence for the user (the run journal could not be written).
  virtual void reportProblem(std::string_view text) = 0;
  // A new run: the plot frame drawn anew for the current axes, then a drawing
  // context opened that the run holds for its live curve until
  // endLiveCurve.
  virtual void beginLiveCurve() = 0;
  // The curve drawn on to a new point on the live context (nothing when
  // there is none).
  virtual void plotLivePoint(const MeasuredPoint& point) = 0;
  virtual void endLiveCurve() = 0;
};

}  // namespace tarnivex
