/*
 * Builds the three small dialogs that each ask for one measurement parameter. They share one edit
 * field id, so the same code can read whichever dialog is open; this works because each dialog has
 * a single edit field. Each layout is built on its first request and kept until the program ends.
 */
#include "resources/parameter_dialog_templates.h"

namespace tarnivex {

namespace {

// Makes the shared edit field. The scroll flag is set afterwards because the makeControl call does
// not pass it; the potential field turns it off, while damping and period turn it on.
ControlTemplate edit(bool autoHScroll, int x, int y, int width, int height) {
  ControlTemplate c = makeControl(kParameterEditId, ControlKind::Edit, "", x, y, width, height);
  c.autoHScroll = autoHScroll;
  return c;
}

DialogTemplate buildPotential() {
  DialogTemplate dialog = makeDialog("POTENTIAL", "Potential", 18, 18, 111, 63);
  dialog.controls = {
      makeControl(kNoId, ControlKind::Text, "Electrode potential", 7, 7, 62, 8),
      makeControl(kNoId, ControlKind::Text, "[mV,V]", 24, 17, 24, 8),
      edit(false, 12, 33, 45, 12),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 72, 23, 32, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 72, 40, 32, 14),
  };
  return dialog;
}

DialogTemplate buildDamping() {
  DialogTemplate dialog = makeDialog("DAMPING", "Damping", 23, 18, 115, 53);
  // The percent sign is a separate text at x 48, just right of the field, which ends at 15 + 30 =
  // 45, so the field itself holds the bare number.
  dialog.controls = {
      makeControl(kNoId, ControlKind::Text, "Value of damping:", 8, 9, 60, 8),
      edit(true, 15, 22, 30, 12),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 75, 12, 34, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 75, 32, 34, 14),
      makeControl(kNoId, ControlKind::Text, "[%]", 48, 24, 12, 8),
      makeControl(kNoId, ControlKind::BlackFrame, "", 5, 4, 63, 42),
  };
  return dialog;
}

DialogTemplate buildPeriod() {
  DialogTemplate dialog = makeDialog("PERIOD", "Measurement period", 18, 18, 100, 65);
  // The range in brackets is only a label. Nothing in this layout enforces it, so it has to be
  // kept in step with the limits the program applies and with the help pages that state them.
  dialog.controls = {
      makeControl(kNoId, ControlKind::Text, "Period [s]:", 13, 9, 35, 8),
      makeControl(kNoId, ControlKind::Text, "(0.05 .. 100)", 11, 20, 39, 8),
      edit(true, 58, 14, 32, 12),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 12, 41, 33, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 57, 41, 33, 14),
  };
  return dialog;
}

}  // namespace

const DialogTemplate& potentialDialogTemplate() {
  static const DialogTemplate dialog = buildPotential();
  return dialog;
}

const DialogTemplate& dampingDialogTemplate() {
  static const DialogTemplate dialog = buildDamping();
  return dialog;
}

const DialogTemplate& periodDialogTemplate() {
  static const DialogTemplate dialog = buildPeriod();
  return dialog;
}

}  // namespace tarnivex
