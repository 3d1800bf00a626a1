/*
 * Runs the potential, damping and period dialogs on their working copies. onInit puts the copy
 * into the edit field as text; onCommand leaves everything but a click on OK to DialogLogic. On OK
 * the field is read through entryText and parsed into a local variable. A refused entry ends in
 * refuse(), with the dialog still open; a good one is stored and ends the dialog with kIdOk.
 */
#include "engine/parameter_dialogs.h"

#include <string>

#include "files/settings.h"
#include "resources/parameter_dialog_templates.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

bool isOk(int id, ControlNotification notification) {
  return id == kIdOk && notification == ControlNotification::Clicked;
}

// The edit field as the dialog reads it: at most 20 characters.
Text21 entryText(const DialogControls& controls) {
  Text21 entry;
  entry.assign(controls.text(kParameterEditId));
  return entry;
}

// The focus is set after the message box has returned, so that the user is back in the edit field
// and can correct the entry.
void refuse(Platform& platform, DialogControls& controls, std::string_view text,
            std::string_view caption) {
  platform.messageBox(text, caption, MessageButtons::Ok, MessageIcon::Exclamation);
  controls.setFocus(kParameterEditId);
}

}  // namespace

bool parsePotentialEntry(std::string_view entry, long double& volts) {
  return parsePotential(entry, volts);
}

// The range is checked before the cast to 16 bits, so the cast cannot change the number: "100"
// passes, "101" is refused. On refusal the output parameter is left untouched.
bool parseDampingEntry(std::string_view entry, std::int16_t& damping) {
  const auto value = parseInteger(entry);
  if (!value || *value < 0 || *value > 100) {
    return false;
  }
  damping = static_cast<std::int16_t>(*value);
  return true;
}

bool parsePeriodEntry(std::string_view entry, long double& seconds) {
  const DecimalResult result = parseDecimal(entry);
  // Both ends belong to the range: 100 passes, 100.5 is refused.
  if (!result.ok() || result.value < kShortestPeriod || result.value > kLongestPeriod) {
    return false;
  }
  seconds = result.value;
  return true;
}

PotentialDialog::PotentialDialog(Platform& platform, const Text21& text, const Real6& volts)
    : platform_(platform), text_(text), volts_(volts) {}

void PotentialDialog::onInit(DialogControls& controls) {
  controls.setText(kParameterEditId, text_.view());
}

void PotentialDialog::onCommand(DialogControls& controls, int id,
                                ControlNotification notification) {
  if (!isOk(id, notification)) {
    DialogLogic::onCommand(controls, id, notification);
    return;
  }
  // One reading of the field serves both the check and the store, so the text kept is exactly the
  // text that was parsed.
  const Text21 entry = entryText(controls);
  long double volts = 0;
  if (!parsePotentialEntry(entry.view(), volts)) {
    refuse(platform_, controls, "Invalid value of potential", "Potential");
    return;
  }
  // Written over the working text as the edit field's transfer does: the
  // bytes after the terminator stay as they were.
  text_.assign(entry.view());
  // Set together with the text and only after a good parse, so that text and volts describe the
  // same entry.
  volts_ = Real6::of(volts);
  controls.endDialog(kIdOk);
}

DampingDialog::DampingDialog(Platform& platform, std::int16_t damping)
    : platform_(platform), damping_(damping) {}

void DampingDialog::onInit(DialogControls& controls) {
  controls.setText(kParameterEditId, std::to_string(damping_));
}

void DampingDialog::onCommand(DialogControls& controls, int id, ControlNotification notification) {
  if (!isOk(id, notification)) {
    DialogLogic::onCommand(controls, id, notification);
    return;
  }
  std::int16_t damping = 0;
  if (!parseDampingEntry(entryText(controls).view(), damping)) {
    refuse(platform_, controls, "Invalid value of damping", "Damping");
    return;
  }
  damping_ = damping;
  controls.endDialog(kIdOk);
}

PeriodDialog::PeriodDialog(Platform& platform, const Real6& period)
    : platform_(platform), period_(period) {}

void PeriodDialog::onInit(DialogControls& controls) {
  // OK on an untouched field parses this text again, so a period held with more than two decimals
  // is replaced by the two-decimal number shown here.
  controls.setText(kParameterEditId, fixedText(period_.toLongDouble(), 2));
}

void PeriodDialog::onCommand(DialogControls& controls, int id, ControlNotification notification) {
  if (!isOk(id, notification)) {
    DialogLogic::onCommand(controls, id, notification);
    return;
  }
  long double seconds = 0;
  if (!parsePeriodEntry(entryText(controls).view(), seconds)) {
    refuse(platform_, controls, "Invalid value of period", "Measurement period");
    return;
  }
  period_ = Real6::of(seconds);
  controls.endDialog(kIdOk);
}

}  // namespace tarnivex
