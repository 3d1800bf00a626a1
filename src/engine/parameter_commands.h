#pragma once

#include "engine/measurement_setup.h"
#include "platform/platform.h"

namespace tarnivex {

// The Range menu's parameter commands: each runs its dialog modally on a
// copy of the value (a run goes on meanwhile) and hands the result to the
// set-up, whose listeners (the acquisition) bring what depends on it up to
// date.

// "POTENTIAL": the text back into the set-up (after Cancel the old one) and
// the DAC range and code again.
void editPotential(Platform& platform, MeasurementSetup& setup);
// "DAMPING": the damping back into the set-up and the averaging window again.
void editDamping(Platform& platform, MeasurementSetup& setup);
// "PERIOD": a new period on OK; the timer and the averaging window keep the
// old one until the next run, resume or damping change.
void editPeriod(Platform& platform, MeasurementSetup& setup);

}  // namespace tarnivex
