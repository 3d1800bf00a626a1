/*
 * Moves the description lines between a working copy and the dialog's edit controls: they are
 * filled in when the dialog opens and read back only on OK, so editDescription can return the copy
 * without asking how the dialog closed.
 */
#include "files/description_dialog.h"

#include "platform/platform.h"
#include "resources/description_dialog_template.h"

namespace tarnivex {

void DescriptionDialog::onInit(DialogControls& controls) {
  // Line i belongs to the control kFirstDescriptionEditId + i, so the edit ids must stay
  // consecutive and in line order.
  for (int i = 0; i < kDescriptionLineCount; ++i) {
    controls.setText(kFirstDescriptionEditId + i, description_[static_cast<std::size_t>(i)].view());
  }
}

void DescriptionDialog::onCommand(DialogControls& controls, int id,
                                  ControlNotification notification) {
  if (id == kIdOk && notification == ControlNotification::Clicked) {
    for (int i = 0; i < kDescriptionLineCount; ++i) {
      // assign keeps 63 characters and the terminator.
      description_[static_cast<std::size_t>(i)].assign(controls.text(kFirstDescriptionEditId + i));
    }
    controls.endDialog(kIdOk);
    return;
  }
  DialogLogic::onCommand(controls, id, notification);
}

Description editDescription(Platform& platform, const Description& description) {
  DescriptionDialog dialog(description);
  platform.runDialog(descriptionDialogTemplate(), dialog);
  return dialog.description();
}

}  // namespace tarnivex
