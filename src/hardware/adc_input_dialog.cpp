/*
 * Lists an ADC module's inputs and turns the chosen list position back into an input number.
 * onInit() fills the list and stores the lowest input, which onCommand() needs for that
 * conversion. The dialog holds a reference to the module, which must outlive it.
 */
#include "hardware/adc_input_dialog.h"

#include <string>

#include "resources/hardware_dialog_templates.h"
#include "values/fixed_text.h"

namespace tarnivex {

namespace {

// The dialog's texts hold at most 20 characters.
std::string cut(const std::string& text) { return Text21(text).str(); }

}  // namespace

AdcInputDialog::AdcInputDialog(AdcModule& adc, std::uint8_t selectedInput)
    : adc_(adc), selectedInput_(selectedInput) {}

void AdcInputDialog::onInit(DialogControls& controls) {
  controls.setCaption(cut(adc_.adcModuleName()));
  lowestInput_ = adc_.adcLowestInput();
  const int highest = adc_.adcHighestInput();
  // An int counter, because a std::uint8_t would wrap from 255 to 0 and never pass a highest input
  // of 255.
  for (int input = lowestInput_; input <= highest; ++input) {
    controls.addListItem(kAdcInputListId, cut(adc_.adcInputName(static_cast<std::uint8_t>(input))));
  }
  // With lowest input 1, input 3 is at position 2.
  controls.selectListItem(kAdcInputListId, selectedInput_ - lowestInput_);
}

void AdcInputDialog::onCommand(DialogControls& controls, int id, ControlNotification notification) {
  if (id == kIdOk && notification == ControlNotification::Clicked) {
    const int position = controls.selectedListItem(kAdcInputListId);
    // A negative position means no selection, and the earlier input stays.
    if (position >= 0) {
      selectedInput_ = static_cast<std::uint8_t>(lowestInput_ + position);
    }
    controls.endDialog(kIdOk);
    return;
  }
  DialogLogic::onCommand(controls, id, notification);
}

std::uint8_t chooseAdcInput(Platform& platform, AdcModule& adc, std::uint8_t adcInput) {
  AdcInputDialog dialog(adc, adcInput);
  if (platform.runDialog(adcInputDialogTemplate(), dialog) != kIdOk) {
    return adcInput;
  }
  return dialog.selectedInput();
}

}  // namespace tarnivex
