#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_services.h"
#include "values/axis.h"

namespace tarnivex {

// Parsing of the quantities the user types (a number and a unit symbol).
// Each writes its result only on success; after a failure the target keeps
// what it held. None shows a message.
bool parseTimeAxis(const AxisTexts& texts, AxisRange& range);
bool parseCurrentAxis(const AxisTexts& texts, AxisRange& range);
bool parsePotential(std::string_view text, long double& volts);
bool parseResistance(std::string_view text, long double& ohms);

// A value of an axis in base units shown in the axis' display unit: fixed
// point with range.decimals digits, never an exponent, padded with spaces on
// the left to width characters when width is larger than the text.
std::string axisValueText(long double value, const AxisRange& range, int width = 0);

// axisValueText appended to out, for tables of many values.
void appendAxisValueText(std::string& out, long double value, const AxisRange& range,
                         std::size_t width = 0);

// "1998.07.04" and "9:05:07".
std::string dateText(const DateTime& when);
std::string timeText(const DateTime& when);
inline std::string dateText(const SystemServices& system) { return dateText(system.now()); }
inline std::string timeText(const SystemServices& system) { return timeText(system.now()); }

// Integer conversion of an entry field: leading blanks skipped, an optional
// sign, decimal digits or "$" and hexadecimal digits, nothing after them.
// Fails on an empty text, anything left over, or a value outside int32.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Plain decimal real conversion of an entry field: leading blanks skipped,
// an optional sign, digits with an optional point and an optional exponent,
// nothing after them. On failure errorPosition is the 1-based position of
// the first offending character (the length plus 1 for a text that ends too
// early, e.g. an empty one).
struct DecimalResult {
  long double value = 0;
  std::size_t errorPosition = 0;  // 0 on success
  bool ok() const { return errorPosition == 0; }
};
DecimalResult parseDecimal(std::string_view text);

// Fixed-point text with exactly decimals digits after the point (none and no
// point for 0), rounded to the last digit, no leading blanks: "1.00", "-0.25".
// Every value below zero has a leading "-", also one that rounds to zero
// ("-0.000"); a zero has none.
std::string fixedText(long double value, int decimals);

// fixedText appended to out, padded with spaces on the left to width
// characters when width is larger than the text.
void appendFixedText(std::string& out, long double value, int decimals, std::size_t width = 0);

}  // namespace tarnivex
