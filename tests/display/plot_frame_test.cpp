/*
 * Checks what is drawn around the curve, as recorded in a DrawLog: the filled frame, the zero line
 * and the four axis labels. frameCalls works out the current scale for the frame, draws through a
 * scripted context and returns the calls in order. That order counts, because the filled rectangle
 * would cover a zero line drawn before it.
 */
#include "display/plot_frame.h"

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

const PlotRect kRect{60, 40, 580, 375};

std::vector<DrawCall> frameCalls(const AxisRange& current, Color background) {
  DrawLog log;
  {
    ScriptedDrawContext dc(log, {600, 400}, {96, 96});
    // The time axis is a filler: of the two scales only the one for current is used.
    const Real6 scale = plotScales(kRect, axis(0, 100), current).currentScale;
    drawFrameAndZeroLine(dc, kRect, current, scale, background);
  }
  return log.calls;
}

TEST(PlotFrame, FilledBlackOutlineAndZeroLineAcrossTheFrame) {
  const auto calls = frameCalls(axis(-1e-6L, 1e-6L), rgb(255, 255, 200));
  // Stops the test on a wrong count, as the lines below index the calls.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].op, DrawOp::Rectangle);
  EXPECT_EQ(calls[0].rect, (Rect{60, 40, 580, 375}));
  EXPECT_EQ(calls[0].brush, (Brush{rgb(255, 255, 200), BrushStyle::Solid}));
  EXPECT_EQ(calls[0].pen, (Pen{kBlack, 1, PenStyle::Solid}));
  EXPECT_EQ(calls[1].op, DrawOp::MoveTo);
  EXPECT_EQ(calls[2].op, DrawOp::LineTo);
  // The frame is 335 high, so zero lies 167.5 pixels up, rounded to 168: 375 - 168 = 207.
  EXPECT_EQ(calls[2].from, (Point{60, 207}));
  EXPECT_EQ(calls[2].point, (Point{580, 207}));
  EXPECT_EQ(calls[2].pen, (Pen{kBlack, 1, PenStyle::Solid}));
}

TEST(PlotFrame, NoZeroLineUnlessZeroLiesStrictlyInside) {
  // Zero at the lower end, zero at the upper end, then a range wholly below zero and one wholly
  // above it.
  for (const AxisRange& current :
       {axis(0, 1e-6L), axis(-1e-6L, 0), axis(-3e-6L, -1e-6L), axis(1e-9L, 5e-9L)}) {
    const auto calls = frameCalls(current, kWhite);
    ASSERT_EQ(calls.size(), 1u) << current.from << " .. " << current.to;
    EXPECT_EQ(calls[0].op, DrawOp::Rectangle);
  }
}

TEST(PlotLabels, PaddedTextsInTheirRectanglesOnTheWindowColour) {
  DrawLog log;
  {
    ScriptedDrawContext dc(log, {600, 400}, {96, 96});
    drawAxisLabels(dc, kRect, {Text21("0"), Text21("100 s")}, {Text21("-1"), Text21("1 uA")},
                   rgb(212, 208, 200));
  }
  // Right-aligned texts get 13 blanks in front, left-aligned ones 14 behind. With an opaque
  // background the blanks are painted too and cover what a wider label left there.
  const std::string b13(13, ' ');
  const std::string b14(14, ' ');
  struct Expected {
    std::string text;
    Rect rect;
    TextAlign align;
  };
  // Time labels hang 20 pixels below the frame's bottom edge, at its two ends. Current labels stop
  // 2 pixels left of the frame and are centred on its edges: 365 to 385 around 375, 30 to 50
  // around 40.
  const Expected expected[] = {
      {"0" + b14, {60, 375, 120, 395}, TextAlign::Left},
      {b13 + "100 s", {520, 375, 580, 395}, TextAlign::Right},
      {b13 + "-1", {0, 365, 58, 385}, TextAlign::Right},
      {b13 + "1 uA", {0, 30, 58, 50}, TextAlign::Right},
  };
  // Also keeps the index into expected within its bounds.
  ASSERT_EQ(log.calls.size(), std::size(expected));
  for (std::size_t i = 0; i < log.calls.size(); ++i) {
    const DrawCall& call = log.calls[i];
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(call.op, DrawOp::DrawText);
    EXPECT_EQ(call.text, expected[i].text);
    EXPECT_EQ(call.rect, expected[i].rect);
    EXPECT_EQ(call.align, expected[i].align);
    EXPECT_EQ(call.backgroundColor, rgb(212, 208, 200));
    EXPECT_EQ(call.backgroundMode, BackgroundMode::Opaque);
    EXPECT_EQ(call.textColor, kBlack);
    EXPECT_FALSE(call.font.has_value()) << "the context's default font";
  }
}

TEST(PlotLabels, TextsAreShownAsStoredUpToTwentyCharacters) {
  const auto labels = axisLabels(kRect, {Text21("12345678901234567890"), Text21("2 min")},
                                 {Text21("-5"), Text21("5 nA")});
  // The padding is added after the 20 stored characters and is not cut, so this label is 34
  // characters long.
  EXPECT_EQ(labels[0].text, "12345678901234567890" + std::string(14, ' '));
  EXPECT_EQ(labels[1].text, std::string(13, ' ') + "2 min");
  EXPECT_EQ(labels[2].text, std::string(13, ' ') + "-5");
}

}  // namespace
}  // namespace tarnivex
