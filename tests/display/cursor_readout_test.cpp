/*
 * Checks how a click in the plot becomes a time, a point index, three readout texts and an
 * inverted one-pixel column, and how a double click is sorted by region. The fixture's click runs
 * the whole path with its current axes and points, so a test may change timeAxis before clicking.
 * Its log gathers the drawing of successive clicks until it is cleared.
 */
#include "display/cursor_readout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "support/scripted_drawing.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

using testing::DrawLog;
using testing::DrawOp;
using testing::ScriptedDrawContext;

// 520 pixels wide, so an axis of 100 s takes 5.2 pixels per second; the expected columns below
// follow from that.
constexpr PlotRect kRect{60, 40, 580, 375};

AxisRange parsed(bool time, const char* from, const char* to) {
  AxisRange range;
  const AxisTexts texts{Text21(from), Text21(to)};
  EXPECT_TRUE(time ? parseTimeAxis(texts, range) : parseCurrentAxis(texts, range));
  return range;
}

// Points 0 to 99 at 1 s, 2 s, ..., 100 s.
std::vector<MeasuredPoint> hundredPoints() {
  std::vector<MeasuredPoint> points;
  for (int i = 1; i <= 100; ++i) {
    points.push_back({Real6::of(i), Real6::of(-0.345e-6L * i / 100)});
  }
  return points;
}

class CursorReadoutTest : public ::testing::Test {
 protected:
  // shown is the column left by the previous readout, its cursorX; 0 means that none is on the
  // screen.
  Readout click(int x, std::int16_t shown = 0) {
    ScriptedDrawContext dc(log, {600, 400}, {});
    return showReadout(dc, shown, x, kRect, timeAxis, currentAxis, points);
  }
  std::vector<Rect> inverted() const {
    std::vector<Rect> rects;
    for (const auto& call : log.ofOp(DrawOp::InvertRect)) {
      rects.push_back(call.rect);
    }
    return rects;
  }

  AxisRange timeAxis = parsed(true, "0", "100 s");
  AxisRange currentAxis = parsed(false, "-1", "1 uA");
  std::vector<MeasuredPoint> points = hundredPoints();
  DrawLog log;
};

TEST_F(CursorReadoutTest, AClickPicksTheFirstPointAfterTheClickedTime) {
  struct Case {
    int x;
    std::optional<std::size_t> index;
  };
  // Time is (x - 60) / 5.2. For 318 that is 49.6 s, and the first later point, at 50 s, has index
  // 49. Near the end the estimate is rounded: 577 gives 99.4 and so 99, while 578 gives 99.6 and
  // so 100, past the last index.
  const Case cases[] = {
      {320, 50},            // 50 s: point 49 is not later, point 50 (51 s) is
      {318, 49},            // about 49.6 s
      {61, 0},              // before the first point
      {577, 99},            // about 99.4 s: estimate 99, the last point
      {578, std::nullopt},  // 99.5 s and more: the estimate is 100
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readoutPointIndex(points, clickedTime(kRect, timeAxis, c.x)), c.index) << c.x;
  }
}

TEST_F(CursorReadoutTest, TheHundredPointExampleShowsPointFiftyWithItsColumnAt325) {
  const Readout readout = click(320);
  // Point 50 lies at 51 s: 60 + 51 * 5.2 = 325.2. The column marks the point's time, not the
  // clicked x of 320.
  EXPECT_EQ(readout.cursorX, 325);
  EXPECT_EQ(inverted(), (std::vector<Rect>{{325, 40, 326, 375}}));
  // The current is -0.345 uA * 51 / 100 = -0.17595 uA, rounded to three decimals.
  EXPECT_EQ(readout.texts, (ReadoutTexts{"51.0 s", "-0.176 uA", "50"}));
}

TEST_F(CursorReadoutTest, TheOldColumnGoesFirstAlsoWhenNoPointIsShown) {
  EXPECT_EQ(click(320, 200).cursorX, 325);
  // Inverting a column a second time restores its pixels, so the old one at 200 is erased this way
  // before the new one appears.
  EXPECT_EQ(inverted(), (std::vector<Rect>{{200, 40, 201, 375}, {325, 40, 326, 375}}));

  // inverted() reads the whole log, so the two columns above must go first.
  log.clear();
  // x 579 is 99.8 s, too late for an estimate within the points, yet the old column at 325 is
  // still taken away.
  const Readout none = click(579, 325);
  EXPECT_EQ(none.cursorX, 0);
  EXPECT_EQ(none.texts, ReadoutTexts{});
  EXPECT_EQ(inverted(), (std::vector<Rect>{{325, 40, 326, 375}}));
}

