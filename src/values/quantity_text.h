#pragma once

#include <string>
#include <string_view>

namespace tarnivex {

// Texts of computed quantities for the user, in the program's units: a
// number of significant digits, a point as the decimal separator in every
// locale, and no exponent where a prefix does.

// The value with the SI prefix (p, n, u, m or none) that puts its first
// digit in the units, tens or hundreds, rounded to `digits` significant
// digits, then a space and the prefixed unit: "1.234 uA s^1/2", "-25.00 nA",
// "0 C". A value beyond the prefixes is given in p or without one.
std::string prefixedText(double value, std::string_view unit, int digits = 4);

// The value in exponent form with `digits` significant digits, the exponent
// without "+" or leading zeros, then a space and the unit: "7.63e-6 cm2/s",
// "1.00e0 cm2/s".
std::string exponentText(double value, std::string_view unit, int digits = 3);

// The value with exactly `decimals` digits after the point: "0.99987".
std::string decimalText(double value, int decimals);

}  // namespace tarnivex
