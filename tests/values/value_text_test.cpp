/*
 * Checks the conversions between what a user types or reads and the numbers behind it. Axis,
 * potential and resistance texts are parsed with their units into base units, and results are
 * rounded to the six-byte real. In the other direction, axis values are divided by the display
 * unit and written with fixed decimals. That rounding is compared with a digit-by-digit reference
 * over many exponents, units and exact halves. The remaining tests cover dates, times and the
 * stricter number entries.
 */
#include "values/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/reference_number_text.h"
#include "values/number_text.h"
#include "values/real6.h"
#include "values/unit_table.h"

namespace tarnivex {
namespace {

AxisTexts axis(std::string_view from, std::string_view to) { return {Text21(from), Text21(to)}; }

// Expected values go through the same rounding as the parser's results, factor first and product
// second, so they can be compared exactly.
long double r6(long double v) { return roundToReal6(v); }

TEST(AxisParsing, AcceptedAxes) {
  struct Case {
    const char* from;
    const char* to;
    bool time;
    long double expectFrom, expectTo, span;
    int decimals;
    long double factor;
    const char* unit;
  };
  // The second text supplies the display unit and its factor, and a first text without a unit
  // borrows it: -1 with 1 uA starts at -1e-6. The span is the larger magnitude of the two limits,
  // not their distance, so -1 to 1 uA has a span of 1e-6 and 500 ms to 2 s has 2. Spaces within a
  // number are ignored.
  const Case cases[] = {
      {"0", "100 s", true, 0, 100, 100, 1, 1, "s"},
      {"-1", "1 uA", false, -r6(r6(1E-6L)), r6(1E-6L), r6(1E-6L), 3, r6(1E-6L), "uA"},
      {"500 ms", "2 s", true, r6(500 * r6(1E-3L)), 2, 2, 1, 1, "s"},
      {"100 s", "0 s", true, 100, 0, 100, 1, 1, "s"},  // reversed axis
      {"0", "2 min", true, 0, 120, 120, 3, 60, "min"},
      {"0", "1 h", true, 0, 3600, 3600, 3, 3600, "h"},
      {"0", "1 us", true, 0, r6(1E-6L), r6(1E-6L), 3, r6(1E-6L), "us"},
      {"0", "1 0 0 0 s", true, 0, 1000, 1000, 0, 1, "s"},
      {"0", "0.5 mA", false, 0, r6(0.5L * r6(1E-3L)), r6(0.5L * r6(1E-3L)), 4, r6(1E-3L), "mA"},
  };
  for (const auto& c : cases) {
    AxisRange range;
    const bool ok = c.time ? parseTimeAxis(axis(c.from, c.to), range)
                           : parseCurrentAxis(axis(c.from, c.to), range);
    ASSERT_TRUE(ok) << c.from << " / " << c.to;
    EXPECT_EQ(range.from, c.expectFrom) << c.from;
    EXPECT_EQ(range.to, c.expectTo) << c.to;
    EXPECT_EQ(range.span, c.span) << c.to;
    EXPECT_EQ(range.decimals, c.decimals) << c.to;
    EXPECT_EQ(range.unitFactor, c.factor) << c.to;
    EXPECT_EQ(range.unitText, c.unit) << c.to;
  }
}

TEST(AxisParsing, RefusedAxesLeaveTheRangeAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {"10", "100"},      // second text without unit
      {"10 s", "10 s"},   // equal limits
      {"60 s", "1 min"},  // equal after the factors
      {"100 s", "0"},    {"", "1 s"}, {"s", "1 s"}, {"0", "5hs"},
      {"0", "1 uA"},     {"0", "s"},  {"x", "1 s"}, {"0", "1e40 s"},
  };
  AxisRange before;
  // A valid axis is loaded first, so that a refused text that changed even one field would show up
  // in the comparison.
  ASSERT_TRUE(parseTimeAxis(axis("0", "100 s"), before));
  for (const auto& [from, to] : cases) {
    AxisRange range = before;
    EXPECT_FALSE(parseTimeAxis(axis(from, to), range)) << from << " / " << to;
    EXPECT_EQ(range, before);
  }
  AxisRange current = before;
  EXPECT_FALSE(parseCurrentAxis(axis("0", "1 uA uA"), current));
  EXPECT_EQ(current, before);
}

TEST(PotentialAndResistance, AcceptedAndRefused) {
  struct Case {
    const char* text;
    bool ok;
    long double volts;
  };
  // Unit symbols are case-sensitive, and a number without a unit is refused rather than taken as
  // volts.
  const Case potentials[] = {
      {"100 mV", true, r6(100 * r6(1E-3L))},
      {"-0.5V", true, -0.5L},
      {"1 00 mV", true, r6(100 * r6(1E-3L))},
      {"  0.1 V", true, r6(0.1L)},
      {"2 kV", true, 2000},
      {"100", false, 0},
      {"100 MV", false, 0},
      {"1 Mv", false, 0},
      {"mV", false, 0},
      {"1e39 V", false, 0},
  };
  for (const auto& c : potentials) {
    // The 42 is a marker: a refused text must leave the caller's value as it was.
    long double v = 42;
    EXPECT_EQ(parsePotential(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.volts : 42) << c.text;
  }
  // The prefix alone is enough for a resistance, so 10k equals 10 kohm. Zero is accepted, a
  // negative value is not.
  const Case resistances[] = {
      {"10 kohm", true, 10000}, {"10k", true, 10000}, {"1.5 Mohm", true, 1.5E6L},
      {"0 ohm", true, 0},       {"2G", true, 2E9L},   {"-1 kohm", false, 0},
      {"1000", false, 0},
  };
  for (const auto& c : resistances) {
    long double v = 42;
    EXPECT_EQ(parseResistance(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.volts : 42) << c.text;
  }
}

TEST(UnitTables, FactorsAreTheNearestReal6) {
  EXPECT_EQ(Real6::of(currentUnits()[1].factor).bytes(),
            (Real6::Bytes{0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03}));
  // The text also ends in the symbol s; choosing that would leave 100m, which is no number.
  const auto match = findUnit("100ms", timeUnits());
  ASSERT_TRUE(match);
  EXPECT_EQ(match->unit->symbol, "ms");
  EXPECT_EQ(match->rest, "100");
  // The symbol may also stand before the number; the rest is what remains without it.
  EXPECT_EQ(findUnit("mV100", potentialUnits())->rest, "100");
  EXPECT_FALSE(findUnit("100", potentialUnits()));
}

TEST(NumberConversion, WholeTextMustBeOneNumber) {
  // Unlike in the axis texts, a space after the number is refused here. Too large a number gives
  // no value, while one too small to store gives 0.
  const std::pair<const char*, std::optional<long double>> cases[] = {
      {"12", 12},
      {"+1.5", 1.5L},
      {"-.5", -0.5L},
      {"5.", 5},
      {"1e3", 1000},
      {"2E-1", r6(0.2L)},
      {"", {}},
      {"-", {}},
      {".", {}},
      {"1e", {}},
      {"1 ", {}},
      {"1\t", {}},
      {"0x10", {}},
      {"1e39", {}},
      {"1e99999", {}},
      {"1e-99999", 0},
      {"1.7E38", r6(1.7E38L)},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(convertNumber(text), expected) << text;
  }
}

TEST(AxisValueText, FixedPointWithTheAxisDecimals) {
  AxisRange current;
  ASSERT_TRUE(parseCurrentAxis(axis("-1", "1 uA"), current));
  // The value is in amperes and is divided by the unit factor: 1.23456e-7 / 1e-6 is 0.123456, cut
  // to three decimals.
  EXPECT_EQ(axisValueText(1.23456E-7L, current), "0.123");
  EXPECT_EQ(axisValueText(-5E-7L, current), "-0.500");
  // The last argument is a minimum width, filled with spaces on the left; a text that is longer is
  // not cut.
  EXPECT_EQ(axisValueText(1E-6L, current, 8), "   1.000");
  EXPECT_EQ(axisValueText(1E-6L, current, 2), "1.000");
  AxisRange time;
  ASSERT_TRUE(parseTimeAxis(axis("0", "1000 s"), time));
  EXPECT_EQ(axisValueText(12.4L, time), "12");  // no point with 0 decimals
  // Large values are written out in full, never with an exponent.
  EXPECT_EQ(axisValueText(1E30L, time).find('e'), std::string::npos);
}

// Every display unit of the two axes with 0 to 4 decimals: the ranges the
// table of points is written with.
std::vector<AxisRange> displayRanges() {
  std::vector<AxisRange> ranges;
  for (const UnitTable table : {timeUnits(), currentUnits()}) {
    for (const Unit& unit : table) {
      for (std::uint8_t decimals = 0; decimals <= 4; ++decimals) {
        // Only the decimals, the factor and the unit are set, since the limits play no part in
        // writing a value.
        AxisRange range;
        range.decimals = decimals;
        range.unitFactor = unit.factor;
        range.unitText = std::string(unit.symbol);
        ranges.push_back(range);
      }
    }
  }
  return ranges;
}

Real6 storedReal(std::uint8_t exponent, std::uint64_t fraction, bool negative) {
  Real6::Bytes bytes{};
  bytes[0] = exponent;
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  // The top bit of byte 5 is the sign, so bit 39 of the fraction is dropped and callers may pass
  // more random bits than fit.
  bytes[5] = static_cast<std::uint8_t>((bytes[5] & 0x7F) | (negative ? 0x80 : 0));
  return Real6::fromBytes(bytes);
}

void expectAsTheDigitByDigitRounding(long double value, const AxisRange& range) {
  std::string text;
  appendAxisValueText(text, value, range, 9);
  // A failed ASSERT leaves only this helper; the loops that call it go on, so one run can report
  // several values.
  ASSERT_EQ(text, testing::referenceAxisValueText(value, range, 9))
      << static_cast<double>(value) << " in " << range.unitText << " with " << int{range.decimals}
      << " decimals";
}

TEST(AxisValueText, RoundsAsTheDigitByDigitWayForEveryExponentUnitAndDigits) {
  const std::vector<AxisRange> ranges = displayRanges();
  std::mt19937_64 random(27);
  for (int e = 1; e <= 255; ++e) {
    const auto exponent = static_cast<std::uint8_t>(e);
    for (int i = 0; i < 12; ++i) {
      const std::uint64_t bits = random();
      // Bit 0 gives the sign and the fraction starts at bit 20, so the two do not overlap.
      const Real6 value = storedReal(exponent, bits >> 20, (bits & 1) != 0);
      for (const AxisRange& range : ranges) {
        expectAsTheDigitByDigitRounding(value.toLongDouble(), range);
      }
    }
  }
}

// Values on a half of the last shown digit (12.25 s with one decimal) and a
// unit in the last place of the stored real either side of it, in every
// unit: the quotient lands on, just below or just above the half.
TEST(AxisValueText, HalvesOfTheLastDigitRoundAsTheDigitByDigitWay) {
  const std::vector<AxisRange> ranges = displayRanges();
  std::mt19937_64 random(12);
  for (const AxisRange& range : ranges) {
    const int decimals = range.decimals;
    for (int i = 0; i < 200; ++i) {
      // An odd number over 2^(decimals + 1) is a half at that many decimals.
      const auto odd = static_cast<long double>(2 * (random() % 5000000) + 1);
      // With one decimal, 49 / 2^2 is 12.25. The odd number stays below 2^24, so the half fits the
      // 40-bit mantissa without rounding.
      const long double half = std::ldexp(odd, -(decimals + 1));
      for (const long double sign : {1.0L, -1.0L}) {
        // Multiplying by the factor and rounding to the stored real moves most values slightly off
        // the half, unless the factor is 1; that is where a quotient in too little precision would
        // round the wrong way.
        const Real6 stored = Real6::of(sign * half * range.unitFactor);
        expectAsTheDigitByDigitRounding(stored.toLongDouble(), range);
        const long double ulp = stored.unitInLastPlace();
        expectAsTheDigitByDigitRounding(stored.toLongDouble() + ulp, range);
        expectAsTheDigitByDigitRounding(stored.toLongDouble() - ulp, range);
      }
    }
  }
  AxisRange seconds;
  ASSERT_TRUE(parseTimeAxis(axis("0", "100 s"), seconds));
  EXPECT_EQ(axisValueText(Real6::of(12.25L).toLongDouble(), seconds), "12.3");
  EXPECT_EQ(axisValueText(Real6::of(-12.25L).toLongDouble(), seconds), "-12.3");
  // 12.35 has no exact binary form. In steps of 2^-36 its fraction is 24051816857.6, stored as
  // 24051816858, so the real lies just above the half and goes up.
  EXPECT_EQ(axisValueText(Real6::of(12.35L).toLongDouble(), seconds), "12.4");
}

TEST(AxisValueText, ALargeRandomSweepMatchesTheDigitByDigitWay) {
  const std::vector<AxisRange> ranges = displayRanges();
  std::mt19937_64 random(2027);
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t bits = random();
    // Exponents from 1e-16 to 1e13 of the base unit, where measured values lie.
    const auto exponent = static_cast<std::uint8_t>(76 + bits % 100);
    const Real6 value = storedReal(exponent, bits >> 9, (bits >> 8 & 1) != 0);
    // One range is picked for each value from the top 14 bits, which keeps the sweep at a single
    // comparison per value.
    expectAsTheDigitByDigitRounding(value.toLongDouble(), ranges[(bits >> 50) % ranges.size()]);
  }
}

TEST(DateAndTime, Texts) {
  // Month, day, minutes and seconds are padded to two digits, the hour is not.
  EXPECT_EQ(dateText(DateTime{1998, 7, 4, 9, 5, 7}), "1998.07.04");
  EXPECT_EQ(timeText(DateTime{1998, 7, 4, 9, 5, 7}), "9:05:07");
  EXPECT_EQ(timeText(DateTime{2026, 12, 21, 14, 30, 0}), "14:30:00");
}

TEST(EntryConversions, Integer) {
  // Spaces are allowed before the number but not after it. One sign may come first, then $ for
  // hexadecimal, so -$10 is -16. A number beyond 32 bits gives no value.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"50", 50},  {"  50", 50}, {"-1", -1},          {"+7", 7},   {"$1F", 31}, {"-$10", -16},
      {"", {}},    {"   ", {}},  {"50 ", {}},         {"5%", {}},  {"$", {}},   {"$G", {}},
      {"--1", {}}, {"+-1", {}},  {"99999999999", {}}, {"1.0", {}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(parseInteger(text), expected) << text;
  }
}

TEST(EntryConversions, DecimalWithErrorPosition) {
  struct Case {
    const char* text;
    long double value;
    std::size_t error;
  };
  // Position 0 means success; otherwise it is the 1-based place of the first character that does
  // not fit. A text that ends too early reports one past its end: two spaces give 3, a lone minus
  // gives 2.
  const Case cases[] = {
      {"0.05", r6(0.05L), 0}, {"  100", 100, 0}, {"1x", 0, 2}, {"abc", 0, 1}, {"", 0, 1},
      {"  ", 0, 3},           {"1.5 ", 0, 4},    {"-", 0, 2},
  };
  for (const auto& c : cases) {
    const DecimalResult r = parseDecimal(c.text);
    EXPECT_EQ(r.errorPosition, c.error) << c.text;
    // The value is compared only on success; the zeros in the refused cases are fillers.
    if (c.error == 0) {
      EXPECT_EQ(r.value, c.value) << c.text;
    }
  }
}

TEST(EntryConversions, FixedText) {
  EXPECT_EQ(fixedText(1.0L, 2), "1.00");
  EXPECT_EQ(fixedText(r6(0.05L), 2), "0.05");
  EXPECT_EQ(fixedText(100, 2), "100.00");
  EXPECT_EQ(fixedText(1.0L, 6), "1.000000");
  EXPECT_EQ(fixedText(-0.25L, 3), "-0.250");
  // The minus comes from being below zero, not from the sign bit, so negative zero has none, while
  // -0.0004 keeps it even when its digits are all zero.
  EXPECT_EQ(fixedText(-0.0L, 1), "0.0");
  EXPECT_EQ(fixedText(3.7L, 0), "4");
  // Halves round away from zero; a carry runs through every digit.
  EXPECT_EQ(fixedText(2.25L, 1), "2.3");
  // 2.25 is exact in binary, so this is a true tie; rounding to even would give 2.2.
  EXPECT_EQ(fixedText(-2.25L, 1), "-2.3");
  EXPECT_EQ(fixedText(0.5L, 0), "1");
  EXPECT_EQ(fixedText(99.996L, 2), "100.00");
  EXPECT_EQ(fixedText(9.5L, 0), "10");
  EXPECT_EQ(fixedText(-0.0004L, 3), "-0.000");  // below zero, though it rounds to zero
  EXPECT_EQ(fixedText(-0.4L, 0), "-0");
  // Beyond 64-bit integers and beyond eight decimals the digits are the same.
  for (const long double big : {1.7e38L, -3.3e25L, 18446744073709551615.0L}) {
    // 18446744073709551615 is 2^64 - 1, the largest 64-bit integer, so scaling it by the decimals
    // leaves that range.
    for (int decimals : {0, 4, 12}) {
      EXPECT_EQ(fixedText(big, decimals), testing::referenceFixedText(big, decimals));
    }
  }
  EXPECT_EQ(fixedText(0.1234567890123456L, 14), "0.12345678901235");
  EXPECT_EQ(fixedText(1e-4000L, 2), "0.00");
  // 1e-4000 is far below what a double can hold. Narrowed to one, it would become negative zero
  // and lose its minus, so this line requires long double all the way.
  EXPECT_EQ(fixedText(-1e-4000L, 2), "-0.00");
  // Values without digits are named, at any number of decimals.
  const long double inf = std::numeric_limits<long double>::infinity();
  // The number of decimals has no effect on these names, and infinity keeps its sign.
  for (int decimals : {0, 4, 6}) {
    EXPECT_EQ(fixedText(inf, decimals), "inf");
    EXPECT_EQ(fixedText(-inf, decimals), "-inf");
    EXPECT_EQ(fixedText(std::numeric_limits<long double>::quiet_NaN(), decimals), "nan");
  }
}

}  // namespace
}  // namespace tarnivex
