// The calibration commands: the window lends its hardware claim and its
// calibration table to the calibration dialogs.
#include "app/measurement_window.h"
#include "calibration/calibration_commands.h"
#include "devices/hardware_session.h"

namespace tarnivex {

namespace {

class WindowHardware final : public HardwareClaim, private MessageSink {
 public:
  explicit WindowHardware(MeasurementWindow& window) : window_(window) {}
  bool claimHardware() override {
    return bringUpHardware(window_.modules(), *this, window_.timerNumber);
  }
  void releaseHardware() override {
    tarnivex::releaseHardware(window_.modules(), window_.timerNumber);
  }

 private:
  void showMessage(int code) override { window_.showMessage(code); }
  MeasurementWindow& window_;
};

class WindowCalibration final : public CalibrationOwner {
 public:
  explicit WindowCalibration(MeasurementWindow& window) : window_(window) {}
  const CalibrationTable& calibration() const override { return window_.calibration; }
  void setCalibration(const CalibrationTable& table) override { window_.calibration = table; }

 private:
  MeasurementWindow& window_;
};

}  // namespace

void MeasurementWindow::potentialCalibration() {
  WindowHardware hardware(*this);
  WindowCalibration table(*this);
  calibratePotential({platform_, modules_, hardware, table, startDirectory});
  redrawPlot();
}

void MeasurementWindow::currentCalibration() {
  WindowHardware hardware(*this);
  WindowCalibration table(*this);
  calibrateCurrent({platform_, modules_, hardware, table, startDirectory}, settings.adcInput);
  redrawPlot();
}

}  // namespace tarnivex
