/*
 * Feeds points one by one to plotPoint and reads back the logged pen moves and lines. The
 * CurveState carries the frame, the scales and the pen flag from call to call, so the order of the
 * points matters: the first one drawn moves the pen, and later ones are joined to the last one
 * drawn.
 */
#include "display/curve_plot.h"

#include <gtest/gtest.h>

#include "support/axis_ranges.h"
#include "support/scripted_drawing.h"

namespace tarnivex {
namespace {

using testing::axis;
using testing::DrawCall;
using testing::DrawLog;
using testing::DrawOp;
using testing::ScriptedDrawContext;

class CurvePlotTest : public ::testing::Test {
 protected:
  CurvePlotTest() {
    // The axes have their values by now, since default member initializers run before the
    // constructor's body.
    curve.plotRect = {60, 40, 580, 375};
    const PlotScales scales = plotScales(curve.plotRect, time, current);
    curve.timeScale = scales.timeScale;
    curve.currentScale = scales.currentScale;
  }
  void plot(long double t, long double i) { plotPoint(curve, t, i, time, current, dc); }
  // "M x,y" or "L x,y" per call.
  std::vector<std::string> strokes() const {
    std::vector<std::string> out;
    for (const DrawCall& call : log.calls) {
      out.push_back(std::string(call.op == DrawOp::MoveTo ? "M " : "L ") +
                    std::to_string(call.point.x) + "," + std::to_string(call.point.y));
    }
    return out;
  }

  AxisRange time = axis(0, 100);
  AxisRange current = axis(-1e-6L, 1e-6L);
  CurveState curve;
  DrawLog log;
  // Built from log, so it must be declared after it.
  ScriptedDrawContext dc{log, {600, 400}, {96, 96}};
};

TEST_F(CurvePlotTest, FirstPointMovesLaterOnesDraw) {
  plot(50, 0);
  // x is 60 + 50 * 5.2 = 320. Zero lies 167.5 pixels above the bottom, rounded to 168: 375 - 168 =
  // 207.
  EXPECT_EQ(strokes(), std::vector<std::string>{"M 320,207"});
  EXPECT_FALSE(curve.penUp);
  plot(51, 1e-6L);
  plot(52, -1e-6L);
  EXPECT_EQ(strokes(), (std::vector<std::string>{"M 320,207", "L 325,40", "L 330,375"}));
  EXPECT_EQ(log.calls[1].from, (Point{320, 207}));
}

TEST_F(CurvePlotTest, PointsOnOrBeyondTheSideEdgesAreSkippedWithoutBreakingTheLine) {
  plot(0, 0);    // x = left: skipped, the pen stays up
  plot(100, 0);  // x = right: skipped
  EXPECT_TRUE(log.calls.empty());
  EXPECT_TRUE(curve.penUp);
  plot(10, 0);   // moves
  plot(150, 0);  // beyond the time axis: skipped
  plot(-5, 0);   // before it: skipped
  plot(20, 0);   // joined to the point at 10 s
  EXPECT_EQ(strokes(), (std::vector<std::string>{"M 112,207", "L 164,207"}));
  // The line starts at the point for 10 s, so the skipped points did not move the pen.
  EXPECT_EQ(log.calls[1].from, (Point{112, 207}));
}

TEST_F(CurvePlotTest, CurrentsFarOutsideTheAxisAreClamped) {
  plot(10, 0);
  plot(20, 1);  // 1 A on a 1 uA axis
  plot(30, -1);
  plot(40, 1e30L);
  // y grows downwards, so a large positive current ends at -32000 and a negative one at 32000.
  EXPECT_EQ(strokes(),
            (std::vector<std::string>{"M 112,207", "L 164,-32000", "L 216,32000", "L 268,-32000"}));
}

TEST_F(CurvePlotTest, TimesFarOutsideTheAxisNeverWrapIntoTheFrame) {
  plot(10, 0);
  plot(1e30L, 0);
  plot(-1e30L, 0);
  // A time that wrapped round could land between the side edges and add a stray line.
  EXPECT_EQ(strokes(), std::vector<std::string>{"M 112,207"});
}

}  // namespace
}  // namespace tarnivex
