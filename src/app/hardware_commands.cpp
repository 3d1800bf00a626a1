// The commands of the parameters overview, the ADC input and the module
// test: each runs its dialog and hands what it returns to the window's
// state.
#include "app/measurement_window.h"
#include "calibration/adc_input_dialog.h"
#include "calibration/module_test_dialog.h"
#include "engine/calibrated_values.h"
#include "engine/parameters_overview.h"
#include "resources/parameters_dialog_template.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

constexpr long double kPotentialHeadroom = 1.1L;
constexpr long double kCurrentRangeDivisor = 2.0L;

// The overview's values applied to the window's fields.
class WindowParameters final : public ParameterTarget {
 public:
  explicit WindowParameters(MeasurementWindow& window) : w_(window) {}

  bool measuring() const override { return w_.runState == RunState::Measuring; }
  bool runActive() const override { return w_.runState != RunState::Stopped; }
  const Real6& period() const override { return w_.settings.period; }
  bool supportsElectrodes(std::uint8_t count) override {
    return w_.modules().kivo.kivoSupportsElectrodes(count);
  }

  bool setTimeAxis(const AxisTexts& texts) override {
    if (!parseTimeAxis(texts, w_.timeAxis)) {
      return false;
    }
    w_.settings.timeAxis = texts;
    return true;
  }
  bool setCurrentAxis(const AxisTexts& texts) override {
    if (!parseCurrentAxis(texts, w_.currentAxis)) {
      return false;
    }
    w_.settings.currentAxis = texts;
    return true;
  }
  void chooseCurrentRange() override {
    w_.currentRange = w_.modules().kivo.kivoRangeForCurrent(
        Real6::of(w_.currentAxis.span / kCurrentRangeDivisor));
  }
  bool setPotential(const Text21& text) override {
    long double volts = 0;
    if (!parsePotential(text.view(), volts)) {
      return false;
    }
    w_.potential = Real6::of(volts);
    w_.settings.potentialText.assign(text.view());
    w_.window().setControlText(control::kPotentialField, w_.settings.potentialText.view());
    return true;
  }
  void chooseDacForRun() override {
    DacModule& dac = w_.modules().dac;
    const long double volts = w_.potential.toLongDouble();
    dac.dacSelectRangeFor(Real6::of(volts * kPotentialHeadroom));
    w_.dacRange = dac.dacRangeFor(Real6::of(volts * kPotentialHeadroom));
    w_.dacCode = dac.dacCodeFor(Real6::of(calibratedPotential(w_.calibration, w_.dacRange, volts)));
  }
  void setDamping(std::int16_t damping, std::int32_t averagingWindow) override {
    w_.settings.damping = damping;
    w_.averagingWindow = averagingWindow;
  }
  void setPeriod(const Real6& period) override { w_.settings.period = period; }
  void restartRunTimer(std::int32_t interval) override {
    w_.window().startTimer(MeasurementWindow::kRunTimerId, interval);
  }
  void setElectrodes(std::uint8_t count) override {
    w_.window().checkMenuItem(command::electrodeItem(w_.settings.electrodes), false);
    w_.window().checkMenuItem(command::electrodeItem(count), true);
    w_.settings.electrodes = count;
  }
  void setElectrodeOffIfPause(bool on) override {
    w_.settings.electrodeOffIfPause = on ? 1 : 0;
    w_.window().checkMenuItem(command::kElectrodeOffIfPause, on);
  }
  void setStopIfMaxTime(bool on) override {
    w_.settings.stopIfMaxTime = on ? 1 : 0;
    w_.window().checkMenuItem(command::kStopIfMaxTime, on);
  }
  void showMessage(int code) override { w_.showMessage(code); }

 private:
  MeasurementWindow& w_;
};

}  // namespace

// Cancel changes nothing and leaves the plot as it is.
void MeasurementWindow::showParameters() {
  ParametersDialog dialog(parameterTexts(settings, currentAxis, potential, modules_));
  if (platform_.runDialog(parametersDialogTemplate(), dialog) != kIdOk) {
    return;
  }
  WindowParameters target(*this);
  applyParameters(dialog.texts(), target);
  redrawPlot();
}

// The new input is used where the ADC is next set up; the plot stays.
void MeasurementWindow::selectAdcInput() {
  settings.adcInput = chooseAdcInput(platform_, modules_.adc, settings.adcInput);
}

void MeasurementWindow::showModuleInfo() {
  showModuleTest(platform_, modules_);
  redrawPlot();
}

}  // namespace tarnivex
