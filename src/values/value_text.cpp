#include "values/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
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

std::string fixedText(long double value, int decimals) {
  decimals = std::clamp(decimals, 0, 30);
  // No digits to round: a result such as a division by zero is named as it is.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Shown values round to the last digit with a half away from zero, as a
  // reader expects (2.25 shows as 2.3 with one digit). The magnitude is first
  // written with more digits than any stored real carries, then rounded.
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
  // A value below zero keeps its sign also when it rounds to zero: "-0.000"
  // tells a reader on which side of zero a small current lies.
  if (value < 0) digits.insert(0, 1, '-');
  return digits;
}

std::string axisValueText(long double value, const AxisRange& range, int width) {
  std::string text = fixedText(value / range.unitFactor, range.decimals);
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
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
