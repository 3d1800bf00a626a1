#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "values/real6.h"

namespace tarnivex {

// Scans one decimal number at the start of the text: an optional sign "+" or
// "-", digits with an optional point (digits before it, after it or both),
// and an optional exponent of "E" or "e", an optional sign and digits.
// Returns the 0-based index of the first character that does not belong to
// the number; equal to the text's length when the whole text is a number.
// A text that ends before the number is complete (empty, a lone sign, "1E")
// gives its length with complete false.
struct NumberScan {
  std::size_t stop = 0;
  bool complete = false;
};
NumberScan scanNumber(std::string_view text);

// The whole text must be one decimal number as scanNumber reads it. Fails on
// anything else and on a magnitude too large for Real6; a magnitude below the
// smallest Real6 gives 0. The result is at Real6 precision.
std::optional<long double> convertNumber(std::string_view text);

// A decimal number as its significant digits and the power of ten of the
// first: the value is +-d1.d2d3... x 10^exponent. The digits have no leading
// and no trailing zeros; the value 0 is the digits "0" with exponent 0.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// The decimal with the fewest significant digits that a reader who takes it
// to the nearest double and stores that as a Real6 (rounding as Real6 does)
// gets back as this very value; of two such with as few digits, the nearer.
DecimalDigits shortestDecimal(const Real6& value);

// shortestDecimal as text in the form printf's %g with 14 digits chooses:
// fixed from 1e-4 to below 1e14 ("0.986", "100", "0.0001"), otherwise
// d.ddde-NN with a sign and at least two digits ("8.66000381731e-07",
// "1e+14"). Written digit by digit: the point is a point in every locale.
std::string shortestNumberText(const Real6& value);

// shortestNumberText written to out, which holds at least this many
// characters; returns the end of the text.
inline constexpr std::size_t kShortestNumberTextCapacity = 48;
char* writeShortestNumberText(char* out, const Real6& value);

// The value that reader takes from a text: the nearest double, stored as a
// Real6; nullopt when the text is not a number or out of the Real6 range.
std::optional<Real6> readBackAsReal6(std::string_view text);

}  // namespace tarnivex
