#pragma once

#include "files/settings.h"
#include "platform/dialog_logic.h"

namespace tarnivex {

class MeasurementWindow;

// The logic of "DESCRIPTION" on a copy of the ten description lines: OK
// takes every edit line into its line (at most 63 characters, longer input
// cut) and closes; Cancel closes with the copy unchanged.
class DescriptionDialog final : public DialogLogic {
 public:
  explicit DescriptionDialog(const Description& description) : description_(description) {}

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const Description& description() const { return description_; }

 private:
  Description description_;
};

// Work, Description: the dialog on a copy of the settings' description, the
// copy taken back and the plot redrawn. The description does not count as
// unsaved data.
void editDescription(MeasurementWindow& window);

}  // namespace tarnivex
