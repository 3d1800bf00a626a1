#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "values/axis.h"
#include "values/value_text.h"

namespace tarnivex::testing {

// An axis from `from` to `to` in base units, with the other fields as parsing
// leaves them by default.
inline AxisRange axis(long double from, long double to) {
  AxisRange range;
  range.from = from;
  range.to = to;
  return range;
}

// An axis parsed from its limit texts as typed ("-1", "1 uA"): a current
// axis, or a time axis; a failure when they do not parse.
inline AxisRange parsedAxis(bool current, std::string_view from, std::string_view to) {
  AxisRange range;
  const AxisTexts texts{Text21(from), Text21(to)};
  EXPECT_TRUE(current ? parseCurrentAxis(texts, range) : parseTimeAxis(texts, range))
      << from << " .. " << to;
  return range;
}

}  // namespace tarnivex::testing
