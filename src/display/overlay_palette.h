#pragma once

#include <cstddef>
#include <vector>

#include "platform/color.h"

namespace tarnivex {

// The most overlays a plot or a figure shows besides the measurement's own
// curve.
inline constexpr std::size_t kMaxOverlays = 8;

// The colours of overlays: the Okabe-Ito colours, which readers with any
// common colour-vision deficiency tell apart, without those too close to
// the background (luminance contrast below 1.5 : 1, as yellow on white) or
// to the curve's line colour (nearer to it, in CIELAB, with normal colour
// vision or with a red-green deficiency, than any two of the eight are to
// each other, as vermillion is to a pure red for a deuteranope). Never empty: where those two rule
// out every colour, the colours far enough from the line colour stand, or else all eight.
std::vector<Color> overlayPalette(Color background, Color lineColor);

// The colour of overlay index (from 0), the palette taken again from its
// start past its end.
Color overlayColor(std::size_t index, Color background, Color lineColor);

}  // namespace tarnivex
