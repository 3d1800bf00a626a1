// The mouse on the plot: the click readout and the double clicks.
#include <gtest/gtest.h>

#include <map>

#include "app/measurement_window.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawOp;
using testing::ScriptedDialog;

// The fixture fixes the numbers the tests expect: a frame of 520 by 335 pixels under the default
// axes of 0 to 100 s and -1 to 1 uA, so one second is 5.2 pixels. SetUp ends by clearing the
// drawing record, which lets a test count the calls that its own clicks cause.
class PlotMouseTest : public WindowTest {
 protected:
  void SetUp() override {
    start();
    screen().resize({600, 400});  // plot (60, 40, 580, 375)
    screen().paint();
    std::vector<MeasuredPoint> points;
    for (int i = 1; i <= 100; ++i) {
      // One point a second from 1 s on, the current falling evenly to -0.345 uA. The point at
      // index 50 therefore has the time 51 s and -0.345 * 0.51 = -0.176 uA.
      points.push_back({Real6::of(i), Real6::of(-0.345e-6L * i / 100)});
    }
    window->measurement().replacePoints(std::move(points));
    screen().drawing().clear();
  }
  // The columns that show inverted since the last frame drawing: each
  // inversion flips its rectangle, so a column inverted twice is gone.
  std::vector<Rect> shownColumns() {
    std::map<std::pair<int, int>, Rect> flipped;
    for (const auto& call : screen().drawing().calls) {
      if (call.op == DrawOp::Rectangle) {
        flipped.clear();  // the frame drawn over everything
      } else if (call.op == DrawOp::InvertRect) {
        const auto key = std::make_pair(call.rect.left, call.rect.top);
        // erase returns how many entries it removed: 0 means the column was not shown, so this
        // inversion shows it; 1 means this inversion has just taken it away.
        if (!flipped.erase(key)) {
          flipped.emplace(key, call.rect);
        }
      }
    }
    std::vector<Rect> out;
    for (const auto& [key, rect] : flipped) {
      out.push_back(rect);
    }
    return out;
  }
  std::vector<std::string> readoutFields() {
    return {field(control::kTimeField), field(control::kCurrentField), field(control::kCountField)};
  }
  void startRun() {
    ASSERT_TRUE(screen().clickButton(command::kRun));
    ASSERT_EQ(window->acquisition().state(), RunState::Measuring);
    screen().drawing().clear();
  }
};

TEST_F(PlotMouseTest, AClickShowsThePointAndItsColumn) {
  screen().leftButtonDown({320, 200});
  // x = 320 is (320 - 60) / 5.2 = 50 s along the axis. The point shown is the one at 51 s, whose
  // index from zero is 50, and its column is 60 + 51 * 5.2 = 325, not the pixel clicked.
  EXPECT_EQ(readoutFields(), (std::vector<std::string>{"51.0 s", "-0.176 uA", "50"}));
  EXPECT_EQ(shownColumns(), (std::vector<Rect>{{325, 40, 326, 375}}));
  EXPECT_EQ(window->plotView().cursorX(), 325);
  EXPECT_EQ(screen().drawing().contextsAlive, 0) << "the context is given back";
}

TEST_F(PlotMouseTest, TwoClicksLeaveOneColumnAndARepaintLeavesNone) {
  screen().leftButtonDown({320, 200});
  screen().leftButtonDown({318, 100});
  EXPECT_EQ(shownColumns(), (std::vector<Rect>{{320, 40, 321, 375}}));
  EXPECT_EQ(field(control::kCountField), "49");

  window->redrawPlot();
  // 0 stands for no column; the plot starts at x = 60, so it cannot be a real one. The redraw has
  // to reset it, or the next click would first invert a column that the new frame has already
  // wiped out.
  EXPECT_EQ(window->plotView().cursorX(), 0);
  EXPECT_EQ(readoutFields(), (std::vector<std::string>{"", "", ""}));
  screen().drawing().clear();
  screen().leftButtonDown({320, 200});
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::InvertRect).size(), 1u) << "no stale column";
  EXPECT_EQ(shownColumns(), (std::vector<Rect>{{325, 40, 326, 375}}));
}

TEST_F(PlotMouseTest, AClickThatPicksNoPointRemovesTheOldReadout) {
  screen().leftButtonDown({320, 200});
  screen().leftButtonDown({579, 200});  // 99.8 s: the estimate is 100
  EXPECT_TRUE(shownColumns().empty());
  EXPECT_EQ(window->plotView().cursorX(), 0);
  EXPECT_EQ(readoutFields(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(PlotMouseTest, ClicksOnTheBorderOutsideOrDuringARunChangeNothing) {
  screen().leftButtonDown({320, 200});
  screen().drawing().clear();
  // The first four points lie exactly on the frame lines and count as outside, like the last two.
  // Unlike a click inside that finds no point, these leave the old column and readout as they are.
  for (Point p : {Point{60, 200}, Point{580, 200}, Point{320, 40}, Point{320, 375}, Point{30, 200},
                  Point{320, 390}}) {
    screen().leftButtonDown(p);
    EXPECT_TRUE(screen().drawing().calls.empty()) << p.x << "," << p.y;
    EXPECT_EQ(field(control::kCountField), "50") << p.x << "," << p.y;
  }
  EXPECT_EQ(window->plotView().cursorX(), 325);

  window->measurement().replacePoints({});
  startRun();
  screen().leftButtonDown({320, 200});
  EXPECT_TRUE(screen().drawing().ofOp(DrawOp::InvertRect).empty());
  window->acquisition().stop();
}

TEST_F(PlotMouseTest, ADoubleClickInsideTheStoppedFrameReadsOffThenRedraws) {
  // The platform sends the press of the first click before the double click.
  screen().leftButtonDown({320, 200});
  screen().leftDoubleClick({320, 200});
  // One inversion in all: the press shows the column and the redraw wipes it out with the frame,
  // without a second inversion.
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::InvertRect).size(), 1u);
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u) << "redrawn";
  EXPECT_TRUE(shownColumns().empty());
  EXPECT_EQ(window->plotView().cursorX(), 0);
  EXPECT_EQ(readoutFields(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(PlotMouseTest, DoubleClicksBesideThePlotOpenTheirDialogsAlsoDuringARun) {
  window->measurement().replacePoints({});
  startRun();
  // Left of the frame is the current axis and below it the time axis; (280, 10) lies in the
  // potential's box of the status line, x 240 to 321 and y 0 to 20.
  const std::pair<Point, const char*> cases[] = {
      {{30, 200}, "CURRENT_AXIS"},
      {{300, 390}, "TIME_AXIS"},
      {{280, 10}, "POTENTIAL"},
  };
  for (const auto& [p, name] : cases) {
    platform.expectDialog(name, [](ScriptedDialog& d) { d.pressCancel(); });
    screen().leftDoubleClick(p);
    ASSERT_FALSE(platform.dialogs.empty()) << name;
    EXPECT_EQ(platform.dialogs.back().name, name);
  }
  EXPECT_EQ(platform.dialogs.size(), 3u);
  EXPECT_EQ(window->acquisition().state(), RunState::Measuring);
  window->acquisition().stop();

  // Right of the frame and above it nothing happens.
  screen().drawing().clear();
  screen().leftDoubleClick({590, 200});
  screen().leftDoubleClick({400, 30});
  EXPECT_TRUE(screen().drawing().calls.empty());
  EXPECT_EQ(platform.dialogs.size(), 3u);
}

}  // namespace
}  // namespace tarnivex
