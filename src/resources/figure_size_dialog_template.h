#pragma once

#include "platform/dialog_template.h"

namespace tarnivex {

// The controls of "FIGURE_SIZE".
inline constexpr int kFigureWidthEditId = 101;
inline constexpr int kFigureHeightEditId = 102;

// "FIGURE_SIZE": the width and height of an exported figure in
// centimetres.
const DialogTemplate& figureSizeDialogTemplate();

}  // namespace tarnivex
