// The Range menu's parameter commands: each runs its dialog modally on a
// copy of the value (a run goes on meanwhile) and then brings what depends
// on the value up to date.
#include "app/measurement_window.h"
#include "engine/calibrated_values.h"
#include "engine/parameter_dialogs.h"
#include "engine/run_timing.h"
#include "resources/parameter_dialog_templates.h"

namespace tarnivex {

namespace {

constexpr long double kPotentialHeadroom = 1.1L;

}  // namespace

// The cell gets the new potential at the next tick of a run, otherwise at
// the next Run or Pause.
void MeasurementWindow::editPotential() {
  PotentialDialog dialog(platform_, settings.potentialText, potential);
  platform_.runDialog(potentialDialogTemplate(), dialog);
  // After Cancel the copy holds the old values.
  settings.potentialText = dialog.text();
  potential = dialog.volts();

  const long double volts = potential.toLongDouble();
  dacRange = modules_.dac.dacRangeFor(Real6::of(volts * kPotentialHeadroom));
  dacCode = modules_.dac.dacCodeFor(Real6::of(calibratedPotential(calibration, dacRange, volts)));
  window_->setControlText(control::kPotentialField, settings.potentialText.view());
}

// The new averaging window is used from the next tick; during a pause it
// replaces the pause's window until the run resumes.
void MeasurementWindow::editDamping() {
  DampingDialog dialog(platform_, settings.damping);
  platform_.runDialog(dampingDialogTemplate(), dialog);
  settings.damping = dialog.damping();
  averagingWindow = averagingWindowFor(settings.damping, settings.period);
}

// The timer and the averaging window keep the old period until the next Run,
// resume or damping change.
void MeasurementWindow::editPeriod() {
  PeriodDialog dialog(platform_, settings.period);
  if (platform_.runDialog(periodDialogTemplate(), dialog) == kIdOk) {
    settings.period = dialog.period();
  }
}

}  // namespace tarnivex
