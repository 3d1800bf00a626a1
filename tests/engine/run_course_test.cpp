// Whole runs driven tick by tick on the virtual TIMERS clock.
#include <gtest/gtest.h>

#include "display/plot_frame.h"
#include "support/window_test.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

using testing::DrawCall;
using testing::DrawOp;

class RunCourseTest : public StartedWindowTest {
 protected:
  // Starts a run and returns the clock at its time zero.
  std::int32_t startRun() {
    press(command::kRun);
    return devices.timers.clock;
  }
  // The live curve: the drawing of the context the run holds.
  std::vector<DrawCall> liveCurve(int context) {
    std::vector<DrawCall> curve;
    for (const DrawCall& call : screen().drawing().ofContext(context)) {
      if (call.op == DrawOp::MoveTo || call.op == DrawOp::LineTo) curve.push_back(call);
    }
    return curve;
  }
};

TEST_F(RunCourseTest, TheRunStopsWithItsSixteenThousandthPoint) {
  editSettings([](Settings& s) {
    s.stopIfMaxTime = 0;
    s.damping = 0;
    s.period = Real6::of(0.05L);
    s.timeAxis.to.assign("1000 s");
  });
  devices.log.logReadings = false;
  devices.log.logClock = false;
  const std::int32_t zero = startRun();
  ASSERT_EQ(runTimer(), 50);
  const int runContext = screen().drawing().contextsCreated;
  const std::size_t room = window->measurement().points().capacity();
  std::string countBeforeLast;

  int ticks = 0;
  while (tickAt(zero + 50 * (ticks + 1))) {
    ++ticks;
    if (ticks == 15999) countBeforeLast = field(control::kCountField);
  }

  EXPECT_EQ(ticks, 16000);
  ASSERT_EQ(window->measurement().points().size(), 16000u);
  EXPECT_EQ(countBeforeLast, "15999");
  EXPECT_EQ(window->measurement().points().back().time, Real6::of(800.0L));
  EXPECT_EQ(window->measurement().points().capacity(), room);
  EXPECT_EQ(window->acquisition().state(), RunState::Stopped);
  EXPECT_FALSE(claimed());
  EXPECT_TRUE(window->measurement().dataModified());
  // The points went onto the run's context, one per tick, the last one
  // included (the first few lie on the left edge and are not drawn).
  const std::vector<DrawCall> curve = liveCurve(runContext);
  EXPECT_GT(curve.size(), 15900u);
  EXPECT_EQ(curve.front().op, DrawOp::MoveTo);
  EXPECT_EQ(curve.back().op, DrawOp::LineTo);
  const PlotRect& frame = window->plotView().plotRect();
  EXPECT_EQ(curve.back().point.x, frame.left + (frame.right - frame.left) * 8 / 10);
  EXPECT_EQ(screen().drawing().contextsAlive, 0);
  // No 16001st point, whatever arrives late.
  window->onTimer(MeasurementWindow::kRunTimerId);
  EXPECT_EQ(window->measurement().points().size(), 16000u);
}

TEST_F(RunCourseTest, StopIfMaxTimeRecordsTheFirstPointAtTheAxisEndThenStops) {
  ASSERT_TRUE(window->setup().settings().stopIfMaxTime);  // axis 0 .. 100 s, period 1 s
  editSettings([&](Settings& s) { s.damping = 0; });
  devices.log.logReadings = false;
  const std::int32_t zero = startRun();
  int ticks = 0;
  while (tickAt(zero + 1000 * (ticks + 1) - 1)) ++ticks;  // 0.999 s, 1.999 s, ...
  EXPECT_EQ(ticks, 101);
  ASSERT_EQ(window->measurement().points().size(), 101u);
  EXPECT_EQ(window->measurement().points()[99].time, Real6::of(99.999L));
  EXPECT_EQ(window->measurement().points()[100].time, Real6::of(100.999L));
  EXPECT_EQ(window->acquisition().state(), RunState::Stopped);

  // Without the option the run goes on past the axis.
  editSettings([&](Settings& s) { s.stopIfMaxTime = 0; });
  platform.messageAnswers.push_back(MessageAnswer::No);
  const std::int32_t again = startRun();
  for (int k = 1; k <= 120; ++k) ASSERT_TRUE(tickAt(again + 1000 * k));
  EXPECT_EQ(window->acquisition().state(), RunState::Measuring);
}

TEST_F(RunCourseTest, ASampleTakenExactlyAtTheAxisEndStopsTheRun) {
  editSettings([](Settings& s) { s.damping = 0; });  // axis 0 .. 100 s, stop at its end
  devices.log.logReadings = false;
  const std::int32_t zero = startRun();
  ASSERT_TRUE(tickAt(zero + 99999));
  ASSERT_EQ(window->acquisition().state(), RunState::Measuring);
  tickAt(zero + 100000);
  ASSERT_EQ(window->measurement().points().size(), 2u);
  EXPECT_EQ(window->measurement().points().back().time, Real6::of(100.0L));
  EXPECT_EQ(window->acquisition().state(), RunState::Stopped);
  EXPECT_FALSE(claimed());
}

