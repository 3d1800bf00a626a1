/*
 * Pins the byte layout of the calibration record: eight arrays of eight six-byte reals, without
 * padding, encoded and decoded unchanged.
 */
#include "calibration/calibration_table.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tarnivex {
namespace {

TEST(CalibrationTable, DefaultImageHasZeroOffsetsAndUnitGains) {
  std::vector<std::uint8_t> expected(kCalibrationTableSize, 0);
  // Arrays alternate zero, gain: the gains start at 48, 144, 240 and 336.
  for (std::size_t array = 1; array < 8; array += 2) {
    // A six-byte 1.0 is 0x81 followed by five zero bytes, and 0.0 is all zeros. Element 2 of array
    // 1 starts at 48 + 12 = 60.
    for (std::size_t i = 0; i < 8; ++i) expected[48 * array + 6 * i] = 0x81;
  }
  EXPECT_EQ(encodeCalibration(defaultCalibration()), expected);
}

TEST(CalibrationTable, AnyImageRoundTripsWithItsReservedArrays) {
  std::vector<std::uint8_t> image(kCalibrationTableSize);
  // Byte k holds 3 + k mod 256, so almost every misplaced read gives a wrong value.
  std::iota(image.begin(), image.end(), std::uint8_t{3});
  const std::optional<CalibrationTable> table = decodeCalibration(image);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->reservedGain2[7].bytes(), (Real6::Bytes{125, 126, 127, 128, 129, 130}))
      << "element 7 of the last array lies at 336 + 42 = 378, holding 3 + 378 mod 256";
  // currentZero is the third array and starts at 2 * 48 = 96.
  EXPECT_EQ(table->currentZero[0].bytes()[0], static_cast<std::uint8_t>(96 + 3));
  EXPECT_EQ(encodeCalibration(*table), image);
}

TEST(CalibrationTable, DecodeNeedsAWholeRecordAndUsesOnlyTheFirst) {
  std::vector<std::uint8_t> image = encodeCalibration(defaultCalibration());
  EXPECT_FALSE(decodeCalibration(std::span(image).first(kCalibrationTableSize - 1)));
  // If the extra bytes were read, 0x99 would turn up in the table.
  image.resize(kCalibrationTableSize + 10, 0x99);
  EXPECT_EQ(decodeCalibration(image), defaultCalibration());
}

}  // namespace
}  // namespace tarnivex
