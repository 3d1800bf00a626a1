/*
 * Turns a numeric message code into the text, buttons and icon of its box, by position in a
 * constant table.
 */
#include "resources/program_messages.h"

#include <array>

namespace tarnivex {

namespace {

// Position is the key: the entry at index i answers code i + 1, so a reordered or inserted entry
// must be matched in the header's message constants.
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
  // Codes start at 1, so kFullDisk, 4, reads index 3.
  return kMessages[static_cast<std::size_t>(code - 1)];
}

}  // namespace tarnivex
