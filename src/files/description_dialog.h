#pragma once

#include "files/settings.h"
#include "platform/dialog_logic.h"
#include "platform/platform.h"

namespace tarnivex {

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

// Work, Description: the dialog on a copy of the description; the copy as
// the dialog leaves it (unchanged after Cancel).
Description editDescription(Platform& platform, const Description& description);

}  // namespace tarnivex
