#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dialog_logic.h"
#include "platform/platform.h"
#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// The logic of the three measurement parameter dialogs. Each works on its own
// copy of the value: OK with a good entry stores it there and closes the
// dialog; a bad entry shows the dialog's message and keeps the dialog open
// with the copy unchanged; Cancel closes it with the copy unchanged.

// "POTENTIAL": the potential text (with its unit) and its value in volts.
class PotentialDialog final : public DialogLogic {
 public:
  PotentialDialog(Platform& platform, const Text21& text, const Real6& volts);

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const Text21& text() const { return text_; }
  const Real6& volts() const { return volts_; }

 private:
  Platform& platform_;
  Text21 text_;
  Real6 volts_;
};

// "DAMPING": a whole number of percent, 0 to 100.
class DampingDialog final : public DialogLogic {
 public:
  DampingDialog(Platform& platform, std::int16_t damping);

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  std::int16_t damping() const { return damping_; }

 private:
  Platform& platform_;
  std::int16_t damping_;
};

// "PERIOD": the measurement period in seconds, 0.05 to 100.
class PeriodDialog final : public DialogLogic {
 public:
  PeriodDialog(Platform& platform, const Real6& period);

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const Real6& period() const { return period_; }

 private:
  Platform& platform_;
  Real6 period_;
};

// The entry checks of the dialogs, on the text of the edit field.
// A potential: a number with the unit V, mV, uV or kV.
bool parsePotentialEntry(std::string_view entry, long double& volts);
// A damping: an integer from 0 to 100.
bool parseDampingEntry(std::string_view entry, std::int16_t& damping);
// A period: a number from 0.05 to 100, the whole text used.
bool parsePeriodEntry(std::string_view entry, long double& seconds);

}  // namespace tarnivex
