#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// The edit lines of the description dialog: line i of the description is
// control kFirstDescriptionEditId + i.
inline constexpr int kFirstDescriptionEditId = 101;
inline constexpr int kDescriptionLineCount = 10;
// The characters a description line holds, and its field takes.
inline constexpr int kDescriptionLineLength = 63;

// "DESCRIPTION": date, time, name and operator beside their labels, then six
// comment lines; OK and Cancel.
const DialogTemplate& descriptionDialogTemplate();

}  // namespace tarnivex
