/*
 * Each command gives its dialog a copy of the current value, runs it, and writes the dialog's
 * value to the set-up inside an edit marked ValueDialog, which ends as the function returns.
 */
#include "engine/parameter_commands.h"

#include "engine/parameter_dialogs.h"
#include "resources/parameter_dialog_templates.h"

namespace tarnivex {

void editPotential(Platform& platform, MeasurementSetup& setup) {
  PotentialDialog dialog(platform, setup.settings().potentialText, setup.potential());
  platform.runDialog(potentialDialogTemplate(), dialog);
  // After Cancel the copy holds the old text.
  const MeasurementSetup::Edit edit(setup, SetupOrigin::ValueDialog);
  setup.setPotentialText(dialog.text());
}

void editDamping(Platform& platform, MeasurementSetup& setup) {
  DampingDialog dialog(platform, setup.settings().damping);
  platform.runDialog(dampingDialogTemplate(), dialog);
  // Reached after Cancel too: the dialog then still holds the damping it was given, and the
  // listeners hear a change all the same.
  const MeasurementSetup::Edit edit(setup, SetupOrigin::ValueDialog);
  setup.setDamping(dialog.damping());
}

void editPeriod(Platform& platform, MeasurementSetup& setup) {
  PeriodDialog dialog(platform, setup.settings().period);
  // A cancelled period is not written back, so no listener hears of it.
  if (platform.runDialog(periodDialogTemplate(), dialog) == kIdOk) {
    const MeasurementSetup::Edit edit(setup, SetupOrigin::ValueDialog);
    setup.setPeriod(dialog.period());
  }
}

}  // namespace tarnivex
