/*
 * Computes the description dialog from a few layout constants and the line count, so that its size
 * and buttons follow when the number of lines changes. The template is built once, on first use,
 * and shared.
 */
#include "resources/description_dialog_template.h"

#include <array>

namespace tarnivex {

namespace {

constexpr int kLabelX = 6;
constexpr int kLabelWidth = 34;
constexpr int kEditX = 42;
constexpr int kEditWidth = 210;
constexpr int kLineHeight = 12;
constexpr int kLineStep = 15;
constexpr int kTop = 6;

DialogTemplate build() {
  // With ten lines the buttons start at 6 + 10 * 15 + 4 = 160, and the dialog is 160 + 14 + 6 =
  // 180 high.
  const int buttonsY = kTop + kDescriptionLineCount * kLineStep + 4;
  DialogTemplate dialog = makeDialog("DESCRIPTION", "Measurement description", 20, 20,
                                     kEditX + kEditWidth + 6, buttonsY + 14 + 6);

  constexpr std::array<const char*, 4> kLabels = {"Date:", "Time:", "Name:", "Operator:"};
  for (int i = 0; i < static_cast<int>(kLabels.size()); ++i) {
    // The extra 2 centres a text 8 units high beside a field of 12.
    dialog.controls.push_back(makeControl(kNoId, ControlKind::Text,
                                          kLabels[static_cast<std::size_t>(i)], kLabelX,
                                          kTop + i * kLineStep + 2, kLabelWidth, 8));
  }
  for (int i = 0; i < kDescriptionLineCount; ++i) {
    ControlTemplate line = makeControl(kFirstDescriptionEditId + i, ControlKind::Edit, "", kEditX,
                                       kTop + i * kLineStep, kEditWidth, kLineHeight);
    // Set before push_back, which stores a copy; a later change to line would be lost.
    line.textLimit = kDescriptionLineLength;
    dialog.controls.push_back(line);
  }
  // The width of 258 puts the middle at 129, with the buttons at 81 to 121 and 137 to 177, equally
  // far from it.
  const int middle = dialog.width / 2;
  dialog.controls.push_back(
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&OK", middle - 48, buttonsY, 40, 14));
  dialog.controls.push_back(
      makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", middle + 8, buttonsY, 40, 14));
  return dialog;
}

}  // namespace

const DialogTemplate& descriptionDialogTemplate() {
  static const DialogTemplate dialog = build();
  return dialog;
}

}  // namespace tarnivex
