#pragma once

#include <cstdint>

#include "devices/device_modules.h"
#include "platform/dialog_logic.h"
#include "platform/platform.h"

namespace tarnivex {

// "ADC_INPUT": the choice of the ADC module's input that carries the cell
// current signal. The list holds the module's inputs from its lowest to its
// highest number, so list position k is input lowest + k. The module is only
// asked, never claimed.
class AdcInputDialog final : public DialogLogic {
 public:
  AdcInputDialog(AdcModule& adc, std::uint8_t selectedInput);

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  // The input the dialog opened with; after OK the chosen one. An input the
  // module does not have selects no item, and OK then keeps it.
  std::uint8_t selectedInput() const { return selectedInput_; }

 private:
  AdcModule& adc_;
  std::uint8_t selectedInput_;
  std::uint8_t lowestInput_ = 0;
};

// The ADC module command: runs the dialog over the window and returns the
// input to store, the chosen one after OK and `adcInput` after Cancel.
std::uint8_t chooseAdcInput(Platform& platform, AdcModule& adc, std::uint8_t adcInput);

}  // namespace tarnivex
