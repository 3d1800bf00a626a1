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
// to the curve's line colour (a CIELAB distance below 40, as vermillion and
// a pure red). Never empty: where those two rule out every colour, the
// colours far enough from the line colour stand, or else all eight.
std::vector<Color> overlayPalette(Color background, Color lineColor);

// The colour of overlay index (from 0), the palette taken again from its
// start past its end.
Color overlayColor(std::size_t index, Color background, Color lineColor);

}  // namespace tarnivex
