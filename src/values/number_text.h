#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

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

}  // namespace tarnivex
