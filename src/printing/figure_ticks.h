#pragma once

#include <string>
#include <vector>

#include "values/axis.h"

namespace tarnivex {

// The numbered ticks of one axis of a figure, in the axis' display unit
// (the unit its upper limit's text names: seconds for "100 s", microamperes
// for "1 uA").
struct AxisTicks {
  long double step = 0;
  // The multiples of step inside the axis, from its lower end to its upper
  // end (from `from` to `to`, so in falling order on a mirrored axis).
  std::vector<long double> values;
  // Each value with as many decimals as the step has, "0" for zero.
  std::vector<std::string> labels;
};

// The step of 1-2-5 (1, 2 or 5 times a power of ten) that is the smallest
// at least least (above 0), and the one after step.
long double tickStepAtLeast(long double least);
long double nextTickStep(long double step);

// The ticks of the axis at that step (in display units): every multiple of
// it from the lower to the upper limit, the limits included, so zero is one
// when the axis crosses it.
AxisTicks axisTicksWithStep(const AxisRange& axis, long double step);

// The ticks of the axis at the smallest 1-2-5 step that gives at most
// maxTicks of them (at least 2).
AxisTicks axisTicks(const AxisRange& axis, int maxTicks);

// The axis title: name, " / " and the display unit, e.g. "Current / uA".
std::string axisTitle(const std::string& name, const AxisRange& axis);

}  // namespace tarnivex
