#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "devices/device_modules.h"
#include "files/settings.h"
#include "platform/dialog_logic.h"
#include "values/axis.h"
#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// The overview's message codes: those of the single-value commands.
inline constexpr int kMessageInvalidPotential = 5;   // "Invalid value of potential"
inline constexpr int kMessageInvalidCurrent = 6;     // "Invalid value of current"
inline constexpr int kMessageInvalidElectrodes = 7;  // "Invalid electrode number"
inline constexpr int kMessageInvalidTime = 8;        // "Invalid value of time"
inline constexpr int kMessageInvalidPeriod = 9;      // "Invalid value of period"
inline constexpr int kMessageInvalidDamping = 10;    // "Invalid value of damping"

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
ParameterTexts parameterTexts(const Settings& settings, const AxisRange& currentAxis,
                              const Real6& potential, const DeviceModules& modules);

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

// The owners the overview applies its values to. Each setter changes its
// value (and what shows it) only when it returns true or has no result.
class ParameterTarget {
 public:
  virtual ~ParameterTarget() = default;

  // A run is measuring, or one of measuring, holding and paused.
  virtual bool measuring() const = 0;
  virtual bool runActive() const = 0;
  virtual const Real6& period() const = 0;
  virtual bool supportsElectrodes(std::uint8_t count) = 0;

  // The axes and the potential: parsed, and on success stored with their
  // texts; false, with nothing changed, when the text is refused.
  virtual bool setTimeAxis(const AxisTexts& texts) = 0;
  virtual bool setCurrentAxis(const AxisTexts& texts) = 0;
  // The current range for the current axis, asked from the module.
  virtual void chooseCurrentRange() = 0;
  // Also shows the text in the potential field.
  virtual bool setPotential(const Text21& text) = 0;
  // During a run: the DAC range selected for the potential, and the range
  // and the calibrated code the next tick writes.
  virtual void chooseDacForRun() = 0;
  virtual void setDamping(std::int16_t damping, std::int32_t averagingWindow) = 0;
  virtual void setPeriod(const Real6& period) = 0;
  // The run timer at a new interval (while measuring).
  virtual void restartRunTimer(std::int32_t interval) = 0;
  // The electrode count, with its menu check mark moved.
  virtual void setElectrodes(std::uint8_t count) = 0;
  // The two options, with their menu check marks.
  virtual void setElectrodeOffIfPause(bool on) = 0;
  virtual void setStopIfMaxTime(bool on) = 0;

  virtual void showMessage(int code) = 0;
};

// Applies the texts of an OK'd overview in this order: time axis, current
// axis (and the current range), potential (and during a run the DAC range
// and code), damping (its averaging window with the period in force before),
// period (a period below 0.055 s is raised to it; while measuring the run
// timer follows), electrodes, the two options. Each value is checked on its
// own: a refused one shows its message and stays as it was, and the values
// after it are still applied.
void applyParameters(const ParameterTexts& texts, ParameterTarget& target);

// The entry checks of the overview, on the text of an edit field.
// Damping: a decimal number from 0 to 100, rounded to the nearest whole
// number (halves to even: 50.5 gives 50).
bool parseOverviewDamping(std::string_view entry, std::int16_t& damping);
// Period: a number from 0.05 to 100; below 0.055 it is raised to 0.055.
bool parseOverviewPeriod(std::string_view entry, long double& seconds);
// Electrodes: a whole decimal number from 0 to 255.
bool parseOverviewElectrodes(std::string_view entry, std::uint8_t& count);

}  // namespace tarnivex
