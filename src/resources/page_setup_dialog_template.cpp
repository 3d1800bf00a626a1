/*
 * Describes the page set-up dialog as a fixed list of controls, built on the first call and then
 * shared by reference. The list holds layout and ids but no values: the four edit fields start
 * empty and are reached by their ids.
 */
#include "resources/page_setup_dialog_template.h"

namespace tarnivex {

namespace {

DialogTemplate buildPageSetup() {
  DialogTemplate dialog = makeDialog("PAGE_SETUP", "Page setup", 20, 20, 178, 112);
  // Two columns 80 units wide start at x 6 and 92, and the buttons below keep to them. Each edit
  // field sits 2 units above its label, for example 18 against 20, which brings their texts level.
  dialog.controls = {
      makeControl(kNoId, ControlKind::GroupBox, "Size of frame [cm]:", 6, 4, 80, 56),
      makeControl(kNoId, ControlKind::Text, "width", 12, 20, 26, 8),
      makeControl(kPageWidthEditId, ControlKind::Edit, "", 42, 18, 36, 12),
      makeControl(kNoId, ControlKind::Text, "height", 12, 38, 26, 8),
      makeControl(kPageHeightEditId, ControlKind::Edit, "", 42, 36, 36, 12),
      makeControl(kNoId, ControlKind::GroupBox, "Margins [cm]:", 92, 4, 80, 56),
      makeControl(kNoId, ControlKind::Text, "left", 98, 20, 26, 8),
      makeControl(kPageLeftEditId, ControlKind::Edit, "", 128, 18, 36, 12),
      makeControl(kNoId, ControlKind::Text, "top", 98, 38, 26, 8),
      makeControl(kPageTopEditId, ControlKind::Edit, "", 128, 36, 36, 12),
      makeControl(kSelectFontButtonId, ControlKind::PushButton, "&Select font", 6, 68, 80, 14),
      makeControl(kLineColorButtonId, ControlKind::PushButton, "&Line color", 92, 68, 80, 14),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 6, 90, 80, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 92, 90, 80, 14),
  };
  return dialog;
}

}  // namespace

const DialogTemplate& pageSetupDialogTemplate() {
  static const DialogTemplate dialog = buildPageSetup();
  return dialog;
}

}  // namespace tarnivex
