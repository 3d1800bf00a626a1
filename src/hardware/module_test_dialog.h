#pragma once

#include "devices/device_modules.h"
#include "platform/dialog_logic.h"
#include "platform/platform.h"

namespace tarnivex {

// "DEVICE_TEST_0": every 400 ms the name of each of the four modules and
// whether it is ready ("OK" or "not ready"), so that a module that comes or
// goes shows within 400 ms. The fields stay empty until the first tick. The
// name fields' tool tips give each module's whole name, the state fields'
// the reason a module is not ready. The modules are only asked, never
// claimed.
class ModuleTestDialog final : public DialogLogic {
 public:
  static constexpr int kRefreshTimerId = 0;
  static constexpr int kRefreshInterval = 400;

  explicit ModuleTestDialog(const DeviceModules& modules) : modules_(modules) {}

  // Starts the refresh timer; it ends with the dialog.
  void onInit(DialogControls& controls) override;
  void onTimer(DialogControls& controls, int timerId) override;

 private:
  DeviceModules modules_;
};

// The module info command: the dialog over the window until the user closes
// it. The caller redraws the plot afterwards.
void showModuleTest(Platform& platform, const DeviceModules& modules);

}  // namespace tarnivex
