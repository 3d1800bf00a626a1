#pragma once

#include "display/plot_geometry.h"
#include "platform/draw_context.h"
#include "values/axis.h"

namespace tarnivex {

// What the curve drawing needs of the plot: the frame, the scales of the last
// frame drawing and whether the next point starts a new line.
struct CurveState {
  PlotRect plotRect;
  Real6 timeScale;
  Real6 currentScale;
  bool penUp = true;
};

// Steepest y a segment is drawn to; the clip cuts the rest at the frame.
inline constexpr std::int32_t kCurveYLimit = 32000;

// Draws the segment to one point, or moves there when penUp. A point on or
// beyond the left or right edge is skipped and leaves penUp as it was. dc has
// the curve pen and the clip to the frame already.
void plotPoint(CurveState& curve, long double time, long double current, const AxisRange& timeAxis,
               const AxisRange& currentAxis, DrawContext& dc);
// The same with the mapping of the curve's scales made once by the caller
// (a repaint walking every point).
void plotPoint(CurveState& curve, const PlotMapping& mapping, long double time, long double current,
               DrawContext& dc);

}  // namespace tarnivex
