#pragma once

#include <array>
#include <string>

#include "display/plot_geometry.h"
#include "platform/color.h"
#include "platform/draw_context.h"
#include "values/axis.h"

namespace tarnivex {

// One limit label beside the frame: the padded text, its clip rectangle and
// its alignment.
struct AxisLabel {
  std::string text;
  Rect rect;
  TextAlign align = TextAlign::Left;
  friend bool operator==(const AxisLabel&, const AxisLabel&) = default;
};

// The four labels: time from and to below the frame, current from and to left
// of it. The texts are shown as typed, padded with blanks so that a shorter
// label covers what a longer earlier one left in its rectangle.
std::array<AxisLabel, 4> axisLabels(const PlotRect& rect, const AxisTexts& timeTexts,
                                    const AxisTexts& currentTexts);

// Fills the frame with the background colour, outlines it in black and draws
// the zero-current line when it lies strictly inside.
void drawFrameAndZeroLine(DrawContext& dc, const PlotRect& rect, const AxisRange& currentAxis,
                          const Real6& currentScale, Color background);

// Draws the four labels opaque on the window colour, in the context's font and
// text colour, each clipped to its rectangle.
void drawAxisLabels(DrawContext& dc, const PlotRect& rect, const AxisTexts& timeTexts,
                    const AxisTexts& currentTexts, Color windowColor);

Rect toRect(const PlotRect& rect);

}  // namespace tarnivex
