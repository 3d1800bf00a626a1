#include "display/curve_plot.h"

#include <algorithm>

namespace tarnivex {

void plotPoint(CurveState& curve, long double time, long double current, const AxisRange& timeAxis,
               const AxisRange& currentAxis, DrawContext& dc) {
  const std::int32_t x = timeToX(time, curve.plotRect, timeAxis, curve.timeScale);
  std::int32_t y = currentToY(current, curve.plotRect, currentAxis, curve.currentScale);
  if (x <= curve.plotRect.left || x >= curve.plotRect.right) {
    return;
  }
  y = std::clamp(y, -kCurveYLimit, kCurveYLimit);
  if (curve.penUp) {
    dc.moveTo(Point{x, y});
    curve.penUp = false;
  } else {
    dc.lineTo(Point{x, y});
  }
}

}  // namespace tarnivex
