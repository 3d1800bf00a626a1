#pragma once

#include <cstdint>
#include <string>

#include "values/fixed_text.h"

namespace tarnivex {

// The two limit texts of one plot axis as the user typed them (42 bytes in
// records: two 21-byte texts).
struct AxisTexts {
  Text21 from;
  Text21 to;
  friend bool operator==(const AxisTexts&, const AxisTexts&) = default;
};

// The parsed form of AxisTexts: limits in base units (seconds or amperes) and
// how values of the axis are shown (display unit and digits after the point).
struct AxisRange {
  long double from = 0;
  long double to = 0;
  long double span = 0;        // the larger of |from| and |to|
  std::uint8_t decimals = 0;   // 0..4
  long double unitFactor = 1;  // factor of the display unit, e.g. 1E-6 for "uA"
  std::string unitText;        // symbol of the display unit, at most 10 characters
  friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

}  // namespace tarnivex
