// The commands that change how the plot looks: X axis, Y axis, Line color
// and Background color.
#include <gtest/gtest.h>

#include "app/measurement_window.h"
#include "resources/axis_dialog_templates.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawCall;
using testing::DrawOp;
using testing::ScriptedDialog;

class PlotCommandsTest : public WindowTest {
 protected:
  // The paint uses up the repaint due after the resize. The draw log and the device log are
  // emptied last, so both hold only what a test's own commands cause.
  void SetUp() override {
    start();
    screen().resize({600, 400});
    screen().paint();
    screen().drawing().clear();
    devices.log.clear();
  }
  // Texts in the order drawn. The tests rely on index 1 being the upper end of the time axis, and
  // 2 and 3 the lower and upper ends of the current axis.
  std::vector<std::string> labels() {
    std::vector<std::string> texts;
    for (const DrawCall& call : screen().drawing().ofOp(DrawOp::DrawText)) {
      texts.push_back(call.text);
    }
    return texts;
  }
  // Counts all frames since the log was last cleared, so a second redraw in the same test is
  // checked with 2.
  bool framesDrawn(std::size_t n) { return screen().drawing().ofOp(DrawOp::Rectangle).size() == n; }
  void expectAxisDialog(const char* name, const char* from, const char* to, bool ok) {
    // The script runs after this function has returned, so it holds copies. For the texts those
    // are copies of the pointers only, so pass string literals.
    platform.expectDialog(name, [=](ScriptedDialog& d) {
      d.type(kAxisFromEditId, from);
      d.type(kAxisToEditId, to);
      ok ? d.pressOk() : d.pressCancel();
    });
  }
};

TEST_F(PlotCommandsTest, YAxisAcceptedChoosesTheRangeForHalfTheSpanAndRedraws) {
  expectAxisDialog("CURRENT_AXIS", "-5", "5 nA", true);
  ASSERT_TRUE(screen().pressKey(Key::Y));
  EXPECT_EQ(window->setup().settings().currentAxis.from.view(), "-5");
  EXPECT_EQ(window->setup().settings().currentAxis.to.view(), "5 nA");
  // "-5" has no unit of its own and takes the nA of the other end.
  EXPECT_NEAR(static_cast<double>(window->setup().currentAxis().from), -5e-9, 1e-20);
  // The ends are 10 nA apart, and the range is asked for 2.5 nA, a quarter of that.
  EXPECT_EQ(devices.log.calls(), std::vector<std::string>{"KivoRangeForCurrent(2.5e-09)"});
  ASSERT_TRUE(framesDrawn(1));
  EXPECT_EQ(labels()[2], std::string(13, ' ') + "-5");
  EXPECT_EQ(labels()[3], std::string(13, ' ') + "5 nA");
}

TEST_F(PlotCommandsTest, AxisDialogsCancelledOrRefusedChangeNothingButStillRedraw) {
  const Settings settings = window->setup().settings();
  const AxisRange timeAxis = window->setup().timeAxis();
  const AxisRange currentAxis = window->setup().currentAxis();
  // Both values are valid, so only Cancel can be the reason that nothing changes.
  expectAxisDialog("TIME_AXIS", "10 s", "20 s", false);
  ASSERT_TRUE(screen().chooseMenuItem(command::kXAxis));
  EXPECT_TRUE(framesDrawn(1));

  platform.expectDialog("CURRENT_AXIS", [](ScriptedDialog& d) {
    // Two equal ends leave no span, so OK is refused with a message and the dialog stays open
    // until Cancel.
    d.type(kAxisFromEditId, "1 uA");
    d.type(kAxisToEditId, "1 uA");
    d.pressOk();
    EXPECT_FALSE(d.ended());
    d.pressCancel();
  });
  ASSERT_TRUE(screen().chooseMenuItem(command::kYAxis));
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text, "Invalid value of current");
  // Two dialogs have closed but only the Y axis one asks for a range. The axis is still 2 uA wide,
  // and a quarter of that is 0.5 uA.
  EXPECT_EQ(devices.log.calls(), std::vector<std::string>{"KivoRangeForCurrent(5e-07)"});
  EXPECT_EQ(window->acquisition().currentRange(), 2) << "the 1 uA range, chosen after Cancel too";
  EXPECT_TRUE(framesDrawn(2));

  EXPECT_EQ(window->setup().settings(), settings);
  EXPECT_EQ(window->setup().timeAxis(), timeAxis);
  EXPECT_EQ(window->setup().currentAxis(), currentAxis);
}

TEST_F(PlotCommandsTest, ARunSelectsTheRangeOfANewCurrentAxisAtItsNextTick) {
  ASSERT_TRUE(screen().clickButton(command::kRun));
  expectAxisDialog("CURRENT_AXIS", "-50", "50 uA", true);
  ASSERT_TRUE(screen().chooseMenuItem(command::kYAxis));
  EXPECT_EQ(devices.log.only({"KivoSelectCurrentRange"}),
            std::vector<std::string>{"KivoSelectCurrentRange(2)"})
      << "only the run's start has selected a range";
  // Forgets the selection made at the start of the run, so that the one found next belongs to the
  // tick.
  devices.log.clear();
  ASSERT_TRUE(tickAt(devices.timers.clock + 1000));
  EXPECT_EQ(devices.log.only({"KivoSelectCurrentRange"}),
            std::vector<std::string>{"KivoSelectCurrentRange(4)"})
      << "the 100 uA range for 25 uA";
  window->acquisition().stop();
}

