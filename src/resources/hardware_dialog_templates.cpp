/*
 * Builds two fixed dialog layouts, the choice of an ADC input and the module test, as lists of
 * control templates. Each public function keeps its layout in a function-local static, built on
 * the first call and shared by later ones, so the returned reference stays valid until the program
 * ends.
 */
#include "resources/hardware_dialog_templates.h"

namespace tarnivex {

namespace {

DialogTemplate buildAdcInput() {
  // The caption is replaced by the module's name when the dialog opens.
  DialogTemplate dialog = makeDialog("ADC_INPUT", "ADC", 23, 18, 102, 54);
  dialog.controls = {
      makeControl(kNoId, ControlKind::Text, "Select input", 10, 6, 40, 8),
      makeControl(kAdcInputListId, ControlKind::DropDownList, "", 5, 17, 49, 40),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 63, 16, 34, 14),
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 63, 33, 34, 14),
  };
  return dialog;
}

// Lays out four rows 9 units apart in three columns: label at x 9, name at 59, state at 100. The
// name and state texts start empty and carry ids through which they can be filled in.
DialogTemplate buildModuleTest() {
  using namespace moduletest;
  DialogTemplate dialog = makeDialog("DEVICE_TEST_0", "Test of modules used", 18, 18, 142, 77);
  struct Row {
    const char* label;
    int labelWidth;
    int nameId;
    int stateId;
    int y;
  };
  const Row rows[] = {
      {"ADC module:", 43, kAdcName, kAdcState, 12},
      {"DAC module:", 42, kDacName, kDacState, 21},
      {"KIVO module:", 47, kKivoName, kKivoState, 30},
      {"Timer module:", 47, kTimerName, kTimerState, 39},
  };
  for (const Row& row : rows) {
    dialog.controls.push_back(
        makeControl(kNoId, ControlKind::Text, row.label, 9, row.y, row.labelWidth, 8));
    dialog.controls.push_back(makeControl(row.nameId, ControlKind::Text, "", 59, row.y, 37, 8));
    dialog.controls.push_back(makeControl(row.stateId, ControlKind::Text, "", 100, row.y, 34, 8));
  }
  // The frame spans y 8 to 51 and the last row ends at 39 + 8 = 47. A fifth row at 48 would cross
  // the frame, so frame, button and dialog would have to grow with it.
  dialog.controls.push_back(makeControl(kNoId, ControlKind::BlackFrame, "", 5, 8, 132, 43));
  dialog.controls.push_back(
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 83, 57, 54, 14));
  return dialog;
}

}  // namespace

const DialogTemplate& adcInputDialogTemplate() {
  static const DialogTemplate dialog = buildAdcInput();
  return dialog;
}

const DialogTemplate& moduleTestDialogTemplate() {
  static const DialogTemplate dialog = buildModuleTest();
  return dialog;
}

}  // namespace tarnivex
