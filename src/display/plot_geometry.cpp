/*
 * Computes the plot frame from the client size and maps times and currents to pixels in it.
 * plotScales fixes the pixels per unit, and the mapping functions take those scales as arguments,
 * so after a change of frame or axis they have to be computed again. Each mapping rounds the
 * offset from an edge, adds or subtracts it and saturates the result to 32 bits.
 */
#include "display/plot_geometry.h"

#include <cmath>
#include <limits>

namespace tarnivex {

namespace {

std::int32_t saturate(long double value) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // NaN would fail both range tests below and reach the cast, which is undefined for it.
  if (std::isnan(value)) {
    return lo;
  }
  if (value <= static_cast<long double>(lo)) {
    return lo;
  }
  if (value >= static_cast<long double>(hi)) {
    return hi;
  }
  return static_cast<std::int32_t>(value);
}

// Nearest integer, halves to the even neighbour, as std::nearbyint gives in
// the default rounding mode, without the library call (it dominated a full
// repaint). Below 2^62, adding 2^63 leaves no fraction bit in the 64-bit
// mantissa, so the addition itself rounds; taking 2^63 away again is exact.
// Larger magnitudes (and NaN) are returned as they are: they saturate.
long double nearestEven(long double v) {
  constexpr long double kShift = 0x1p63L;
  if (!(std::fabs(v) < 0x1p62L)) {
    return v;
  }
  // The shift takes the sign of v: the sum must reach 2^63 in magnitude, where neighbouring values
  // are 1 apart. So 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  return v >= 0 ? (v + kShift) - kShift : (v - kShift) + kShift;
}

// edge + rnd(offset), or edge - rnd(offset), saturated as a whole.
std::int32_t pixel(int edge, long double offset, bool down) {
  const long double r = nearestEven(offset);
  // Only the offset is rounded, not the sum: edge 301 less 2.5 gives 299, while rounding 298.5
  // would give 298.
  return saturate(down ? edge - r : edge + r);
}

}  // namespace

PlotRect initialPlotRect(int clientWidth, int clientHeight) {
  return PlotRect{static_cast<std::int16_t>(kPlotLeft), static_cast<std::int16_t>(kPlotTop),
                  static_cast<std::int16_t>(clientWidth - kPlotRightMargin),
                  static_cast<std::int16_t>(clientHeight - kPlotBottomMargin)};
}

PlotRect resizedPlotRect(int clientWidth, int clientHeight) {
  PlotRect rect = initialPlotRect(clientWidth, clientHeight);
  // With the fixed left and top edges, the minimums keep the frame at least 40 pixels wide and
  // high, so plotScales gets no zero or negative size from a resized frame.
  if (rect.bottom < kPlotMinBottom) {
    rect.bottom = kPlotMinBottom;
  }
  if (rect.right < kPlotMinRight) {
    rect.right = kPlotMinRight;
  }
  return rect;
}

PlotScales plotScales(const PlotRect& rect, const AxisRange& timeAxis,
                      const AxisRange& currentAxis) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  PlotScales scales;
  // The axis limits must differ, as their distance is the divisor. A width of 500 over 0 to 8
  // gives 62.5 pixels per unit.
  scales.timeScale = Real6::of(static_cast<long double>(width) / (timeAxis.to - timeAxis.from));
  scales.currentScale =
      Real6::of(static_cast<long double>(height) / (currentAxis.to - currentAxis.from));
  return scales;
}

std::int32_t roundToPixel(long double value) { return saturate(nearestEven(value)); }

std::int32_t timeToX(long double time, const PlotRect& rect, const AxisRange& timeAxis,
                     const Real6& timeScale) {
  return pixel(rect.left, (time - timeAxis.from) * timeScale.toLongDouble(), false);
}

std::int32_t currentToY(long double current, const PlotRect& rect, const AxisRange& currentAxis,
                        const Real6& currentScale) {
  // Subtracted from the bottom edge because pixel rows count downward while currents grow upward.
  return pixel(rect.bottom, (current - currentAxis.from) * currentScale.toLongDouble(), true);
}

// Copies the numbers out of its arguments, so a later change of frame, axis or scale needs a new
// mapping.
PlotMapping::PlotMapping(const PlotRect& rect, const AxisRange& timeAxis,
                         const AxisRange& currentAxis, const Real6& timeScale,
                         const Real6& currentScale)
    : left_(rect.left),
      bottom_(rect.bottom),
      timeFrom_(timeAxis.from),
      currentFrom_(currentAxis.from),
      timeScale_(timeScale.toLongDouble()),
      currentScale_(currentScale.toLongDouble()) {}

std::int32_t PlotMapping::x(long double time) const {
  return pixel(left_, (time - timeFrom_) * timeScale_, false);
}

std::int32_t PlotMapping::y(long double current) const {
  return pixel(bottom_, (current - currentFrom_) * currentScale_, true);
}

std::int32_t zeroLineY(const PlotRect& rect, const AxisRange& currentAxis,
                       const Real6& currentScale) {
  // This is currentToY for current 0 with the two minus signs cancelled: bottom 300, from -2 and
  // scale 50 give row 200.
  return pixel(rect.bottom, currentAxis.from * currentScale.toLongDouble(), false);
}

bool zeroLineVisible(const PlotRect& rect, std::int32_t y0) {
  // An axis that starts at 0 puts y0 on the bottom edge, where the frame's outline already runs,
  // so no separate line is drawn.
  return rect.top < y0 && y0 < rect.bottom;
}

}  // namespace tarnivex
