#pragma once

#include <cstddef>
#include <cstdint>

#include "files/settings.h"
#include "values/real6.h"

namespace tarnivex {

// While paused or holding with the electrodes on, the current is still shown.
inline constexpr std::int32_t kHoldTimerInterval = 300;
// The averaging window of a pause or a hold, and the longest of a run.
inline constexpr std::int32_t kPauseAveragingWindow = 200;
inline constexpr std::int32_t kLongestAveragingWindow = 2000;
// A run stops once it has recorded this many points.
inline constexpr std::size_t kPointLimit = 16000;

// Nearest integer, halves to the even neighbour, as a 32-bit number; values
// beyond the 32-bit range give its nearest end.
std::int32_t roundToInt32(long double value);

// The shortest tick interval of a run: that of the shortest period the
// period dialog accepts, in milliseconds rounded to the nearest.
inline constexpr std::int32_t kShortestRunTimerInterval =
    static_cast<std::int32_t>(kShortestPeriod * 1000 + 0.5L);
static_assert(kShortestRunTimerInterval == 50);

// The tick interval of a run: period x 1000 ms, rounded, and never below
// kShortestRunTimerInterval. A data, set-up or settings file may hold a
// shorter period (0, or below zero when damaged); the run then ticks at the
// shortest interval while the period itself is kept as stored.
std::int32_t runTimerInterval(const Real6& period);

// How long a tick of a run keeps reading the input: damping x period x 4.0
// ms, rounded, at most 2000 ms.
std::int32_t averagingWindowFor(std::int16_t damping, const Real6& period);

// Milliseconds from `from` to `to` on the free-running 32-bit TIMERS clock;
// correct across its wrap-around.
std::int32_t clockDifference(std::int32_t to, std::int32_t from);

}  // namespace tarnivex
