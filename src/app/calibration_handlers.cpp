// The calibration commands: the acquisition lends its hardware claim to the
// calibration dialogs while no run holds it, and the window's table takes
// their copy back on OK.
#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "calibration/calibration_commands.h"

namespace tarnivex {

namespace {

class AcquisitionClaim final : public HardwareClaim {
 public:
  explicit AcquisitionClaim(Acquisition& acquisition) : acquisition_(acquisition) {}
  bool claimHardware() override { return acquisition_.claimForCalibration(); }
  void releaseHardware() override { acquisition_.giveBackCalibration(); }

 private:
  Acquisition& acquisition_;
};

class WindowCalibration final : public CalibrationOwner {
 public:
  explicit WindowCalibration(MeasurementWindow& window) : window_(window) {}
  const CalibrationTable& calibration() const override { return window_.calibration(); }
  void setCalibration(const CalibrationTable& table) override { window_.setCalibration(table); }

 private:
  MeasurementWindow& window_;
};

CalibrationCommand commandOf(MeasurementWindow& window, HardwareClaim& hardware,
                             CalibrationOwner& table) {
  return {window.platform(), window.modules(), hardware, table, window.startDirectory()};
}

}  // namespace

void potentialCalibration(MeasurementWindow& window) {
  AcquisitionClaim hardware(window.acquisition());
  WindowCalibration table(window);
  // A refused bring-up has shown its message and ends the command.
  if (calibratePotential(commandOf(window, hardware, table))) window.redrawPlot();
}

void currentCalibration(MeasurementWindow& window) {
  AcquisitionClaim hardware(window.acquisition());
  WindowCalibration table(window);
  if (calibrateCurrent(commandOf(window, hardware, table), window.setup().settings().adcInput)) {
    window.redrawPlot();
  }
}

}  // namespace tarnivex
