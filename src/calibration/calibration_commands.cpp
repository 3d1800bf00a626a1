/*
 * Runs the two calibration dialogs between a claim and a release of the hardware. Each command
 * claims first and returns at once when that fails; after a successful claim, control goes through
 * the shared template, which enters the start-up folder, runs the dialog and releases the
 * hardware.
 */
#include "calibration/calibration_commands.h"

#include "calibration/current_calibration.h"
#include "calibration/potential_calibration.h"
#include "files/file_result.h"
#include "resources/calibration_dialog_templates.h"

namespace tarnivex {

namespace {

// The measuring range value of the current signal input.
constexpr long double kAdcRangeValue = 2.0L;

// The start-up directory made current; otherwise the message, naming it.
bool enterStartDirectory(const CalibrationCommand& command, std::string_view caption) {
  // The save on OK builds its path from the current directory, so this must succeed before the
  // dialog opens.
  if (command.platform.system().setCurrentDirectory(command.startDirectory)) return true;
  command.platform.messageBox(
      "Cannot make the start-up folder " + quotedFileName(command.startDirectory) +
          " the current folder, where the calibration file kivo.cal is kept. The calibration "
          "is not started.",
      caption, MessageButtons::Ok, MessageIcon::Exclamation);
  return false;
}

// The caller must already hold the claim; this function ends it.
template <class Dialog>
void runCalibration(const CalibrationCommand& command, const DialogTemplate& dialogTemplate,
                    std::string_view caption) {
  if (enterStartDirectory(command, caption)) {
    Dialog dialog(command.platform, command.modules, command.calibration);
    command.platform.runDialog(dialogTemplate, dialog);
  }
  // Outside the condition, so the claim is also given back when the folder could not be entered
  // and no dialog ran.
  command.hardware.releaseHardware();
}

}  // namespace

bool calibratePotential(const CalibrationCommand& command) {
  if (!command.hardware.claimHardware()) return false;
  runCalibration<PotentialCalibrationDialog>(command, potentialCalibrationTemplate(),
                                             kPotentialCalibrationCaption);
  return true;
}

bool calibrateCurrent(const CalibrationCommand& command, std::uint8_t adcInput) {
  if (!command.hardware.claimHardware()) return false;
  // Started only after the claim has succeeded, and before the input is selected.
  command.modules.adc.adcStart();
  command.modules.adc.adcSelectInput(adcInput, Real6::of(kAdcRangeValue));
  runCalibration<CurrentCalibrationDialog>(command, currentCalibrationTemplate(),
                                           kCurrentCalibrationCaption);
  return true;
}

}  // namespace tarnivex
