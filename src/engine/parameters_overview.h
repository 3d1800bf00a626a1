#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "devices/device_modules.h"
#include "engine/measurement_setup.h"
#include "platform/dialog_logic.h"
#include "platform/platform.h"
#include "values/fixed_text.h"

namespace tarnivex {

// The texts of the fourteen controls of "PARAMETERS", 101 to 114 in order:
// ten edit fields and four hardware texts, at most 20 characters each.
struct ParameterTexts {
  std::array<Text21, 14> texts;

  Text21& at(int controlId);
  const Text21& at(int controlId) const;
};

// The texts the dialog opens with: the settings as typed, damping as a
// whole number, period with two decimals, the options as "yes" or "no", and
// what the modules answer now for the ADC range and input, the DAC range of
// the potential and the KIVO range of the current axis (cut to 20).
ParameterTexts parameterTexts(const MeasurementSetup& setup, const DeviceModules& modules);

// "PARAMETERS": shows the texts and, on OK, hands back every edit field (cut
// to 20 characters). It checks nothing itself: each value is checked when
// it is applied, after the dialog has closed.
class ParametersDialog final : public DialogLogic {
 public:
  explicit ParametersDialog(const ParameterTexts& texts) : texts_(texts) {}

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const ParameterTexts& texts() const { return texts_; }

 private:
  ParameterTexts texts_;
};

// What the overview changes on the main window beside the owners, each the
// way the menu commands of the same values do it.
class ParametersView {
 public:
  virtual ~ParametersView() = default;
  // The potential field shows the set-up's potential text.
  virtual void showPotentialText() = 0;
  // The electrode count and the two options, with their menu check marks.
  virtual void selectElectrodes(std::uint8_t count) = 0;
  virtual void setElectrodeOffIfPause(bool on) = 0;
  virtual void setStopIfMaxTime(bool on) = 0;
  // The program's message box of a code (resources/program_messages.h).
  virtual void showMessage(int code) = 0;
};

// Applies the texts of an OK'd overview in this order: time axis, current
// axis (and the current range), potential (and during a run the DAC range
// and code), damping (its averaging window with the period in force before),
// period (a period below 0.055 s is raised to it; while measuring the run
// timer follows), electrodes, the two options. Each value is checked on its
// own: a refused one shows its message and stays as it was, and the values
// after it are still applied. The changes carry the overview's origin, so the
// set-up's listeners (the acquisition) follow each one as it is made.
void applyParameters(const ParameterTexts& texts, MeasurementSetup& setup, KivoModule& kivo,
                     ParametersView& view);

// Work, Measurement: the dialog over the window; on OK the values applied.
// True when they were (the caller redraws the plot), false after Cancel.
bool showParameters(Platform& platform, MeasurementSetup& setup, const DeviceModules& modules,
                    ParametersView& view);

// The entry checks of the overview, on the text of an edit field.
// Damping: a decimal number from 0 to 100, rounded to the nearest whole
// number (halves to even: 50.5 gives 50).
bool parseOverviewDamping(std::string_view entry, std::int16_t& damping);
// Period: a number from 0.05 to 100; below 0.055 it is raised to 0.055.
bool parseOverviewPeriod(std::string_view entry, long double& seconds);
// Electrodes: a whole decimal number from 0 to 255.
bool parseOverviewElectrodes(std::string_view entry, std::uint8_t& count);

}  // namespace tarnivex
