#include "engine/parameter_commands.h"

#include "engine/parameter_dialogs.h"
#include "resources/parameter_dialog_templates.h"

namespace tarnivex {

void editPotential(Platform& platform, MeasurementSetup& setup, Acquisition& acquisition) {
  PotentialDialog dialog(platform, setup.settings().potentialText, setup.potential());
  platform.runDialog(potentialDialogTemplate(), dialog);
  // After Cancel the copy holds the old text.
  setup.setPotentialText(dialog.text());
  acquisition.potentialChanged();
}

void editDamping(Platform& platform, MeasurementSetup& setup, Acquisition& acquisition) {
  DampingDialog dialog(platform, setup.settings().damping);
  platform.runDialog(dampingDialogTemplate(), dialog);
  setup.setDamping(dialog.damping());
  acquisition.dampingChanged();
}

void editPeriod(Platform& platform, MeasurementSetup& setup) {
  PeriodDialog dialog(platform, setup.settings().period);
  if (platform.runDialog(periodDialogTemplate(), dialog) == kIdOk) {
    setup.setPeriod(dialog.period());
  }
}

}  // namespace tarnivex
