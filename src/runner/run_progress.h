#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tarnivex {

// What the progress line of a run shows.
struct ProgressFigures {
  std::size_t points = 0;
  std::string timeText;     // the latest point's time, e.g. "12.0 s"
  std::string currentText;  // its current, e.g. "0.234 uA"
  long double elapsedSeconds = 0;
  // Until the first limit the run will meet; empty when none is known.
  std::optional<long double> remainingSeconds;
};

// "12 points, 12.0 s, 0.234 uA, elapsed 0:00:12, remaining 0:00:48".
std::string progressLine(const ProgressFigures& figures);

// Seconds as "H:MM:SS", rounded up to whole seconds for a time still to come
// and down for one gone by.
std::string clockText(long double seconds, bool roundUp);

}  // namespace tarnivex
