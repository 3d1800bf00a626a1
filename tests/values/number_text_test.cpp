/*
 * Checks that a Real6 is written with the fewest decimal digits that still read back as the same
 * stored value. One test proves this directly, by reading the digits back and by showing that
 * decimals one digit shorter miss the value. The others compare with a slower reference search
 * over values that are hard to round and over a large random sweep. The generators use fixed
 * seeds, and real6() builds their values from raw exponent, fraction and sign.
 */
#include "values/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "support/reference_number_text.h"
#include "values/real6.h"

namespace tarnivex {
namespace {

// Byte 0 is the exponent and bytes 1 to 5 hold the fraction, low byte first. Bit 7 of byte 5 is
// the sign, so only the low 39 bits of fraction count and callers may pass a full random word.
Real6 real6(std::uint8_t exponent, std::uint64_t fraction, bool negative) {
  Real6::Bytes bytes{};
  bytes[0] = exponent;
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  bytes[5] = static_cast<std::uint8_t>((bytes[5] & 0x7F) | (negative ? 0x80 : 0));
  return Real6::fromBytes(bytes);
}

std::string scientific(const DecimalDigits& d) {
  std::string text = d.negative ? "-" : "";
  text += d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  return text + "e" + std::to_string(d.exponent);
}

// The value's exact decimal digits (a double's expansion ends), cut to
// count digits, and the next decimal of count digits above it: every
// decimal of count digits near the value lies on or outside these two.
std::pair<std::string, std::string> bracketOfDigits(const Real6& value, int count) {
  // A Real6 fits a double exactly, and 801 digits are more than its longest expansion needs, so
  // the text is exact and cutting it really truncates.
  char buffer[1100];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer,
                                          std::fabs(static_cast<double>(value.toLongDouble())),
                                          std::chars_format::scientific, 800);
  EXPECT_EQ(error, std::errc());
  const std::string text(buffer, end);
  const std::string exponent = text.substr(text.find('e'));
  const std::string digits =
      text.substr(0, 1) + text.substr(2, static_cast<std::size_t>(count - 1));
  const std::string sign = value.bytes()[5] & 0x80 ? "-" : "";
  const auto withPoint = [&](const std::string& d, const std::string& e) {
    return sign + d.substr(0, 1) + (d.size() > 1 ? "." + d.substr(1) : "") + e;
  };
  const std::string below = withPoint(digits, exponent);
  // The step up is taken on the digits as an integer, so a carry needs no special case. For 0.986
  // and count 2 the pair is 9.8e-01 and 99e-2; digits 99 would become 100 with the same exponent.
  const std::uint64_t up = std::stoull(digits) + 1;
  return {below, sign + std::to_string(up) + "e" +
                     std::to_string(std::stoi(exponent.substr(1)) - (count - 1))};
}

// Stored values across the whole range: every exponent with random
// fractions of both signs (a fixed seed), and the extremes of the fraction.
std::vector<Real6> sampledValues() {
  std::mt19937_64 random(22);
  std::vector<Real6> values;
  // Exponent 0 is left out because it means zero whatever the fraction.
  for (int e = 1; e <= 255; ++e) {
    const auto exponent = static_cast<std::uint8_t>(e);
    for (std::uint64_t fraction : {std::uint64_t{0}, std::uint64_t{1}, (std::uint64_t{1} << 39) - 1,
                                   std::uint64_t{1} << 38}) {
      values.push_back(real6(exponent, fraction, false));
      values.push_back(real6(exponent, fraction, true));
    }
    for (int i = 0; i < 40; ++i) values.push_back(real6(exponent, random(), (random() & 1) != 0));
  }
  return values;
}

TEST(ShortestDecimal, ReadsBackAsTheSameRealAndNoFewerDigitsDo) {
  for (const Real6& value : sampledValues()) {
    const DecimalDigits d = shortestDecimal(value);
    const std::string text = scientific(d);
    ASSERT_EQ(readBackAsReal6(text), value) << text;
    ASSERT_NE(d.digits.back(), '0') << text;
    const int count = static_cast<int>(d.digits.size());
    // One digit cannot be shortened, and bracketOfDigits needs a count of at least 1.
    if (count == 1) continue;
    // The reals that read back as one value form an interval, so if the nearest shorter decimal on
    // either side misses it, those farther out miss it too. Still shorter ones are covered, being
    // the same decimals with zeros at the end.
    const auto [below, above] = bracketOfDigits(value, count - 1);
    EXPECT_NE(readBackAsReal6(below), value) << text << " " << below;
    EXPECT_NE(readBackAsReal6(above), value) << text << " " << above;
  }
}

TEST(ShortestDecimal, TheExtremesAndTheValuesAsTyped) {
  // The exponent belongs to the first digit: 0.055 is 5.5e-2, hence digits 55 and exponent -2.
  const std::pair<long double, DecimalDigits> cases[] = {
      {0.0L, {false, "0", 0}},      {0.986L, {false, "986", -1}},
      {-2.5e-9L, {true, "25", -9}}, {8.6600038173065e-07L, {false, "866000381731", -7}},
      {100.0L, {false, "1", 2}},    {0.055L, {false, "55", -2}},
  };
  for (const auto& [value, digits] : cases) {
    EXPECT_EQ(shortestDecimal(Real6::of(value)), digits) << static_cast<double>(value);
  }
  for (const long double extreme : {Real6::smallest(), Real6::largest(), -Real6::smallest()}) {
    const Real6 value = Real6::of(extreme);
    EXPECT_EQ(readBackAsReal6(scientific(shortestDecimal(value))), value);
  }
}

// The stored values whose digits are hard to get right: every exponent with
// the ends of the fraction and random fractions of both signs, the values
// next to the powers of ten (where the rounding carries into a new digit)
// and to the values with few digits a user types, and the halves.
std::vector<Real6> hardValues() {
  std::vector<Real6> values = sampledValues();
  const auto withNeighbours = [&](long double v) {
    const auto stored = Real6::fromLongDouble(v);
    // Values out of range or stored as zero are skipped; -9.5e38 is one of them.
    if (!stored || stored->bytes()[0] == 0) return;
    Real6::Bytes bytes = stored->bytes();
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i) fraction |= std::uint64_t{bytes[1 + i]} << (8 * i);
    fraction &= (std::uint64_t{1} << 39) - 1;
    // Up to three fractions on either side, kept within 0 and 2^39 - 1 so that the exponent byte
    // stays valid for each neighbour.
    for (std::uint64_t f = fraction > 3 ? fraction - 3 : 0;
         f <= fraction + 3 && f < (std::uint64_t{1} << 39); ++f) {
      values.push_back(real6(bytes[0], f, v < 0));
    }
  };
  for (int p = -38; p <= 38; ++p) {
    withNeighbours(std::pow(10.0L, static_cast<long double>(p)));
    withNeighbours(-9.5L * std::pow(10.0L, static_cast<long double>(p)));
  }
  std::mt19937_64 random(27);
  for (int i = 0; i < 3000; ++i) {
    const auto digits = static_cast<long double>(random() % 100000);
    const auto power = static_cast<int>(random() % 40) - 25;
    withNeighbours(digits * std::pow(10.0L, static_cast<long double>(power)));
  }
  // Odd multiples of 1/128 have exactly seven decimals, the last a 5, as in 0.0078125.
  for (int k = 1; k < 400; k += 2) withNeighbours(std::ldexp(static_cast<long double>(k), -7));
  return values;
}

TEST(ShortestDecimal, TheSameDigitsAsTheSearchThatParsesEveryCandidateBack) {
  for (const Real6& value : hardValues()) {
    const std::string expected = testing::referenceShortestNumberText(value);
    ASSERT_EQ(shortestNumberText(value), expected) << static_cast<double>(value.toLongDouble());
    ASSERT_EQ(shortestDecimal(value), testing::referenceShortestDecimal(value)) << expected;
    char text[kShortestNumberTextCapacity];
    // The buffer is read only as far as the returned end, so no terminating zero is relied on.
    ASSERT_EQ(std::string(text, writeShortestNumberText(text, value)), expected);
  }
}

TEST(ShortestDecimal, TheSameDigitsForALargeRandomSweep) {
  std::mt19937_64 random(2027);
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t bits = random();
    // The remainder gives 1 to 255, never the zero exponent.
    const auto exponent = static_cast<std::uint8_t>(1 + bits % 255);
    const Real6 value = real6(exponent, bits >> 8, (bits >> 63) != 0);
    ASSERT_EQ(shortestNumberText(value), testing::referenceShortestNumberText(value))
        << static_cast<double>(value.toLongDouble());
  }
}

}  // namespace
}  // namespace tarnivex
