#include "values/number_text.h"

#include <algorithm>
#include <charconv>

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

}  // namespace tarnivex
