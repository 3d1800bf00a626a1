#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// The controls of "PAGE_SETUP".
inline constexpr int kPageWidthEditId = 101;
inline constexpr int kPageHeightEditId = 102;
inline constexpr int kPageLeftEditId = 103;
inline constexpr int kPageTopEditId = 104;
inline constexpr int kSelectFontButtonId = 105;
inline constexpr int kLineColorButtonId = 106;

// "PAGE_SETUP": the size of the printed frame and its margins in
// centimetres, the print font and the colour of the printed curve.
const DialogTemplate& pageSetupDialogTemplate();

}  // namespace tarnivex
