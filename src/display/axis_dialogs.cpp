/*
 * Runs the two axis dialogs through one shared path. The public functions choose the kind and its
 * template, editAxis runs the dialog, and AxisDialog fills the fields and parses them on OK. Only
 * the texts come back, so the parsed range ends with the dialog.
 */
#include "display/axis_dialogs.h"

#include "resources/axis_dialog_templates.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

struct AxisDialogTexts {
  std::string_view refusal;
  std::string_view caption;
};

AxisDialogTexts textsOf(AxisDialog::Kind kind) {
  return kind == AxisDialog::Kind::Time
             ? AxisDialogTexts{"Invalid value of time", "Time axis"}
             : AxisDialogTexts{"Invalid value of current", "Current axis"};
}

// The dialog edits its own copies, so the caller's texts and range stay as they were whatever the
// user types. Results other than kIdOk give nullopt, which also drops texts left over from a
// refused OK.
std::optional<AxisTexts> editAxis(Platform& platform, AxisDialog::Kind kind,
                                  const DialogTemplate& dialogTemplate, const AxisTexts& texts,
                                  const AxisRange& range) {
  AxisDialog dialog(platform, kind, texts, range);
  if (platform.runDialog(dialogTemplate, dialog) != kIdOk) {
    return std::nullopt;
  }
  return dialog.texts();
}

}  // namespace

AxisDialog::AxisDialog(Platform& platform, Kind kind, const AxisTexts& texts,
                       const AxisRange& range)
    : platform_(platform), kind_(kind), texts_(texts), range_(range) {}

void AxisDialog::onInit(DialogControls& controls) {
  controls.setText(kAxisFromEditId, texts_.from.view());
  controls.setText(kAxisToEditId, texts_.to.view());
}

void AxisDialog::onCommand(DialogControls& controls, int id, ControlNotification notification) {
  // Everything but a click on OK goes to the base class.
  if (id != kIdOk || notification != ControlNotification::Clicked) {
    DialogLogic::onCommand(controls, id, notification);
    return;
  }
  // Written over the working texts as the edit fields' transfer does: cut
  // at 20 characters, the bytes after the terminator as they were.
  texts_.from.assign(controls.text(kAxisFromEditId));
  texts_.to.assign(controls.text(kAxisToEditId));
  const bool parsed =
      kind_ == Kind::Time ? parseTimeAxis(texts_, range_) : parseCurrentAxis(texts_, range_);
  // The refused texts already sit in texts_, yet they can't reach the caller: the dialog stays
  // open, and editAxis reads them only after an OK that parsed.
  if (!parsed) {
    const AxisDialogTexts message = textsOf(kind_);
    platform_.messageBox(message.refusal, message.caption, MessageButtons::Ok,
                         MessageIcon::Exclamation);
    // The focus goes to the "from" field even when "to" is the one that failed, as the parser
    // returns a single result for the pair.
    controls.setFocus(kAxisFromEditId);
    return;
  }
  controls.endDialog(kIdOk);
}

std::optional<AxisTexts> editTimeAxis(Platform& platform, const AxisTexts& texts,
                                      const AxisRange& range) {
  return editAxis(platform, AxisDialog::Kind::Time, timeAxisDialogTemplate(), texts, range);
}

std::optional<AxisTexts> editCurrentAxis(Platform& platform, const AxisTexts& texts,
                                         const AxisRange& range) {
  return editAxis(platform, AxisDialog::Kind::Current, currentAxisDialogTemplate(), texts, range);
}

}  // namespace tarnivex
