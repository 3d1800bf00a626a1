/*
 * Builds the About box's template once, on the first call of aboutDialog, and hands the same
 * constant object to later callers. The icons are fetched during that build through the icon
 * helper.
 */
#include "resources/about_dialog.h"

#include "resources/icons.h"

namespace tarnivex {

namespace {

// The template keeps the address of image, not a copy, so the image must outlive it. The image's
// name goes in as the control's text.
ControlTemplate icon(const IconImage& image, int x, int y) {
  ControlTemplate c = makeControl(kNoId, ControlKind::Icon, image.name, x, y, 16, 16);
  c.icon = &image;
  return c;
}

DialogTemplate build() {
  DialogTemplate dialog = makeDialog("ABOUT", "Tarnivex", 18, 18, 127, 81);
  dialog.controls = {
      icon(programIcon(), 101, 16),
      icon(cellIcon(), 16, 58),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 77, 57, 40, 14),
      makeControl(kNoId, ControlKind::Text, "Measurement system and", 8, 8, 86, 8),
      makeControl(kNoId, ControlKind::Text, "program \"Tarnivex\"", 8, 18, 78, 8),
      makeControl(kNoId, ControlKind::Text, "v. 2.0", 39, 64, 18, 8),
      makeControl(kNoId, ControlKind::BlackFrame, "", 4, 5, 119, 36),
  };
  return dialog;
}

}  // namespace

const DialogTemplate& aboutDialog() {
  static const DialogTemplate dialog = build();
  return dialog;
}

}  // namespace tarnivex
