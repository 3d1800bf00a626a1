#pragma once

// The number texts of the exports as the program first wrote them, digit by
// digit through long texts and by parsing every candidate back: slow, and
// plainly right. The faster ways of the program must give the very same
// bytes; the tests compare them with these.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "values/axis.h"
#include "values/number_text.h"
#include "values/real6.h"

namespace tarnivex::testing {

// Fixed point with decimals digits, a half away from zero: the value written
// with 25 more digits, then rounded on the first of them.
inline std::string referenceFixedText(long double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  constexpr int kGuardDigits = 25;
  char buffer[4400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::fixed, decimals + kGuardDigits);
  if (error != std::errc()) return "";
  std::string digits(buffer, end);
  const std::size_t point = digits.find('.');
  const bool roundUp = digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
  digits.resize(decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point);
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] == '.') continue;
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) digits.insert(0, 1, '1');
    }
  }
  if (value < 0) digits.insert(0, 1, '-');
  return digits;
}

inline std::string referenceAxisValueText(long double value, const AxisRange& range,
                                          std::size_t width) {
  std::string text = referenceFixedText(value / range.unitFactor, range.decimals);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

inline std::optional<Real6> referenceReadBack(std::string_view text) {
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return Real6::fromLongDouble(value);
}

inline std::string referenceScientific(const DecimalDigits& d) {
  std::string text = d.negative ? "-" : "";
  text += d.digits.front();
  if (d.digits.size() > 1) {
    text += '.';
    text.append(d.digits, 1);
  }
  return text + "e" + std::to_string(d.exponent);
}

inline DecimalDigits referenceFromInteger(bool negative, std::uint64_t digits, int count,
                                          int exponent) {
  std::string text = std::to_string(digits);
  exponent += static_cast<int>(text.size()) - count;
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  return {negative, text, exponent};
}

// For each count of digits from 1: the nearest decimal of that many digits
// (std::to_chars), then its lower and its upper neighbour, the first that
// reads back (nearest double, then the 6-byte real) as the value.
inline DecimalDigits referenceShortestDecimal(const Real6& value) {
  const auto exact = static_cast<double>(value.toLongDouble());
  if (exact == 0.0) return {false, "0", 0};
  const bool negative = std::signbit(exact);
  const auto readsBack = [&](const DecimalDigits& d) {
    return referenceReadBack(referenceScientific(d)) == value;
  };
  DecimalDigits found;
  for (int count = 1; count <= 17; ++count) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(exact),
                                            std::chars_format::scientific, count - 1);
    if (error != std::errc()) break;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    std::uint64_t digits = 0;
    for (const char c : text.substr(0, e)) {
      if (c != '.') digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    int exponent = 0;
    const std::string_view power = text.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    exponent);
    found = referenceFromInteger(negative, digits, count, exponent);
    if (readsBack(found)) return found;
    for (const std::uint64_t neighbour : {digits - 1, digits + 1}) {
      DecimalDigits other = referenceFromInteger(negative, neighbour, count, exponent);
      if (readsBack(other)) return other;
    }
  }
  return found;
}

// Fixed from 1e-4 to below 1e14, d.ddde-NN outside.
inline std::string referenceShortestNumberText(const Real6& value) {
  const DecimalDigits d = referenceShortestDecimal(value);
  std::string text = d.negative ? "-" : "";
  if (d.exponent < -4 || d.exponent >= 14) {
    text += d.digits.front();
    if (d.digits.size() > 1) {
      text += '.';
      text.append(d.digits, 1);
    }
    const int power = d.exponent < 0 ? -d.exponent : d.exponent;
    text += d.exponent < 0 ? "e-" : "e+";
    if (power < 10) text += '0';
    return text + std::to_string(power);
  }
  if (d.exponent < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    return text + d.digits;
  }
  const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
  if (d.digits.size() <= integerDigits) {
    text += d.digits;
    return text.append(integerDigits - d.digits.size(), '0');
  }
  text.append(d.digits, 0, integerDigits);
  text += '.';
  return text.append(d.digits, integerDigits);
}

}  // namespace tarnivex::testing
