#include "app/messages.h"

#include <array>

#include "app/measurement_window.h"

namespace tarnivex {

namespace {

constexpr std::array<MessageSpec, 10> kMessages = {{
    {"System not ready", MessageButtons::Ok, MessageIcon::Exclamation},
    {"Modules are used by other program", MessageButtons::Ok, MessageIcon::Stop},
    {"Data not saved. Save the file?", MessageButtons::YesNoCancel, MessageIcon::Exclamation},
    {"Cannot write. Full disk.", MessageButtons::Ok, MessageIcon::Exclamation},
    {"Invalid value of potential", MessageButtons::Ok, MessageIcon::Exclamation},
    {"Invalid value of current", MessageButtons::Ok, MessageIcon::Exclamation},
    {"Invalid electrode number", MessageButtons::Ok, MessageIcon::Exclamation},
    {"Invalid value of time", MessageButtons::Ok, MessageIcon::Exclamation},
    {"Invalid value of period", MessageButtons::Ok, MessageIcon::Exclamation},
    {"Invalid value of damping", MessageButtons::Ok, MessageIcon::Exclamation},
}};

}  // namespace

std::optional<MessageSpec> messageSpec(int code) {
  if (code < 1 || code > static_cast<int>(kMessages.size())) {
    return std::nullopt;
  }
  return kMessages[static_cast<std::size_t>(code - 1)];
}

MessageAnswer MeasurementWindow::showMessage(int code) {
  const std::optional<MessageSpec> spec = messageSpec(code);
  if (!spec) {
    return MessageAnswer::None;
  }
  return platform_.messageBox(spec->text, kProgramCaption, spec->buttons, spec->icon);
}

bool MeasurementWindow::askToSaveData() {
  if (!dataModified) {
    return true;
  }
  switch (showMessage(message::kDataNotSaved)) {
    case MessageAnswer::Yes:
      // The caller may drop the points only once they are on disk: a Save
      // that was cancelled in its file dialog or failed keeps them, and the
      // caller stops as on Cancel.
      onCommand(command::kSave);
      return !dataModified;
    case MessageAnswer::No:
      return true;
    default:
      // Cancel, or a box closed without an answer: keep everything.
      return false;
  }
}

}  // namespace tarnivex
