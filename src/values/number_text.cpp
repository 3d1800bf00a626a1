#include "values/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "values/real6.h"

namespace tarnivex {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal order of magnitude p of a scanned unsigned number text
// (d.ddd x 10^p); a large negative number for zero.
long long decimalOrder(std::string_view text) {
  constexpr long long kNone = -1000000;
  std::size_t i = 0;
  long long integerDigits = 0;
  long long firstNonZero = kNone;
  while (i < text.size() && isDigit(text[i])) {
    if (firstNonZero == kNone && text[i] != '0') firstNonZero = integerDigits;
    ++integerDigits, ++i;
  }
  long long order = kNone;
  if (firstNonZero != kNone) {
    order = integerDigits - firstNonZero - 1;
  } else if (i < text.size() && text[i] == '.') {
    for (long long j = 0; ++i < text.size() && isDigit(text[i]); ++j) {
      if (text[i] != '0') {
        order = -(j + 1);
        break;
      }
    }
  }
  while (i < text.size() && text[i] != 'E' && text[i] != 'e') ++i;
  if (i < text.size()) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    long long exponent = 0;
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 100000000LL);
    order += negative ? -exponent : exponent;
  }
  return order;
}

}  // namespace

NumberScan scanNumber(std::string_view text) {
  std::size_t i = 0;
  const auto ended = [&] { return NumberScan{i, false}; };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return ended();
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == exponentStart) return ended();
  }
  return NumberScan{i, true};
}

std::optional<long double> convertNumber(std::string_view text) {
  const NumberScan scan = scanNumber(text);
  if (!scan.complete || scan.stop != text.size()) return std::nullopt;
  const bool negative = text.front() == '-';
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);

  // from_chars reads the digits independently of the C locale.
  long double magnitude = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] =
      std::from_chars(text.data(), last, magnitude, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Far beyond long double: an overflow fails, an underflow is below the
    // smallest Real6 and gives 0.
    if (decimalOrder(text) > 0) return std::nullopt;
    magnitude = 0;
  } else if (error != std::errc() || end != last) {
    return std::nullopt;
  }
  const auto stored = Real6::fromLongDouble(negative ? -magnitude : magnitude);
  if (!stored) return std::nullopt;
  return stored->toLongDouble();
}

namespace {

// The powers of ten a number is written in fixed form for, as printf's %g
// with 14 digits chooses; outside them d.ddde-07.
constexpr int kLowestFixedExponent = -4;
constexpr int kFirstExponentForm = 14;

// d1.d2d3...e<exponent>, the form every reader of numbers takes.
std::string scientificText(const DecimalDigits& d) {
  std::string text = d.negative ? "-" : "";
  text += d.digits.front();
  if (d.digits.size() > 1) {
    text += '.';
    text.append(d.digits, 1);
  }
  return text + "e" + std::to_string(d.exponent);
}

// The digits of count significant digits held in an integer, with the
// exponent of the first: trailing zeros dropped, a carry into a new digit
// (999 + 1) moving the exponent up.
DecimalDigits fromInteger(bool negative, std::uint64_t digits, int count, int exponent) {
  std::string text = std::to_string(digits);
  exponent += static_cast<int>(text.size()) - count;
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  return {negative, text, exponent};
}

}  // namespace

std::optional<Real6> readBackAsReal6(std::string_view text) {
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return Real6::fromLongDouble(value);
}

DecimalDigits shortestDecimal(const Real6& value) {
  // Every Real6 is a double: its 40 bits of mantissa and its exponent fit.
  const auto exact = static_cast<double>(value.toLongDouble());
  if (exact == 0.0) return {false, "0", 0};
  const bool negative = std::signbit(exact);
  const auto readsBack = [&](const DecimalDigits& d) {
    return readBackAsReal6(scientificText(d)) == value;
  };
  // 17 significant digits bring back any double, so the loop returns at
  // the latest there.
  DecimalDigits found;
  for (int count = 1; count <= 17; ++count) {
    // The nearest decimal of that many digits, as "d.ddde-07".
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
    // The values that read back as this one lie in one interval around
    // it; where it is lopsided (at a power of two, or by the two
    // roundings) the nearest decimal may fall outside while its neighbour
    // on the other side is inside.
    found = fromInteger(negative, digits, count, exponent);
    if (readsBack(found)) return found;
    for (const std::uint64_t neighbour : {digits - 1, digits + 1}) {
      DecimalDigits other = fromInteger(negative, neighbour, count, exponent);
      if (readsBack(other)) return other;
    }
  }
  return found;
}

std::string shortestNumberText(const Real6& value) {
  const DecimalDigits d = shortestDecimal(value);
  std::string text = d.negative ? "-" : "";
  if (d.exponent < kLowestFixedExponent || d.exponent >= kFirstExponentForm) {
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

}  // namespace tarnivex