TEST_F(CursorReadoutTest, CollectionsAndTimesThatGiveNoEstimateShowNothing) {
  const std::vector<MeasuredPoint> atZero = {{Real6::of(-1), Real6()}, {Real6::of(0), Real6()}};
  EXPECT_EQ(readoutPointIndex({}, 10), std::nullopt);
  EXPECT_EQ(readoutPointIndex(atZero, 0), std::nullopt) << "last point at zero";
  EXPECT_EQ(readoutPointIndex(points, -0.5L), std::nullopt) << "clicked time below zero";
  // Index 49 lies at exactly 50 s and does not count as later, so the answer is the point at 51 s.
  EXPECT_EQ(readoutPointIndex(points, 50), 50u);
  EXPECT_EQ(readoutPointIndex(points, 51), 51u) << "a point at the clicked time is not later";

  // A time axis starting below zero: its left part clicks below zero.
  timeAxis.from = -100;
  // On an axis from -100 to 100 s zero lies at x 320, so x 100 is a negative time.
  EXPECT_EQ(click(100).texts, ReadoutTexts{});
  EXPECT_TRUE(inverted().empty());
}

TEST_F(CursorReadoutTest, TheColumnLiesWhereThePointsTimeMapsAlsoOutsideTheFrame) {
  EXPECT_EQ(readoutColumnX(kRect, timeAxis, 51), 325);
  EXPECT_EQ(readoutColumnX(kRect, timeAxis, 150), 840) << "not clipped to the frame";
  timeAxis.from = 100;  // a mirrored axis
  timeAxis.to = 0;
  // The scale is now -5.2: 60 + (25 - 100) * -5.2 = 450.
  EXPECT_EQ(readoutColumnX(kRect, timeAxis, 25), 450);
  // On the mirrored axis a huge time lies far to the left; the result is held to the 16-bit
  // minimum.
  EXPECT_EQ(readoutColumnX(kRect, timeAxis, 1e30L), std::numeric_limits<std::int16_t>::min());
}

TEST_F(CursorReadoutTest, ReadoutTextsAreCutAtTwentyCharacters) {
  EXPECT_EQ(readoutValueText(-0.345e-6L, currentAxis), "-0.345 uA");
  EXPECT_EQ(readoutValueText(12.5L, timeAxis), "12.5 s");
  // 1E20 A on an axis shown in amperes with three digits.
  const std::string huge = readoutValueText(1e20L, parsed(false, "-1", "1 A"));
  // 1E20 has 21 digits before the point, so the cut drops the last zero, the decimals and the
  // unit.
  EXPECT_EQ(huge, "10000000000000000000");
  EXPECT_EQ(huge.size(), kReadoutTextLength);
}

TEST(DoubleClick, RegionsAreTestedInTheirOrder) {
  struct Case {
    Point p;
    DoubleClickAction action;
  };
  // The points sit on region borders, where one pixel changes the action: (0,375) is the current
  // axis but (59,376) redraws, and (580,374) redraws but (60,375), on the bottom edge, is the time
  // axis.
  const Case cases[] = {
      {{59, 40}, DoubleClickAction::CurrentAxis}, {{0, 375}, DoubleClickAction::CurrentAxis},
      {{59, 39}, DoubleClickAction::None},        {{59, 376}, DoubleClickAction::Redraw},
      {{60, 375}, DoubleClickAction::TimeAxis},   {{580, 399}, DoubleClickAction::TimeAxis},
      {{581, 390}, DoubleClickAction::None},      {{240, 0}, DoubleClickAction::Potential},
      {{320, 20}, DoubleClickAction::Potential},  {{321, 10}, DoubleClickAction::None},
      {{250, 21}, DoubleClickAction::None},       {{60, 40}, DoubleClickAction::Redraw},
      {{580, 374}, DoubleClickAction::Redraw},    {{581, 200}, DoubleClickAction::None},
      {{300, 39}, DoubleClickAction::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doubleClickAction(kRect, c.p), c.action) << c.p.x << "," << c.p.y;
  }
}

}  // namespace
}  // namespace tarnivex