TEST_F(RunCourseTest, ResumeContinuesTheRunTimeWhereThePauseBegan) {
  editSettings([&](Settings& s) { s.electrodeOffIfPause = 0; });
  const std::int32_t zero = startRun();
  for (int k = 1; k <= 3; ++k) tickAt(zero + 1000 * k);
  devices.timers.clock = zero + 3500;
  press(command::kPause);
  EXPECT_EQ(window->acquisition().pauseTime(), Real6::of((zero + 3500) / 1000.0L));
  // 30 s of pause: the current is shown, nothing is recorded.
  for (int k = 1; k <= 100; ++k) ASSERT_TRUE(tickAt(zero + 3500 + 300 * k));
  EXPECT_EQ(window->measurement().points().size(), 3u);

  devices.timers.clock = zero + 33500;
  press(command::kRun);
  // The next tick comes one period after the resume.
  ASSERT_TRUE(tickAt(devices.timers.clock + 1000));
  ASSERT_EQ(window->measurement().points().size(), 4u);
  // To the precision of the stored reals.
  EXPECT_NEAR(static_cast<double>(window->measurement().points()[3].time.toLongDouble()), 4.5,
              1e-9);
  ASSERT_TRUE(tickAt(devices.timers.clock + 1000 - 201));  // the tick's averaging took 201 ms
  EXPECT_NEAR(static_cast<double>(window->measurement().points()[4].time.toLongDouble()), 5.5,
              1e-9);
}

TEST_F(RunCourseTest, TheRunHoldsOneClippedContextWithTheCurvePenUntilStop) {
  const int before = screen().drawing().contextsAlive;
  const std::int32_t zero = startRun();
  const int runContext = screen().drawing().contextsCreated;
  EXPECT_EQ(screen().drawing().contextsAlive, before + 1);
  for (int k = 1; k <= 3; ++k) tickAt(zero + 1000 * k);

  const std::vector<DrawCall> curve = liveCurve(runContext);
  ASSERT_EQ(curve.size(), 3u);
  EXPECT_EQ(curve[0].op, DrawOp::MoveTo);
  EXPECT_EQ(curve[1].op, DrawOp::LineTo);
  EXPECT_EQ(curve[2].op, DrawOp::LineTo);
  for (const DrawCall& call : curve) {
    EXPECT_EQ(call.pen, window->plotView().curvePen());
    EXPECT_EQ(call.clip, toRect(window->plotView().plotRect()));
  }
  // A tick takes no context of its own and asks for no repaint.
  EXPECT_EQ(screen().drawing().contextsCreated, runContext);
  EXPECT_FALSE(screen().paintPending());

  // Pause and resume keep the context.
  editSettings([&](Settings& s) { s.electrodeOffIfPause = 0; });
  press(command::kPause);
  press(command::kRun);
  EXPECT_EQ(screen().drawing().contextsAlive, before + 1);

  press(command::kStop);
  EXPECT_EQ(screen().drawing().contextsAlive, before);
  EXPECT_FALSE(window->plotView().live());
}

TEST_F(RunCourseTest, AfterARepaintTheNextLivePointStartsANewLine) {
  const std::int32_t zero = startRun();
  const int runContext = screen().drawing().contextsCreated;
  tickAt(zero + 1000);
  tickAt(zero + 2000);
  window->redrawPlot();
  tickAt(zero + 3000);
  tickAt(zero + 4000);
  const std::vector<DrawCall> curve = liveCurve(runContext);
  ASSERT_EQ(curve.size(), 4u);
  EXPECT_EQ(curve[2].op, DrawOp::MoveTo);
  EXPECT_EQ(curve[3].op, DrawOp::LineTo);
}

TEST_F(RunCourseTest, ANewLineColourDrawsTheNextSegmentsAtOnce) {
  const std::int32_t zero = startRun();
  const int runContext = screen().drawing().contextsCreated;
  tickAt(zero + 1000);
  tickAt(zero + 2000);
  // What the line colour command does once it has the colour.
  window->plotView().setCurvePen(Pen{rgb(0, 0, 255), 1, PenStyle::Solid});
  tickAt(zero + 3000);
  const std::vector<DrawCall> curve = liveCurve(runContext);
  ASSERT_EQ(curve.size(), 3u);
  EXPECT_EQ(curve[1].pen.color, kRed);
  EXPECT_EQ(curve[2].pen.color, rgb(0, 0, 255));
}

}  // namespace
}  // namespace tarnivex