TEST_F(PlotCommandsTest, XAxisAcceptedRescalesTheCurveAndItsLabels) {
  window->measurement().replacePoints(
      {{Real6::of(5), Real6::of(0)}, {Real6::of(10), Real6::of(0)}});
  expectAxisDialog("TIME_AXIS", "0", "20 s", true);
  ASSERT_TRUE(screen().pressKey(Key::X));
  EXPECT_EQ(window->setup().timeAxis().to, 20);
  EXPECT_EQ(labels()[1], std::string(13, ' ') + "20 s");
  // 20 s across 520 pixels is 26 pixels a second, so the point at 10 s lies 260 to the right of
  // the frame's left side at 60.
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::LineTo).back().point.x, 60 + 260);
}

TEST_F(PlotCommandsTest, ColoursChosenReplaceTheSettingAndRepaintTheClientArea) {
  window->measurement().replacePoints(
      {{Real6::of(10), Real6::of(0)}, {Real6::of(20), Real6::of(0)}});
  CustomColors edited{};
  edited[3] = rgb(1, 2, 3);
  platform.customColorsAfterDialog = edited;
  // The answers are used up in order: blue for the line, then yellow for the background.
  platform.colorAnswers = {rgb(0, 0, 255), rgb(255, 255, 0)};

  ASSERT_TRUE(screen().chooseMenuItem(command::kLineColor));
  ASSERT_TRUE(screen().chooseMenuItem(command::kBackgroundColor));
  // Each dialog opens with the colour now in use.
  EXPECT_EQ(platform.colorDialogs, (std::vector<Color>{kRed, kWhite}));
  EXPECT_EQ(window->setup().settings().lineColor, rgb(0, 0, 255));
  EXPECT_EQ(window->setup().settings().backgroundColor, rgb(255, 255, 0));
  EXPECT_EQ(window->plotView().curvePen(), (Pen{rgb(0, 0, 255), 1, PenStyle::Solid}));
  EXPECT_EQ(window->setup().settings().customColors, edited);

  EXPECT_TRUE(screen().drawing().calls.empty()) << "the repaint comes as a paint message";
  ASSERT_TRUE(screen().paint());
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).at(0).brush.color, rgb(255, 255, 0));
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::LineTo).back().pen.color, rgb(0, 0, 255));
}

TEST_F(PlotCommandsTest, ACancelledColourDialogKeepsTheColourButItsCustomColours) {
  CustomColors edited{};
  edited[0] = rgb(9, 8, 7);
  platform.customColorsAfterDialog = edited;
  // An empty answer stands for Cancel, here once for each dialog.
  platform.colorAnswers = {std::nullopt, std::nullopt};
  const Pen pen = window->plotView().curvePen();
  ASSERT_TRUE(screen().chooseMenuItem(command::kLineColor));
  ASSERT_TRUE(screen().chooseMenuItem(command::kBackgroundColor));
  EXPECT_EQ(window->setup().settings().lineColor, kRed);
  EXPECT_EQ(window->setup().settings().backgroundColor, kWhite);
  EXPECT_EQ(window->plotView().curvePen(), pen);
  // Custom colours edited in the dialog are kept even though no colour was chosen.
  EXPECT_EQ(window->setup().settings().customColors, edited);
  EXPECT_FALSE(screen().paintPending());
}

TEST_F(PlotCommandsTest, ALineColourChosenDuringARunDrawsTheNextSegmentsWithIt) {
  ASSERT_TRUE(screen().clickButton(command::kRun));
  // The newest context right after the start is the run's own. Filtering by it keeps strokes of
  // any later context out of the count.
  const int runContext = screen().drawing().contextsCreated;
  const std::int32_t zero = devices.timers.clock;
  ASSERT_TRUE(tickAt(zero + 1000));
  ASSERT_TRUE(tickAt(zero + 2000));
  platform.colorAnswers = {rgb(0, 128, 0)};
  ASSERT_TRUE(screen().chooseMenuItem(command::kLineColor));
  ASSERT_TRUE(tickAt(zero + 3000));
  std::vector<DrawCall> live;
  for (const DrawCall& call : screen().drawing().ofContext(runContext)) {
    if (call.op == DrawOp::LineTo) {
      live.push_back(call);
    }
  }
  // Three ticks give two segments, as the first point has nothing to join. The first segment was
  // drawn before the colour changed, the second after it.
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].pen.color, kRed);
  EXPECT_EQ(live[1].pen.color, rgb(0, 128, 0));
  window->acquisition().stop();
}

}  // namespace
}  // namespace tarnivex
