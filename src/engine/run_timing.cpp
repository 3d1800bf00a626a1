/*
 * Turns period and damping into whole milliseconds for the run's ticks, and measures time between
 * two clock readings.
 */
#include "engine/run_timing.h"

#include <cmath>
#include <limits>

namespace tarnivex {

// The limits are tested before the cast, because casting a number outside the 32-bit range is
// undefined.
std::int32_t roundToInt32(long double value) {
  const long double rounded = std::nearbyint(value);
  if (rounded >= static_cast<long double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (rounded <= static_cast<long double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(rounded);
}

std::int32_t runTimerInterval(const Real6& period) {
  const std::int32_t interval = roundToInt32(period.toLongDouble() * 1000.0L);
  return interval < kShortestRunTimerInterval ? kShortestRunTimerInterval : interval;
}

// Damping 50 at 1 s gives 50 x 1 x 4 = 200 ms; damping 100 at 10 s gives 4000, cut to 2000.
std::int32_t averagingWindowFor(std::int16_t damping, const Real6& period) {
  const std::int32_t window = roundToInt32(damping * period.toLongDouble() * 4.0L);
  return window > kLongestAveragingWindow ? kLongestAveragingWindow : window;
}

// Subtracted as unsigned, where wrapping is defined; a signed subtraction could overflow.
std::int32_t clockDifference(std::int32_t to, std::int32_t from) {
  const std::uint32_t difference =
      static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from);
  return static_cast<std::int32_t>(difference);
}

}  // namespace tarnivex
