#pragma once

#include <cstddef>
#include <vector>

#include "platform/color.h"

namespace tarnivex {

// The colours overlays are drawn in, in the order they are handed out: the
// Okabe-Ito colours, which readers with any common colour-vision deficiency
// tell apart, without those too close to the plot's background or to the
// measurement's line colour to be told from them.
std::vector<Color> overlayColors(Color background, Color lineColor);

// The colour of the overlay at index (from 0): the colours above in turn.
Color overlayColor(std::size_t index, Color background, Color lineColor);

}  // namespace tarnivex
