#include "printing/figure_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/axis_ranges.h"

namespace tarnivex {
namespace {

using testing::parsedAxis;

// Axis limits as typed, and the ticks and title a figure gives that axis:
// 1-2-5 steps in the unit the upper limit names, zero among the ticks when
// the axis crosses it, the ticks running the other way on a mirrored axis.
TEST(FigureTicks, TheTicksLieAtOneTwoFiveStepsInsideTheAxisInItsUnit) {
  const struct {
    bool current;
    const char* from;
    const char* to;
    int maxTicks;
    std::vector<std::string> labels;
    const char* title;
  } cases[] = {
      {false,
       "0",
       "100 s",
       11,
       {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"},
       "Time / s"},
      {false, "0", "100 s", 5, {"0", "50", "100"}, "Time / s"},
      {false, "0", "2.5 min", 11, {"0", "0.5", "1.0", "1.5", "2.0", "2.5"}, "Time / min"},
      {false,
       "0",
       "500 ms",
       11,
       {"0", "50", "100", "150", "200", "250", "300", "350", "400", "450", "500"},
       "Time / ms"},
      // Mirrored: the lower limit above the upper.
      {false, "100", "0 s", 6, {"100", "80", "60", "40", "20", "0"}, "Time / s"},
      {true,
       "-1",
       "1 uA",
       11,
       {"-1.0", "-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1.0"},
       "Current / uA"},
      {true, "1", "-1 uA", 5, {"1.0", "0.5", "0", "-0.5", "-1.0"}, "Current / uA"},
      // Crossing zero between two steps: zero is a tick all the same.
      {true,
       "-0.3",
       "1.7 nA",
       11,
       {"-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6"},
       "Current / nA"},
      {true,
       "-5",
       "5 nA",
       11,
       {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"},
       "Current / nA"},
      {true, "0", "250 pA", 11, {"0", "50", "100", "150", "200", "250"}, "Current / pA"},
      {true, "-2", "10 mA", 11, {"-2", "0", "2", "4", "6", "8", "10"}, "Current / mA"},
      // A narrow axis far from zero.
      {true,
       "0.001",
       "0.002 uA",
       6,
       {"0.0010", "0.0012", "0.0014", "0.0016", "0.0018", "0.0020"},
       "Current / uA"},
      {true,
       "-35",
       "-20 uA",
       8,
       {"-34", "-32", "-30", "-28", "-26", "-24", "-22", "-20"},
       "Current / uA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
    const AxisRange axis = parsedAxis(c.current, c.from, c.to);
    const AxisTicks ticks = axisTicks(axis, c.maxTicks);
    EXPECT_EQ(ticks.labels, c.labels);
    ASSERT_EQ(ticks.values.size(), ticks.labels.size());
    for (std::size_t k = 0; k < ticks.values.size(); ++k) {
      EXPECT_NEAR(static_cast<double>(ticks.values[k]), std::stod(ticks.labels[k]), 1e-12);
    }
    EXPECT_EQ(axisTitle(c.current ? "Current" : "Time", axis), c.title);
  }
}

TEST(FigureTicks, StepsGoOneTwoFive) {
  EXPECT_EQ(tickStepAtLeast(0.3L), 0.5L);
  EXPECT_EQ(tickStepAtLeast(2), 2);
  EXPECT_EQ(tickStepAtLeast(7), 10);
  std::vector<double> steps{0.1};
  for (int k = 0; k < 6; ++k) steps.push_back(static_cast<double>(nextTickStep(steps.back())));
  const std::vector<double> expected{0.1, 0.2, 0.5, 1, 2, 5, 10};
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t k = 0; k < steps.size(); ++k) EXPECT_NEAR(steps[k], expected[k], 1e-12);
}

}  // namespace
}  // namespace tarnivex
