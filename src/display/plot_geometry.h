#pragma once

#include <cstdint>

#include "values/axis.h"
#include "values/real6.h"

namespace tarnivex {

// The plot frame in client pixels: x to the right, y downward.
struct PlotRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  friend bool operator==(const PlotRect&, const PlotRect&) = default;
};

// Margins of the frame inside the client area: room for the tool bar and the
// labels at the left and top, a little at the right and bottom.
inline constexpr int kPlotLeft = 60;
inline constexpr int kPlotTop = 40;
inline constexpr int kPlotRightMargin = 20;
inline constexpr int kPlotBottomMargin = 25;
// The smallest right and bottom edges after a size change.
inline constexpr int kPlotMinRight = 100;
inline constexpr int kPlotMinBottom = 80;

// The frame for a client area as window set-up computes it (no minimums).
PlotRect initialPlotRect(int clientWidth, int clientHeight);
// The frame after a size change: as above, but right and bottom never fall
// below their minimums (the frame may then reach outside the client area).
PlotRect resizedPlotRect(int clientWidth, int clientHeight);

// Pixels per second and pixels per ampere, stored as Real6 values.
struct PlotScales {
  Real6 timeScale;
  Real6 currentScale;
};
PlotScales plotScales(const PlotRect& rect, const AxisRange& timeAxis,
                      const AxisRange& currentAxis);

// Nearest integer, halves to the even neighbour, saturated to 32 bits.
std::int32_t roundToPixel(long double value);

// x(t) = left + rnd((t - timeAxis.from) * timeScale) and
// y(i) = bottom - rnd((i - currentAxis.from) * currentScale), as 32-bit values
// (saturated where the true value does not fit).
std::int32_t timeToX(long double time, const PlotRect& rect, const AxisRange& timeAxis,
                     const Real6& timeScale);
std::int32_t currentToY(long double current, const PlotRect& rect, const AxisRange& currentAxis,
                        const Real6& currentScale);

// The same mapping with the scales taken as numbers once, for drawing many
// points with the scales of one frame drawing.
class PlotMapping {
 public:
  PlotMapping(const PlotRect& rect, const AxisRange& timeAxis, const AxisRange& currentAxis,
              const Real6& timeScale, const Real6& currentScale);
  std::int32_t x(long double time) const;
  std::int32_t y(long double current) const;

 private:
  int left_;
  int bottom_;
  long double timeFrom_;
  long double currentFrom_;
  long double timeScale_;
  long double currentScale_;
};

// y of zero current, bottom + rnd(currentAxis.from * currentScale).
std::int32_t zeroLineY(const PlotRect& rect, const AxisRange& currentAxis,
                       const Real6& currentScale);
// The zero line is drawn only strictly inside the frame.
bool zeroLineVisible(const PlotRect& rect, std::int32_t y0);

}  // namespace tarnivex
