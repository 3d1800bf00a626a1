/*
 * Runs the page setup dialog on a private copy of the layout, so a cancelled dialog leaves the
 * caller's layout as it was. onInit fills the edits from the copy; the font and colour buttons
 * change the copy at once, while the edits are read only when OK is clicked. OK then ends the
 * dialog, and editPageLayout takes the whole copy back for that result alone.
 */
#include "printing/page_setup_dialog.h"

#include <string>

#include "printing/print_font.h"
#include "resources/page_setup_dialog_template.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

// An edit's text as the dialog reads it: at most 20 characters.
constexpr std::size_t kEditReadLength = 20;

// A plain decimal number; 0 for a text that is not one.
long double editValue(const DialogControls& controls, int id) {
  // Text past the limit is dropped before parsing, so 25 digits count as their first 20.
  const std::string text = controls.text(id).substr(0, kEditReadLength);
  const DecimalResult result = parseDecimal(text);
  // Zero doubles as the failure value: the OK branch then keeps the old width or height, because 0
  // is below 1.0.
  return result.ok() ? result.value : 0;
}

// The value stored, or nullopt when it does not fit a stored real.
std::optional<Real6> stored(long double value) { return Real6::fromLongDouble(value); }

}  // namespace

// OK reads these texts back, so a stored 12.34 shown as 12.3 becomes 12.3 even when the user
// leaves that edit alone.
void PageSetupDialog::onInit(DialogControls& controls) {
  controls.setText(kPageWidthEditId, fixedText(layout_.frameWidth.toLongDouble(), 1));
  controls.setText(kPageHeightEditId, fixedText(layout_.frameHeight.toLongDouble(), 1));
  controls.setText(kPageLeftEditId, fixedText(layout_.marginLeft.toLongDouble(), 1));
  controls.setText(kPageTopEditId, fixedText(layout_.marginTop.toLongDouble(), 1));
}

void PageSetupDialog::onCommand(DialogControls& controls, int id,
                                ControlNotification notification) {
  if (notification != ControlNotification::Clicked) {
    return;
  }
  switch (id) {
    case kSelectFontButtonId:
      if (const std::optional<FontChoice> choice = platform_.chooseFont(printFontChoice(layout_))) {
        takePrintFontChoice(layout_, *choice);
      }
      return;
    case kLineColorButtonId: {
      CustomColors white;
      white.fill(kWhite);
      if (const std::optional<Color> color = platform_.chooseColor(layout_.printLineColor, white)) {
        layout_.printLineColor = *color;
      }
      return;
    }
    case kIdOk: {
      const long double width = editValue(controls, kPageWidthEditId);
      const long double height = editValue(controls, kPageHeightEditId);
      if (width >= 1.0L) {
        // A width that does not fit a Real6 also leaves the old one in place.
        layout_.frameWidth = stored(width).value_or(layout_.frameWidth);
      }
      if (height >= 1.0L) {
        layout_.frameHeight = stored(height).value_or(layout_.frameHeight);
      }
      layout_.marginLeft = stored(editValue(controls, kPageLeftEditId)).value_or(Real6());
      layout_.marginTop = stored(editValue(controls, kPageTopEditId)).value_or(Real6());
      controls.endDialog(kIdOk);
      return;
    }
    default:
      DialogLogic::onCommand(controls, id, notification);
  }
}

bool editPageLayout(Platform& platform, PageLayout& layout) {
  PageSetupDialog dialog(platform, layout);
  if (platform.runDialog(pageSetupDialogTemplate(), dialog) != kIdOk) {
    return false;
  }
  layout = dialog.layout();
  return true;
}

}  // namespace tarnivex
