#include "values/quantity_text.h"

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
  const double magnitude = std::fabs(value);
  // The largest prefix that leaves at least 1 once rounded.
  const Prefix* chosen = &kPrefixes.front();
  for (const Prefix& p : kPrefixes) {
    const double scaled = magnitude / std::pow(10.0, p.exponent);
    const double rounded =
        valueOf(chars(scaled, std::chars_format::fixed, decimalsFor(scaled, digits)));
    if (rounded >= 1) chosen = &p;
  }
  const double scaled = value / std::pow(10.0, chosen->exponent);
  double shown = std::fabs(scaled);
  int decimals = decimalsFor(shown, digits);
  // A value that rounds up to the next power of ten keeps its digits.
  const double rounded = valueOf(chars(shown, std::chars_format::fixed, decimals));
  if (rounded >= 1000 && chosen->exponent < 0) {
    return prefixedText(std::copysign(rounded, value) * std::pow(10.0, chosen->exponent), unit,
                        digits);
  }
  decimals = decimalsFor(rounded, digits);
  return chars(scaled, std::chars_format::fixed, decimals) + " " + std::string(chosen->symbol) +
         std::string(unit);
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
