/*
 * Drives Page Setup and then Print through the window's commands with scripted answers. The frame
 * width typed in the first must come out in the rectangle and the curve of the second, and only
 * Print redraws the plot on the screen.
 */
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "support/scripted_dialog.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawOp;

TEST_F(WindowTest, PageSetupAndPrintWorkOnTheSetUpAndTheMeasurement) {
  start();
  platform.expectDialog("PAGE_SETUP", [](testing::ScriptedDialog& d) {
    d.type(101, "18");
    d.pressOk();
  });
  screen().drawing().clear();
  command(command::kPageSetup);
  EXPECT_DOUBLE_EQ(window->setup().settings().pageLayout.frameWidth.toLongDouble(), 18);
  EXPECT_TRUE(screen().drawing().calls.empty());  // no repaint

  window->measurement().replacePoints(
      {{Real6::of(10), Real6::of(0)}, {Real6::of(20), Real6::of(0.5e-6L)}});
  editSettings([](Settings& s) { s.description[3].assign("Ann"); });
  platform.printerAnswers.push_back(testing::ScriptedPlatform::PrinterAnswer{});
  command(command::kPrint);
  const auto texts = platform.printing.ofOp(DrawOp::TextOut);
  ASSERT_EQ(texts.size(), 16u);
  EXPECT_EQ(texts[0].text, "File:");
  EXPECT_EQ(texts[4].text, "Operator: Ann");
  // 18 cm wide at 300 pixels per inch from the 2 cm margin: R = rnd(20 * 118.11).
  EXPECT_EQ(platform.printing.ofOp(DrawOp::Rectangle).at(0).rect.right, 2362);
  // 20 s of the default 100 s are a fifth of 2126 pixels, 425, to the right of the margin at 236.
  // 0.5 uA lies three quarters of the way up the axis from -1 to 1 uA, which gives the 1063 pixels
  // above the frame's bottom at 2953.
  EXPECT_EQ(platform.printing.ofOp(DrawOp::LineTo).back().point,
            (Point{236 + 425, 2953 - 1063}));      // the last point: 20 s of 2126 pixels, 0.5 uA
  EXPECT_FALSE(screen().drawing().calls.empty());  // the plot was redrawn
  EXPECT_EQ(field(control::kStateField), "");
  EXPECT_EQ(screen().cursor(), CursorShape::Arrow);
}

}  // namespace
}  // namespace tarnivex
