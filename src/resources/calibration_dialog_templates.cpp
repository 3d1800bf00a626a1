/*
 * Describes the two calibration dialogs as tables of controls in dialog units. Each builder opens
 * its own id namespace, and each public function builds its template on first call and returns
 * that same object afterwards. The namespaces reuse numbers and names for different controls, so
 * an id has a meaning only together with its dialog.
 */
#include "resources/calibration_dialog_templates.h"

namespace tarnivex {

namespace {

// An edit field with autoHScroll switched off, whatever makeControl set. The caller receives a
// finished copy, so the flag has to be changed here, before the control enters the list.
ControlTemplate fixedEdit(int id, int x, int y, int width, int height) {
  ControlTemplate c = makeControl(id, ControlKind::Edit, "", x, y, width, height);
  c.autoHScroll = false;
  return c;
}

// The using directive stays inside the function because both id namespaces define kTitle, kZero
// and others with different values: kTitle is 106 here and 105 for the current. Opened together at
// file level, these names would be ambiguous.
DialogTemplate buildPotential() {
  using namespace potential_calibration;
  // Execute is the default button and OK an ordinary one, so that the default action carries out a
  // step instead of ending the dialog. The frame at 5, 38 ends at 87, 81 and encloses both radio
  // buttons and the real potential field, while the note begins just below it at 83.
  DialogTemplate dialog = makeDialog("CALIBR_POTENTIAL", "Potentiostat", 18, 15, 145, 127);
  dialog.controls = {
      makeControl(kTitle, ControlKind::CenteredText, "Potential calibration", 15, 7, 115, 9),
      makeControl(kNoId, ControlKind::BlackFrame, "", 5, 5, 134, 13),
      makeControl(kNoId, ControlKind::Text, "Zero", 6, 23, 18, 8),
      makeControl(kZero, ControlKind::Edit, "", 29, 21, 39, 12),
      makeControl(kNoId, ControlKind::Text, "Cal", 77, 23, 15, 8),
      makeControl(kGain, ControlKind::Edit, "", 96, 21, 43, 12),
      makeControl(kZeroStep, ControlKind::RadioButton, "Zero", 13, 41, 26, 12),
      makeControl(kGainStep, ControlKind::RadioButton, "Range", 46, 41, 31, 12),
      makeControl(kNoId, ControlKind::Text, "Real potential", 17, 55, 50, 8),
      fixedEdit(kRealPotential, 14, 65, 33, 12),
      makeControl(kNoId, ControlKind::Text, "[mV]", 52, 67, 15, 8),
      makeControl(kNoId, ControlKind::BlackFrame, "", 5, 38, 82, 43),
      makeControl(kNote, ControlKind::Text, "", 5, 83, 87, 8),
      makeControl(kNoId, ControlKind::Text, "Potential range", 20, 95, 53, 8),
      makeControl(kRangeList, ControlKind::DropDownList, "", 22, 106, 45, 52),
      makeControl(kExecute, ControlKind::DefaultPushButton, "&Execute", 96, 40, 43, 14),
      makeControl(kHelp, ControlKind::PushButton, "&Help", 96, 64, 43, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 96, 88, 43, 14),
      makeControl(kIdOk, ControlKind::PushButton, "&OK", 96, 107, 43, 14),
  };
  return dialog;
}

DialogTemplate buildCurrent() {
  using namespace current_calibration;
  // The lower frame spans y 70 to 125 and groups the resistor with the range list. The list's own
  // height of 61 from y 109 reaches 170, past the dialog's 129, so that height must not be taken
  // for the closed field's size.
  DialogTemplate dialog = makeDialog("CALIBR_CURRENT", "Potentiostat", 24, 17, 128, 129);
  dialog.controls = {
      makeControl(kTitle, ControlKind::CenteredText, "Current calibration", 9, 7, 109, 8),
      makeControl(kNoId, ControlKind::BlackFrame, "", 6, 4, 115, 14),
      makeControl(kNoId, ControlKind::Text, "Zero", 5, 25, 15, 8),
      makeControl(kZero, ControlKind::Edit, "", 23, 23, 40, 12),
      makeControl(kNoId, ControlKind::Text, "Cal", 66, 25, 11, 8),
      makeControl(kGain, ControlKind::Edit, "", 79, 23, 42, 12),
      makeControl(kZeroOnly, ControlKind::RadioButton, "Only zeroing", 10, 42, 54, 12),
      makeControl(kFull, ControlKind::RadioButton, "Full calibration", 10, 54, 58, 12),
      makeControl(kNoId, ControlKind::BlackFrame, "", 6, 40, 69, 27),
      makeControl(kNoId, ControlKind::Text, "Reference resistor", 10, 73, 62, 8),
      makeControl(kResistor, ControlKind::Edit, "", 13, 84, 55, 12),
      makeControl(kNoId, ControlKind::Text, "Current range", 12, 99, 47, 8),
      makeControl(kRangeList, ControlKind::DropDownList, "", 13, 109, 46, 61),
      makeControl(kNoId, ControlKind::BlackFrame, "", 6, 70, 69, 55),
      makeControl(kExecute, ControlKind::DefaultPushButton, "&Execute", 84, 47, 37, 14),
      makeControl(kHelp, ControlKind::PushButton, "&Help", 84, 70, 37, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 84, 93, 37, 14),
      makeControl(kIdOk, ControlKind::PushButton, "&OK", 84, 111, 37, 14),
  };
  return dialog;
}

}  // namespace

const DialogTemplate& potentialCalibrationTemplate() {
  static const DialogTemplate dialog = buildPotential();
  return dialog;
}

const DialogTemplate& currentCalibrationTemplate() {
  static const DialogTemplate dialog = buildCurrent();
  return dialog;
}

}  // namespace tarnivex
