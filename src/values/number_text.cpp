#include "values/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

namespace {

// The search above, digit count by digit count, parsing every candidate
// back: the way taken for values the integer way below does not reach
// (magnitudes from 1e17 up).
DecimalDigits shortestDecimalBySearch(const Real6& value) {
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

__extension__ using Uint128 = unsigned __int128;

// An unsigned integer of three 64-bit words, least significant first.
struct Uint192 {
  std::array<std::uint64_t, 3> word{};
};

Uint192 multiply(std::uint64_t a, Uint128 b) {
  const Uint128 low = Uint128{a} * static_cast<std::uint64_t>(b);
  const Uint128 high = Uint128{a} * static_cast<std::uint64_t>(b >> 64);
  const Uint128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
  return {{static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
           static_cast<std::uint64_t>(high >> 64) + static_cast<std::uint64_t>(middle >> 64)}};
}

// floor(x / 2^shift) (a shift below zero multiplies) and whether bits were
// dropped; nullopt when the result does not fit 64 bits.
struct Quotient {
  std::uint64_t value = 0;
  bool inexact = false;
};

std::optional<Quotient> shiftRight(const Uint192& x, int shift) {
  if (shift <= 0) {
    const int left = -shift;
    if (x.word[1] != 0 || x.word[2] != 0 || left >= 64 ||
        (left > 0 && (x.word[0] >> (64 - left)) != 0)) {
      return std::nullopt;
    }
    return Quotient{x.word[0] << left, false};
  }
  if (shift >= 192) {
    return Quotient{0, x.word[0] != 0 || x.word[1] != 0 || x.word[2] != 0};
  }
  const auto whole = static_cast<std::size_t>(shift / 64);
  const int bits = shift % 64;
  bool inexact = false;
  for (std::size_t i = 0; i < whole; ++i) inexact = inexact || x.word[i] != 0;
  if (bits > 0) inexact = inexact || (x.word[whole] & ((std::uint64_t{1} << bits) - 1)) != 0;
  std::uint64_t value = x.word[whole] >> bits;
  if (whole + 1 < 3) {
    const std::uint64_t next = x.word[whole + 1];
    if (bits > 0) {
      value |= next << (64 - bits);
      if ((next >> bits) != 0) return std::nullopt;
    } else if (next != 0) {
      return std::nullopt;
    }
  }
  if (whole + 2 < 3 && x.word[whole + 2] != 0) return std::nullopt;
  return Quotient{value, inexact};
}

constexpr int kLargestPowerOfFive = 55;  // 5^55 < 2^128

constexpr std::array<Uint128, kLargestPowerOfFive + 1> kPowersOfFive = [] {
  std::array<Uint128, kLargestPowerOfFive + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

int decimalLength(std::uint64_t n) {
  int length = 1;
  while (length < 20 && n >= kPowersOfTen[static_cast<std::size_t>(length)]) ++length;
  return length;
}

// The result of the shortest search as an integer: the value is
// digits x 10^(exponent - length of digits + 1), no trailing zeros.
struct ShortestDigits {
  bool negative = false;
  std::uint64_t digits = 0;
  int exponent = 0;
};

// The same search worked out exactly in integers, without a text. A Real6
// M x 2^e (M of 40 bits) is brought back from exactly the decimals x with
// XL <= x < XH:
//  - the doubles that round to it (to nearest, a tie away from zero) lie in
//    [(M - 1/2) 2^e, (M + 1/2) 2^e); at a power of two the lower end is
//    (M - 1/4) 2^e, and at the smallest exponent the value itself, since a
//    smaller magnitude becomes 0;
//  - a decimal reads as the nearest double, a tie to the even one: both
//    ends are even doubles, so the lower end takes the half of the double
//    spacing below it in, the upper end leaves it out.
// All three (the value too) are integers in units of 2^(e - 15). Scaled by
// 10^K so that the value has 17 or 18 digits before the point, the ends
// are compared with each candidate as integers, and the candidates are
// those of the search: at each count of digits the nearest (a tie to the
// even one, as std::to_chars rounds), then its lower and its upper
// neighbour.
std::optional<ShortestDigits> shortestByIntegers(const Real6& value) {
  const Real6::Bytes& bytes = value.bytes();
  std::uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i)
    fraction |= std::uint64_t{bytes[1 + static_cast<std::size_t>(i)]} << (8 * i);
  fraction &= (std::uint64_t{1} << 39) - 1;
  const std::uint64_t mantissa = (std::uint64_t{1} << 39) | fraction;
  const int binaryExponent = bytes[0] - 129;  // the value lies in [2^p, 2^(p+1))
  const int e = binaryExponent - 39;

  // floor(log10(2^p)); the value's own order is it or one more.
  const int order = (binaryExponent * 78913) >> 18;
  const int scale = 16 - order;
  if (scale < 0 || scale > kLargestPowerOfFive) return std::nullopt;

  const std::uint64_t unitValue = mantissa << 15;
  std::uint64_t unitLow = unitValue - (std::uint64_t{1} << 14) - 2;
  if (fraction == 0) unitLow = bytes[0] == 1 ? unitValue - 1 : unitValue - (1 << 13) - 1;
  const std::uint64_t unitHigh = unitValue + (std::uint64_t{1} << 14) - 2;

  // x 2^(e - 15) x 10^scale = x 5^scale / 2^shift.
  const Uint128 five = kPowersOfFive[static_cast<std::size_t>(scale)];
  const int shift = 15 - e - scale;
  const auto twice = shiftRight(multiply(unitValue, five), shift - 1);  // floor(2W)
  const auto low = shiftRight(multiply(unitLow, five), shift);
  const auto high = shiftRight(multiply(unitHigh, five), shift);
  if (!twice || !low || !high) return std::nullopt;
  const std::uint64_t lowest = low->value + (low->inexact ? 1 : 0);    // ceil
  const std::uint64_t beyond = high->value + (high->inexact ? 1 : 0);  // ceil
  const std::uint64_t doubled = twice->value;
  const bool doubledInexact = twice->inexact;
  if (doubled < 2 * kPowersOfTen[16] || doubled >= 2 * kPowersOfTen[18] || lowest >= beyond) {
    return std::nullopt;
  }
  const int length = doubled >= 2 * kPowersOfTen[17] ? 18 : 17;
  const int valueExponent = length - 1 - scale;

  // Counts with no multiple of their step between the ends find nothing:
  // start at the first that has one.
  // Along with it floor(2W / 10^removable) and whether the digits dropped
  // from 2W were all zeros: the nearest at that count without a division.
  int removable = 0;
  std::uint64_t doubledShort = doubled;
  bool droppedDigits = doubledInexact;
  for (std::uint64_t a = lowest, b = beyond - 1; removable < length; ++removable) {
    const std::uint64_t nextA = (a + 9) / 10;
    const std::uint64_t nextB = b / 10;
    if (nextA > nextB) break;
    a = nextA;
    b = nextB;
    droppedDigits = droppedDigits || doubledShort % 10 != 0;
    doubledShort /= 10;
  }
  const bool negative = (bytes[5] & 0x80) != 0;
  for (int count = std::max(1, length - removable); count <= 17; ++count) {
    std::uint64_t step = kPowersOfTen[static_cast<std::size_t>(length - count)];
    std::uint64_t quotient = 0;
    bool up = false;
    if (count == length - removable) {
      // 2W / 10^removable = 2q + h (+ dropped digits): h is the half.
      quotient = doubledShort / 2;
      const bool half = (doubledShort & 1) != 0;
      up = half && (droppedDigits || (quotient & 1) != 0);
    } else {
      quotient = doubled / (2 * step);
      const std::uint64_t rest = doubled % (2 * step);
      up = rest > step || (rest == step && (doubledInexact || (quotient & 1) != 0));
    }
    std::uint64_t nearest = quotient + (up ? 1 : 0);
    int exponent = valueExponent;
    if (nearest == kPowersOfTen[static_cast<std::size_t>(count)]) {
      // Rounded up to a new digit: 1.000e(n+1), with its coarser step.
      nearest = kPowersOfTen[static_cast<std::size_t>(count - 1)];
      step *= 10;
      ++exponent;
    }
    for (const std::uint64_t candidate : {nearest, nearest - 1, nearest + 1}) {
      const std::uint64_t scaled = candidate * step;
      if (scaled < lowest || scaled >= beyond) continue;
      std::uint64_t digits = candidate;
      const int first = exponent + decimalLength(candidate) - count;
      while (digits % 10 == 0) digits /= 10;
      return ShortestDigits{negative, digits, first};
    }
  }
  return std::nullopt;
}

ShortestDigits shortestOf(const Real6& value) {
  if (value.bytes()[0] == 0) return {false, 0, 0};
  if (const auto found = shortestByIntegers(value)) return *found;
  const DecimalDigits d = shortestDecimalBySearch(value);
  std::uint64_t digits = 0;
  for (const char c : d.digits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  return {d.negative, digits, d.exponent};
}

}  // namespace

DecimalDigits shortestDecimal(const Real6& value) {
  const ShortestDigits d = shortestOf(value);
  return {d.negative, std::to_string(d.digits), d.exponent};
}

// The digits are copied in blocks of a fixed size (a few moves, no call);
// what is written beyond the end lies within the capacity and is ignored.
char* writeShortestNumberText(char* out, const Real6& value) {
  constexpr std::size_t kBlock = 20;
  const ShortestDigits d = shortestOf(value);
  char digits[2 * kBlock + 8] = {};
  const auto count =
      static_cast<std::size_t>(std::to_chars(digits, digits + kBlock, d.digits).ptr - digits);
  if (d.negative) *out++ = '-';
  if (d.exponent < kLowestFixedExponent || d.exponent >= kFirstExponentForm) {
    out[0] = digits[0];
    out[1] = '.';
    std::memcpy(out + 2, digits + 1, kBlock);
    out += count > 1 ? count + 1 : 1;
    const int power = d.exponent < 0 ? -d.exponent : d.exponent;
    *out++ = 'e';
    *out++ = d.exponent < 0 ? '-' : '+';
    if (power < 10) *out++ = '0';
    return std::to_chars(out, out + 4, power).ptr;
  }
  if (d.exponent < 0) {
    const auto zeros = static_cast<std::size_t>(-d.exponent - 1);  // at most 3
    std::memcpy(out, "0.000", 5);
    std::memcpy(out + 2 + zeros, digits, kBlock);
    return out + 2 + zeros + count;
  }
  const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;  // at most 14
  std::memcpy(out, digits, kBlock);
  if (count <= integerDigits) {
    std::memset(out + count, '0', kBlock);
    return out + integerDigits;
  }
  out[integerDigits] = '.';
  std::memcpy(out + integerDigits + 1, digits + integerDigits, kBlock);
  return out + count + 1;
}

std::string shortestNumberText(const Real6& value) {
  char text[kShortestNumberTextCapacity];
  return std::string(text, writeShortestNumberText(text, value));
}

}  // namespace tarnivex
