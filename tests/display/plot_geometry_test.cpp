/*
 * Checks the arithmetic between measured values and pixels, without any drawing. The client size
 * gives the frame, the frame and both axes give the scales, and these place times from the left
 * edge and currents upwards from the bottom edge. A scale fits only the frame and axis it was made
 * from, so each test passes the same ones to plotScales and to the mapping.
 */
#include "display/plot_geometry.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/axis_ranges.h"

namespace tarnivex {
namespace {

using testing::axis;

TEST(PlotRect, FollowsTheClientAreaWithMinimumsOnlyAfterResizing) {
  struct Case {
    int width, height;
    PlotRect initial, resized;
  };
  // The right edge is the width less 20 and the bottom the height less 25: 600 x 400 gives 580 and
  // 375. After resizing they are at least 100 and 80, so 119 x 104 gives 100 and 80 instead of 99
  // and 79. The initial frame has no such floor: at a width of 50 its right edge, 30, lies left of
  // its left edge, 60.
  const Case cases[] = {
      {600, 400, {60, 40, 580, 375}, {60, 40, 580, 375}},
      {1280, 800, {60, 40, 1260, 775}, {60, 40, 1260, 775}},
      {119, 104, {60, 40, 99, 79}, {60, 40, 100, 80}},
      {50, 30, {60, 40, 30, 5}, {60, 40, 100, 80}},
      {120, 105, {60, 40, 100, 80}, {60, 40, 100, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(initialPlotRect(c.width, c.height), c.initial);
    EXPECT_EQ(resizedPlotRect(c.width, c.height), c.resized);
  }
}

TEST(PlotMapping, PlacesTimesAndCurrentsOnTheFrame) {
  const PlotRect rect{60, 40, 580, 375};
  const AxisRange time = axis(0, 100);
  const AxisRange current = axis(-1e-6L, 1e-6L);
  const PlotScales scales = plotScales(rect, time, current);
  // 520 pixels for 100 s. The scale is stored as a Real6, which cannot hold 5.2 exactly, hence the
  // tolerance.
  EXPECT_NEAR(scales.timeScale.toLongDouble(), 5.2L, 1e-9L);
  EXPECT_EQ(timeToX(50, rect, time, scales.timeScale), 60 + 260);
  EXPECT_EQ(timeToX(0, rect, time, scales.timeScale), rect.left);
  EXPECT_EQ(timeToX(100, rect, time, scales.timeScale), rect.right);
  EXPECT_EQ(currentToY(-1e-6L, rect, current, scales.currentScale), rect.bottom);
  EXPECT_EQ(currentToY(1e-6L, rect, current, scales.currentScale), rect.top);
  // The zero line lies halfway between top and bottom, to within rounding.
  const int y0 = zeroLineY(rect, current, scales.currentScale);
  // The exact middle is 207.5, which no pixel row can match.
  EXPECT_NEAR(y0, (rect.top + rect.bottom) / 2.0, 1.0);
  EXPECT_EQ(y0, currentToY(0, rect, current, scales.currentScale));
  EXPECT_TRUE(zeroLineVisible(rect, y0));
}

TEST(PlotMapping, RoundsHalvesToTheEvenNeighbour) {
  const PlotRect rect{0, 0, 100, 100};
  const AxisRange time = axis(0, 100);  // one pixel per second
  const Real6 scale = plotScales(rect, time, time).timeScale;
  // Halves go to the even side: 2.5 becomes 2, while 3.5 becomes 4.
  EXPECT_EQ(timeToX(2.5L, rect, time, scale), 2);
  EXPECT_EQ(timeToX(3.5L, rect, time, scale), 4);
  EXPECT_EQ(timeToX(-2.5L, rect, time, scale), -2);
  // The distance from the bottom, 2.5, is rounded to 2: 100 - 2 = 98.
  EXPECT_EQ(currentToY(2.5L, rect, time, scale), 98);
}

TEST(PlotMapping, ReversedAxisRunsTheOtherWay) {
  const PlotRect rect{60, 40, 580, 375};
  const AxisRange time = axis(100, 0);
  const Real6 scale = plotScales(rect, time, time).timeScale;
  EXPECT_LT(scale.toLongDouble(), 0);
  EXPECT_EQ(timeToX(100, rect, time, scale), rect.left);
  // The scale is 520 / -100 = -5.2, so time 0 lies at 60 + (0 - 100) * -5.2 = 580.
  EXPECT_EQ(timeToX(0, rect, time, scale), rect.right);
}

TEST(PlotMapping, FarValuesSaturateInsteadOfWrapping) {
  const PlotRect rect{60, 40, 580, 375};
  const AxisRange time = axis(0, 100);
  const AxisRange current = axis(-1e-12L, 1e-12L);
  const PlotScales scales = plotScales(rect, time, current);
  // 5.2e30 pixels do not fit in 32 bits; a wrapped value could fall inside the frame and pass for
  // a real point.
  EXPECT_EQ(timeToX(1e30L, rect, time, scales.timeScale), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(timeToX(-1e30L, rect, time, scales.timeScale),
            std::numeric_limits<std::int32_t>::min());
  // A large positive current lies far above the frame, and y shrinks upwards, hence the minimum.
  EXPECT_EQ(currentToY(1e20L, rect, current, scales.currentScale),
            std::numeric_limits<std::int32_t>::min());
}

TEST(ZeroLine, IsDrawnOnlyStrictlyInsideTheFrame) {
  const PlotRect rect{60, 40, 580, 375};
  struct Case {
    long double from, to;
    bool visible;
  };
  // From -2 to -1 uA, zero lies 670 pixels above the bottom: y0 = 375 - 670 = -295. From 1 to 2 uA
  // it lies 335 below it, at 710. The mirrored axis still has zero halfway up.
  const Case cases[] = {
      {-1e-6L, 1e-6L, true},   {0, 1e-6L, false},  // y0 on the bottom edge
      {-1e-6L, 0, false},                          // y0 on the top edge
      {-2e-6L, -1e-6L, false},                     // entirely below zero: y0 above the top
      {1e-6L, 2e-6L, false},                       // entirely above zero: y0 below the bottom
      {1e-6L, -1e-6L, true},                       // mirrored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " .. " << c.to);
    const AxisRange current = axis(c.from, c.to);
    const Real6 scale = plotScales(rect, axis(0, 1), current).currentScale;
    EXPECT_EQ(zeroLineVisible(rect, zeroLineY(rect, current, scale)), c.visible);
  }
  // Zero is the axis's lower end here, so its distance from the bottom is 0 and y0 is the edge
  // itself, which does not count as inside.
  EXPECT_EQ(
      zeroLineY(rect, axis(0, 1e-6L), plotScales(rect, axis(0, 1), axis(0, 1e-6L)).currentScale),
      rect.bottom);
}

}  // namespace
}  // namespace tarnivex
