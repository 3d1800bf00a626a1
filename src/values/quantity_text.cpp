#include "values/quantity_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tarnivex {

namespace {

struct Prefix {
  int exponent;
  std::string_view symbol;
};
constexpr std::array<Prefix, 5> kPrefixes = {{
    {-12, "p"},
    {-9, "n"},
    {-6, "u"},
    {-3, "m"},
    {0, ""},
}};

std::string chars(double value, std::chars_format format, int precision) {
  std::array<char, 64> buffer{};
  const std::to_chars_result r =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  return r.ec == std::errc() ? std::string(buffer.data(), r.ptr) : std::string("?");
}

// The value of a text chars() made (from_chars reads it in every locale).
double valueOf(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The digits after the point that give `digits` significant digits to a
// magnitude of 1 or more (below 1: as 1).
int decimalsFor(double magnitude, int digits) {
  const int before = magnitude < 10 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  return std::max(0, digits - before);
}

}  // namespace

std::string prefixedText(double value, std::string_view unit, int digits) {
  if (value == 0 || !std::isfinite(value)) {
    return (value == 0 ? std::string("0") : chars(value, std::chars_format::general, digits)) +
           " " + std::string(unit);
  }
  // The prefix of the value's thousands, within those there are; one up
  // where the value rounds to 1000 of it.
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value)) / 3)) * 3;
  exponent = std::clamp(exponent, kPrefixes.front().exponent, kPrefixes.back().exponent);
  std::string text;
  for (;;) {
    const double scaled = value / std::pow(10.0, exponent);
    text = chars(scaled, std::chars_format::fixed, decimalsFor(std::fabs(scaled), digits));
    if (std::fabs(valueOf(text)) < 1000 || exponent >= kPrefixes.back().exponent) break;
    exponent += 3;
  }
  const auto prefix = std::find_if(kPrefixes.begin(), kPrefixes.end(),
                                   [exponent](const Prefix& p) { return p.exponent == exponent; });
  return text + " " + std::string(prefix->symbol) + std::string(unit);
}

std::string exponentText(double value, std::string_view unit, int digits) {
  std::string text = chars(value, std::chars_format::scientific, std::max(0, digits - 1));
  // "7.63e-06" as "7.63e-6", "1.00e+00" as "1.00e0".
  const std::size_t e = text.find('e');
  if (e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    std::string_view exponent = std::string_view(text).substr(e + 1);
    const bool negative = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
      exponent.remove_prefix(1);
    }
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
    text = mantissa + "e" + (negative ? "-" : "") + std::string(exponent);
  }
  return text + " " + std::string(unit);
}

std::string decimalText(double value, int decimals) {
  return chars(value, std::chars_format::fixed, decimals);
}

}  // namespace tarnivex
