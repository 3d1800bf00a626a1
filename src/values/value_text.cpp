#include "values/value_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "values/number_text.h"
#include "values/real6.h"
#include "values/unit_table.h"

namespace tarnivex {

namespace {

// The text up to its terminating zero, without spaces.
std::string cleaned(std::string_view text) {
  const std::size_t end = text.find('\0');
  return removeSpaces(text.substr(0, end));
}

// A number followed or preceded by one required unit of the table.
struct Quantity {
  long double number;
  const Unit* unit;
};

std::optional<Quantity> parseQuantity(const std::string& text, UnitTable table) {
  const auto match = findUnit(text, table);
  if (!match) return std::nullopt;
  const auto number = convertNumber(match->rest);
  if (!number) return std::nullopt;
  return Quantity{*number, match->unit};
}

std::uint8_t decimalsFor(long double magnitude) {
  if (magnitude < 1) return 4;
  if (magnitude < 10) return 3;
  if (magnitude < 100) return 2;
  if (magnitude < 1000) return 1;
  return 0;
}

bool parseAxis(const AxisTexts& texts, UnitTable table, AxisRange& range) {
  const std::string first = cleaned(texts.from.view());
  std::optional<Quantity> from;
  if (const auto bare = convertNumber(first)) {
    from = Quantity{*bare, nullptr};
  } else {
    from = parseQuantity(first, table);
    if (!from) return false;
  }
  const auto to = parseQuantity(cleaned(texts.to.view()), table);
  if (!to) return false;

  const Unit& display = *to->unit;
  const Unit& fromUnit = from->unit ? *from->unit : display;
  const auto fromValue = Real6::fromLongDouble(from->number * fromUnit.factor);
  const auto toValue = Real6::fromLongDouble(to->number * display.factor);
  if (!fromValue || !toValue) return false;
  const long double f = fromValue->toLongDouble();
  const long double t = toValue->toLongDouble();
  if (f == t) return false;

  range.from = f;
  range.to = t;
  range.span = std::max(std::fabs(f), std::fabs(t));
  range.decimals = decimalsFor(std::max(std::fabs(from->number), std::fabs(to->number)));
  range.unitFactor = display.factor;
  range.unitText = std::string(display.symbol);
  return true;
}

std::optional<long double> parseWithUnit(std::string_view text, UnitTable table) {
  const auto q = parseQuantity(cleaned(text), table);
  if (!q) return std::nullopt;
  const auto value = Real6::fromLongDouble(q->number * q->unit->factor);
  if (!value) return std::nullopt;
  return value->toLongDouble();
}

std::string twoDigits(int v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

}  // namespace

bool parseTimeAxis(const AxisTexts& texts, AxisRange& range) {
  return parseAxis(texts, timeUnits(), range);
}

bool parseCurrentAxis(const AxisTexts& texts, AxisRange& range) {
  return parseAxis(texts, currentUnits(), range);
}

bool parsePotential(std::string_view text, long double& volts) {
  const auto value = parseWithUnit(text, potentialUnits());
  if (!value) return false;
  volts = *value;
  return true;
}

bool parseResistance(std::string_view text, long double& ohms) {
  const auto value = parseWithUnit(text, resistanceUnits());
  if (!value || *value < 0) return false;
  ohms = *value;
  return true;
}

namespace {

// The digits of a value written with more digits than any stored real
// carries, then rounded to the last shown one: exact for every value, and
// the way taken where the integer way below does not reach.
std::string fixedTextByDigits(long double value, int decimals) {
  // No digits to round: a result such as a division by zero is named as it is.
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

__extension__ using Uint128 = unsigned __int128;

// A finite long double's magnitude as mantissa * 2^exponent.
struct BinaryValue {
  std::uint64_t mantissa = 0;
  int exponent = 0;
};

std::optional<BinaryValue> binaryValue(long double value) {
  using Limits = std::numeric_limits<long double>;
  if constexpr (Limits::radix == 2 && Limits::digits == 64 && Limits::max_exponent == 16384 &&
                sizeof(long double) >= 10) {
    // The x87 extended format: a 64-bit mantissa with its leading bit, then
    // the sign and a 15-bit biased exponent (0 for subnormals).
    std::uint64_t mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, &value, sizeof mantissa);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    return BinaryValue{mantissa, (biased == 0 ? 1 : biased) - 16383 - 63};
  } else if constexpr (Limits::radix == 2 && Limits::digits <= 64) {
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    return BinaryValue{static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
  } else {
    return std::nullopt;
  }
}

// The decimals for which the integer way is taken: 5^8 times a 64-bit
// mantissa stays within 128 bits.
constexpr int kIntegerWayDecimals = 8;
constexpr std::array<std::uint32_t, kIntegerWayDecimals + 1> kPowersOfFive{
    1, 5, 25, 125, 625, 3125, 15625, 78125, 390625};

// |value| * 10^decimals rounded to an integer with a half away from zero,
// worked out exactly on the binary value: mantissa * 5^d * 2^(exponent + d).
// nullopt where the result does not fit 64 bits (or the value is not
// finite).
std::optional<std::uint64_t> roundedMagnitude(long double value, int decimals) {
  if (!std::isfinite(value) || decimals > kIntegerWayDecimals) return std::nullopt;
  const std::optional<BinaryValue> binary = binaryValue(value);
  if (!binary) return std::nullopt;
  if (binary->mantissa == 0) return 0;
  const Uint128 scaled =
      Uint128{binary->mantissa} * kPowersOfFive[static_cast<std::size_t>(decimals)];
  const int shift = binary->exponent + decimals;
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  if (shift >= 0) {
    if (shift >= 64 || scaled > (kMax >> shift)) return std::nullopt;
    return static_cast<std::uint64_t>(scaled << shift);
  }
  const int drop = -shift;
  if (drop >= 128) return 0;  // below a quarter of the last digit
  const Uint128 whole = scaled >> drop;
  const auto half = static_cast<std::uint64_t>((scaled >> (drop - 1)) & 1U);
  if (whole >= kMax) return std::nullopt;
  return static_cast<std::uint64_t>(whole) + half;
}

}  // namespace

void appendFixedText(std::string& out, long double value, int decimals, std::size_t width) {
  decimals = std::clamp(decimals, 0, 30);
  // Shown values round to the last digit with a half away from zero, as a
  // reader expects (2.25 shows as 2.3 with one digit). A value below zero
  // keeps its sign also when it rounds to zero: "-0.000" tells a reader on
  // which side of zero a small current lies.
  const std::optional<std::uint64_t> magnitude = roundedMagnitude(value, decimals);
  if (!magnitude) {
    const std::string text = fixedTextByDigits(value, decimals);
    if (width > text.size()) out.append(width - text.size(), ' ');
    out += text;
    return;
  }
  // The digits with zeros before them up to one before the point: "005"
  // for 0.05.
  const auto places = static_cast<std::size_t>(decimals);
  char digits[64];
  const std::size_t count = static_cast<std::size_t>(
      std::to_chars(digits + 32, digits + sizeof digits, *magnitude).ptr - (digits + 32));
  const std::size_t zeros = count > places ? 0 : places + 1 - count;
  const char* first = std::fill_n(digits + 32 - zeros, zeros, '0') - zeros;
  const std::size_t integerDigits = count + zeros - places;
  char text[64];
  char* p = text;
  if (value < 0) *p++ = '-';
  p = std::copy_n(first, integerDigits, p);
  if (places > 0) {
    *p++ = '.';
    p = std::copy_n(first + integerDigits, places, p);
  }
  const auto length = static_cast<std::size_t>(p - text);
  if (width > length) out.append(width - length, ' ');
  out.append(text, length);
}

std::string fixedText(long double value, int decimals) {
  std::string text;
  appendFixedText(text, value, decimals);
  return text;
}

void appendAxisValueText(std::string& out, long double value, const AxisRange& range,
                         std::size_t width) {
  appendFixedText(out, value / range.unitFactor, range.decimals, width);
}

std::string axisValueText(long double value, const AxisRange& range, int width) {
  std::string text;
  appendAxisValueText(text, value, range, width > 0 ? static_cast<std::size_t>(width) : 0);
  return text;
}

std::string dateText(const DateTime& when) {
  return std::to_string(when.year) + "." + twoDigits(when.month) + "." + twoDigits(when.day);
}

std::string timeText(const DateTime& when) {
  return std::to_string(when.hour) + ":" + twoDigits(when.minute) + ":" + twoDigits(when.second);
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, magnitude, base);
  if (error != std::errc() || end != last || *first == '-' || *first == '+') return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

DecimalResult parseDecimal(std::string_view text) {
  const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
  const std::string_view number = text.substr(start);
  const NumberScan scan = scanNumber(number);
  if (!scan.complete || scan.stop != number.size()) return {0, start + scan.stop + 1};
  const auto value = convertNumber(number);
  if (!value) return {0, start + 1};
  return {*value, 0};
}

}  // namespace tarnivex
