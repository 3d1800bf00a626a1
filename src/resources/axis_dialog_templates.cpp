#include "resources/axis_dialog_templates.h"

namespace tarnivex {

namespace {

// The two dialogs are alike: the quantity and its units at the top left,
// the two limits below, OK and Cancel at the right.
DialogTemplate buildAxisDialog(const char* name, const char* caption, const char* quantity,
                               const char* units) {
  DialogTemplate dialog = makeDialog(name, caption, 20, 20, 126, 66);
  dialog.controls = {
      makeControl(kNoId, ControlKind::Text, quantity, 8, 6, 40, 8),
      makeControl(kNoId, ControlKind::Text, units, 8, 15, 60, 8),
      makeControl(kNoId, ControlKind::Text, "min", 8, 30, 16, 8),
      makeControl(kAxisFromEditId, ControlKind::Edit, "", 26, 28, 52, 12),
      makeControl(kNoId, ControlKind::Text, "max", 8, 46, 16, 8),
      makeControl(kAxisToEditId, ControlKind::Edit, "", 26, 44, 52, 12),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 86, 26, 32, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 86, 44, 32, 14),
  };
  return dialog;
}

}  // namespace

const DialogTemplate& timeAxisDialogTemplate() {
  static const DialogTemplate dialog =
      buildAxisDialog("TIME_AXIS", "Time axis", "Time", "[ms,s,min,h]");
  return dialog;
}

const DialogTemplate& currentAxisDialogTemplate() {
  static const DialogTemplate dialog =
      buildAxisDialog("CURRENT_AXIS", "Current axis", "Current", "[pA,nA,uA,mA,A]");
  return dialog;
}

}  // namespace tarnivex
