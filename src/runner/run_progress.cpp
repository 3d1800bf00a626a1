/*
 * Formats the state of a run as one line of text, with both of its clock times made by clockText.
 */
#include "runner/run_progress.h"

#include <cmath>
#include <cstdio>

namespace tarnivex {

// 59.2 gives 0:00:59 rounded down and 0:01:00 rounded up. A negative time shows as 0:00:00.
std::string clockText(long double seconds, bool roundUp) {
  const long double whole = roundUp ? std::ceil(seconds) : std::floor(seconds);
  const long long total = whole < 0 ? 0 : static_cast<long long>(whole);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                total % 60);
  return buffer;
}

std::string progressLine(const ProgressFigures& figures) {
  std::string line = std::to_string(figures.points) + (figures.points == 1 ? " point" : " points");
  // Before the first point there is no latest time or current to show.
  if (figures.points > 0) {
    line += ", " + figures.timeText + ", " + figures.currentText;
  }
  line += ", elapsed " + clockText(figures.elapsedSeconds, false);
  if (figures.remainingSeconds) {
    line += ", remaining " + clockText(*figures.remainingSeconds, true);
  }
  return line;
}

}  // namespace tarnivex
