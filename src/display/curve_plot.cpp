/*
 * Extends a line by one point per call, from the position dc holds. That position and penUp must
 * therefore survive between calls.
 */
#include "display/curve_plot.h"

#include <algorithm>

namespace tarnivex {

void plotPoint(CurveState& curve, long double time, long double current, const AxisRange& timeAxis,
               const AxisRange& currentAxis, DrawContext& dc) {
  plotPoint(curve,
            PlotMapping(curve.plotRect, timeAxis, currentAxis, curve.timeScale, curve.currentScale),
            time, current, dc);
}

void plotPoint(CurveState& curve, const PlotMapping& mapping, long double time, long double current,
               DrawContext& dc) {
  const std::int32_t x = mapping.x(time);
  if (x <= curve.plotRect.left || x >= curve.plotRect.right) {
    return;
  }
  // Clamped after mapping, so a y of 100000 is drawn to 32000 and the segment still leaves the
  // frame.
  const std::int32_t y = std::clamp(mapping.y(current), -kCurveYLimit, kCurveYLimit);
  if (curve.penUp) {
    dc.moveTo(Point{x, y});
    curve.penUp = false;
  } else {
    dc.lineTo(Point{x, y});
  }
}

}  // namespace tarnivex
