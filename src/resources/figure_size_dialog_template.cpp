/*
 * Describes the small dialog that asks for a figure's width and height in centimetres, building
 * its template on the first request and returning the same object afterwards.
 */
#include "resources/figure_size_dialog_template.h"

namespace tarnivex {

namespace {

DialogTemplate buildFigureSize() {
  DialogTemplate dialog = makeDialog("FIGURE_SIZE", "Figure size", 20, 20, 126, 62);
  // Both edit fields start empty, so current values have to be filled in by whoever opens the
  // dialog.
  dialog.controls = {
      makeControl(kNoId, ControlKind::Text, "Size of figure [cm]:", 8, 6, 76, 8),
      makeControl(kNoId, ControlKind::Text, "width", 8, 22, 26, 8),
      makeControl(kFigureWidthEditId, ControlKind::Edit, "", 36, 20, 42, 12),
      makeControl(kNoId, ControlKind::Text, "height", 8, 40, 26, 8),
      makeControl(kFigureHeightEditId, ControlKind::Edit, "", 36, 38, 42, 12),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 86, 18, 32, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 86, 38, 32, 14),
  };
  return dialog;
}

}  // namespace

const DialogTemplate& figureSizeDialogTemplate() {
  static const DialogTemplate dialog = buildFigureSize();
  return dialog;
}

}  // namespace tarnivex
