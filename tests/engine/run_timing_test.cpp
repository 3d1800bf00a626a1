/*
 * Tables of cases check the arithmetic that turns damping and period into an averaging window and
 * a timer interval, both in milliseconds, and the subtraction of two 32-bit clock readings. No
 * state is shared between the cases.
 */
#include "engine/run_timing.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarnivex {
namespace {

struct WindowCase {
  std::int16_t damping;
  long double period;
  std::int32_t window;
};

TEST(RunTimingTest, AveragingWindowIsDampingTimesPeriodTimesFourRoundedAndCapped) {
  // 100 % at 5 s gives 100 * 5 * 4 = 2000, exactly the cap, so 10 s gives no more. The last
  // product is far beyond 32 bits, so the cap has to act before the value is narrowed.
  const WindowCase cases[] = {
      {0, 1.0L, 0},         {50, 1.0L, 200}, {50, 2.0L, 400}, {100, 5.0L, 2000}, {100, 10.0L, 2000},
      {100, 100.0L, 2000},  {10, 0.05L, 2},  {1, 0.05L, 0},   {5, 0.125L, 2},  // 2.5 -> 2
      {15, 0.125L, 8},                                                         // 7.5 -> 8
      {-5, 1.0L, -20},  // compared as a signed number: not capped
      {32767, 1e30L, 2000},
  };
  for (const WindowCase& c : cases) {
    EXPECT_EQ(averagingWindowFor(c.damping, Real6::of(c.period)), c.window)
        << c.damping << " % at " << static_cast<double>(c.period) << " s";
  }
}

TEST(RunTimingTest, RunIntervalIsThePeriodInMillisecondsRoundedAndNeverBelow50) {
  const std::pair<long double, std::int32_t> cases[] = {
      {1.0L, 1000},
      {0.05L, 50},
      {2.0L, 2000},
      {100.0L, 100000},  // beyond 16 bits
      {0.0625L, 62},
      {0.1875L, 188},  // halves to even
      // Never faster than the shortest period a dialog accepts, whatever a
      // file holds.
      {0.0499L, 50},
      {0.001L, 50},
      {0.0L, 50},
      {-3.0L, 50},
      {1e30L, std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& [period, interval] : cases) {
    EXPECT_EQ(runTimerInterval(Real6::of(period)), interval) << static_cast<double>(period);
  }
}

TEST(RunTimingTest, ClockDifferenceSurvivesTheWrapOfTheClock) {
  EXPECT_EQ(clockDifference(1500, 1000), 500);
  EXPECT_EQ(clockDifference(1000, 1500), -500);
  // Five steps from max - 4 cross the wrap and land on min, five more reach min + 5: 10 in all,
  // where plain signed subtraction would overflow.
  EXPECT_EQ(clockDifference(std::numeric_limits<std::int32_t>::min() + 5,
                            std::numeric_limits<std::int32_t>::max() - 4),
            10);
}

}  // namespace
}  // namespace tarnivex
