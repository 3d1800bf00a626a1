/*
 * Checks the texts in which quantities are shown with a unit: with a prefix, with an exponent, or
 * as a plain decimal. The last test repeats two of them under a locale with a decimal comma,
 * because the point must not depend on the process locale.
 */
#include "values/quantity_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tarnivex {
namespace {

TEST(QuantityText, PrefixedToFourSignificantDigits) {
  struct Case {
    double value;
    const char* unit;
    std::string text;
  };
  const Case cases[] = {
      {1.2344e-6, "A s^1/2", "1.234 uA s^1/2"},
      {-2.5e-8, "A", "-25.00 nA"},
      {0, "C", "0 C"},
      {630.06e-9, "A", "630.1 nA"},
      // Rounded up into the next prefix.
      {999.96e-9, "A", "1.000 uA"},
      {0.5, "s", "500.0 ms"},
      {100, "s", "100.0 s"},
      {123456, "s", "123456 s"},
      // Below the smallest prefix.
      {3e-16, "A", "0.000 pA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prefixedText(c.value, c.unit), c.text) << c.value;
  }
  // The third argument is the number of significant digits, four when it is left out.
  EXPECT_EQ(prefixedText(2.1e-9, "A", 3), "2.10 nA");
}

TEST(QuantityText, ExponentFormWithoutPlusOrLeadingZeros) {
  EXPECT_EQ(exponentText(7.6349e-6, "cm2/s"), "7.63e-6 cm2/s");
  EXPECT_EQ(exponentText(1.0, "cm2/s"), "1.00e0 cm2/s");
  EXPECT_EQ(exponentText(-2.5e12, "x"), "-2.50e12 x");
  EXPECT_EQ(decimalText(0.999874, 5), "0.99987");
}

TEST(QuantityText, APointInEveryLocale) {
  // A locale with a decimal comma, where the system has one.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
  const std::string prefixed = prefixedText(1.2344e-6, "A");
  const std::string exponent = exponentText(7.6349e-6, "cm2/s");
  // Both texts were made under the comma locale; the old one is put back because the locale
  // belongs to the whole process and later tests share it.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(prefixed, "1.234 uA");
  EXPECT_EQ(exponent, "7.63e-6 cm2/s");
}

}  // namespace
}  // namespace tarnivex
