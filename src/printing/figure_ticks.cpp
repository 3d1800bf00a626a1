#include "printing/figure_ticks.h"

#include <algorithm>
#include <cmath>

#include "values/value_text.h"

namespace tarnivex {

namespace {

// How far a multiple of the step may lie outside a limit and still count as
// on it: the limits are typed decimals, their quotients by the step carry
// rounding errors of a few units in the last place.
constexpr long double kOnLimit = 1e-9L;

// The mantissa (1, 2 or 5) and the power of ten of a step.
struct Step {
  int mantissa = 1;
  int exponent = 0;
  long double value() const { return mantissa * std::pow(10.0L, exponent); }
};

Step stepOf(long double step) {
  const int exponent = static_cast<int>(std::floor(std::log10(step) + kOnLimit));
  const long double m = step / std::pow(10.0L, exponent);
  return {m < 1.5L ? 1 : m < 3.5L ? 2 : 5, exponent};
}

int decimalsOf(long double step) {
  const Step s = stepOf(step);
  return std::max(0, -s.exponent);
}

}  // namespace

long double tickStepAtLeast(long double least) {
  if (!(least > 0) || !std::isfinite(least)) return 1;
  int exponent = static_cast<int>(std::floor(std::log10(least)));
  for (;; ++exponent) {
    for (const int mantissa : {1, 2, 5}) {
      const long double step = mantissa * std::pow(10.0L, exponent);
      if (step >= least * (1 - kOnLimit)) return step;
    }
  }
}

long double nextTickStep(long double step) {
  Step s = stepOf(step);
  if (s.mantissa == 1) {
    s.mantissa = 2;
  } else if (s.mantissa == 2) {
    s.mantissa = 5;
  } else {
    s.mantissa = 1;
    ++s.exponent;
  }
  return s.value();
}

AxisTicks axisTicksWithStep(const AxisRange& axis, long double step) {
  AxisTicks ticks;
  ticks.step = step;
  const long double from = axis.from / axis.unitFactor;
  const long double to = axis.to / axis.unitFactor;
  const long double low = std::min(from, to);
  const long double high = std::max(from, to);
  const long double first = std::ceil(low / step - kOnLimit);
  const long double last = std::floor(high / step + kOnLimit);
  const int decimals = decimalsOf(step);
  for (long double k = first; k <= last; ++k) {
    // k times the mantissa, then the power of ten: a whole number times a
    // power of ten, as near the decimal value as the type holds.
    const Step s = stepOf(step);
    const long double value = k * s.mantissa * std::pow(10.0L, s.exponent);
    ticks.values.push_back(k == 0 ? 0.0L : value);
  }
  if (from > to) std::reverse(ticks.values.begin(), ticks.values.end());
  for (const long double value : ticks.values) {
    std::string label = fixedText(value, decimals);
    if (label.find_first_not_of("-0.") == std::string::npos) label = "0";
    ticks.labels.push_back(label);
  }
  return ticks;
}

AxisTicks axisTicks(const AxisRange& axis, int maxTicks) {
  const int most = std::max(2, maxTicks);
  const long double span = std::fabs(axis.to - axis.from) / axis.unitFactor;
  long double step = tickStepAtLeast(span / most);
  for (;;) {
    AxisTicks ticks = axisTicksWithStep(axis, step);
    if (static_cast<int>(ticks.values.size()) <= most) return ticks;
    step = nextTickStep(step);
  }
}

std::string axisTitle(const std::string& name, const AxisRange& axis) {
  return name + " / " + axis.unitText;
}

}  // namespace tarnivex
