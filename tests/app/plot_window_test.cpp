/*
 * Checks what a repaint of the plot draws and what it resets, using the calls that the scripted
 * screen records. The fixture starts the window, gives it a plot of known size, paints once and
 * clears the record, so the tests see only later drawing. They then redraw directly, by a system
 * repaint or by an activation, and compare rectangles, pens, clips and colours.
 */
#include <gtest/gtest.h>

#include "app/measurement_window.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawCall;
using testing::DrawOp;

class PlotWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    start();
    screen().resize({600, 400});  // plot (60, 40, 580, 375)
    screen().paint();
    screen().drawing().clear();
  }
  // Picks out the curve by its pen, since the zero line is drawn with LineTo as well.
  std::vector<DrawCall> curveCalls() {
    std::vector<DrawCall> out;
    for (const DrawCall& call : screen().drawing().calls) {
      if ((call.op == DrawOp::MoveTo || call.op == DrawOp::LineTo) &&
          call.pen == window->plotView().curvePen()) {
        out.push_back(call);
      }
    }
    return out;
  }
  // The fields start out empty, so without text in them a repaint that forgot to clear them would
  // go unnoticed.
  void fillStatus() {
    for (int id : {control::kTimeField, control::kCurrentField, control::kCountField}) {
      screen().setControlText(id, "12.5 s");
    }
  }
  void expectStatusEmptied() {
    for (int id : {control::kTimeField, control::kCurrentField, control::kCountField}) {
      EXPECT_EQ(field(id), "") << id;
    }
  }
};

TEST_F(PlotWindowTest, RepaintDrawsFrameLabelsAndTheWholeCurveClippedToTheFrame) {
  for (int i = 1; i <= 99; ++i) {
    window->measurement().addPoint({Real6::of(i), Real6::of(i % 2 ? 5e-7L : -5e-7L)});
  }
  window->measurement().addPoint({Real6::of(150), Real6::of(0)});  // beyond the axis
  window->plotView().setCursorX(123);
  fillStatus();
  window->redrawPlot();

  const auto& calls = screen().drawing().calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().op, DrawOp::Rectangle);
  EXPECT_EQ(calls.front().rect, (Rect{60, 40, 580, 375}));
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::DrawText).size(), 4u);
  const auto curve = curveCalls();
  // The 99 points on the axis make one MoveTo and 98 LineTo; the point at 150 s, beyond the 100 s
  // end, gets no call.
  ASSERT_EQ(curve.size(), 99u);
  EXPECT_EQ(curve.front().op, DrawOp::MoveTo);
  // x = 60 + 1 * 5.2 = 65.2, so 65; y = 375 - (0.5 + 1) / 2 * 335 = 123.75, so 124. Point 99 is
  // odd too and lies at the same height, at x = 60 + 99 * 5.2 = 574.8, so 575.
  EXPECT_EQ(curve.front().point, (Point{65, 124}));
  EXPECT_EQ(curve.back().op, DrawOp::LineTo);
  EXPECT_EQ(curve.back().point, (Point{575, 124}));
  for (const DrawCall& call : curve) {
    EXPECT_EQ(call.clip, (Rect{60, 40, 580, 375}));
  }
  EXPECT_TRUE(window->plotView().penUp());
  EXPECT_EQ(window->plotView().cursorX(), 0);
  expectStatusEmptied();
  EXPECT_NEAR(window->plotView().timeScale().toLongDouble(), 5.2L, 1e-9L);
  EXPECT_NEAR(window->plotView().currentScale().toLongDouble(), 335 / 2e-6L, 1e-3L);
}

TEST_F(PlotWindowTest, AnEmptyCollectionDrawsOnlyTheFrame) {
  window->redrawPlot();
  EXPECT_TRUE(curveCalls().empty());
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u);
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::LineTo).size(), 1u) << "only the zero line";
}

TEST_F(PlotWindowTest, ASinglePointOnlyMovesThePen) {
  window->measurement().addPoint({Real6::of(50), Real6::of(0)});
  window->redrawPlot();
  const auto curve = curveCalls();
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_EQ(curve[0].op, DrawOp::MoveTo);
}

TEST_F(PlotWindowTest, RedrawPlotPaintsAtOnceAndDropsThePendingRepaint) {
  // The request is still open when redrawPlot paints; were it left pending, the next paint would
  // draw the plot a second time.
  screen().invalidate();
  window->redrawPlot();
  EXPECT_FALSE(screen().paintPending());
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u);
}

TEST_F(PlotWindowTest, SystemRepaintAfterResizingUsesTheNewFrame) {
  fillStatus();
  screen().resize({1000, 700});
  ASSERT_TRUE(screen().paint());
  // The frame keeps 20 pixels free on the right and 25 below: 1000 - 20 = 980 and 700 - 25 = 675.
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).at(0).rect, (Rect{60, 40, 980, 675}));
  expectStatusEmptied();
}

TEST_F(PlotWindowTest, OnlyAClickActivationRedraws) {
  screen().activate(Activation::Active);
  screen().activate(Activation::Inactive);
  EXPECT_TRUE(screen().drawing().calls.empty());
  screen().activate(Activation::ClickActive);
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u);
}

TEST_F(PlotWindowTest, FrameUsesTheBackgroundColourAndLabelsTheWindowColour) {
  editSettings([&](Settings& s) { s.backgroundColor = rgb(0, 0, 64); });
  platform.windowColor = rgb(230, 230, 230);
  window->redrawPlot();
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).at(0).brush.color, rgb(0, 0, 64));
  for (const DrawCall& call : screen().drawing().ofOp(DrawOp::DrawText)) {
    EXPECT_EQ(call.backgroundColor, rgb(230, 230, 230));
  }
}

}  // namespace
}  // namespace tarnivex
