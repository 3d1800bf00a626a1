/*
 * Checks the six-byte real against known byte patterns, against integer arithmetic at each nonzero
 * exponent, and at the ends of its range. The layout is an exponent biased by 129, 39 fraction
 * bits with the low byte first, and a sign in the top bit of the last byte. The leading 1 of the
 * mantissa is not stored.
 */
#include "values/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tarnivex {
namespace {

// value() throws if the number is refused, so this is for numbers within the range.
Real6::Bytes bytesOf(long double v) { return Real6::fromLongDouble(v).value().bytes(); }

TEST(Real6, OverviewExamplesByteForByte) {
  struct Case {
    long double value;
    Real6::Bytes bytes;
  };
  // 24 is 1.5 * 2^4: the exponent byte is 129 + 4 = 0x85, and the half is the top fraction bit,
  // 0x40 in byte 5.
  const Case cases[] = {
      {1.0L, {0x81, 0, 0, 0, 0, 0}},     {2.0L, {0x82, 0, 0, 0, 0, 0}},
      {24.0L, {0x85, 0, 0, 0, 0, 0x40}}, {0.001L, {0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03}},
      {-1.0L, {0x81, 0, 0, 0, 0, 0x80}}, {0.0L, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bytesOf(c.value), c.bytes) << static_cast<double>(c.value);
  }
  EXPECT_EQ(Real6::fromBytes({0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03}).toLongDouble(),
            roundToReal6(0.001L));
  EXPECT_EQ(Real6::fromBytes({0x85, 0, 0, 0, 0, 0x40}).toLongDouble(), 24.0L);
}

TEST(Real6, ZeroExponentIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(Real6::fromBytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).toLongDouble(), 0.0L);
}

// Reference: the exact value m * 2^(p - 63) for a 64-bit mantissa m with its top
// bit set, rounded to 40 bits by integer arithmetic.
TEST(Real6, RoundsToNearestTieAwayFromZeroAtEveryExponent) {
  std::mt19937_64 random(7);
  for (int e = 1; e <= 255; ++e) {
    for (int trial = 0; trial < 40; ++trial) {
      std::uint64_t m = random() | (std::uint64_t{1} << 63);
      if (trial == 0) m = (std::uint64_t{1} << 63) | (std::uint64_t{1} << 23);        // exact tie
      if (trial == 1) m = (std::uint64_t{1} << 63) | ((std::uint64_t{1} << 23) - 1);  // below
      if (trial == 2) m = ~std::uint64_t{0};  // rounds up into the next exponent
      // The 64 bits of m arrive intact only where long double has a 64-bit mantissa; the tie and
      // the value just below it depend on that.
      const long double value = std::ldexp(static_cast<long double>(m), e - 129 - 63);
      std::uint64_t top = m >> 24;
      int expectedExponent = e;
      // Bit 23 is the first one dropped, so it alone decides the rounding. Trial 0 goes up to
      // fraction 1, trial 1 down to 0.
      if ((m >> 23) & 1U) ++top;
      // With all bits set, top becomes 2^40; halving it gives fraction 0 at the next exponent.
      if (top >> 40) {
        top >>= 1;
        ++expectedExponent;
      }
      const auto r = Real6::fromLongDouble(value);
      // Reached by a carry out of exponent 255, for which no byte is left.
      if (expectedExponent > 255) {
        EXPECT_FALSE(r.has_value());
        continue;
      }
      ASSERT_TRUE(r.has_value()) << e;
      const std::uint64_t fraction = top & ((std::uint64_t{1} << 39) - 1);
      Real6::Bytes expected{static_cast<std::uint8_t>(expectedExponent)};
      for (int i = 0; i < 5; ++i) expected[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
      EXPECT_EQ(r->bytes(), expected) << "e=" << e << " m=" << m;
      // The sign is only bit 7 of byte 5.
      auto negative = expected;
      negative[5] |= 0x80;
      EXPECT_EQ(Real6::fromLongDouble(-value)->bytes(), negative);
      EXPECT_EQ(Real6::fromBytes(expected).toLongDouble(),
                std::ldexp(static_cast<long double>(top), expectedExponent - 129 - 39));
    }
  }
}

TEST(Real6, LimitsOfTheRange) {
  const long double largest = Real6::largest();
  const long double smallest = Real6::smallest();
  EXPECT_EQ(bytesOf(largest), (Real6::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(bytesOf(smallest), (Real6::Bytes{0x01, 0, 0, 0, 0, 0}));
  EXPECT_NEAR(static_cast<double>(largest), 1.7014118346e38, 1e28);
  // Below the smallest: 0, with either sign.
  EXPECT_EQ(bytesOf(smallest / 2), (Real6::Bytes{}));
  // Even the nearest long double below the smallest is not rounded up to it, and the zero keeps no
  // sign bit.
  EXPECT_EQ(bytesOf(-std::nextafter(smallest, 0.0L)), (Real6::Bytes{}));
  // Above the largest, or rounding above it, is refused.
  EXPECT_FALSE(Real6::fromLongDouble(largest * 2).has_value());
  EXPECT_FALSE(Real6::fromLongDouble(-largest * 2).has_value());
  // A factor of 1e-12 exceeds half a step of the 40-bit mantissa, about 4.5e-13, so rounding
  // cannot fall back to the largest.
  EXPECT_FALSE(Real6::fromLongDouble(std::nextafter(largest, 1e39L) * (1 + 1e-12L)).has_value());
  EXPECT_FALSE(Real6::fromLongDouble(INFINITY).has_value());
  EXPECT_FALSE(Real6::fromLongDouble(NAN).has_value());
  // Where fromLongDouble refuses a value, of() gives the default real instead.
  EXPECT_EQ(Real6::of(largest * 2), Real6());
}

}  // namespace
}  // namespace tarnivex
