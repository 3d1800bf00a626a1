#pragma once

#include "values/axis.h"

namespace tarnivex::testing {

// An axis from `from` to `to` in base units, with the other fields as parsing
// leaves them by default.
inline AxisRange axis(long double from, long double to) {
  AxisRange range;
  range.from = from;
  range.to = to;
  return range;
}

}  // namespace tarnivex::testing
