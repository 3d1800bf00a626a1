// The commands of the parameters overview, the ADC input and the module
// test: each runs its feature's dialog and hands the result to the owners.
#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "engine/parameters_overview.h"
#include "hardware/adc_input_dialog.h"
#include "hardware/module_test_dialog.h"

namespace tarnivex {

namespace {

// The overview's changes on the window, made as the menu commands make them.
class OverviewScreen final : public ParametersView {
 public:
  explicit OverviewScreen(MeasurementWindow& window) : window_(window) {}
  void showPotentialText() override { window_.showPotentialText(); }
  void selectElectrodes(std::uint8_t count) override { tarnivex::selectElectrodes(window_, count); }
  void setElectrodeOffIfPause(bool on) override { tarnivex::setElectrodeOffIfPause(window_, on); }
  void setStopIfMaxTime(bool on) override { tarnivex::setStopIfMaxTime(window_, on); }
  void showMessage(int code) override { window_.showMessage(code); }

 private:
  MeasurementWindow& window_;
};

}  // namespace

void showParameters(MeasurementWindow& window) {
  OverviewScreen view(window);
  if (showParameters(window.platform(), window.setup(), window.modules(), view)) {
    window.redrawPlot();
  }
}

void selectAdcInput(MeasurementWindow& window) {
  MeasurementSetup& setup = window.setup();
  setup.setAdcInput(
      chooseAdcInput(window.platform(), window.modules().adc, setup.settings().adcInput));
}

void showModuleInfo(MeasurementWindow& window) {
  showModuleTest(window.platform(), window.modules());
  window.redrawPlot();
}

}  // namespace tarnivex
