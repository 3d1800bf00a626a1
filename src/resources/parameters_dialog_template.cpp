#include "resources/parameters_dialog_template.h"

#include <string>

namespace tarnivex {

namespace {

using namespace parameters;

// Rows of a group: a label and its field, 14 units apart for edit fields
// and 12 for the static hardware texts.
constexpr int kLabelWidth = 50;
constexpr int kEditHeight = 12;
constexpr int kTextHeight = 8;

struct Row {
  int id;
  const char* label;
};

// A group box with a label and an edit field per row; the label sits level
// with the text of its field.
void addEditGroup(DialogTemplate& dialog, const char* title, int x, int y, int width, int editWidth,
                  std::initializer_list<Row> rows) {
  const int height = 12 + 14 * static_cast<int>(rows.size()) + 4;
  dialog.controls.push_back(makeControl(kNoId, ControlKind::GroupBox, title, x, y, width, height));
  int rowY = y + 12;
  for (const Row& row : rows) {
    dialog.controls.push_back(makeControl(kNoId, ControlKind::Text, row.label, x + 6, rowY + 2,
                                          kLabelWidth, kTextHeight));
    dialog.controls.push_back(makeControl(row.id, ControlKind::Edit, "", x + 6 + kLabelWidth + 4,
                                          rowY, editWidth, kEditHeight));
    rowY += 14;
  }
}

// The hardware texts are static: they show what the modules answered when
// the dialog opened.
void addTextGroup(DialogTemplate& dialog, const char* title, int x, int y, int width, int textWidth,
                  std::initializer_list<Row> rows) {
  const int height = 12 + 12 * static_cast<int>(rows.size()) + 4;
  dialog.controls.push_back(makeControl(kNoId, ControlKind::GroupBox, title, x, y, width, height));
  int rowY = y + 13;
  for (const Row& row : rows) {
    dialog.controls.push_back(
        makeControl(kNoId, ControlKind::Text, row.label, x + 6, rowY, kLabelWidth, kTextHeight));
    dialog.controls.push_back(makeControl(row.id, ControlKind::Text, "", x + 6 + kLabelWidth + 4,
                                          rowY, textWidth, kTextHeight));
    rowY += 12;
  }
}

// Two columns: the values typed by the user on the left, the options and
// the hardware texts (up to 20 characters each) on the right.
DialogTemplate build() {
  DialogTemplate dialog = makeDialog("PARAMETERS", "Measurement parameters", 18, 18, 286, 156);
  addEditGroup(dialog, "Axes", 6, 4, 120, 52,
               {{kTimeMin, "Time min:"},
                {kTimeMax, "Time max:"},
                {kCurrentMin, "Current min:"},
                {kCurrentMax, "Current max:"}});
  addEditGroup(dialog, "Measurement", 6, 80, 120, 52,
               {{kPotential, "Potential:"}, {kDamping, "Damping [%]:"}, {kPeriod, "Period [s]:"}});
  addEditGroup(
      dialog, "Options", 132, 4, 148, 30,
      {{kElectrodes, "Electrodes:"}, {kOffIfPause, "Off if pause:"}, {kStopIfMax, "Stop if max:"}});
  addTextGroup(dialog, "Hardware info", 132, 66, 148, 80,
               {{kAdcRange, "ADC range:"},
                {kAdcInput, "ADC input:"},
                {kDacRange, "DAC range:"},
                {kKivoRange, "KIVO range:"}});
  dialog.controls.push_back(
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", 178, 136, 48, 14));
  dialog.controls.push_back(
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 232, 136, 48, 14));
  return dialog;
}

}  // namespace

const DialogTemplate& parametersDialogTemplate() {
  static const DialogTemplate dialog = build();
  return dialog;
}

}  // namespace tarnivex
