#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "display/plot_geometry.h"
#include "model/measured_point.h"
#include "platform/draw_context.h"
#include "platform/geometry.h"
#include "values/axis.h"

namespace tarnivex {

// The click readout of the stopped plot: a click inside the frame picks a
// measured point by the clicked time, marks it with a one-pixel column
// inverted across the whole height of the frame and shows its time, current
// and index.

// Longest text a readout field shows; a longer one is cut.
inline constexpr std::size_t kReadoutTextLength = 20;

// Whether a click reads off a point: strictly inside the frame (a click on
// the border line does nothing).
bool insideFrame(const PlotRect& rect, Point p);

// The time of a click at x: from + ratio * (to - from) with
// ratio = (x - left) / (right - left), each step at Real6 precision.
long double clickedTime(const PlotRect& rect, const AxisRange& timeAxis, int x);

// The point a clicked time picks among points whose times increase: the
// first point later than the clicked time, found from the estimate
// rnd(N * tClick / tLast) by a backward and a forward search; the last point
// when none is later, point 0 for a click before the first one. Nothing when
// there are no points, when the estimate is N or more, when the clicked time
// is below zero or when the last point's time is zero or below.
std::optional<std::size_t> readoutPointIndex(std::span<const MeasuredPoint> points,
                                             long double clickedTime);

// x of the column of a point's time, from the frame and the limits directly:
// left + rnd((time - from) * (right - left) / (to - from)), held to int16.
std::int16_t readoutColumnX(const PlotRect& rect, const AxisRange& timeAxis, long double time);

// The one-pixel column at x across the frame's height (top to bottom, not
// clipped to the frame).
Rect readoutColumn(const PlotRect& rect, std::int16_t x);

// The texts of the three status fields; all empty when no point is shown.
struct ReadoutTexts {
  std::string time;
  std::string current;
  std::string count;
  friend bool operator==(const ReadoutTexts&, const ReadoutTexts&) = default;
};

// A value of an axis as the readout shows it: in the axis' display unit with
// its digits, one space and the unit, cut at kReadoutTextLength characters.
std::string readoutValueText(long double value, const AxisRange& range);

// What a click shows: the column now inverted (0 when none) and the texts.
struct Readout {
  std::int16_t cursorX = 0;
  ReadoutTexts texts;
};

// The readout of a click at x inside the frame, drawn on dc: the column shown
// at shownColumnX (0 for none) is inverted back first, then the picked
// point's column is inverted. Shows nothing (old column gone, texts empty)
// when no point is picked.
Readout showReadout(DrawContext& dc, std::int16_t shownColumnX, int x, const PlotRect& rect,
                    const AxisRange& timeAxis, const AxisRange& currentAxis,
                    std::span<const MeasuredPoint> points);

// What a double click at p does, tested in this order: left of the frame at
// its height the current axis; below the frame within its width the time
// axis; on the potential field of the status line the potential; elsewhere
// left of the frame's right edge and below its top a redraw; else nothing.
enum class DoubleClickAction { None, CurrentAxis, TimeAxis, Potential, Redraw };
DoubleClickAction doubleClickAction(const PlotRect& rect, Point p);

}  // namespace tarnivex
