/*
 * Shows the name and readiness of the four device modules and asks for both again at each tick of
 * a timer. Opening the dialog only starts the timer, so the fields are first filled at the first
 * tick.
 */
#include "calibration/module_test_dialog.h"

#include <string>
#include <string_view>

#include "resources/hardware_dialog_templates.h"
#include "values/fixed_text.h"

namespace tarnivex {

namespace {

// The module is asked for its name first, then whether it is ready. The
// fields hold at most 20 characters.
template <typename Module>
void showRow(DialogControls& controls, int nameId, int stateId, Module& module,
             std::string (Module::*name)(), bool (Module::*ready)()) {
  // The two methods come as member pointers because the modules name them differently; the Module
  // type ties both to the same object.
  controls.setText(nameId, Text21((module.*name)()).view());
  controls.setText(stateId, (module.*ready)() ? std::string_view("OK") : "not ready");
}

}  // namespace

void ModuleTestDialog::onInit(DialogControls& controls) {
  controls.startTimer(kRefreshTimerId, kRefreshInterval);
}

void ModuleTestDialog::onTimer(DialogControls& controls, int timerId) {
  if (timerId != kRefreshTimerId) {
    return;
  }
  using namespace moduletest;
  showRow(controls, kAdcName, kAdcState, modules_.adc, &AdcModule::adcModuleName,
          &AdcModule::adcReady);
  showRow(controls, kDacName, kDacState, modules_.dac, &DacModule::dacModuleName,
          &DacModule::dacReady);
  showRow(controls, kKivoName, kKivoState, modules_.kivo, &KivoModule::kivoModuleName,
          &KivoModule::kivoReady);
  showRow(controls, kTimerName, kTimerState, modules_.timers, &TimersModule::timerModuleName,
          &TimersModule::timerReady);
}

// The dialog logic lives on this stack frame, so runDialog must not use it after returning.
void showModuleTest(Platform& platform, const DeviceModules& modules) {
  ModuleTestDialog dialog(modules);
  platform.runDialog(moduleTestDialogTemplate(), dialog);
}

}  // namespace tarnivex
