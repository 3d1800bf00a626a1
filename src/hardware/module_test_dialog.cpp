#include "hardware/module_test_dialog.h"

#include <string>
#include <string_view>

#include "resources/hardware_dialog_templates.h"
#include "values/fixed_text.h"

namespace tarnivex {

namespace {

// What a row asks of its module.
template <typename Module>
struct RowQuestions {
  std::string (Module::*name)();
  bool (Module::*ready)();
  std::string (Module::*fullName)();
  std::string (Module::*notReadyReason)();
};

// The module is asked for its name first, then whether it is ready. The
// fields hold at most 20 characters; their tool tips say what does not fit:
// the module's whole name (its short name when it has none) and, when it is
// not ready, why.
template <typename Module>
void showRow(DialogControls& controls, int nameId, int stateId, Module& module,
             const RowQuestions<Module>& ask) {
  const std::string name = (module.*ask.name)();
  controls.setText(nameId, Text21(name).view());
  const bool ready = (module.*ask.ready)();
  controls.setText(stateId, ready ? std::string_view("OK") : "not ready");
  const std::string fullName = (module.*ask.fullName)();
  controls.setToolTip(nameId, fullName.empty() ? name : fullName);
  controls.setToolTip(stateId, ready ? std::string() : (module.*ask.notReadyReason)());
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
  showRow(controls, kAdcName, kAdcState, modules_.adc,
          RowQuestions<AdcModule>{&AdcModule::adcModuleName, &AdcModule::adcReady,
                                  &AdcModule::adcFullName, &AdcModule::adcNotReadyReason});
  showRow(controls, kDacName, kDacState, modules_.dac,
          RowQuestions<DacModule>{&DacModule::dacModuleName, &DacModule::dacReady,
                                  &DacModule::dacFullName, &DacModule::dacNotReadyReason});
  showRow(controls, kKivoName, kKivoState, modules_.kivo,
          RowQuestions<KivoModule>{&KivoModule::kivoModuleName, &KivoModule::kivoReady,
                                   &KivoModule::kivoFullName, &KivoModule::kivoNotReadyReason});
  showRow(
      controls, kTimerName, kTimerState, modules_.timers,
      RowQuestions<TimersModule>{&TimersModule::timerModuleName, &TimersModule::timerReady,
                                 &TimersModule::timerFullName, &TimersModule::timerNotReadyReason});
}

void showModuleTest(Platform& platform, const DeviceModules& modules) {
  ModuleTestDialog dialog(modules);
  platform.runDialog(moduleTestDialogTemplate(), dialog);
}

}  // namespace tarnivex
